// Where a finger reaches in the world: a ray from the frontmost camera that sees the point, into
// the colliders. The game's own press routing may add a more exact tester before this one.
#include "engine/input/reach.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"

namespace nuppi {
namespace {

constexpr float kReachDistance = 3000.f;
constexpr int kWorldOrder = 100; // after the interface

Camera* CameraAt(const Vec2& point) {
    auto cams = Camera::allCameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Rect r = (*it)->pixelRect();
        if (r.Contains(point) && !(*it)->targetTexture) {
            return *it;
        }
    }
    return nullptr;
}

} // namespace

void RegisterPhysicsReach() {
    Reach::AddTester(kWorldOrder, [](const Vec2& p) -> SceneObject* {
        World* w = World::CurrentOrNull();
        Camera* cam = CameraAt(p);
        if (!w || !cam) {
            return nullptr;
        }
        RaycastHit hit;
        if (!PhysicsWorld::Of(*w).Raycast(cam->ScreenPointToRay(p), hit, kReachDistance,
                                          cam->cullingMask, QueryTriggers::Collide)) {
            return nullptr;
        }
        return hit.collider ? &hit.collider->object() : nullptr;
    });
    Reach::AddLister([](std::vector<Reach::Candidate>& out) {
        World* w = World::CurrentOrNull();
        // A close-up that has taken over from the main camera is what the finger sees.
        Camera* cam = Camera::main();
        if (!cam) {
            cam = CameraAt(Graphics::screenSize() * 0.5f);
        }
        if (!w || !cam) {
            return;
        }
        Vec2 screen = cam->pixelSize();
        for (Collider* c : w->FindObjectsOfType<Collider>()) {
            if (!c->enabled()) {
                continue;
            }
            Bounds b = c->bounds();
            if (b.empty) {
                continue;
            }
            Vec2 mn(1e9f), mx(-1e9f);
            bool front = false;
            for (int i = 0; i < 8; ++i) {
                Vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                            (i & 4) ? b.max.z : b.min.z};
                Vec3 s = cam->WorldToScreenPoint(corner);
                front |= s.z > 0;
                mn = glm::min(mn, Vec2(s));
                mx = glm::max(mx, Vec2(s));
            }
            mn = glm::max(mn, Vec2(0));
            mx = glm::min(mx, screen);
            if (front && mx.x > mn.x && mx.y > mn.y) {
                out.push_back({&c->object(), {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}});
            }
        }
    });
}

} // namespace nuppi
