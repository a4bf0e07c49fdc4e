// Rays and axis-aligned boxes in world space: what ray casts take and what colliders report as
// their extent.
#pragma once

#include "engine/math/math.h"

#include <limits>

namespace nuppi {

// A distance for "as far as the ray goes".
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// A half-line from an origin; the direction is kept normalised so that distances along it are
// world units.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vec3& from, const Vec3& towards) : origin(from), direction(SafeNormalize(towards)) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};

    Bounds() = default;
    Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }

    Vec3 size() const { return extents * 2.f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 d = glm::abs(o.center - center);
        Vec3 r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    // Grows the box to take in a point.
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

} // namespace nuppi
