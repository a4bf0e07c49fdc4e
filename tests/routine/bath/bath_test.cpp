// The bath in a small bathroom of its own: the bubble bath is poured once and leaves the saved
// inventory, two baths in a day charge the clock once, a bath without bath toys still ends and
// frees the world, leaving early never spoils the next bath (the soap, the toy's place), suds
// wiped off by the towel or cleared away go back to the pool once, the soap's suds stay until the
// bath ends, and the action gate keeps one timed action at a time.
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "foundation/tweens/tween_components.h"
#include "routine/bath/bath_activity_manager.h"
#include "routine/house_stage.h"
#include "world/character/character_behaviour.h"
#include "world/drag/draggable_object.h"
#include "world/drag/register.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

// Fixture that adds a bath to the house stage and leaves the scene objects reachable through plain
// pointers, which SetUp fills before each test body. Time moves only when a test steps frames of
// 1/60 s, so Seconds(0.5f) is 30 frames, and two calls without a step between them happen at the
// same moment.
class BathTest : public HouseStageTest {
protected:
    void SetUp() override {
        BuildStage();
        World& w = *world;
        SceneObject& o = nuppi->object();
        // The washable body is a sphere of radius 0.5 centred one unit above her origin. A point
        // 0.5 in front of the centre, which the suds tests use, therefore lies exactly on its
        // surface and faces the camera at z = 10.
        body = &w.CreateObject("WashBody", &o);
        body->SetLayer(Layers::NameToLayer("CharacterBody"));
        body->SetLocalPosition({0, 1, 0});
        body->AddComponent<SphereCollider>().radius = 0.5f;

        SceneObject& bathObject = w.CreateObject("Bath");
        // Held inactive while the manager's references are filled in; the activation at the end of
        // SetUp is what brings the finished bath to life.
        bathObject.SetActive(false);
        bath = &bathObject.AddComponent<BathActivityManager>();
        starter = &Pressable<PressableObject>("Starter", bathObject, {0, 0, -2});
        bath->m_activiyStarters = {Ref(*starter)};
        bottle = &Pressable<PressableObject>("Bottle", bathObject, {1, 0.5f, 0});
        bottle->object().AddComponent<MeshRenderer>();
        SceneObject& fluid = w.CreateObject("Fluid", &bottle->object());
        fluid.AddComponent<Animator>().SetController(
            Resources::Load<AnimatorController>("AnimationController/BubbleBathFluid"));
        fluid.SetActive(false);
        bath->m_bubbleBathObject = Ref(bottle->object());
        // Hidden from the outset, so a test that finds the bottle active knows that starting the
        // bath showed it.
        bottle->object().SetActive(false);
        soap = &Pressable<DraggableObject>("Soap", bathObject, {-1, 0.5f, 0}).object();
        bath->m_soapTransform = Ref(*soap);
        soap->SetActive(false);
        SceneObject& towel = Pressable<DraggableObject>("Towel", bathObject, {2, 1, -1}).object();
        bath->m_towel = Ref(towel.AddComponent<Animator>());
        bath->m_towel->SetController(
            Resources::Load<AnimatorController>("AnimationController/BathTowel"));
        SceneObject& place = w.CreateObject("ToyPlace", &bathObject);
        place.SetPosition(kToyRest);
        bath->m_toy = Ref(place);
        SceneObject& sud = w.CreateObject("Sud", &bathObject);
        sud.SetActive(false);
        auto& vanish = sud.AddComponent<TweenScale>();
        // The template's vanishing waits 3 s and then takes 0.5 s, so it is over 3.5 s after it
        // begins. The waits in the suds tests are chosen around that sum.
        vanish.delay = 3;
        vanish.duration = 0.5f;
        w.CreateObject("Heap", &sud);
        SceneObject& touch = w.CreateObject("Touch", &sud);
        touch.SetLayer(Layers::NameToLayer("Suds"));
        touch.AddComponent<SphereCollider>().radius = 0.12f;
        bath->m_sudTemplate = Ref(sud);
        bathObject.SetActive(true);
        Frames(2);
    }

    // Makes a child of the given parent with a box to hit on the Interactive layer, then adds the
    // wanted pressable component last. The position is a world position, not one relative to the
    // parent.
    template <class T>
    T& Pressable(const std::string& name, SceneObject& parent, Vec3 at) {
        SceneObject& o = world->CreateObject(name, &parent);
        o.SetLayer(Layers::NameToLayer("Interactive"));
        o.SetPosition(at);
        o.AddComponent<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        return o.AddComponent<T>();
    }
    // Looks at the collider, not at whether the soap is shown: the soap can be active and still
    // not take a press.
    bool SoapUsable() const { return soap->GetComponent<Collider>()->enabled(); }
    int BubbleBaths() const {
        return static_cast<int>(InventoryManager::Instance().All<BubbleBathItem>().size());
    }
    // The whole saved text, empty when nothing is stored; tests search it for an item's type name.
    std::string SavedInventory() { return store().GetString("Inventory", ""); }
    // Runs the bath's start and waits past its gate-opening moments.
    void StartBath() {
        // A failed ASSERT in here returns from this helper only, so the calling test would still
        // carry on.
        starter->Clicked();
        ASSERT_TRUE(bath->started());
        Seconds(0.5f);
    }

    static constexpr Vec3 kToyRest{0.6f, 0.5f, 0.3f};
    SceneObject* body = nullptr;
    BathActivityManager* bath = nullptr;
    PressableObject* starter = nullptr;
    PressableObject* bottle = nullptr;
    SceneObject* soap = nullptr;
};

TEST(BathFoam, TheFoamIsAPaleTintOfTheBubbleBath) {
    struct Case {
        BubbleBathColor color;
        Color foam;
    };
    // The foam keeps the bubble bath's own channel at 1 and lifts the others to 0.7, while white
    // stays white. Alpha is 0.9 in all three cases.
    for (const Case& c : {Case{BubbleBathColor::White, {1, 1, 1, 0.9f}},
                          Case{BubbleBathColor::Red, {1, 0.7f, 0.7f, 0.9f}},
                          Case{BubbleBathColor::Green, {0.7f, 1, 0.7f, 0.9f}}}) {
        BubbleBathItem item;
        item.Color = c.color;
        const Color foam = BathActivityManager::FoamColor(item);
        EXPECT_NEAR(foam.r, c.foam.r, 1e-5f);
        EXPECT_NEAR(foam.g, c.foam.g, 1e-5f);
        EXPECT_NEAR(foam.b, c.foam.b, 1e-5f);
        EXPECT_NEAR(foam.a, c.foam.a, 1e-5f);
    }
}

TEST_F(BathTest, TheGateLetsOneTimedActionRunAtATime) {
    int runs = 0;
    EXPECT_TRUE(bath->TryAction(1.f, [&] { ++runs; }));
    Seconds(0.5f);
    // Half a second into a one-second action the gate is still closed. The refused callback must
    // not run either, which the final count of 2 shows. The next try comes at 1.1 s, after the
    // gate has opened again.
    EXPECT_FALSE(bath->TryAction(1.f, [&] { ++runs; }));
    Seconds(0.6f);
    EXPECT_TRUE(bath->TryAction(0.f, [&] { ++runs; }));
    EXPECT_EQ(runs, 2);
}

TEST_F(BathTest, TheBubbleBathPoursOnceAndLeavesTheSavedInventory) {
    ASSERT_EQ(BubbleBaths(), 1);
    StartBath();
    EXPECT_TRUE(bottle->object().activeSelf());
    EXPECT_FALSE(starter->object().activeSelf());
    bottle->Clicked();
    // No frame passes between the two clicks, so the second must be refused by state that the
    // first one set at once.
    bottle->Clicked();
    EXPECT_EQ(BubbleBaths(), 0);
    EXPECT_EQ(SavedInventory().find("BubbleBathItem"), std::string::npos);
    // The duck must still be in the save: pouring takes out the bubble bath alone and does not
    // empty the inventory.
    EXPECT_NE(SavedInventory().find("RubberDuck"), std::string::npos);
    EXPECT_EQ(Count("bubble bath poured"), 1);
    Seconds(2);
    EXPECT_FALSE(bottle->object().activeSelf());
    bath->EndActivity();
    EXPECT_FALSE(bath->started());
    EXPECT_TRUE(starter->object().activeSelf());

    // The second bath begins with no bubble bath owned, so the bottle stays hidden, and even a
    // direct click on it must not log another pour.
    StartBath();
    EXPECT_FALSE(bottle->object().activeSelf());
    bottle->Clicked();
    EXPECT_EQ(Count("bubble bath poured"), 1);
}

TEST_F(BathTest, TwoBathsInADayChargeTheClockOnce) {
    TimeController& clock = TimeController::Instance();
    float charged[2] = {};
    for (float& c : charged) {
        StartBath();
        Seconds(3);
        // Read right before the end, so the time that passed during the bath itself is left out
        // and only the charge made by EndActivity is measured. No frame runs between the two
        // readings, which is why the second bath can be compared with exactly zero.
        const float before = clock.ElapsedPeriodTime();
        bath->EndActivity();
        c = clock.ElapsedPeriodTime() - before;
        Seconds(1);
    }
    EXPECT_GT(charged[0], 0.f);
    EXPECT_EQ(charged[1], 0.f);
}

TEST_F(BathTest, ABathWithoutBathToysEndsAndFreesTheWorld) {
    // Must come before the start, since the toy instances are already looked at right after it.
    InventoryManager::Instance().RemoveAll<BathToyItem>([](const BathToyItem&) { return true; });
    StartBath();
    EXPECT_TRUE(bath->toyInstances().empty());
    Seconds(7);
    EXPECT_FALSE(router->SuspendInput());
    bath->EndActivity();
    Seconds(0.5f);
    EXPECT_FALSE(bath->started());
    EXPECT_FALSE(router->SuspendInput());
    EXPECT_EQ(nuppi->animatorType(), CharacterBehaviour::AnimatorType::General);
    for (const auto& line : logged) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST_F(BathTest, TheOwnedToyFloatsInAndIsGoneAfterTheBath) {
    StartBath();
    ASSERT_EQ(bath->toyInstances().size(), 1u);
    // Held as a Ref because the toy is destroyed later: the Ref then reads as null, where a plain
    // pointer would dangle.
    Ref<SceneObject> toy = bath->toyInstances().front();
    Seconds(BathActivityManager::kToyArrives + BathActivityManager::kToyRise + 0.5f);
    ASSERT_EQ(bath->currentToy(), toy.get());
    EXPECT_TRUE(toy->activeInHierarchy());
    EXPECT_FALSE(bath->droppedToy());
    EXPECT_NEAR(toy->position().x, kToyRest.x, 0.02f);
    EXPECT_NEAR(toy->position().z, kToyRest.z, 0.02f);
    bath->EndActivity();
    Seconds(1.5f);
    EXPECT_EQ(toy.get(), nullptr);
}

TEST_F(BathTest, ATapBringsADroppedToyOverTheEdgeAndStraightIntoTheWater) {
    // The two ends of the fall: over the edge at height 1, then down to the floor at height 0.
    // Both are handed to the manager before the bath starts.
    SceneObject& edge = world->CreateObject("ToyFalling");
    edge.SetPosition({2, 1, 0.3f});
    SceneObject& floor = world->CreateObject("ToyDrop");
    floor.SetPosition({3, 0, 0.3f});
    bath->m_toyFallingPosition = Ref(edge);
    bath->m_toyDropPosition = Ref(floor);
    RegisterWorldDragComponents(); // the toy template's drag, which carries its tap
    StartBath();
    Seconds(BathActivityManager::kToyArrives + BathActivityManager::kToyRise + 0.5f);
    SceneObject* toy = bath->currentToy();
    ASSERT_NE(toy, nullptr);
    bath->DropToy();
    Seconds(BathActivityManager::kDropOver + BathActivityManager::kDropDown + 0.2f);
    ASSERT_TRUE(bath->droppedToy());
    // Guards the final check: unless the toy has really left its place, finding it there after the
    // tap would prove nothing.
    ASSERT_GT(glm::distance(toy->position(), kToyRest), 0.1f);
    toy->GetComponent<DraggableObject>()->Clicked();
    // The dropped state ends with the tap itself, before the toy has flown back.
    EXPECT_FALSE(bath->droppedToy());
    // Over the edge in 0.4 s and, from then, into the water in 0.2 s: no pause at the edge.
    Seconds(BathActivityManager::kToyBackOver + BathActivityManager::kToyBackIn + 0.05f);
    EXPECT_NEAR(toy->position().x, kToyRest.x, 0.05f);
    EXPECT_NEAR(toy->position().z, kToyRest.z, 0.05f);
}

TEST_F(BathTest, LeavingSoonAfterTheSoapLeavesItUsableNextTime) {
    StartBath();
    Seconds(1);
    bath->UseSoap();
    EXPECT_FALSE(SoapUsable());
    // Ends the bath two seconds after the soap was used. The collider that UseSoap switched off
    // has to be on again in the next bath, although this one was cut short.
    Seconds(2);
    bath->EndActivity();
    Seconds(1);
    StartBath();
    EXPECT_TRUE(soap->activeSelf());
    EXPECT_TRUE(SoapUsable());
}

TEST_F(BathTest, LeavingWhileSheDriesKeepsTheToysPlace) {
    StartBath();
    Seconds(BathActivityManager::kToyArrives + BathActivityManager::kToyRise + 0.5f);
    bath->UseTowel();
    Seconds(1);
    // She leaves one second into the drying. The next bath's toy is then measured against the
    // original resting point, so a place that had been moved or lost would show up as an offset.
    bath->EndActivity();
    Seconds(1.5f);
    StartBath();
    Seconds(BathActivityManager::kToyArrives + BathActivityManager::kToyRise + 0.5f);
    ASSERT_NE(bath->currentToy(), nullptr);
    EXPECT_NEAR(bath->currentToy()->position().x, kToyRest.x, 0.02f);
    EXPECT_NEAR(bath->currentToy()->position().z, kToyRest.z, 0.02f);
}

TEST_F(BathTest, ASudWipedByTheTowelGoesBackToThePoolOnce) {
    StartBath();
    bath->AddSud(*body, body->position() + Vec3(0, 0, 0.5f), Vec3(0, 0, 1));
    ASSERT_EQ(bath->sudsInUse(), 1u);
    // Pressing the towel first is what makes the following drag wipe; the drag goes to the screen
    // point of the sud just added.
    bath->m_towel->object().GetComponent<DraggableObject>()->Pressed();
    bath->BathDrag(ScreenOf(body->position() + Vec3(0, 0, 0.5f)), Vec2(0));
    EXPECT_EQ(bath->sudsInUse(), 0u);
    EXPECT_EQ(bath->sudsUnused(), 1u);
    Seconds(4); // past the sud's own vanishing
    // A sud handed back both by the wipe and by its own vanishing would make this 2.
    EXPECT_EQ(bath->sudsUnused(), 1u);
}

TEST_F(BathTest, RubbingMakesSudsAtLeastTheirSpacingApart) {
    StartBath();
    const Vec3 front = body->position() + Vec3(0, 0, 0.5f);
    bath->BathPress(ScreenOf(front));
    // All four points stay within the sphere's radius of 0.5 to the side, so the drag remains over
    // her body. Four drags give only two suds, because a point too near an existing sud adds none.
    for (float dx : {0.f, 0.2f, 0.25f, 0.35f}) {
        bath->BathDrag(ScreenOf(front + Vec3(dx, 0, 0)), Vec2(0));
    }
    EXPECT_EQ(bath->sudsInUse(), 2u);
    bath->BathRelease(ScreenOf(front + Vec3(0.35f, 0, 0)));
}

TEST_F(BathTest, SudsTheSoapLeavesStayUntilTheBathEnds) {
    StartBath();
    Seconds(1);
    // At 0.7 above the body's centre the soap hangs 0.2 above the top of the sphere.
    soap->SetPosition(body->position() + Vec3(0, 0.7f, 0)); // its down ray meets her head
    bath->UseSoap();
    Seconds(BathActivityManager::kSoapBubblesStop + 0.5f);
    // Counted only after the bubbles have stopped, so the number can be compared unchanged ten
    // seconds later.
    const size_t made = bath->sudsInUse();
    ASSERT_GE(made, 1u);
    Seconds(10); // far past the template's own vanishing, 3.5 s
    EXPECT_EQ(bath->sudsInUse(), made);
    EXPECT_EQ(bath->sudsUnused(), 0u);
    int shown = 0;
    SceneObject& her = nuppi->object();
    for (int i = 0; i < her.childCount(); ++i) {
        const SceneObject& sud = her.child(i);
        // The suds hang directly under her object and are matched by the start of their name. The
        // tally is compared with the pool's own count afterwards, so a sud that is in use but not
        // found here fails the test.
        if (sud.name().starts_with("Sud")) {
            EXPECT_TRUE(sud.activeSelf());
            EXPECT_FLOAT_EQ(sud.localScale().x, 1.f) << "it melted away";
            ++shown;
        }
    }
    EXPECT_EQ(shown, static_cast<int>(made));
    bath->EndActivity();
    Seconds(1.5f);
    EXPECT_EQ(bath->sudsInUse(), 0u);
    EXPECT_EQ(bath->sudsUnused(), made);
}

TEST_F(BathTest, ASudClearedAsItsVanishingEndsIsPooledOnce) {
    StartBath();
    const Vec3 front = body->position() + Vec3(0, 0, 0.5f);
    // The template's vanishing ends 3.5 s after the sud is made: clear it a few frames either
    // side of that moment, so that one clearing waits over the frame the vanishing ends in.
    for (int frames = 205; frames <= 215; ++frames) {
        bath->AddSud(*body, front, Vec3(0, 0, 1));
        ASSERT_EQ(bath->sudsInUse(), 1u);
        Frames(frames);
        bath->DestroySuds();
        // Gives a clearing that is still under way a few frames to finish before the counts are
        // read.
        Frames(3);
        EXPECT_EQ(bath->sudsInUse(), 0u) << frames;
        // At 60 frames a second the 3.5 s are 210 frames, the middle of the tried range. The
        // unused count stays at 1 through all eleven rounds because each round takes the pooled
        // sud out again; a double return would leave 2.
        EXPECT_EQ(bath->sudsUnused(), 1u) << frames;
    }
}

} // namespace
} // namespace nuppi
