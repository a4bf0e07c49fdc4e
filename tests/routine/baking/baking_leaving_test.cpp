// A bake started and left as the kitchen does it, in a small house: the cake's start behind the
// cover (one bake for two taps, and a cake that answers again when another cover took the place
// of its start), the return that ends a bake once whichever way it is asked for, what the end
// rules take away with the bake (the gesture handlers, the colliders switched off while Nuppi
// ices, and no more than those), and one topping per tap however often the cake was iced.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/audio/audio_source.h"
#include "engine/game_layers.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/ui/graphic.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/ui/screen_transition_manager.h"
#include "routine/baking/baking_activity_manager.h"
#include "routine/baking/pressable_cook_activity.h"
#include "state/state_fixture.h"
#include "world/actions/character_recipient.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_object.h"
#include "world/drag/holder.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"

namespace nuppi::test {
namespace {

class BakeLeavingTest : public StateTest {
protected:
    BakeLeavingTest() {
        test::UseGameLayers();
        Model::Register();
        AnimationSystem::Register();
        StartManagers();
        AnalyticsManager::Instance().Initialize();
        World& w = *world;
        w.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
        input = &w.CreateObject("Input").AddComponent<InputHandler>();

        SceneObject& shell = w.CreateObject("Shell");
        shell.SetActive(false);
        fade = &shell.AddComponent<ScreenTransitionManager>();
        fade->transitionColors = {Color::White(), Color::White(), Color::White(), Color::White()};
        shell.SetActive(true);

        SceneObject& o = w.CreateObject("Nuppi");
        o.AddComponent<Animator>().SetController(Resources::Load<AnimatorController>(
            CharacterBehaviour::ControllerPath(CharacterBehaviour::AnimatorType::General)));
        o.AddComponent<CharacterBehaviourAudioClips>();
        o.AddComponent<PressableObject>();
        o.AddComponent<CosmeticEquipmentHolder>();
        o.AddComponent<Holder>();
        nuppi = &o.AddComponent<CharacterBehaviour>();
        o.AddComponent<CharacterVerbs>();
        SceneObject& target = w.CreateObject("DropTarget", &o);
        target.AddComponent<CharacterRecipient>();
        dropTarget = &target.AddComponent<SphereCollider>();
        // A collider that another activity keeps switched off (the bath's wash areas).
        SceneObject& wash = w.CreateObject("WashBody", &o);
        washArea = &wash.AddComponent<SphereCollider>();
        washArea->SetEnabled(false);

        world->SetSceneBuilder([this](World& sceneWorld, Scene&) {
            BuildBake(sceneWorld);
            return true;
        });
        cake = &w.CreateObject("Cake").AddComponent<PressableCookActivity>();
        Frames(2);
    }

    // The baking scene: the bake's manager with its three sources, a piping bag and the cake.
    void BuildBake(World& w) {
        SceneObject& room = w.CreateObject("NuppiBakingActivity");
        room.SetActive(false);
        auto& bake = room.AddComponent<BakingActivityManager>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& s = w.CreateObject(fmt::format("Source.{}", i), &room);
            bake.m_audioSources.push_back(Ref<AudioSource>(s.AddComponent<AudioSource>()));
        }
        SceneObject& tray = w.CreateObject("IcingTray", &room);
        SceneObject& bag = w.CreateObject("IcingBag.1", &tray);
        bag.SetLocalPosition(Vec3(0.3f, 0.f, 0.1f));
        bake.m_icings.push_back(Ref<DraggableObject>(bag.AddComponent<DraggableObject>()));
        bake.m_icingColors.push_back(Color(1.f, 0.6f, 0.7f));
        SceneObject& whole = w.CreateObject("CakeWhole", &room);
        whole.AddComponent<PressableObject>();
        bake.m_cakeWhole = Ref(whole);
        room.SetActive(true);
    }

    BakingActivityManager* Bake() { return world->FindObjectOfType<BakingActivityManager>(); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    int Starts() const { return Count("Started coroutine to load baking activity"); }
    int Returns() const { return Count("DefaultController"); }

    InputHandler* input = nullptr;
    ScreenTransitionManager* fade = nullptr;
    CharacterBehaviour* nuppi = nullptr;
    Collider* dropTarget = nullptr;
    Collider* washArea = nullptr;
    PressableCookActivity* cake = nullptr;
};

TEST_F(BakeLeavingTest, ASecondTapWhileTheCoverComesDownStartsNoSecondBake) {
    cake->Clicked();
    Seconds(0.5f);
    cake->Clicked();
    Seconds(1.f);
    EXPECT_EQ(Starts(), 1);
    cake->Clicked();
    Seconds(1.5f);
    EXPECT_EQ(Starts(), 1) << "a tap while the bake runs";
    EXPECT_TRUE(cake->Baking());
}

// The keyboard's 0 presses the cake, as a finger going down on it does: a press, never a click,
// so no bake starts.
TEST_F(BakeLeavingTest, TheZeroKeyPressesTheCakeOnceAndStartsNothing) {
    Input::Reset();
    int pressed = 0, clicked = 0;
    cake->OnPressed.Attach(cake, [&] { ++pressed; });
    cake->OnClicked.Attach(cake, [&] { ++clicked; });
    Input::KeyDown(Key::Digit0);
    Input::BeginFrame(1.f / 60);
    Frames(1);
    Input::KeyUp(Key::Digit0);
    Input::BeginFrame(1.f / 60);
    Seconds(2.f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(Starts(), 0);
    Input::Reset();
}

TEST_F(BakeLeavingTest, ACakeWhoseStartAnotherCoverDroppedAnswersAgain) {
    cake->Clicked();
    Seconds(0.3f);
    // Another change of scene asks for the cover before the bake's start has run.
    fade->Transition(0.f, 1.f, [] {}, ScreenTransitionManager::TransitionColors::Blue, "Other");
    Seconds(2.f);
    EXPECT_EQ(Starts(), 0);
    cake->Clicked();
    Seconds(1.2f);
    EXPECT_EQ(Starts(), 1);
    EXPECT_NE(Bake(), nullptr);
}

TEST_F(BakeLeavingTest, ABakeEndsOnceWhicheverWayItsEndIsAskedFor) {
    struct Case {
        const char* name;
        bool exitFirst;  // the exit button, then the last slice during the cover
        bool secondExit; // the exit pressed again as the cover comes down
    };
    for (Case c : {Case{"exit, then the last slice", true, false},
                   {"the last slice, then the exit", false, false},
                   {"the exit twice", true, true}}) {
        const int returnsBefore = Returns();
        cake->Clicked();
        Seconds(1.2f);
        BakingActivityManager* bake = Bake();
        ASSERT_NE(bake, nullptr) << c.name;
        if (c.exitFirst) {
            cake->EndActivity();
            Seconds(0.5f);
            bake->OnBakingComplete.Raise();
        } else {
            bake->OnBakingComplete.Raise();
            Seconds(2.f);
            cake->EndActivity();
        }
        if (c.secondExit) {
            Seconds(0.3f);
            cake->EndActivity();
        }
        Seconds(8.f);
        EXPECT_EQ(Returns() - returnsBefore, 1) << c.name;
        EXPECT_EQ(Bake(), nullptr) << c.name;
        EXPECT_FALSE(cake->Baking()) << c.name;
        EXPECT_EQ(Count("is not loaded"), 0) << c.name << ": the scene is unloaded once";
        Seconds(1.f);
    }
    // And the next bake works.
    cake->Clicked();
    Seconds(1.2f);
    EXPECT_NE(Bake(), nullptr);
}

TEST_F(BakeLeavingTest, TheEndRulesTakeThePoursAndThePipingsGestureHandlersAway) {
    const int pressed = input->OnPressed.Count();
    const int released = input->OnReleased.Count();
    const int dragged = input->OnDragged.Count();
    cake->Clicked();
    Seconds(1.2f);
    BakingActivityManager* bake = Bake();
    ASSERT_NE(bake, nullptr);
    bake->PrepareToDropMixtureInTin();
    Frames(2);
    bake->StartRoutine(bake->UserIceCake(0));
    Frames(2);
    EXPECT_GT(input->OnDragged.Count(), dragged);
    bake->EndActivity();
    EXPECT_EQ(input->OnPressed.Count(), pressed);
    EXPECT_EQ(input->OnReleased.Count(), released);
    EXPECT_EQ(input->OnDragged.Count(), dragged);
}

TEST_F(BakeLeavingTest, NuppiIcingSwitchesOffOnlyTheCollidersThatWereOnAndGivesThemBack) {
    for (bool leaveWhileIcing : {false, true}) {
        cake->Clicked();
        Seconds(1.2f);
        BakingActivityManager* bake = Bake();
        ASSERT_NE(bake, nullptr);
        bake->CheckIcingCharacter(bake->m_icings[0].get());
        Frames(1);
        EXPECT_TRUE(bake->IcingRunning());
        EXPECT_FALSE(dropTarget->enabled());
        if (leaveWhileIcing) {
            bake->EndActivity();
        } else {
            Seconds(9.f);
            EXPECT_FALSE(bake->IcingRunning());
        }
        EXPECT_TRUE(dropTarget->enabled()) << leaveWhileIcing;
        EXPECT_FALSE(washArea->enabled()) << leaveWhileIcing << ": switched off by someone else";
        cake->EndActivity();
        Seconds(3.f);
    }
}

TEST_F(BakeLeavingTest, EveryIcingLeavesOneToppingPerTapOnTheCake) {
    InventoryManager::Instance().Add(std::make_shared<EdibleItem>("Strawberry"));
    cake->Clicked();
    Seconds(1.2f);
    BakingActivityManager* bake = Bake();
    ASSERT_NE(bake, nullptr);
    auto* tap = bake->m_cakeWhole->GetComponent<PressableObject>();
    const int before = tap->OnClicked.Count();
    bake->FinishCakeButton();
    bake->FinishCakeButton();
    bake->FinishCakeButton();
    EXPECT_EQ(bake->State(), BakingActivityManager::BakingState::Toppings);
    EXPECT_EQ(tap->OnClicked.Count(), before + 1);
}

TEST_F(BakeLeavingTest, ABagPipedByHandGoesBackToItsPlaceOnTheTrayWhenTheFingerLetsGo) {
    cake->Clicked();
    Seconds(1.2f);
    BakingActivityManager* bake = Bake();
    ASSERT_NE(bake, nullptr);
    DraggableObject* bag = bake->m_icings[0].get();
    SceneObject* tray = bag->object().parent();
    const Vec3 place = bag->object().localPosition();
    // Carried by the finger (under the drag's pivot) over the cake, it pipes; then the finger
    // lets go.
    SceneObject& eye = world->CreateObject("TableCamera");
    eye.SetPosition(Vec3(0.f, 3.f, 7.f));
    eye.SetEulerAngles(Vec3(19.f, 180.f, 0.f));
    world->CreateObject("Cameras").AddComponent<CameraManager>().SetCamera(
        eye.AddComponent<Camera>());
    SceneObject& plate = world->CreateObject("Plate");
    plate.SetPosition(Vec3(0.f, 1.1f, 0.f));
    bake->m_plateTransform = Ref(plate);
    SceneObject& finger = world->CreateObject("DragPivot");
    finger.SetPosition(bag->object().position() + Vec3(0.4f, 0.3f, 0.f));
    world->CreateObject("Drag").AddComponent<DragManager>().m_dragPivot = Ref(finger);
    bag->object().SetParent(&finger, true);
    Input::FingerDown(1, 1, Vec2(600, 300));
    bake->StartRoutine(bake->UserIceCake(0));
    Frames(3);
    EXPECT_TRUE(bake->IcingRunning()) << "it pipes while the finger holds it";
    // The release as the frame of the lift reports it: the touch is still counted.
    bag->OnReleased.Raise();
    bake->Released(Vec2(600, 300));
    Frames(1);
    Input::FingerUp(1, 1, Vec2(600, 300));
    Seconds(2.f);
    EXPECT_FALSE(bake->IcingRunning());
    EXPECT_EQ(bag->object().parent(), tray);
    EXPECT_LT(glm::distance(bag->object().localPosition(), place), 1e-3f);
}

} // namespace
} // namespace nuppi::test
