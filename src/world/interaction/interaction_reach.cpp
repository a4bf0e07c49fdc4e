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
        if (!router) {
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
