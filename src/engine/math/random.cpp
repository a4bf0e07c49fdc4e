/*
 * Turns two uniform draws into an evenly spread point in the unit disc or on the unit sphere.
 */
#include "engine/math/random.h"

#include <cmath>

namespace nuppi {

Vec2 Random::InsideUnitCircle() {
    float a = Range(0.f, 2.f * kPi);
    // Area grows with the radius squared, so without the root points would crowd the centre.
    float r = std::sqrt(Value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Vec3 Random::OnUnitSphere() {
    // Bands of equal height on a sphere have equal area, so a uniform z spreads evenly.
    float z = Range(-1.f, 1.f);
    float a = Range(0.f, 2.f * kPi);
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

} // namespace nuppi
