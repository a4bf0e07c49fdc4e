/*
 * Keeps a list of the enabled cameras, sorts them for drawing, and converts points between world,
 * viewport and screen pixels. The conversions all rest on the pixel rectangle, which is the
 * viewport's fractions of the target texture or the screen, and on the view and projection built
 * afresh from the object's pose and the camera's fields at each call. The ambient light component
 * copies its colours into one shared lighting set that the renderer reads.
 */
#include "engine/render/camera.h"

#include "engine/render/graphics.h"

#include <algorithm>

namespace nuppi {
namespace {

// Weak handles in the order the cameras were enabled, which settles ties of depth; an entry does
// not keep its handle alive.
std::vector<std::weak_ptr<Handle>>& Enabled() {
    static std::vector<std::weak_ptr<Handle>> list;
    return list;
}

} // namespace

void Camera::Fields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClip", nearClip);
    v("farClip", farClip);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("depth", depth);
    // The mask goes through an int and is copied back, so a visitor that writes fields changes the
    // camera too.
    int mask = static_cast<int>(cullingMask);
    v("cullingMask", mask);
    cullingMask = static_cast<LayerMask>(mask);
    v("viewport", viewport);
    v("clear", clear);
    v("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    Enabled().push_back(handle());
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [&](const std::weak_ptr<Handle>& w) {
        auto h = w.lock();
        // Expired handles are swept out along with this camera's own.
        return !h || h.get() == handle().get();
    });
}

std::vector<Camera*> Camera::allCameras() {
    // By depth; cameras of the same depth in the order they were switched on.
    std::vector<std::pair<Camera*, size_t>> order;
    for (auto& w : Enabled()) {
        auto h = w.lock();
        if (h && h->target) {
            auto* c = static_cast<Camera*>(h->target);
            if (c->isActiveAndEnabled()) {
                // The index taken before insertion (0, 1, 2...) is the second sort key, needed
                // because std::sort does not keep equal elements in order.
                order.emplace_back(c, order.size());
            }
        }
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first->depth != b.first->depth ? a.first->depth < b.first->depth
                                                : a.second < b.second;
    });
    std::vector<Camera*> out;
    out.reserve(order.size());
    for (const auto& entry : order) {
        out.push_back(entry.first);
    }
    return out;
}

// With several tagged cameras the one of lowest depth wins; null when there is none.
Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->object().CompareTag("MainCamera")) {
            return c;
        }
    }
    return nullptr;
}

Vec2 Camera::pixelSize() const {
    Vec2 target = targetTexture ? Vec2(targetTexture->width(), targetTexture->height())
                                : Graphics::screenSize();
    return {target.x * viewport.width, target.y * viewport.height};
}

Rect Camera::pixelRect() const {
    Vec2 target = targetTexture ? Vec2(targetTexture->width(), targetTexture->height())
                                : Graphics::screenSize();
    return {viewport.x * target.x, viewport.y * target.y, viewport.width * target.x,
            viewport.height * target.y};
}

float Camera::aspect() const {
    Vec2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.f;
}

// The inverse of the object's pose without its scale: the world is moved by the negated position
// first, then turned back.
Mat4 Camera::view() const {
    const SceneObject& o = object();
    Mat4 m = glm::mat4_cast(glm::inverse(o.rotation()));
    m = m * glm::translate(Mat4(1), -o.position());
    return m;
}

Mat4 Camera::projection() const {
    if (orthographic) {
        return OrthographicLH(orthographicSize, aspect(), nearClip, farClip);
    }
    return PerspectiveLH(fieldOfView, aspect(), nearClip, farClip);
}

// Unprojects the pixel at the near and far ends of clip space and joins the two, so the ray starts
// on the near plane in both modes. In a 1280 by 720 rectangle at the origin, pixel (960, 360)
// gives ndc (0.5, 0).
Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Rect r = pixelRect();
    Vec2 ndc{(screen.x - r.x) / std::max(1.f, r.width) * 2.f - 1.f,
             (screen.y - r.y) / std::max(1.f, r.height) * 2.f - 1.f};
    Mat4 inv = glm::inverse(viewProjection());
    Vec4 a = inv * Vec4(ndc, -1, 1);
    Vec4 b = inv * Vec4(ndc, 1, 1);
    Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    Ray ray;
    ray.origin = orthographic ? pa : object().position();
    ray.direction = SafeNormalize(pb - pa);
    if (!orthographic) {
        ray.origin = pa;
    }
    return ray;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec4 clip = viewProjection() * Vec4(world, 1);
    Vec3 viewPos = Vec3(view() * Vec4(world, 1));
    // Keeps the division finite for a point level with the eye.
    float w = std::abs(clip.w) < kEpsilon ? kEpsilon : clip.w;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, viewPos.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& p) const {
    Vec2 ndc{p.x * 2.f - 1.f, p.y * 2.f - 1.f};
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        Vec3 local{ndc.x * w, ndc.y * h, p.z};
        return object().position() + object().rotation() * local;
    }
    // Half the view's height at distance 1. With a 90 degree field, aspect 2 and p = (1, 0.5, 10),
    // t is 1 and the local point is (20, 0, 10).
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vec3 local{ndc.x * t * aspect() * p.z, ndc.y * t * p.z, p.z};
    return object().position() + object().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
    Rect r = pixelRect();
    return ViewportToWorldPoint(
        {(s.x - r.x) / std::max(1.f, r.width), (s.y - r.y) / std::max(1.f, r.height), s.z});
}

Lighting& Lighting::Current() {
    static Lighting l;
    return l;
}

void AmbientLight::Fields(FieldVisitor& v) {
    v("sky", sky);
    v("equator", equator);
    v("ground", ground);
}

// Colours are copied only here: a later change to the fields shows after the next enabling, and
// the last component enabled wins.
void AmbientLight::OnEnable() {
    Lighting& l = Lighting::Current();
    l.ambientSky = sky;
    l.ambientEquator = equator;
    l.ambientGround = ground;
}

} // namespace nuppi
