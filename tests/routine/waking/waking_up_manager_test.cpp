// Waking up and going to bed in a small bedroom: two taps wake Nuppi and the schedule lets her go
// at 8 s and locks the bed at 10.1 s, a third tap is no waking tap, the bed lock runs only while
// she is up, a bed tap while she cannot walk takes nothing (no held input, no bedtime), and a
// walk to bed that something stops gives her back, and on the first day the unopened parcel keeps
// her out of bed with reminders spaced 5 s (10 s once the uncle is introduced), also while she
// cannot walk. In bed a press on nothing jumps her out; the night light comes on in the evening
// bedroom and goes off after she sleeps; sleep forgets the uncle's introduction while a first
// days' parcel waits; and the night's clean-up outlives the house.
#include "engine/animation/animation_system.h"
#include "engine/physics/collider.h"
#include "foundation/startup/scene_transition.h"
#include "routine/waking/waking_up_manager.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_fixture.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/pressable_with_state.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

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
        // The rooms: only their lock and their room-change announcements are used here.
        rooms = &world.CreateObject("Rooms").AddComponent<EnvironmentManager>();
        bedroom = &world.CreateObject("NuppiBedroom").AddComponent<Environment>();
        SceneObject& lampObject = world.CreateObject("NightLight");
        lampObject.AddComponent<BoxCollider>().SetEnabled(false);
        nightLight = &lampObject.AddComponent<PressableWithState>();

        SceneObject& m = world.CreateObject("WakingUp");
        m.SetActive(false);
        manager = &m.AddComponent<WakingUpManager>();
        manager->m_character = Ref(*nuppi);
        manager->m_pressableObjects = {Ref(*her), Ref(*bed)};
        manager->m_pressableGoToBed = Ref(*bed);
        manager->m_frontBedFloorCollider = Ref<Collider>(*frontFloor);
        manager->m_bedroomEnvironment = Ref<Environment>(*bedroom);
        manager->m_pressableSleepingObjects = {Ref(*nightLight)};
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
    // Awake and free, then a bed tap: she walks to bed and is ready there.
    void ReadyInBed() {
        manager->SetState(State::Awake);
        nuppi->BlockInteractions(false);
        nuppi->ChangeState(2);
        bed->Pressed();
        ASSERT_TRUE(RunUntil([&] { return manager->State() == State::ReadyToSleep; }, 15.f));
    }
    void Asleep() {
        ReadyInBed();
        her->Clicked();
        RunFor(3.1f);
        her->Clicked();
        ASSERT_EQ(manager->State(), State::Sleeping);
    }

    WorldInteractionManager* router = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    PressableObject* her = nullptr;
    PressableObject* bed = nullptr;
    BoxCollider* bedCollider = nullptr;
    BoxCollider* frontFloor = nullptr;
    EnvironmentManager* rooms = nullptr;
    Environment* bedroom = nullptr;
    PressableWithState* nightLight = nullptr;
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
    // Busy (dressing), or held by something: the tap neither holds the world nor locks rooms.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "busy");
        nuppi->BlockInteractions(held);
        nuppi->ChangeState(held ? CharacterBehaviour::IdleState : CharacterBehaviour::Dressing);
        const bool locked = rooms->Locked();
        bed->Pressed();
        EXPECT_EQ(manager->State(), State::Awake);
        EXPECT_FALSE(router->SuspendInput());
        EXPECT_EQ(rooms->Locked(), locked);
        EXPECT_FALSE(nuppi->Moving());
    }
    // Free again, the same tap walks her to bed and holds the world until she is in it.
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(CharacterBehaviour::IdleState);
    bed->Pressed();
    EXPECT_EQ(manager->State(), State::PreparingToSleep);
    EXPECT_TRUE(router->SuspendInput());
    EXPECT_TRUE(rooms->Locked());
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
    EXPECT_FALSE(rooms->Locked());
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

TEST_F(WakingTest, APressOnNothingInBedJumpsHerOutAndTheBedStaysOpen) {
    ReadyInBed();
    // During the yawn a press on nothing is no jump.
    her->Clicked();
    router->OnPressedNothing.Raise(Vec2(0.5f));
    EXPECT_EQ(manager->State(), State::ReadyToSleep);
    RunFor(3.1f);
    router->OnPressedNothing.Raise(Vec2(0.5f));
    EXPECT_TRUE(router->SuspendInput());
    // The clicks that would have put her to sleep are no longer heard.
    her->Clicked();
    EXPECT_EQ(manager->State(), State::ReadyToSleep);
    RunFor(2.9f);
    EXPECT_EQ(manager->State(), State::ReadyToSleep);
    RunFor(0.2f);
    EXPECT_EQ(manager->State(), State::Awake);
    EXPECT_FALSE(router->SuspendInput());
    RunFor(1.8f);
    EXPECT_FALSE(rooms->Locked());
    EXPECT_FALSE(nuppi->MovementPrevented());
    EXPECT_LT(glm::distance(nuppi->object().position(), manager->m_wakeUpPivots[4]->position()),
              0.05f);
    EXPECT_FALSE(manager->BedLocked());
    EXPECT_TRUE(bedCollider->enabled());
    // And the bed takes her again.
    bed->Pressed();
    EXPECT_EQ(manager->State(), State::PreparingToSleep);
}

TEST_F(WakingTest, TheNightLightComesOnInTheEveningBedroomAndGoesOffASecondAfterSheSleeps) {
    TimeController& clock = TimeController::Instance();
    auto enter = [&](Environment& room) {
        rooms->BeginTransition.Raise(EnvironmentTransitionEventArgs::FromRoom(room));
    };
    Environment& hall = world.CreateObject("NuppiHall").AddComponent<Environment>();
    // The room manager's announcement of the starting room is not an entry.
    clock.OverrideTime(0, 100, TimeController::TimePeriod::Evening);
    enter(*bedroom);
    EXPECT_EQ(nightLight->currentState, 0);
    // In the morning, or into another room, it stays off.
    clock.OverrideTime(0, 100, TimeController::TimePeriod::Morning);
    enter(*bedroom);
    EXPECT_EQ(nightLight->currentState, 0);
    clock.OverrideTime(0, 100, TimeController::TimePeriod::Evening);
    enter(hall);
    EXPECT_EQ(nightLight->currentState, 0);
    for (auto period : {TimeController::TimePeriod::Evening, TimeController::TimePeriod::Night}) {
        nightLight->SetState(0);
        nightLight->object().GetComponent<Collider>()->SetEnabled(false);
        clock.OverrideTime(0, 100, period);
        enter(*bedroom);
        EXPECT_EQ(nightLight->currentState, 1);
        EXPECT_TRUE(nightLight->object().GetComponent<Collider>()->enabled());
    }
    Asleep();
    RunFor(0.9f);
    EXPECT_EQ(nightLight->currentState, 1);
    RunFor(0.2f);
    EXPECT_EQ(nightLight->currentState, 0);
    EXPECT_EQ(manager->PressesWakingUp(), 0);
}

// Asleep with a first days' parcel unopened, the uncle is to be introduced again tomorrow.
TEST_F(WakingTest, FallingAsleepWithAFirstDaysParcelUnopenedForgetsTheUnclesIntroduction) {
    struct Case {
        bool one, two, three, keeps;
    };
    auto& tutorial = world.CreateObject("Tutorial").AddComponent<TutorialManager>();
    tutorial.SetEnabled(false);
    for (const Case& c : {Case{true, false, false, false}, Case{true, true, false, false},
                          Case{false, true, true, false}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.one << c.two << c.three);
        tutorial.SetDayOneBoxOpened(c.one);
        tutorial.SetDayTwoBoxOpened(c.two);
        tutorial.SetDayThreeBoxOpened(c.three);
        tutorial.SetUncleWimbleIntroduced(true);
        Asleep();
        EXPECT_EQ(tutorial.UncleWimbleIntroduced(), c.keeps);
        // The night would end the scene; for the next case she is simply up again.
        manager->CancelAllCalls();
        nuppi->BlockInteractions(false);
    }
}

// The clean-up after the night runs when the house, and this manager with it, has gone.
TEST_F(WakingTest, TheNightsCleanUpRunsAfterTheHouseHasGone) {
    SceneTransitionManager::Instance();
    bool cleaned = false;
    const int sink = log::AddSink([&](LogLevel, std::string_view text) {
        cleaned = cleaned || text == "WakingUpManager::UnloadAssets";
    });
    Asleep();
    // The night falls at 3 s (no screen cover here); the dream would come at 9.25 s after it.
    RunFor(4.f);
    world.Destroy(manager->object());
    RunFor(8.f);
    log::RemoveSink(sink);
    EXPECT_TRUE(cleaned);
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
    // She cannot walk now (held by something): the reminder still comes, as the parcel is
    // what keeps her up.
    RunFor(11.f);
    nuppi->BlockInteractions(true);
    bed->Pressed();
    EXPECT_EQ(reminders.size(), 3u);
    nuppi->BlockInteractions(false);
    nuppi->ChangeState(2);
    // Once the parcel is open the same tap takes her to bed.
    tutorial->SetDayOneBoxOpened(true);
    bed->Pressed();
    EXPECT_EQ(manager->State(), State::PreparingToSleep);
}

} // namespace
} // namespace nuppi::test
