// Where released things end up: the "still hovering" event of drop targets, falls to the floor
// within the room's borders, returns to rest (local rotation under a turned parent, the newest
// release winning), holding in a hand, the basket and eating.
#include "drag_fixture.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_registration.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/render/render_assets.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_gravity.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/drag/register.h"
#include "world/drag/return_to_position.h"
#include "world/drag/small_physics.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LandingTest : public DragTest {
protected:
    // Rounds to the nearest whole frame, because the division can fall just under an integer and a
    // bare cast would then lose a frame. If kDt were 1/60, 0.3 s would give 18 frames even when
    // the quotient came out as 17.9999.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};

// The hover calls are made directly on the recipients, with no press or drag, so the timing
// depends on the stepped frames alone. The stay event has to come between 0.4 s and 0.55 s after
// the latest entry, and must not repeat while the hover goes on.
TEST_F(LandingTest, HoverStayComesOnceFromTheLastEntryAndOnlyForEarlyListeners) {
    auto& toy = Toy("Apple", {0, 0, 0});
    SceneObject& o = world.CreateObject("Mouth");
    auto& late = o.AddComponent<Recipient>();
    // The entry comes before the recorder subscribes. The order matters: swapped, the journal
    // would also hold this recipient's events and the empty check below would fail.
    late.HoverEnter(toy);
    recorder->Watch(late, journal); // subscribes while the hover goes on
    Seconds(1);
    EXPECT_THAT(journal, ElementsAre());
    journal.clear();
    auto& r = Target("Bowl", {0, 0, 0}, {0, 1, 0});
    r.HoverEnter(toy);
    Seconds(0.3f);
    r.HoverExit(toy);
    r.HoverEnter(toy);
    // This makes 0.7 s since the first entry but 0.4 s since the second. A timer still running
    // from the first entry would already have fired here, so the journal must show no stay yet.
    Seconds(0.4f);
    EXPECT_THAT(journal, ElementsAre("Bowl.Enter", "Bowl.Exit", "Bowl.Enter"));
    // Now 0.55 s have passed since the second entry, which is enough for the stay event.
    Seconds(0.15f);
    EXPECT_THAT(journal, ElementsAre("Bowl.Enter", "Bowl.Exit", "Bowl.Enter", "Bowl.Stay"));
    Seconds(1);
    EXPECT_EQ(journal.size(), 4u);
}

// Each case releases a toy at height 3 and looks at it half a second later. For the second case, x
// = -8 shrinks to -8 * 17/20 = -6.8, which is past the border and is clamped to -5. The view looks
// towards -z, so the right border lies at negative x.
TEST_F(LandingTest, ReleasedThingsFallToTheFloorInsideTheBordersUnlessRooted) {
    struct Case {
        const char* name;
        float x;
        float expectX;
        float rooted;
    };
    // Under the object's screen point at the drop depth (z = 3, 17 from the camera instead of
    // 20), so x shrinks by 17/20 towards the view's centre before the borders clamp it.
    for (Case c : {Case{"inside", 1, 0.85f, 0}, Case{"right of the right border", -8, -5, 0},
                   Case{"rooted", 1, 1, 2}}) {
        SCOPED_TRACE(c.name);
        auto& toy = Toy(std::string("Toy ") + c.name, {c.x, 3, 0});
        auto& fall = toy.object().AddComponent<DraggableGravity>();
        fall.rotationOffset = {0, 90, 0};
        toy.rooted = c.rooted;
        Frame();
        // Released is called without a drag, so the fall starts exactly from the position the toy
        // was created at.
        toy.Released();
        Seconds(0.5f);
        Vec3 p = toy.object().position();
        // A rooted toy must not move at all, so the comparison is exact and the landing checks
        // below are skipped for it.
        if (c.rooted > 0) {
            EXPECT_EQ(p, Vec3(c.x, 3, 0));
            continue;
        }
        // The landing point is scattered sideways, so x can be checked only to within
        // kSideScatter. The small extra margin covers float rounding.
        EXPECT_NEAR(p.x, c.expectX, DraggableGravity::kSideScatter + 1e-3f);
        // The box's bottom rests on the floor's top (y = -2).
        EXPECT_NEAR(p.y, -1.5f, 1e-3);
        // At the room's drop depth: foreground 2 + offset 1, plus up to 0.2.
        EXPECT_GE(p.z, 3 - 0.01f);
        EXPECT_LE(p.z, 3.2f + 0.01f);
        EXPECT_NEAR(toy.object().eulerAngles().y, 90, 0.1);
    }
}

// The two colliders would give different resting heights, which is how the test tells them apart.
// With the unit box the centre rests at -2 + 0.5 = -1.5; with the sphere of radius 2 it would rest
// at -2 + 2 = 0.
TEST_F(LandingTest, ABoxColliderInTheHierarchyCountsOverASphere) {
    auto& toy = Toy("Pumpkin", {1, 3, 0});
    // Its own box is a unit one; a bigger sphere sits on a child.
    SceneObject& child = world.CreateObject("Round", &toy.object());
    child.SetLocalPosition({0, 0, 0});
    child.AddComponent<SphereCollider>().radius = 2;
    toy.object().AddComponent<DraggableGravity>();
    Frame();
    toy.Released();
    Seconds(0.5f);
    EXPECT_NEAR(toy.object().position().y, -1.5f, 1e-3);
}

// At rest the toy's world yaw is 90 + 30 = 120 degrees. Were the local angles written back as
// world angles, the toy would end at a world yaw of 30, which is -60 under the shelf, and the
// local rotation check would fail.
TEST_F(LandingTest, AReturnTurnsBackToTheLocalRestAnglesUnderATurnedParent) {
    SceneObject& shelf = world.CreateObject("Shelf");
    shelf.SetEulerAngles({0, 90, 0});
    SceneObject& toy = world.CreateObject("Owl", &shelf);
    toy.SetLocalPosition({1, 0, 0});
    toy.SetLocalEulerAngles({0, 30, 0});
    auto& back = toy.AddComponent<ReturnToPosition>();
    back.tweenDuration = 0.5f;
    // This frame has to run before the toy is moved, so that the component meets it at its rest
    // pose and under the shelf.
    Frame();
    toy.SetParent(nullptr, true);
    toy.SetPosition({5, 5, 5});
    toy.SetEulerAngles({40, 0, 10});
    back.Released();
    // Longer than the 0.5 s tween, so the toy has arrived and lerping must be over.
    Seconds(0.75f);
    EXPECT_EQ(toy.parent(), &shelf);
    EXPECT_NEAR(glm::distance(toy.localPosition(), Vec3(1, 0, 0)), 0, 1e-3);
    EXPECT_NEAR(Angle(toy.localRotation(), FromEuler({0, 30, 0})), 0, 0.1);
    EXPECT_FALSE(back.lerping());
}

// The releases come at 0 s and 0.5 s with a delay of 1 s, so the return should run from 1.5 s to
// 1.7 s. The toy is checked at 1.25 s, when the first delay is over but it must still wait, and at
// 1.75 s, when it must be home at the origin.
TEST_F(LandingTest, ASecondReleaseDuringTheDelayReturnsOnceAfterTheNewDelay) {
    SceneObject& toy = world.CreateObject("Frog");
    auto& back = toy.AddComponent<ReturnToPosition>();
    back.m_delay = 1;
    back.tweenDuration = 0.2f;
    Frame();
    toy.SetPosition({4, 0, 0});
    back.Released();
    Seconds(0.5f);
    back.Released();
    Seconds(0.75f); // past the first delay
    EXPECT_EQ(toy.position(), Vec3(4, 0, 0));
    Seconds(0.5f);
    EXPECT_NEAR(glm::length(toy.position()), 0, 1e-3);
    // Disabled, it ignores releases; disabled while waiting, it stops without moving.
    toy.SetPosition({4, 0, 0});
    back.Released();
    // Disabling comes within the 1 s delay. The 1.5 s that follow would cover both the delay and
    // the 0.2 s tween, so a return that was still pending would show as a changed position.
    back.SetEnabled(false);
    Seconds(1.5f);
    back.Released();
    Seconds(1.5f);
    EXPECT_EQ(toy.position(), Vec3(4, 0, 0));
}

// The press router releases only the first pressable of an object: a toy's draggable. Its
// return hears that release, once, whether or not it is also the draggable's child.
TEST_F(LandingTest, ADraggedToyReturnsOnceWhenTheFingerLetsGo) {
    // When chained, the return could hear one release by two routes: passed on by the draggable,
    // and by itself as a component of the same object. Both set-ups must end with a routine index
    // of 1.
    for (bool chained : {false, true}) {
        SCOPED_TRACE(chained ? "a child of the draggable" : "beside the draggable");
        auto& toy = Toy(chained ? "Chained" : "Beside", {-3, 0, 0});
        auto& back = toy.object().AddComponent<ReturnToPosition>();
        back.tweenDuration = 0.2f;
        if (chained) {
            toy.m_children = {Ref<PressableObject>(back)};
        }
        Frame();
        Press({-3, 0, 0});
        DragTo({0, 1, 0});
        Lift({0, 1, 0});
        // Read straight after the lift and compared again half a second later, so that a return
        // started late is noticed as well as one started twice.
        int before = back.m_routineIndex;
        Seconds(0.5f);
        EXPECT_EQ(back.m_routineIndex, before);
        EXPECT_NEAR(glm::distance(toy.object().position(), Vec3(-3, 0, 0)), 0, 1e-3);
        EXPECT_EQ(back.m_routineIndex, 1);
        // Both rounds put their toy at the same place, so the first must be gone before the next
        // press or the finger could hit the wrong one.
        world.DestroyImmediate(toy.object());
        Frame();
    }
}

// Gives the tests a character whose right hand is also the holder's pivot. Holder events go into
// the shared journal as "hold X" and "drop X", next to the items' own lines, so one list shows the
// order across both sides.
class HolderTest : public LandingTest {
protected:
    void SetUp() override {
        LandingTest::SetUp();
        SceneObject& nuppi = world.CreateObject("Nuppi");
        nuppi.SetPosition({-4, 0, 0});
        hand = &world.CreateObject("HandRight", &nuppi);
        hand->SetLocalPosition({0.5f, 1, 0});
        // The tilt makes a copied hand rotation visible; with an upright hand, an item that kept
        // its own rotation would pass too.
        hand->SetLocalEulerAngles({0, 0, 20});
        character = &nuppi.AddComponent<FakeNuppi>();
        character->right = Ref<SceneObject>(*hand);
        holder = &nuppi.AddComponent<Holder>();
        holder->holdingPivot = Ref<SceneObject>(*hand);
        holder->OnHoldObject.Attach(
            recorder, [this](SceneObject* o) { journal.push_back("hold " + o->name()); });
        holder->OnDroppedObject.Attach(
            recorder, [this](SceneObject* o) { journal.push_back("drop " + o->name()); });
        Frame();
    }
    // Writes "X.Carried" and "X.Dropped" from the item itself, as distinct from the holder's "hold
    // X" and "drop X". The name is captured by value because the parameter may refer to a
    // temporary string that is gone by the time an event fires. Sway is off so that it cannot
    // disturb the poses being compared.
    CarriableItemView& Item(const std::string& name, const Vec3& at) {
        SceneObject& o = Solid(name, at, Vec3(0.5f), Layers::NameToLayer("Interactive"));
        auto& view = o.AddComponent<CarriableItemView>();
        view.hangingEffect = false;
        Record(view);
        view.OnCarried.Attach(recorder, [this, name] { journal.push_back(name + ".Carried"); });
        view.OnDropped.Attach(recorder, [this, name] { journal.push_back(name + ".Dropped"); });
        return view;
    }
    SceneObject* hand = nullptr;
    FakeNuppi* character = nullptr;
    Holder* holder = nullptr;
};

// While held, the body is kinematic and the return component is disabled, so neither physics nor a
// return competes with the hand for the object. Drop has to undo both, or the pear would stay
// frozen and never go home again.
TEST_F(HolderTest, WithoutAHoldableAnObjectSitsAtThePivotWithItsRotation) {
    auto& pear = Item("Pear", {2, 0, 0});
    auto& body = pear.object().AddComponent<Rigidbody>();
    auto& back = pear.object().AddComponent<ReturnToPosition>();
    Frame();
    holder->Hold(pear.object());
    Frame();
    EXPECT_NEAR(glm::distance(pear.object().position(), hand->position()), 0, 1e-4);
    EXPECT_NEAR(Angle(pear.object().rotation(), hand->rotation()), 0, 0.1);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(back.enabled());
    EXPECT_EQ(holder->HeldObject(), &pear.object());
    holder->Drop();
    EXPECT_FALSE(body.isKinematic);
    EXPECT_TRUE(back.enabled());
    EXPECT_EQ(holder->HeldObject(), nullptr);
}

TEST_F(HolderTest, AHoldableGivesThePoseInTheHandAndTheHandKeepsItThere) {
    auto& cup = Item("Cup", {2, 0, 0});
    auto& h = cup.object().AddComponent<Holdable>();
    h.positionOffset = {0, 0.2f, 0};
    h.eulerAngles = {0, 45, 0};
    holder->Hold(cup.object());
    // Hold is not called again after this, so the pose can be right after one frame only if the
    // holder reapplies it while it holds the cup.
    cup.object().SetLocalPosition({3, 3, 3}); // something nudges it
    Frame();
    EXPECT_NEAR(glm::distance(cup.object().localPosition(), Vec3(0, 0.2f, 0)), 0, 1e-4);
    EXPECT_NEAR(Angle(cup.object().localRotation(), FromEuler({0, 45, 0})), 0, 0.1);
}

// The match is strict about order and repeats. The egg is released once before its own drop event
// and once more after the holder's, and both must be over before the milk is carried. Clearing the
// journal beforehand removes the lines from picking up the egg.
TEST_F(HolderTest, HoldingASecondObjectDropsTheFirstWithTwoReleasesFirst) {
    auto& egg = Item("Egg", {2, 0, 0});
    auto& milk = Item("Milk", {3, 0, 0});
    holder->Hold(egg.object());
    journal.clear();
    holder->Hold(milk.object());
    EXPECT_THAT(journal, ElementsAre("Egg.Released", "Egg.Dropped", "drop Egg", "Egg.Released",
                                     "Milk.Carried", "hold Milk"));
}

TEST_F(HolderTest, PressingAHeldThingDropsItAndTheSameFingerDragsIt) {
    auto& carrot = Item("Carrot", {0, 0, 0});
    holder->Hold(carrot.object());
    Frame();
    journal.clear();
    // The carrot sits at the hand, at (-4 + 0.5, 1, 0) = (-3.5, 1, 0), so pressing there hits it.
    // The press must reach the carrot first, then the holder lets go, and the same press leaves it
    // under the drag pivot.
    Press(hand->position());
    EXPECT_EQ(holder->HeldObject(), nullptr);
    EXPECT_EQ(journal.front(), "Carrot.Pressed");
    EXPECT_THAT(journal, ::testing::Contains("drop Carrot"));
    EXPECT_EQ(carrot.object().parent(), pivot);
    DragTo({2, 1, 0});
    EXPECT_NEAR(pivot->position().x, 2, 0.1);
}

TEST_F(HolderTest, AnEmptyBasketGoesToNuppisHandAndAFullOneTipsOut) {
    SceneObject& b = Solid("Basket", {2, 0, 0}, Vec3(1), Layers::NameToLayer("Interactive"));
    SceneObject& slot1 = world.CreateObject("Slot1", &b);
    SceneObject& slot2 = world.CreateObject("Slot2", &b);
    SceneObject& pivotObject = world.CreateObject("BasketPivot", &b);
    // Kept inactive while it is put together, so that the basket first becomes active with its
    // pivot and both slots already set.
    b.SetActive(false);
    auto& draggable = b.AddComponent<DraggableObject>();
    auto& basket = b.AddComponent<BasketView>();
    basket.m_pivot = Ref<SceneObject>(pivotObject);
    basket.m_slots = {Ref<SceneObject>(slot1), Ref<SceneObject>(slot2)};
    b.SetActive(true);
    Frame();
    std::vector<std::string> events;
    basket.Model().OnPutInBasket.Attach(
        recorder, [&events](const CarriableItem& i) { events.push_back("in " + i.ItemID); });
    basket.Model().OnRemovedFromBasket.Attach(
        recorder, [&events](const CarriableItem& i) { events.push_back("out " + i.ItemID); });
    // Three items go into two slots. The third pushes out the oldest, and the removal is reported
    // before the new item goes in, which leaves Pear and then Plum.
    for (const char* id : {"Apple", "Pear", "Plum"}) {
        basket.PutIn(Ingredient(id, "Fruit", ""));
    }
    EXPECT_THAT(events, ElementsAre("in Apple", "in Pear", "out Apple", "in Plum"));
    ASSERT_EQ(basket.Model().CarriedItems.size(), 2u);
    EXPECT_EQ(basket.Model().CarriedItems[0]->ItemID, "Pear");
    // The model holds its items through a base type; the cast checks that the stored item is still
    // an Ingredient and was not cut down to a plain CarriableItem.
    EXPECT_NE(dynamic_cast<const Ingredient*>(basket.Model().CarriedItems[1].get()), nullptr);
    events.clear();
    // A tipped-out item rises and comes forward, then its release reactions start.
    SceneObject& shown = world.CreateObject("ShownPear", &slot1);
    auto& shownView = shown.AddComponent<DraggableObject>();
    Record(shownView);
    Vec3 start = shown.position();
    // Tipping out empties the model at once but sends no removal events, unlike the push-out
    // above. The shown object leaves its slot at once too, while its movement takes up the
    // following 0.6 s.
    draggable.Clicked();
    EXPECT_TRUE(basket.Model().CarriedItems.empty());
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(shown.parent(), nullptr);
    Seconds(0.6f);
    EXPECT_NEAR(glm::distance(shown.position(), start + Vec3(0, 1, 1)), 0, 1e-3);
    EXPECT_THAT(journal, ::testing::Contains("ShownPear.Released"));
    // Empty: Nuppi holds it at her side, in her right hand.
    auto& apple = Item("Apple", {5, 0, 0});
    // The hand is filled first, so that taking the basket has to drop the apple as well.
    holder->Hold(apple.object());
    journal.clear();
    // The same click on an empty basket takes the other path. The arm pose changes immediately,
    // but the basket is expected in the hand only after the wait.
    draggable.Clicked();
    EXPECT_EQ(character->arms, CharacterHands::kHoldSide);
    Seconds(0.6f);
    EXPECT_EQ(holder->HeldObject(), &b);
    EXPECT_THAT(journal, ::testing::Contains("drop Apple"));
    EXPECT_NEAR(glm::distance(b.position(), hand->position()), 0, 1e-3);
}

class EatingTest : public LandingTest {
protected:
    void SetUp() override {
        LandingTest::SetUp();
        Resources::SetRoot(NUPPI_RESOURCES);
        RegisterRenderAssets();
        RegisterAudio();
        ComponentRegistry::Instance().Add<ParticleSystem>();
        RegisterWorldDragComponents();
        SceneFiles::Install(world);
        world.CreateObject("Effects").AddComponent<EffectsManager>();
        // The drop pivot is at y = -1 and the lips are at y = 1, so a landing position shows which
        // of the two was used: food goes to the lips, other things to the pivot.
        mouth = &Target<FoodEater>("Mouth", {3, 0, -1}, {3, -1, -1});
        SceneObject& lips = world.CreateObject("Lips", &mouth->object());
        lips.SetPosition({3, 1, -1}); // facing +z, towards the camera
        mouth->mouthPosition = Ref<SceneObject>(lips);
        Frame();
    }
    FoodEater* mouth = nullptr;
};

TEST_F(EatingTest, FoodOnTheMovedPartIsEatenWithAnEffectThatLastsItsLifeTime) {
    auto& handle = Toy("Lolly", {-3, 0, 0});
    SceneObject& sweet = world.CreateObject("Sweet");
    sweet.SetPosition({-3, 0, 0});
    auto& food = sweet.AddComponent<EdibleObject>();
    food.mainColor = Color(1, 0, 0);
    food.detailColor = Color(0, 0, 1);
    // The drag now moves the sweet instead of the handle, and the food component is on the sweet
    // alone. Eating must therefore look at the moved target, not at the object that was pressed.
    handle.SetTarget(&sweet);
    // Food glides half a unit in front of the mouth.
    EXPECT_NEAR(glm::distance(mouth->GetPivotPosition(handle), Vec3(3, 1, -0.5f)), 0, 1e-4);
    Ref<SceneObject> sweetRef(sweet);
    Press({-3, 0, 0});
    DragTo({3, 0, 0});
    Lift({3, 0, 0});
    Frame();
    EXPECT_FALSE(sweetRef);
    EXPECT_TRUE(handle.object().activeInHierarchy()); // the handle itself is not food
    SceneObject* effect = world.Find("EatingEffect(Clone)");
    ASSERT_NE(effect, nullptr);
    auto* eat = effect->GetComponent<EatEffect>();
    ASSERT_NE(eat, nullptr);
    // The effect is destroyed during the waits below, so the raw pointers must not be used after
    // that; the Ref turns false instead. The checks fall about 0.1 s either side of the life time.
    Ref<SceneObject> effectRef(*effect);
    Seconds(eat->lifeTime - 0.1f);
    EXPECT_TRUE(effectRef);
    Seconds(0.2f);
    EXPECT_FALSE(effectRef);
}

TEST_F(EatingTest, SomethingThatIsNotFoodIsDroppedAtThePivotAndKept) {
    auto& block = Toy("Block", {-3, 0, 0});
    Press({-3, 0, 0});
    DragTo({3, 0, 0});
    Lift({3, 0, 0});
    Frame();
    EXPECT_TRUE(block.object().activeInHierarchy());
    // This is the pivot itself, not the point in front of the lips that food is given.
    EXPECT_NEAR(glm::distance(block.object().position(), Vec3(3, -1, -1)), 0, 1e-4);
    EXPECT_EQ(world.Find("EatingEffect(Clone)"), nullptr);
}

TEST_F(LandingTest, TouchSpheresGrowWithTheDistanceFromTheViewPoint) {
    SceneObject& far = world.CreateObject("Far");
    auto& sphere = far.AddComponent<SphereCollider>();
    auto& grow = far.AddComponent<ColliderRadiusBasedOnDistance>();
    grow.m_sphereCollider = Ref<SphereCollider>(sphere);
    struct Case {
        float z;
        float radius;
    };
    // The camera at z = 20 looks towards -z: its view point is at z = 15.
    for (Case c : {Case{15, 0.5f}, Case{5, 1.75f}, Case{-5, 3.f}, Case{-30, 3.f}}) {
        far.SetPosition({0, 0, c.z});
        Frame();
        EXPECT_NEAR(sphere.radius, c.radius, 1e-4) << c.z;
    }
}

} // namespace
} // namespace nuppi::test
