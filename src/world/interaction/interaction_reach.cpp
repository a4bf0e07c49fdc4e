#include "world/interaction/interaction_reach.h"

#include "engine/input/reach.h"
#include "engine/physics/collider.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

// After the interface (0), before the engine's default world test (100).
constexpr int kPressRoutingOrder = 50;

} // namespace

void RegisterWorldInteractionReach() {
    Reach::AddTester(kPressRoutingOrder, [](const Vec2& point) -> SceneObject* {
        WorldInteractionManager* router = WorldInteractionManager::GetInstance();
        // A router that takes no presses reaches nothing; what lies in front (a close-up
        // with a camera of its own) is then found by the plain collider test.
        if (!router || router->SuspendInput()) {
            return nullptr;
        }
        RaycastHit hit;
        if (!router->FindPressCandidate(point, &hit) || !hit.collider) {
            return nullptr;
        }
        return &hit.collider->object();
    });
}

} // namespace nuppi
