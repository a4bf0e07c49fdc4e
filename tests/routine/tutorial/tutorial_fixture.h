// A house for the tutorial tests: the game's rooms by name (jumped into, as activities do), the
// tutorial flags (not started, so no saved flags are read), the day clock held still on a chosen
// day, Nuppi, and a narrator whose every line is written into the journal as "say KEY".
#pragma once

#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "state/unlocks/unlock_manager.h"
#include "state/unlocks/unlock_rewards.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/rooms_fixture.h"

#include <memory>

namespace nuppi::test {

class RecordingNarrator : public NarratorManager {
    NUPPI_COMPONENT(RecordingNarrator, NarratorManager)
public:
    Journal* journal = nullptr;

protected:
    float PlayLine(const Line& line) override {
        journal->push_back("say " + line.Reference);
        return 1.f;
    }
    void StopSpeaker(VoiceOverCharacterSource) override {}
};

class TutorialTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        for (auto [name, x] : {std::pair{"NuppiUpstairs", 0.f},
                               {"NuppiDownstairs", 0.f},
                               {"NuppiHall", 14.f},
                               {"NuppiKitchen", 28.f},
                               {"NuppiLivingRoom", -14.f},
                               {"NuppiBakingActivity", 200.f},
                               {"NuppiHouseExterior", -60.f},
                               {"FruitTreesActivityEnvironment", -80.f},
                               {"GardeningActivityEnvironment", -100.f}}) {
            Room(name, x, std::string(name) == "NuppiUpstairs" ? 8.f : 0.f);
        }
        clock = &TimeController::Instance();
        clock->SetEnabled(false);
        clock->SetDay(1);
        SceneObject& t = world.CreateObject("Tutorial");
        tutorial = &t.AddComponent<TutorialManager>();
        tutorial->SetEnabled(false);
        narrator = &world.CreateObject("Narrator").AddComponent<RecordingNarrator>();
        narrator->journal = &journal;
        SceneObject& n = world.CreateObject("Nuppi");
        n.SetPosition({0, 8, 0});
        n.AddComponent<Animator>();
        clips = &n.AddComponent<CharacterBehaviourAudioClips>();
        nuppi = &n.AddComponent<CharacterBehaviour>();
    }

    // The room manager, started in a room, with its start's lines cleared.
    void StartRooms(const std::string& startRoom = "NuppiHall") {
        BuildManager(startRoom);
        manager->m_character = Ref<CharacterBehaviour>(*nuppi);
        Frame();
        journal.clear();
    }
    // Nuppi jumps into a room; a frame passes so that the narrator speaks.
    void Enter(const std::string& name) {
        manager->MoveToEnvironment(&room(name));
        Frame();
    }
    void NewDay(int day) {
        clock->SetDay(day);
        clock->OnDayStarted.Raise(day);
    }
    // A parcel waits in the crate.
    void QueueParcel() { UnlockManager::Instance().Unlock(UnlockToy()); }
    // What the narrator said, without the room manager's announcements.
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (const std::string& e : journal) {
            if (e.rfind("say ", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    TimeController* clock = nullptr;
    TutorialManager* tutorial = nullptr;
    RecordingNarrator* narrator = nullptr;
    CharacterBehaviourAudioClips* clips = nullptr;
    CharacterBehaviour* nuppi = nullptr;
};

} // namespace nuppi::test
