// Critically damped smoothing: a value that follows a target without overshooting it, at a pace
// set by a smoothing time (roughly the time it takes to get there), for values that follow a
// finger or a moving mark. The caller keeps the velocity between frames.
#pragma once

#include "engine/math/math.h"

namespace nuppi {

// One step of deltaTime seconds from current towards target; velocity is read and updated. A
// step of no time (a paused game) leaves both as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// The same for each component.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime);

} // namespace nuppi
