// Nuppi's core: her state changes and what they cancel, when she may walk, her idle life, taps on
// her, the evening, her outfit reactions, facing the camera, arm poses and controller swaps. Her
// body and face run the game's own controllers.
#include "character_fixture.h"
#include "engine/animation/animation_system.h"
#include "world/character/character_services.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/holder.h"
#include "world/interaction/pressable_object.h"

namespace nuppi::test {
namespace {

using Expr = CharacterExpressions::Expressions;

// Puts exit and enter events in one list, so a test can check their order as well as their number.
// Going from state 7 to state 2 must read "exit 7", then "enter 2".
class StateJournal : public Component {
public:
    void Watch(CharacterBehaviour& c) {
        c.OnExitState.Attach(this,
                             [this](int s) { entries.push_back("exit " + std::to_string(s)); });
        c.OnEnterState.Attach(this,
                              [this](int s) { entries.push_back("enter " + std::to_string(s)); });
    }
    std::vector<std::string> entries;
};

// The room manager and the narrator as she sees them.
class FakeRooms : public Component, public CharacterRoomService {
public:
    void LockEnvironment(bool lock) override { locked = lock; }
    bool Transitioning() const override { return transitioning; }
    void MoveToEnvironment(SceneObject& room) override { movedTo = room.name(); }
    Event<>& EndTransitionEvent() override { return ended; }
    bool locked = false;
    bool transitioning = false;
    // Keeps the name of the last room asked for and is not cleared between calls, so a request
    // that finds no room shows up as an unchanged name.
    std::string movedTo;
    Event<> ended;
};

class FakeNarrator : public Component, public CharacterNarratorService {
public:
    void StartDialog(const VoiceOverItemReference& line) override {
        lines.push_back(line.Reference);
    }
    std::vector<std::string> lines;
};

class CharacterTest : public CharacterTestBase {
protected:
    // Builds the scene around her first: camera, obstacle check, room and narrator fakes, then the
    // parts on her own object, and CharacterBehaviour last. The journal starts watching once she
    // exists and one frame runs after that, so it may already hold entries when a test begins.
    // Tests that read it clear it first.
    void SetUp() override {
        CharacterTestBase::SetUp();
        UseModels();
        AddCamera();
        AddObstacleCheck();
        SceneObject& services = world.CreateObject("Services");
        rooms = &services.AddComponent<FakeRooms>();
        narrator = &services.AddComponent<FakeNarrator>();
        SceneObject& o = world.CreateObject("Nuppi");
        body = &o.AddComponent<Animator>();
        body->SetController(Resources::Load<AnimatorController>(
            CharacterBehaviour::ControllerPath(CharacterBehaviour::AnimatorType::General)));
        SceneObject& faceObject = world.CreateObject("Face", &o);
        Animator& faceAnimator = faceObject.AddComponent<Animator>();
        faceAnimator.SetController(
            Resources::Load<AnimatorController>("AnimationController/NuppiFace"));
        face = &faceObject.AddComponent<CharacterExpressions>();
        face->m_animator = Ref<Animator>(faceAnimator);
        clips = &o.AddComponent<CharacterBehaviourAudioClips>();
        // With two giggles to pick from, either line may be spoken, so the tap test compares just
        // the shared start of the name.
        clips->VoiceGiggles.items() = {{"Nuppi_Giggle_1"}, {"Nuppi_Giggle_2"}};
        clips->VoiceShrugs.items() = {{"Nuppi_Shrug_1"}};
        pressable = &o.AddComponent<PressableObject>();
        clothes = &o.AddComponent<CosmeticEquipmentHolder>();
        hand = &o.AddComponent<Holder>();
        // The pivot is a child of her object under this exact name, which the hand test looks up
        // again with FindDeep to compare with HandPivotLeft().
        hand->holdingPivot = Ref<SceneObject>(world.CreateObject("HandPivot.L", &o));
        nuppi = &o.AddComponent<CharacterBehaviour>();
        journal = &world.CreateObject("Journal").AddComponent<StateJournal>();
        journal->Watch(*nuppi);
        Frame();
    }
    int State() const { return nuppi->GetState(); }
    // Reads a trigger as a flag that can stay set after it was raised. A test that wants to see a
    // second firing has to call ResetTrigger first, or the old one would pass for it.
    bool Fired(const char* trigger) const { return body->GetBool(trigger); }

    FakeRooms* rooms = nullptr;
    FakeNarrator* narrator = nullptr;
    Animator* body = nullptr;
    CharacterExpressions* face = nullptr;
    CharacterBehaviourAudioClips* clips = nullptr;
    PressableObject* pressable = nullptr;
    CosmeticEquipmentHolder* clothes = nullptr;
    Holder* hand = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    StateJournal* journal = nullptr;
};

TEST_F(CharacterTest, IsFoundOnceAndAgainAfterHerSceneChanges) {
    EXPECT_EQ(CharacterBehaviour::GetInstance(), nuppi);
    // No frame runs between the destruction and the next lookup, so GetInstance() must give null
    // straight away and not the pointer it handed out before.
    world.DestroyImmediate(nuppi->object());
    EXPECT_EQ(CharacterBehaviour::GetInstance(), nullptr);
}

// The second change to state 7 is watched from three sides: no events, the same RandomValue, and a
// camera turn that goes on. The turn is started after the first change, because a real change
// would stop it. The move to state 2 then shows that a real change does.
TEST_F(CharacterTest, ChangingToHerOwnStateDoesNothingAtAll) {
    nuppi->ChangeState(7);
    float random = body->GetFloat("RandomValue");
    nuppi->LookAtCamera(5);
    journal->entries.clear();
    nuppi->ChangeState(7);
    EXPECT_TRUE(journal->entries.empty());
    EXPECT_EQ(body->GetFloat("RandomValue"), random);
    EXPECT_TRUE(nuppi->LookingAtCamera()) << "the face-the-camera turn goes on";
    nuppi->ChangeState(2);
    EXPECT_THAT(journal->entries, ::testing::ElementsAre("exit 7", "enter 2"));
    EXPECT_FALSE(nuppi->LookingAtCamera()) << "every real change stops it";
}

TEST_F(CharacterTest, LeavingIdleCancelsPendingYawnAndVariation) {
    nuppi->ChangeState(2);
    // Both calls are due in five seconds and no frame runs in this test, so a call that is gone
    // was cancelled and cannot have simply come due.
    nuppi->CallLater("Yawn", 5.f, [] {});
    nuppi->CallLater("IdleVariation", 5.f, [] {});
    nuppi->ChangeState(7);
    EXPECT_FALSE(nuppi->IsCallPending("Yawn"));
    EXPECT_FALSE(nuppi->IsCallPending("IdleVariation"));
    // Leaving another state cancels nothing.
    nuppi->CallLater("Yawn", 5.f, [] {});
    nuppi->ChangeState(8);
    EXPECT_TRUE(nuppi->IsCallPending("Yawn"));
}

// She starts out blocked, so movement is allowed before the loop; otherwise every state would
// answer false. Of the states tried, 1, 2, 4 and 11 let her walk.
TEST_F(CharacterTest, MayWalkOnlyInWakingIdleWalkingAndFirstFetchStepAndNeverWhileBlocked) {
    nuppi->AllowMovement(true);
    std::vector<int> states{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 30, 33, 34};
    for (int s : states) {
        nuppi->ChangeState(s);
        bool expected = s == 1 || s == 2 || s == 4 || s == 11;
        EXPECT_EQ(nuppi->CanMove(), expected) << "state " << s;
    }
    // State 2 permits walking, so the refusal that follows can come from the block alone.
    nuppi->ChangeState(2);
    nuppi->BlockInteractions(true);
    EXPECT_FALSE(nuppi->CanMove());
    nuppi->Move(Vec3{4, 0, 0}, true);
    EXPECT_FALSE(nuppi->Moving()) << "a destination walk is refused";
    // The two Move overloads differ: the one taking a single destination is refused while
    // CanMove() is false, but the one taking a list of points starts even then. Callers that pass
    // a path must check for themselves whether she may walk.
    nuppi->Move(std::vector<Vec3>{{4, 0, 0}});
    EXPECT_TRUE(nuppi->Moving()) << "a path is followed all the same";
}

// Any test that sends her to a destination therefore has to call AllowMovement(true) first.
TEST_F(CharacterTest, IsBlockedWhenCreated) {
    EXPECT_TRUE(nuppi->MovementPrevented());
    EXPECT_FALSE(nuppi->CanMove());
}

TEST_F(CharacterTest, WalksInStateFourAndIdlesOnArrival) {
    nuppi->AllowMovement(true);
    nuppi->Move(Vec3{2, 0, 0.2f}, true);
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(Fired("Walking"));
    // Idle while she still walks only asks for the walk again.
    body->ResetTrigger("Walking");
    nuppi->Idle();
    EXPECT_EQ(State(), 4);
    EXPECT_TRUE(Fired("Walking"));
    EXPECT_FALSE(Fired("Idle"));
    // Nothing here calls Idle() again, so state 2, the Idle trigger and the turn to the camera all
    // have to come from the arrival itself.
    ASSERT_TRUE(RunUntil([&] { return !nuppi->Moving(); }, 3.f));
    EXPECT_EQ(State(), 2);
    EXPECT_TRUE(Fired("Idle"));
    EXPECT_FLOAT_EQ(body->speed, 1.f);
    EXPECT_TRUE(nuppi->LookingAtCamera());
}

// Idle() schedules a variation by chance, so one call without one would prove little. Twenty calls
// in a row make a lucky miss very unlikely. Starting from state 9 makes the change to state 2
// visible.
TEST_F(CharacterTest, IdleOnTheScooterSchedulesNothing) {
    nuppi->ChangeState(9);
    nuppi->SetRidingScooter(true);
    for (int i = 0; i < 20; ++i) {
        nuppi->Idle();
        EXPECT_FALSE(nuppi->IsCallPending("IdleVariation"));
    }
    EXPECT_TRUE(Fired("ScooterIdle"));
    EXPECT_EQ(State(), 2);
    EXPECT_FALSE(nuppi->LookingAtCamera());
}

TEST_F(CharacterTest, IdleSchedulesVariationsByDayAndYawnsWhenSleepy) {
    int variations = 0;
    // No frame runs in the loop, so a variation scheduled in one pass would still be counted in
    // the next unless Idle() clears it. The bounds accept 16 to 44 of the 50 passes, which rules
    // out both scheduling nothing and scheduling each time.
    for (int i = 0; i < 50; ++i) {
        nuppi->Idle();
        variations += nuppi->IsCallPending("IdleVariation") ? 1 : 0;
        EXPECT_FALSE(nuppi->IsCallPending("Yawn"));
    }
    EXPECT_GT(variations, 15);
    EXPECT_LT(variations, 45);
    // Evening while she walks: sleepy, no yawn now; then Idle brings yawns only.
    nuppi->AllowMovement(true);
    nuppi->Move(Vec3{4, 0, 0}, false);
    nuppi->TimePeriodChanged(TimeController::TimePeriod::Evening);
    EXPECT_TRUE(nuppi->Sleepy());
    EXPECT_NE(face->current(), Expr::Yawn);
    // She must stand still before the loop, because Idle() during a walk just asks for the walk
    // again and would schedule no yawn.
    nuppi->Stop();
    int yawns = 0;
    for (int i = 0; i < 50; ++i) {
        nuppi->Idle();
        yawns += nuppi->IsCallPending("Yawn") ? 1 : 0;
        EXPECT_FALSE(nuppi->IsCallPending("IdleVariation"));
    }
    EXPECT_GT(yawns, 15);
    nuppi->SuppressYawn = true;
    // One call is enough here: with yawns suppressed none may be pending afterwards, even if the
    // last pass of the loop had left one.
    nuppi->Idle();
    EXPECT_FALSE(nuppi->IsCallPending("Yawn"));
}

TEST_F(CharacterTest, EveningWhileIdleYawnsAtOnce) {
    nuppi->ChangeState(2);
    nuppi->TimePeriodChanged(TimeController::TimePeriod::Evening);
    EXPECT_TRUE(Fired("Yawn"));
    EXPECT_EQ(face->current(), Expr::Yawn);
    // About 306 frames, just past five seconds, by which time the yawning face must have given way
    // to the neutral one.
    Frames(static_cast<int>(5.1f / kDt));
    EXPECT_EQ(face->current(), Expr::PokerFace);
}

TEST_F(CharacterTest, TapsGiggleOncePerTwoSecondsAndOnlyWhileIdle) {
    nuppi->ChangeState(2);
    // 150 frames are 2.5 seconds, so the two-second window is over even if it is counted from her
    // creation.
    Frames(150);
    pressable->Clicked();
    EXPECT_TRUE(Fired("Giggle"));
    EXPECT_EQ(face->current(), Expr::Smiling_EyesClosed);
    body->ResetTrigger("Giggle");
    Frames(60);
    pressable->Clicked(); // within 2 s
    EXPECT_FALSE(Fired("Giggle"));
    // The first giggle is now 2.5 seconds back, but the refused tap just 1.5. The giggle expected
    // below therefore also shows that a tap refused inside the window does not renew it.
    Frames(90);
    // Not idle: nothing, and the window is not renewed.
    nuppi->ChangeState(7);
    pressable->Clicked();
    nuppi->ChangeState(2);
    pressable->Clicked();
    EXPECT_TRUE(Fired("Giggle"));
    body->ResetTrigger("Giggle");
    // With yawns suppressed: no giggle, but the window is renewed.
    Frames(130);
    nuppi->SuppressYawn = true;
    pressable->Clicked();
    EXPECT_FALSE(Fired("Giggle"));
    nuppi->SuppressYawn = false;
    // This tap comes one second after the suppressed one but more than three seconds after the
    // last giggle. Without the renewal she would giggle here.
    Frames(60);
    pressable->Clicked();
    EXPECT_FALSE(Fired("Giggle"));
}

// No frame runs between the refused taps and the last one, so its giggle shows that neither
// refusal started a new two-second window.
TEST_F(CharacterTest, TapsAreIgnoredOnTheScooterAndDuringARoomChange) {
    nuppi->ChangeState(2);
    Frames(150);
    nuppi->SetRidingScooter(true);
    pressable->Clicked();
    nuppi->SetRidingScooter(false);
    rooms->transitioning = true;
    pressable->Clicked();
    EXPECT_FALSE(Fired("Giggle"));
    EXPECT_TRUE(narrator->lines.empty());
    rooms->transitioning = false;
    pressable->Clicked();
    EXPECT_TRUE(Fired("Giggle"));
    ASSERT_EQ(narrator->lines.size(), 1u);
    EXPECT_THAT(narrator->lines[0], ::testing::StartsWith("Nuppi_Giggle_"));
}

// BlockInteractions sets two things, the room lock and the stop on her movement, while
// AllowMovement lifts just the second. Code that blocks her has to call BlockInteractions(false)
// to get the rooms unlocked again.
TEST_F(CharacterTest, BlockingLocksTheRoomsAndAllowingMovementLeavesThemAlone) {
    nuppi->BlockInteractions(true);
    EXPECT_TRUE(rooms->locked);
    EXPECT_TRUE(nuppi->MovementPrevented());
    nuppi->AllowMovement(true);
    EXPECT_TRUE(rooms->locked);
    EXPECT_FALSE(nuppi->MovementPrevented());
    nuppi->BlockInteractions(false);
    EXPECT_FALSE(rooms->locked);
}

TEST_F(CharacterTest, AShrugIsVoicedOneTimeInFive) {
    int voiced = 0;
    for (int i = 0; i < 500; ++i) {
        size_t before = narrator->lines.size();
        nuppi->Shrug();
        voiced += narrator->lines.size() > before ? 1 : 0;
    }
    // One in five of 500 is 100. The spread of such a count is about 9, so a tolerance of 30
    // leaves room for more than three times that.
    EXPECT_NEAR(voiced, 100, 30);
}

TEST_F(CharacterTest, TheNumberKeysRoomsAreFoundByName) {
    world.CreateObject("NuppiKitchen");
    nuppi->JumpToEnv(4);
    EXPECT_EQ(rooms->movedTo, "NuppiKitchen");
    nuppi->JumpToEnv(8);
    EXPECT_EQ(rooms->movedTo, "NuppiKitchen");
}

TEST_F(CharacterTest, SuppressingAmbientAudioWaitsOnlyForDelaysAboveATenth) {
    nuppi->SuppressAmbientAudio(true, 0.1f);
    EXPECT_TRUE(nuppi->SuppressIdle);
    EXPECT_TRUE(nuppi->SuppressYawn);
    nuppi->SuppressAmbientAudio(false, 0.2f);
    EXPECT_TRUE(nuppi->SuppressIdle);
    // Nine frames are 0.15 seconds, still short of the 0.2 asked for; the four after them bring it
    // to about 0.217. A delay of exactly 0.1, as in the first call, takes effect without a frame.
    Frames(9);
    EXPECT_TRUE(nuppi->SuppressIdle);
    Frames(4);
    EXPECT_FALSE(nuppi->SuppressIdle);
    EXPECT_FALSE(nuppi->SuppressYawn);
}

TEST_F(CharacterTest, TurnsToFaceTheCameraAtMostAFullTurnPerSecond) {
    nuppi->object().SetEulerAngles({0, 180, 0}); // back to the camera
    nuppi->LookAtCamera(0);
    Frames(15); // the first 6-degree step at once, then a quarter second of 90 degrees
    // The camera stands at z 22 and three units up while she is at the origin. The expected
    // direction is flat, since she turns about the vertical and does not tilt towards the lens.
    Vec3 toCamera{0, 0, 1};
    float after = Angle(Vec3(nuppi->object().forward()), toCamera);
    EXPECT_NEAR(after, 180.f - 96.f, 1.5f);
    // 84 degrees are left and a second allows 360, so the turn has time to finish. It may end up
    // to about one degree short.
    Frames(60);
    EXPECT_LT(Angle(Vec3(nuppi->object().forward()), toCamera), 1.01f);
    EXPECT_FALSE(nuppi->LookingAtCamera());
}

TEST_F(CharacterTest, BackpackBringsTheHugAndThenIdle) {
    SceneObject& backpack = world.CreateObject("CostumeBackpack(Clone)");
    nuppi->WoreItem(backpack);
    EXPECT_EQ(State(), 33);
    EXPECT_EQ(face->current(), Expr::Smiling_EyesClosed);
    Frames(static_cast<int>(1.3f / kDt));
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(face->current(), Expr::PokerFace);
}

TEST_F(CharacterTest, AGarmentPutOnHerBringsHerReaction) {
    SceneObject& hood = world.CreateObject("CostumeLittleRed(Clone)");
    CosmeticEquipment& garment = hood.AddComponent<CosmeticEquipment>();
    // Raises the clothes holder's event instead of calling WoreItem, so this checks that she
    // listens to the holder on her own object.
    clothes->OnEquippedCosmetic.Raise(garment);
    EXPECT_EQ(State(), 33);
}

TEST_F(CharacterTest, OtherClothesBringOneOfTheFiveReactions) {
    std::set<int> seen;
    // If the five reactions are equally likely, forty draws miss one of them less than once in a
    // thousand runs. Comparing whole sets also fails on any state outside 30 to 34.
    for (int i = 0; i < 40; ++i) {
        SceneObject& hat = world.CreateObject("Hat");
        nuppi->WoreItem(hat);
        seen.insert(State());
        nuppi->ChangeState(2);
    }
    EXPECT_EQ(seen, (std::set<int>{30, 31, 32, 33, 34}));
}

TEST_F(CharacterTest, ArmPosesFireTheirTriggerAndAnUnknownCodeIsOnlyKept) {
    // The position in this array is the pose code, so code 3 stands for HoldTwoHands. All five
    // triggers are reset before each code, which lets the inner loop check that the other four
    // stay quiet.
    const char* triggers[] = {"ReleaseHands", "HoldOneHand", "HoldSide", "HoldTwoHands",
                              "HoldWateringCan"};
    for (int code = 0; code < 5; ++code) {
        for (const char* t : triggers) {
            body->ResetTrigger(t);
        }
        nuppi->UpdateArmsPosition(code);
        for (int other = 0; other < 5; ++other) {
            EXPECT_EQ(Fired(triggers[other]), other == code) << code << " " << triggers[other];
        }
    }
    nuppi->UpdateArmsPosition(9);
    EXPECT_EQ(nuppi->ArmsPositionCode(), 9);
    // A drop releases the hands but keeps the code for the next UpdateArmsPosition().
    SceneObject& cup = world.CreateObject("Cup");
    nuppi->HolderTookObject(cup, 3);
    EXPECT_TRUE(nuppi->HoldingObject());
    nuppi->HolderDroppedObject();
    EXPECT_FALSE(nuppi->HoldingObject());
    EXPECT_TRUE(Fired("ReleaseHands"));
    EXPECT_EQ(nuppi->ArmsPositionCode(), 3);
}

// Goes through the Holder, where the test before calls her methods directly. The pose comes from
// the Holdable on the tray, and code 3 must again fire HoldTwoHands.
TEST_F(CharacterTest, HerHandTakesUpTheHeldThingsPoseAndLetsGo) {
    SceneObject& tray = world.CreateObject("Tray");
    tray.AddComponent<Holdable>().armsPosition = 3;
    hand->Hold(tray);
    EXPECT_TRUE(nuppi->HoldingObject());
    EXPECT_EQ(nuppi->ArmsPositionCode(), 3);
    EXPECT_TRUE(Fired("HoldTwoHands"));
    hand->Drop();
    EXPECT_FALSE(nuppi->HoldingObject());
    EXPECT_TRUE(Fired("ReleaseHands"));
    // A thing without a pose of its own leaves her pose code as it was.
    SceneObject& leaf = world.CreateObject("Leaf");
    hand->Hold(leaf);
    EXPECT_TRUE(nuppi->HoldingObject());
    EXPECT_EQ(nuppi->ArmsPositionCode(), 3);
    // The drag engine and the carriers find her hands.
    auto* hands = dynamic_cast<CharacterHands*>(static_cast<Component*>(nuppi));
    // The cast starts from a plain Component pointer, as in code that knows nothing of her class,
    // and gives null if she does not implement CharacterHands. The assertion ends the test before
    // that null could be used.
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(hands->HandPivotLeft(), nuppi->object().FindDeep("HandPivot.L"));
}

TEST_F(CharacterTest, SwappingTheControllerKeepsHerStateAndTheSameTypeReloadsNothing) {
    nuppi->ChangeState(8);
    auto general = body->controller;
    nuppi->SetAnimator(CharacterBehaviour::AnimatorType::General);
    EXPECT_EQ(body->controller, general);
    // ChangeState(8) has already written to the journal, so it is emptied here; whatever appears
    // afterwards would come from the swap to the Bath controller.
    journal->entries.clear();
    nuppi->SetAnimator(CharacterBehaviour::AnimatorType::Bath);
    EXPECT_NE(body->controller, general);
    EXPECT_EQ(State(), 8);
    EXPECT_TRUE(journal->entries.empty()) << "a swap raises no state events";
    nuppi->SetAnimator(CharacterBehaviour::AnimatorType::General);
    EXPECT_EQ(State(), 8);
}

} // namespace
} // namespace nuppi::test
