/*
 * Does the rotation, stepping and matrix work that is too long for the header, as free functions
 * without state. Rotations are built from axis turns or from three perpendicular axes, and the
 * conversions back rely on the same order and column layout, so a change to one side must be
 * matched on the other. Lengths and angles below kEpsilon take a branch of their own before any
 * division.
 */
#include "engine/math/math.h"

#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace nuppi {

Color Color::FromHex(const char* hex) {
    auto byte = [&](int i) {
        // strtol needs a terminated string, so the two digits are copied out first. "FF8000" gives
        // 1, 0.502 and 0.
        char b[3] = {hex[i], hex[i + 1], 0};
        return static_cast<float>(std::strtol(b, nullptr, 16)) / 255.f;
    };
    size_t n = std::strlen(hex);
    Color c;
    // Fewer than six characters leave the default opaque white, and seven are read as six. There
    // is no skipping of a leading sign: pairs are counted from the first character.
    if (n >= 6) {
        c = {byte(0), byte(2), byte(4), 1};
    }
    if (n >= 8) {
        c.a = byte(6);
    }
    return c;
}

float DeltaAngle(float from, float to) {
    // fmod keeps the sign and lands within one turn, so a single correction is enough. From 350 to
    // 10 gives -340, then +20, the short way round.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return d;
}

// The result is not wrapped: from 350 to 10 at t = 1 it is 370.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The second test keeps the division below away from a zero length even when maxDelta is
    // negative.
    if (len <= maxDelta || len < kEpsilon) {
        return target;
    }
    return current + d / len * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.f - 2.f * t);
    return from + (to - from) * t;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b to a's side takes the shorter way and keeps the
    // blend from cancelling to zero before it is normalised.
    Quat near = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(a * (1 - t) + near * t);
}

float Angle(const Quat& a, const Quat& b) {
    // abs treats q and -q as equal, and min stops rounding from pushing acos out of its domain.
    // Near 1 the float cosine is too coarse, so angles under about 0.16 degrees count as 0.
    float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return d > 1.f - kEpsilon ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

float Angle(const Vec3& a, const Vec3& b) {
    float l = glm::length(a) * glm::length(b);
    if (l < kEpsilon) {
        return 0;
    }
    // Rounding can bring the cosine of parallel vectors just past 1, where acos would give NaN.
    return std::acos(std::clamp(glm::dot(a, b) / l, -1.f, 1.f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < kEpsilon) {
        // Here the remaining angle reads as 0, so the target is returned exactly and the division
        // below is avoided.
        return to;
    }
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axis));
}

Quat FromEuler(const Vec3& e) {
    // The rightmost factor acts first. ToEuler reads its matrix cells for exactly this order.
    return AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward);
}

Vec3 ToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read x from m[2][1] (row 1, column 2 in math terms).
    Mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    Vec3 e;
    if (std::abs(sx) < 0.99999f) {
        e.x = std::asin(std::clamp(sx, -1.f, 1.f));
        e.y = std::atan2(m[2][0], m[2][2]);
        e.z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        e.x = sx > 0 ? kPi / 2 : -kPi / 2;
        // At x = +90 only y - z can be told apart, and at -90 only y + z; with z set to 0, y
        // carries that whole turn.
        e.y = std::atan2(-m[0][2], m[0][0]);
        e.z = 0;
    }
    e *= kRad2Deg;
    for (int i = 0; i < 3; ++i) {
        // Brings negative angles into range, so -30 becomes 330. A value that rounding leaves just
        // under 360 is turned into 0 below.
        e[i] = std::fmod(e[i] + 360.f, 360.f);
        if (e[i] >= 359.9999f) {
            e[i] = 0;
        }
    }
    return e;
}

Vec3 SafeNormalize(const Vec3& v) {
    float l = glm::length(v);
    return l < kEpsilon ? Vec3(0) : v / l;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = SafeNormalize(forward);
    if (glm::length(f) < kEpsilon) {
        return Quat(1, 0, 0, 0);
    }
    Vec3 u = SafeNormalize(up);
    // Up cross forward gives right in this left-handed world: +y and +z give +x.
    Vec3 r = glm::cross(u, f);
    if (glm::length(r) < kEpsilon) {
        // Forward parallel to up: pick any perpendicular right.
        r = std::abs(f.x) < 0.9f ? glm::cross(kRight, f) : glm::cross(kForward, f);
        r = glm::cross(r, f);
    }
    r = SafeNormalize(r);
    // Recomputed because the given up need not be perpendicular to forward; the three columns must
    // be orthonormal for quat_cast.
    u = glm::cross(f, r);
    Mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
    if (glm::length(a) < kEpsilon || glm::length(b) < kEpsilon) {
        return Quat(1, 0, 0, 0);
    }
    // glm::rotation expects unit vectors, hence the normalising above, and it picks an axis itself
    // when the two are opposite.
    return glm::rotation(a, b);
}

Mat4 Compose(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the columns applies scale before rotation, as in T * R * S.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1);
    return m;
}

void Decompose(const Mat4& m, Vec3& p, Quat& r, Vec3& s) {
    p = Vec3(m[3]);
    Vec3 c[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
    for (int i = 0; i < 3; ++i) {
        s[i] = glm::length(c[i]);
    }
    // A negative determinant means a mirrored matrix, which no rotation can express, so x takes
    // the flip. A scale of (1, -1, 1) comes back as (-1, 1, 1) with a half turn about z.
    if (glm::dot(glm::cross(c[0], c[1]), c[2]) < 0) {
        s.x = -s.x;
    }
    for (int i = 0; i < 3; ++i) {
        // Dividing by the signed scale also turns a mirrored x column round. Columns without
        // length stay zero as the mark for the repairs below.
        c[i] = std::abs(s[i]) < kEpsilon ? Vec3(0) : c[i] / s[i];
    }
    // Rebuild any degenerate axes so the rotation stays orthonormal.
    if (glm::length(c[0]) < kEpsilon) {
        c[0] = glm::length(glm::cross(c[1], c[2])) > kEpsilon ? glm::cross(c[1], c[2]) : kRight;
    }
    if (glm::length(c[1]) < kEpsilon) {
        // May build on the c[0] just filled in, so the order matters. With all three scales zero
        // the result is right, up, forward: the identity.
        c[1] = glm::length(glm::cross(c[2], c[0])) > kEpsilon ? glm::cross(c[2], c[0]) : kUp;
    }
    if (glm::length(c[2]) < kEpsilon) {
        c[2] = glm::cross(c[0], c[1]);
    }
    r = glm::normalize(
        glm::quat_cast(Mat3(SafeNormalize(c[0]), SafeNormalize(c[1]), SafeNormalize(c[2]))));
}

Mat4 PerspectiveLH(float fov, float aspect, float n, float f) {
    return glm::perspectiveLH_NO(fov * kDeg2Rad, aspect, n, f);
}

Mat4 OrthographicLH(float h, float aspect, float n, float f) {
    // h is half the height: 5 with an aspect of 2 shows 20 by 10 units.
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, n, f);
}

} // namespace nuppi
