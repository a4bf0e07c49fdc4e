// Where a finger reaches on the interface: the topmost raycast-target graphic under a point, and
// every such graphic with its screen rectangle. Asked before the world's colliders.
#include "engine/input/reach.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace nuppi::ui {

void RegisterReach() {
    constexpr int kInterfaceOrder = 0;
    Reach::AddTester(kInterfaceOrder, [](const Vec2& p) -> SceneObject* {
        auto hits = EventSystem::GraphicRaycast(p);
        return hits.empty() ? nullptr : &hits.front()->object();
    });
    Reach::AddLister(kInterfaceOrder, [](std::vector<Reach::Candidate>& out) {
        World* w = World::CurrentOrNull();
        if (!w) {
            return;
        }
        for (Graphic* g : w->FindObjectsOfType<Graphic>()) {
            RectTransform* rt = g->rectTransform();
            if (!g->raycastTarget || !g->enabled() || !rt) {
                continue;
            }
            Vec2 c[4];
            rt->GetWorldCorners(c);
            Vec2 mn = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
            Vec2 mx = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
            if (mx.x > mn.x && mx.y > mn.y) {
                out.push_back({&g->object(), {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}});
            }
        }
    });
}

} // namespace nuppi::ui
