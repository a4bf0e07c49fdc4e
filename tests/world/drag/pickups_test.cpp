// Tap to fetch: a tapped pickup is remembered until Nuppi's next arrival, wherever that is, and
// then put into her hand; a tap on nothing leaves it pending; a followed hand is let go on a drag.
#include "../interaction/interaction_fixture.h"
#include "world/character/navigator_behaviour.h"
#include "world/drag/draggable_object.h"
#include "world/drag/holder.h"
#include "world/drag/pickups.h"

namespace nuppi::test {
namespace {

// Builds a small scene in which Nuppi stands at x = -4 on a floor whose top lies at y = 0, with a
// hand object as her child and a Holder that points at it. Taps go in as finger steps on the
// screen, the PickupManager turns them into a pending pickup, and the walker's arrival moves that
// pickup to the Holder. The second test leaves the taps out and calls the pickup and the draggable
// directly.
class PickupTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        BuildRouter();
        Solid("Floor", {0, -0.5f, 0}, {60, 1, 20}, Layers::NameToLayer("Floor"));
        SceneObject& nuppi = world.CreateObject("Nuppi");
        nuppi.SetPosition({-4, 0, 0});
        walker = &nuppi.AddComponent<NavigatorBehaviour>();
        hand = &world.CreateObject("Hand", &nuppi);
        hand->SetLocalPosition({0.4f, 0.9f, 0});
        holder = &nuppi.AddComponent<Holder>();
        holder->holdingPivot = Ref<SceneObject>(*hand);
        SceneObject& m = world.CreateObject("Pickups");
        // The manager's object stays inactive until both references are set, so the manager never
        // becomes active without them.
        m.SetActive(false);
        manager = &m.AddComponent<PickupManager>();
        manager->m_inputHandler = Ref<InputHandler>(*handler);
        manager->m_characterBehaviour = Ref<NavigatorBehaviour>(*walker);
        m.SetActive(true);
        Frame();
    }
    // Steps a frame before looking, so at least one frame passes even if she already stands still.
    // False means that the time ran out while she was still moving.
    bool RunUntilStill(float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            Frame();
            if (!walker->Moving()) {
                return true;
            }
        }
        return false;
    }
    void Tap(const Vec3& at) {
        Down(ScreenOf(at));
        Up(ScreenOf(at));
    }
    NavigatorBehaviour* walker = nullptr;
    SceneObject* hand = nullptr;
    Holder* holder = nullptr;
    PickupManager* manager = nullptr;
};

TEST_F(PickupTest, ATappedPickupJumpsIntoHerHandAtHerNextArrivalWherever) {
    SceneObject& cup = Solid("Cup", {2, 0.5f, 0}, Vec3(0.6f), Layers::NameToLayer("Interactive"));
    cup.AddComponent<PickupObject>();
    Frame();
    Tap({2, 0.5f, 0});
    ASSERT_EQ(manager->pending(), cup.GetComponent<PickupObject>());
    Frames(10);
    std::vector<Vec3> elsewhere{{-6, 0, 0}};
    walker->Move(elsewhere); // sent elsewhere: the pickup stays pending
    // The sight line from the camera at z = 20 through this point keeps rising behind it, so it
    // meets neither the cup nor the floor.
    Tap({0, 3, 0});          // a tap on nothing changes nothing
    EXPECT_NE(manager->pending(), nullptr);
    ASSERT_TRUE(RunUntilStill(10));
    EXPECT_EQ(holder->HeldObject(), &cup);
    EXPECT_EQ(manager->pending(), nullptr);
    // The cup has no HandPivot, so its own origin has to meet the hand.
    EXPECT_NEAR(glm::distance(cup.position(), hand->position()), 0, 1e-4);
}

TEST_F(PickupTest, AFollowedHandIsLetGoOnceTheObjectIsDragged) {
    SceneObject& kite = world.CreateObject("Kite");
    auto& pickup = kite.AddComponent<PickupObject>();
    SceneObject& grip = world.CreateObject("Grip", &kite);
    grip.SetLocalPosition({0, -0.5f, 0});
    pickup.HandPivot = Ref<SceneObject>(grip);
    auto& d = kite.AddComponent<DraggableObject>();
    auto& stop = kite.AddComponent<DropPickupOnDrag>();
    stop.m_pickupObject = Ref<PickupObject>(pickup);
    stop.m_draggableObject = Ref<DraggableObject>(d);
    Frame();
    // The hand is followed without any tap or Holder, so only the pickup's own following is
    // tested.
    pickup.FollowHand(*hand, walker->object());
    walker->object().SetPosition({-3, 0, 0});
    Frame();
    // The grip sits 0.5 below the kite's origin and must land on the hand, so the kite hangs 0.5
    // above it: with Nuppi at x = -3 the hand is at (-2.6, 0.9, 0) and the kite at (-2.6, 1.4, 0).
    EXPECT_NEAR(glm::distance(kite.position(), hand->position() - Vec3(0, -0.5f, 0)), 0, 1e-4);
    d.Dragged();
    EXPECT_EQ(pickup.hand(), nullptr);
}

} // namespace
} // namespace nuppi::test
