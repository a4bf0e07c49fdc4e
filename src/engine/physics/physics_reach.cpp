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

// The screen rectangle (x, y, w, h in pixels) of a box as the camera sees it; false when the
// box lies behind the camera or off its picture.
bool ScreenRect(const Camera& cam, const Bounds& b, Vec4& rect) {
    const Vec2 screen = cam.pixelSize();
    Vec2 mn(1e9f), mx(-1e9f);
    bool front = false;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                    (i & 4) ? b.max.z : b.min.z};
        Vec3 s = cam.WorldToScreenPoint(corner);
        front |= s.z > 0;
        mn = glm::min(mn, Vec2(s));
        mx = glm::max(mx, Vec2(s));
    }
    mn = glm::max(mn, Vec2(0));
    mx = glm::min(mx, screen);
    if (!front || mx.x <= mn.x || mx.y <= mn.y) {
        return false;
    }
    rect = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    return true;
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
    // Each collider is placed on screen by the frontmost camera that draws its layer and sees
    // it, so what a close-up's own camera shows is listed as well as the main view.
    Reach::AddLister(kWorldOrder, [](std::vector<Reach::Candidate>& out) {
        World* w = World::CurrentOrNull();
        if (!w) {
            return;
        }
        std::vector<Camera*> cams;
        for (Camera* cam : Camera::allCameras()) {
            if (!cam->targetTexture) {
                cams.insert(cams.begin(), cam);
            }
        }
        for (Collider* c : w->FindObjectsOfType<Collider>()) {
            if (!c->enabled()) {
                continue;
            }
            Bounds b = c->bounds();
            if (b.empty) {
                continue;
            }
            for (Camera* cam : cams) {
                if ((cam->cullingMask & (1u << c->object().layer())) == 0) {
                    continue;
                }
                Vec4 rect;
                if (ScreenRect(*cam, b, rect)) {
                    out.push_back({&c->object(), rect});
                    break;
                }
            }
        }
    });
}

} // namespace nuppi
