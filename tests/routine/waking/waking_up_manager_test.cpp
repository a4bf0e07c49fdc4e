// Waking up and going to bed in a small bedroom: two taps wake Nuppi and the schedule lets her go
// at 8 s and locks the bed at 10.1 s, a third tap is no waking tap, the bed lock runs only while
// she is up, a bed tap while she cannot walk takes nothing (no held input, no bedtime), and a
// walk to bed that something stops gives her back, and on the first day the unopened parcel keeps
// her out of bed with reminders spaced 5 s (10 s once the uncle is introduced).
#include "engine/animation/animation_system.h"
#include "engine/physics/collider.h"
#include "routine/waking/waking_up_manager.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_fixture.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi::test {
namespace {

using State = WakingUpManager::SleepingState;

class WakingTest : public CharacterTestBase {
protected:
    void SetUp() override {
        CharacterTestBase::SetUp();
        Resources::SetRoot(NUPPI_RESOURCES);
        Model::Register();
        AnimationSystem::Register();
        AddCamera();
        AddObstacleCheck();
        router = &AddRouter();

        SceneObject& o = NuppiObject();
        her = o.GetComponent<PressableObject>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        o.AddComponent<CharacterVerbs>();

        SceneObject& bedObject = world.CreateObject("Bed");
        bedObject.SetPosition({4, 0, -1.5f});
        bedCollider = &bedObject.AddComponent<BoxCollider>();
        bed = &bedObject.AddComponent<PressableObject>();
        SceneObject& floorObject = world.CreateObject("FrontBedFloor");
        frontFloor = &floorObject.AddComponent<BoxCollider>();

        SceneObject& m = world.CreateObject("WakingUp");
        m.SetActive(false);
        manager = &m.AddComponent<WakingUpManager>();
        manager->m_character = Ref(*nuppi);
        manager->m_pressableObjects = {Ref(*her), Ref(*bed)};
        manager->m_pressableGoToBed = Ref(*bed);
        manager->m_frontBedFloorCollider = Ref<Collider>(*frontFloor);
        const Vec3 wake[] = {
            {4, 0.6f, -1.4f}, {4, 0.4f, -1.4f}, {3.8f, 0.4f, -1}, {3.5f, 0, -0.4f}, {3, 0, 0}};
        for (int i = 0; i < 5; ++i) {
            SceneObject& p = world.CreateObject("WakeUpPivot." + std::to_string(i));
            p.SetPosition(wake[i]);
            manager->m_wakeUpPivots.push_back(Ref(p));
        }
        const Vec3 toBed[] = {{2, 0, -0.4f}, {3.8f, 0.4f, -1}, {4, 0.6f, -1.4f}};
        for (int i = 0; i < 3; ++i) {
            SceneObject& p = world.CreateObject("GoToBedPivot." + std::to_string(i));
            p.SetPosition(toBed[i]);
            manager->m_goToBedPivots.push_back(Ref(p));
        }
        m.SetActive(true);
        Frame();
        manager->SetState(State::Sleeping);
    }

    // Runs until `seconds` have passed since the last call's mark.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    void WakingTap() { her->Pressed(); }

    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    PressableObject* her = nullptr;
    PressableObject* bed = nullptr;
    BoxCollider* bedCollider = nullptr;
    BoxCollider* frontFloor = nullptr;
    WakingUpManager* manager = nullptr;
};

TEST_F(WakingTest, TwoTapsWakeHerAndTheScheduleLetsHerGoAtEightSeconds) {
    EXPECT_EQ(nuppi->object().position(), manager->m_wakeUpPivots[0]->position());
    EXPECT_FALSE(frontFloor->enabled());
    WakingTap();
    EXPECT_EQ(manager->State(), State::Sleeping);
    EXPECT_EQ(nuppi->GetState(), 1);
    WakingTap();
    EXPECT_EQ(manager->State(), State::WakingUp);
    // The bed takes no taps from now on; the floor before it does.
    EXPECT_FALSE(bedCollider->enabled());
    EXPECT_TRUE(frontFloor->enabled());
    RunFor(7.9f);
    EXPECT_EQ(manager->State(), State::WakingUp);
    EXPECT_TRUE(nuppi->MovementPrevented());
    RunFor(0.2f);
    EXPECT_EQ(manager->State(), State::Awake);
    EXPECT_FALSE(manager->BedLocked());
    // A tap on her now is no waking tap.
    WakingTap();
    EXPECT_EQ(manager->PressesWakingUp(), 2);
    RunFor(2.1f);
    EXPECT_TRUE(manager->BedLocked());
    EXPECT_EQ(nuppi->GetState(), 2);
    EXPECT_FALSE(nuppi->MovementPrevented());
    // She stands on the last pivot of getting up.
    EXPECT_LT(glm::distance(nuppi->object().position(), manager->m_wakeUpPivots[4]->position()),
              0.05f);
}

TEST_F(WakingTest, TheBedLockRunsOnlyWhileSheIsUpAndThenOpensTheBed) {
    WakingTap();
    WakingTap();
    RunFor(10.2f);
    ASSERT_TRUE(manager->BedLocked());
    const float left = manager->BedLockRemaining();
    manager->SetState(State::PreparingToSleep);
    RunFor(5.f);
    EXPECT_FLOAT_EQ(manager->BedLockRemaining(), left);
    manager->SetState(State::Awake);
    RunFor(left + 0.1f);
    EXPECT_FALSE(manager->BedLocked());
    EXPECT_TRUE(bedCollider->enabled());
    EXPECT_FALSE(frontFloor->enabled());
}

TEST_F(WakingTest, ABedTapWhileSheCannotWalkTakesNothing) {
    manager->SetState(State::Awake);
    nuppi->BlockInteractions(true);
    bed->Pressed();
    EXPECT_EQ(manager->State(), State::Awake);
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_FALSE(nuppi->Moving());
    // Free again, the same tap walks her to bed and holds the world until she is in it.
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(2);
    bed->Pressed();
    EXPECT_EQ(manager->State(), State::PreparingToSleep);
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_TRUE(nuppi->Moving());
}

TEST_F(WakingTest, AStoppedWalkToBedGivesHerBack) {
    manager->SetState(State::Awake);
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(2);
    bed->Pressed();
    ASSERT_EQ(manager->State(), State::PreparingToSleep);
    nuppi->Stop();
    EXPECT_EQ(manager->State(), State::Awake);
    EXPECT_FALSE(router->SuspendInput());
    // Nothing is left listening: a later arrival elsewhere does not put her to bed.
    nuppi->Move(Vec3(0, 0, 0), false);
    ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 5.f));
    RunFor(4.f);
    EXPECT_EQ(manager->State(), State::Awake);
}

TEST_F(WakingTest, InBedATapOnHerYawnsAndTheNextPutsHerToSleep) {
    manager->SetState(State::Awake);
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(2);
    bed->Pressed();
    ASSERT_TRUE(RunUntil([&] { return manager->State() == State::ReadyToSleep; }, 15.f));
    EXPECT_FALSE(router->SuspendInput());
    her->Clicked();
    // Clicks during the yawn do nothing.
    RunFor(1.f);
    her->Clicked();
    EXPECT_EQ(manager->State(), State::ReadyToSleep);
    RunFor(2.1f);
    her->Clicked();
    EXPECT_EQ(manager->State(), State::Sleeping);
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_EQ(nuppi->GetState(), 0);
}

class DayOneTest : public WakingTest {
protected:
    void SetUp() override {
        WakingTest::SetUp();
        sink = log::AddSink([this](LogLevel, std::string_view text) {
            if (text.find("VO: (Tutorial)") != std::string_view::npos) {
                reminders.emplace_back(text);
            }
        });
        TimeController::Instance().SetDay(1);
        tutorial = &world.CreateObject("Tutorial").AddComponent<TutorialManager>();
        Frame();
        manager->SetState(State::Awake);
        nuppi->BlockInteractions(false);
        nuppi->ChangeState(2);
    }
    void TearDown() override {
        log::RemoveSink(sink);
        WakingTest::TearDown();
    }
    int sink = 0;
    std::vector<std::string> reminders;
    TutorialManager* tutorial = nullptr;
};

TEST_F(DayOneTest, TheUnopenedParcelKeepsHerUpWithSpacedReminders) {
    for (bool introduced : {false, true}) {
        reminders.clear();
        tutorial->SetUncleWimbleIntroduced(introduced);
        const float gap = introduced ? 10.f : 5.f;
        RunFor(10.5f);
        bed->Pressed();
        ASSERT_EQ(reminders.size(), 1u);
        EXPECT_NE(reminders[0].find(introduced ? "Post Introduction" : "Pre Introduction"),
                  std::string::npos);
        RunFor(gap - 0.5f);
        bed->Pressed();
        EXPECT_EQ(reminders.size(), 1u);
        RunFor(1.f);
        bed->Pressed();
        EXPECT_EQ(reminders.size(), 2u);
        // She never set off for bed, and nothing is held.
        EXPECT_EQ(manager->State(), State::Awake);
        EXPECT_FALSE(nuppi->Moving());
        EXPECT_FALSE(router->SuspendInput());
    }
    // Once the parcel is open the same tap takes her to bed.
    tutorial->SetDayOneBoxOpened(true);
    bed->Pressed();
    EXPECT_EQ(manager->State(), State::PreparingToSleep);
}

} // namespace
} // namespace nuppi::test
