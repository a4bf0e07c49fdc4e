// The drag components in a house whose room manager gives the depths: a drag at the current room's
// dragging distance, and a fall at its drop depth that stops at its right border.
#include "../rooms/rooms_fixture.h"
#include "drag_fixture.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_gravity.h"
#include "world/drag/draggable_object.h"

namespace nuppi::test {
namespace {

class HouseDragTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        BuildHouse();
        room("Living").DraggableObjectsDistance = 22; // the walking line, seen from z = 22
        BuildManager("Living");
        Solid("Floor", {0, -0.5f, 0}, {60, 1, 20}, Layers::NameToLayer("Floor"));
        world.CreateObject("Selection").AddComponent<SelectionManager>();
        drag = &AddDragManager(world, pivot);
        Frames(2);
    }
    SceneObject* pivot = nullptr;
    DragManager* drag = nullptr;
};

TEST_F(HouseDragTest, DragsAtTheRoomsDistanceAndFallsInsideItsBorders) {
    SceneObject& toy = Solid("Ball", {0, 1, 0}, Vec3(0.5f), Layers::NameToLayer("Interactive"));
    auto& d = toy.AddComponent<DraggableObject>();
    d.hangingEffect = false;
    toy.AddComponent<DraggableGravity>();
    Frame();
    Down(ScreenOf({0, 1, 0}));
    Vec2 p = ScreenOf({-4, 2, 0}); // right of the right border (x = -1.9)
    for (int i = 0; i < 60; ++i) {
        Move(p + Vec2(i % 2 ? 0.5f : -0.5f, 0));
    }
    EXPECT_NEAR(pivot->position().z, 0, 0.05);
    Up(p);
    Frames(30);
    EXPECT_NEAR(toy.position().x, -kBorder, DraggableGravity::kSideScatter + 1e-3f);
    EXPECT_NEAR(toy.position().y, 0.25f, 1e-3);
    EXPECT_GE(toy.position().z, 2.2f - 0.01f); // foreground 1.2 + drop offset 1
    EXPECT_LE(toy.position().z, 2.4f + 0.01f);
}

} // namespace
} // namespace nuppi::test
