#include "engine/math/smooth.h"

#include <algorithm>

namespace nuppi {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.f) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    // The exact response of a critically damped spring, with its exponential approximated.
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target: the step lands on it and stops there.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = 0.f;
    }
    return output;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime) {
    return Vec3(SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
                SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
                SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime));
}

} // namespace nuppi
