/*
 * Quadratic easing curves, and a point in the world found from a screen position and the active
 * camera. The easings do not clamp t, and those that take a duration d need it to be nonzero.
 */
#include "foundation/util/mathematiks.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/camera_manager.h"

#include <cmath>

namespace nuppi {

float Mathematiks::easeInQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

// Here b is the start value and c the change: t 1, d 2, b 10, c 20 gives 25.
float Mathematiks::easeOutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2) + b;
}

float Mathematiks::easeInQuad(float t, float d) {
    t /= d;
    return t * t;
}

float Mathematiks::easeOutQuad(float t, float d) {
    float x = t / d;
    return x * (2 - x);
}

float Mathematiks::easeInQuad(float t) {
    return t * t;
}

float Mathematiks::easeInOutQuad(float t) {
    // Both halves meet at 0.5, and t = 0.75 gives 0.875.
    return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1;
}

float Mathematiks::easeInOutQuad(float t, float d) {
    return easeInOutQuad(t / d);
}

float Mathematiks::FindHypotenuses(float side1, float side2) {
    return std::sqrt(side1 * side1 + side2 * side2);
}

Vec3 Mathematiks::FindPointInScreenBasedOnDepth(float depth, const Vec2& screenPoint) {
    CameraManager* manager = CameraManager::GetInstance();
    Camera* camera = manager ? manager->GetActiveCamera() : nullptr;
    if (!camera) {
        // Without an active camera the result is the world origin, which callers cannot tell from
        // a real point.
        return Vec3(0);
    }
    Vec2 size = Graphics::screenSize();
    float halfW = size.x / 2;
    float halfH = size.y / 2;
    float dx = screenPoint.x - halfW;
    float dy = screenPoint.y - halfH;
    float sx = dx >= 0 ? 1.f : -1.f;
    float sy = dy >= 0 ? 1.f : -1.f;
    float halfFov = camera->fieldOfView / 2 * kDeg2Rad;
    float hx = std::atan(std::tan(halfFov) * camera->aspect());
    // The angle, not its tangent, grows evenly with distance from the centre: halfway to an edge
    // at 30 degrees is 15 degrees.
    float ax = hx * std::abs(dx) / halfW;
    float ay = halfFov * std::abs(dy) / halfH;
    Vec3 offset{sx * std::tan(ax) * -depth, sy * std::tan(ay) * -depth, -depth};
    SceneObject& o = camera->object();
    return o.position() + o.InverseTransformDirection(offset);
}

} // namespace nuppi
