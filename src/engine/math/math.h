// Maths for a left-handed world: +y up, +z forward, Euler angles in degrees applied z, then x,
// then y. Interpolations clamp their parameter; MoveTowards stops on the target; a look rotation
// of a zero vector is the identity; zero scale is safe everywhere.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace nuppi {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;
constexpr float kEpsilon = 1e-6f;

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// An RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Color FromHex(const char* rrggbbaa); // "RRGGBB" or "RRGGBBAA"
    Vec4 vec() const { return {r, g, b, a}; }
    static Color FromVec(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline float Clamp01(float t) {
    return std::clamp(t, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return std::abs(b - a) < kEpsilon ? 0.f : Clamp01((v - a) / (b - a));
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return Color::FromVec(a.vec() + (b.vec() - a.vec()) * Clamp01(t));
}
float LerpAngle(float a, float b, float t);
float DeltaAngle(float from, float to);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float SmoothStep(float from, float to, float t);

Quat Slerp(const Quat& a, const Quat& b, float t);
// The normalised linear blend of two rotations along the shorter way (t clamped to 0..1): cheaper
// than Slerp and as good for the small steps of a follow or a tween.
Quat Nlerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b); // degrees
float Angle(const Vec3& a, const Vec3& b); // degrees

// Euler angles in degrees (z, then x, then y) to a rotation and back (x in -90..90, all 0..360).
Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation whose +z looks along forward with +y towards up; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat FromToRotation(const Vec3& from, const Vec3& to);

Vec3 SafeNormalize(const Vec3& v);
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);
// Splits a matrix into translation, rotation and (positive) scale; safe for zero scale.
void Decompose(const Mat4& m, Vec3& position, Quat& rotation, Vec3& scale);

// Perspective projection for a camera looking along +z, OpenGL clip space.
Mat4 PerspectiveLH(float fovYDegrees, float aspect, float nearPlane, float farPlane);
Mat4 OrthographicLH(float halfHeight, float aspect, float nearPlane, float farPlane);

} // namespace nuppi
