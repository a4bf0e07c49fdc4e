// Bringing a walker into a room from beside the view: she appears at the room's foreground just
// outside the camera's sight and walks in, unless she may not move.
#include "world/cameras/camera_bounds_colliders.h"
#include "world/character/character_fixture.h"
#include "world/rooms/environment.h"

#include <cmath>

namespace nuppi::test {
namespace {

class HeldWalker : public NavigatorBehaviour {
public:
    bool CanMove() override { return false; }
};

class CameraBoundsTest : public CharacterTestBase {
protected:
    void SetUp() override {
        CharacterTestBase::SetUp();
        AddCamera();
        AddObstacleCheck();
        SceneObject& root = world.CreateObject("Garden");
        root.SetPosition({-10, 0, 0});
        SceneObject& front = world.CreateObject("Foreground", &root);
        front.SetLocalPosition({0, 0, 1.5f});
        room = &root.AddComponent<Environment>();
        room->m_foreground = Ref<SceneObject>(front);
        room->CameraDistance = 20.f;
        bounds = &world.CreateObject("Bounds").AddComponent<CameraBoundsColliders>();
    }
    // Half the visible width at the room's camera distance.
    float HalfWidth() const {
        Camera* camera = CameraManager::GetInstance()->GetActiveCamera();
        return room->CameraDistance * std::tan(glm::radians(camera->fieldOfView) / 2.f) *
               camera->aspect();
    }

    Environment* room = nullptr;
    CameraBoundsColliders* bounds = nullptr;
};

TEST_F(CameraBoundsTest, AWalkerAppearsBesideTheViewAndWalksToTheForeground) {
    SceneObject& o = world.CreateObject("Walker");
    auto& walker = o.AddComponent<NavigatorBehaviour>();
    Frame();
    bounds->MoveToEnvironment(*room, walker);
    EXPECT_NEAR(o.position().x, -10.f + HalfWidth(), 1e-3f);
    EXPECT_NEAR(o.position().z, 1.5f, 1e-4f);
    EXPECT_TRUE(walker.Moving());
    EXPECT_NEAR(walker.movementDestination().x, -10.f, 1e-4f);
}

TEST_F(CameraBoundsTest, AWalkerThatMayNotMoveStaysWhereSheIs) {
    SceneObject& o = world.CreateObject("Walker");
    o.SetPosition({3, 0, 0});
    auto& walker = o.AddComponent<HeldWalker>();
    Frame();
    bounds->MoveToEnvironment(*room, walker);
    EXPECT_EQ(o.position(), Vec3(3, 0, 0));
    EXPECT_FALSE(walker.Moving());
}

} // namespace
} // namespace nuppi::test
