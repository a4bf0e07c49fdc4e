// The narrator's room prompts of the first days. When Nuppi arrives in a room (or is turned away
// from one) for the first time, the narrator tells the child what there is to do there: brush
// teeth upstairs, open Uncle Wimble's parcel downstairs, bake with Mum in the kitchen, go to the
// bath and then to bed on the first evening, shake the trees in the orchard, play with the toys
// in the living room. Each prompt is guarded by a tutorial flag and so plays once per saved
// game; only the kitchen greeting, the repeated refusal of the living room, the uncle's arrival
// sound and his everyday acknowledgement come back (once a day or once a stay).
//
// It also switches the music to the toys' tunes in the living room and back to the house's at
// the foot of the stairs.
#pragma once

#include "engine/scene/component.h"
#include "foundation/localisation/voice_overs.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class CharacterBehaviour;
class Environment;
class EnvironmentManager;
class NarratorManager;
class SceneObject;
class TutorialManager;
struct EnvironmentTransitionEventArgs;

class EnvironmentTriggers : public Component {
    NUPPI_COMPONENT(EnvironmentTriggers, Component)
public:
    using Line = VoiceOverItemReference;
    using Lines = std::vector<VoiceOverItemReference>;

    // Rooms the prompts know by name.
    static constexpr const char* kHall = "NuppiHall";
    static constexpr const char* kBakingRoom = "NuppiBakingActivity";
    static constexpr const char* kVegetablePatch = "GardeningActivityEnvironment";
    static constexpr const char* kLivingRoom = "NuppiLivingRoom";
    static constexpr const char* kOrchard = "FruitTreesActivityEnvironment";
    static constexpr const char* kKitchen = "NuppiKitchen";
    static constexpr const char* kUpstairs = "NuppiUpstairs";
    static constexpr const char* kDownstairs = "NuppiDownstairs";
    // Log lines of the uncle's introduction (followed by the day) and of his daily greeting.
    static constexpr const char* kUncleIntroductionLog = "VO: Introduce Uncle Wimble for Day ";
    static constexpr const char* kUncleAcknowledgementLog =
        "VO: Generic Uncle Wimble Acknowledgement";
    // Every prompt is logged with its first line's key after this.
    static constexpr const char* kPromptLog = "EnvironmentTriggers - Prompt ";
    // Seconds before the uncle's daily acknowledgement and before Mum's kitchen greeting.
    static constexpr float kUncleAcknowledgementDelay = 2.f;
    static constexpr float kGreetMumDelay = 0.65f;
    // Seconds of the music's cross-fade between the house and the toys.
    static constexpr float kMusicCrossFade = 2.f;
    // How near the living room's trigger Nuppi must come for its introduction.
    static constexpr float kLivingRoomTriggerDistance = 5.f;
    // A prompt waits for whoever is speaking to finish, but never longer than this (seconds).
    static constexpr float kLongestWaitForSpeaker = 8.f;

    void Fields(FieldVisitor& v) override;

    bool introduceLivingRoom() const { return m_introduceLivingRoom; }
    bool inLivingRoom() const { return m_inLivingRoom; }

    // Scene data: the prompts (lists hold two lines, played as one chain).
    Lines m_tutorialExploreBathroom;
    Lines m_tutorialUncleWimbleIntroduction; // its second line is also the daily greeting
    Lines m_tutorialLivingRoomLockedPrimary;
    Line m_tutorialLivingRoomLockedRepetitive;
    Line m_tutorialLivingRoomUnlocked;
    Lines m_tutorialKitchenBlocked;
    Lines m_tutorialKitchenUnblocked;
    Lines m_tutorialPromptBathBeforeBed;
    Lines m_tutorialPromptGotoBed;
    Lines m_tutorialOrchardIntroduced;
    Lines m_tutorialGardenLockedDayThree;
    Ref<SceneObject> m_introduceLivingRoomTrigger;
    Ref<AudioSource> m_uncleWimbleSfxAudio;
    std::vector<std::shared_ptr<AudioClip>> m_uncleWimbleSfxClips;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void DayStarted(int day);
    void BeginTransition(const EnvironmentTransitionEventArgs& args);
    void EndTransition();
    void EnvironmentLocked(const std::string& room);
    void EnteredDownstairs(TutorialManager& tutorial);
    void EnteredKitchen(TutorialManager& tutorial);
    void EnteredUpstairs(TutorialManager& tutorial);
    void EnteredLivingRoom(TutorialManager& tutorial);
    static void Saved(TutorialManager& tutorial);
    // A list played as one chain of its first two lines.
    void Play(const Lines& lines);
    // One line, after a delay (none when not above 0).
    void Say(float delay, const Line& line);
    // The chain of one or two lines after the delay, once nobody is speaking: a prompt neither
    // talks over Mum or Nuppi nor cuts them off.
    void Speak(float delay, const Line& first, const Line& second);
    Routine SpeakWhenQuiet(float delay, Line first, Line second);
    static bool SomeoneSpeaking();
    void PlayMusic(bool toys);
    bool QueueWaiting() const;
    TutorialManager* Tutorial();

    Ref<Environment> m_nextEnvironment;
    Ref<EnvironmentManager> m_environmentManager;
    Ref<TutorialManager> m_tutorialManager;
    Ref<NarratorManager> m_narratorManager;
    Ref<CharacterBehaviour> m_character;
    bool m_tutorialLivingRoomTransitionTrapped = false;
    bool m_hasBeenDownstairs = false;
    bool m_uncleWimbleSfx = false;
    bool m_introduceLivingRoom = false;
    bool m_wasBaking = false;
    bool m_inLivingRoom = false;
    bool m_hookedClock = false;
};

} // namespace nuppi
