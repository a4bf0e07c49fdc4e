/*
 * Each frame the distance to the target becomes one blend factor, which sets both the speed and
 * the widest lean allowed. The heading carries over between frames, so turns come out rounded and
 * the body has a direction to drift in once its target is cleared. Movement comes first, then the
 * rotation eases towards the lean.
 */
#include "play/kite/missile_behaviour.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <cmath>

namespace nuppi {

namespace {

// Below this speed a coasting body has stopped.
constexpr float kRestSpeed = 0.01f;

} // namespace

void MissileBehaviour::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_minSpeed", m_minSpeed);
    v("m_maxSpeed", m_maxSpeed);
    v("m_minSpeedDistance", m_minSpeedDistance);
    v("m_minDistanceAngle", m_minDistanceAngle);
    v("m_maxDistanceAngle", m_maxDistanceAngle);
}

void MissileBehaviour::SetTarget(SceneObject* target) {
    m_target = target ? Ref<SceneObject>(*target) : Ref<SceneObject>();
}

void MissileBehaviour::AfterFrame() {
    const float dt = world().time().deltaTime;
    SceneObject& body = object();
    SceneObject* target = m_target.get();
    if (target == nullptr) {
        if (m_currentSpeed > kRestSpeed) {
            body.Translate(m_currentDirection * m_currentSpeed * dt, false);
            m_currentSpeed -= dt * m_currentSpeed;
        }
        return;
    }
    const Vec3 to = target->position() - body.position();
    const float d = glm::length(to);
    // Full blend comes at twice m_minSpeedDistance: with the defaults, d = 1.5 gives t = 0.5 and
    // speed 2.
    const float t =
        m_minSpeedDistance > 0 ? Clamp01((d - m_minSpeedDistance) / m_minSpeedDistance) : 1.f;
    m_currentSpeed = Lerp(m_minSpeed, m_maxSpeed, t);
    const Vec3 u = SafeNormalize(to);
    // The heading moves by a limited step, so it can be shorter than 1 in a turn and slow the
    // body.
    m_currentDirection = MoveTowards(m_currentDirection, u, dt * m_currentSpeed);
    body.Translate(m_currentDirection * m_currentSpeed * dt, true);

    // Lean towards the way it goes, never further from upright than the allowed angle.
    const float allowed = Lerp(m_minDistanceAngle, m_maxDistanceAngle, t);
    Vec3 lean = SafeNormalize(Vec3(u.x, u.y, 0));
    if (glm::length(lean) < kEpsilon) {
        lean = kUp;
    }
    const float from = Angle(kUp, lean);
    if (from > allowed) {
        // Straight down is parallel to up and yields no axis, so the lean falls back to upright.
        const Vec3 axis = glm::cross(kUp, lean);
        lean = glm::length(axis) > kEpsilon ? AngleAxis(allowed, SafeNormalize(axis)) * kUp : kUp;
    }
    const Quat turn = FromToRotation(body.up(), lean);
    const Quat aimed = turn * body.rotation();
    // Half the speed in radians per second: speed 2 allows about 57 degrees a second.
    const float maxDegrees = dt * m_currentSpeed * 0.5f * kRad2Deg;
    body.SetRotation(RotateTowards(body.rotation(), aimed, maxDegrees));
    const Vec3 e = body.eulerAngles();
    body.SetEulerAngles(Vec3(0, 0, e.z));
}

} // namespace nuppi
