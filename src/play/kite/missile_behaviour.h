// The body that steers the flying kite: it chases its target, slowing as it gets close, and leans
// into its turns only about the view's axis, so the kite banks but never tips towards the camera.
// Without a target it coasts on and slows down.
#pragma once

#include "engine/scene/component.h"

namespace nuppi {

class MissileBehaviour : public Component {
    NUPPI_COMPONENT(MissileBehaviour, Component)
public:
    void Fields(FieldVisitor& v) override;
    void SetTarget(SceneObject* target);
    void Stop() { m_target = {}; }

    // Settings (scene values override these).
    Ref<SceneObject> m_target;
    float m_minSpeed = 1;
    float m_maxSpeed = 3;
    float m_minSpeedDistance = 1;
    float m_minDistanceAngle = 30;
    float m_maxDistanceAngle = 110;

    float currentSpeed() const { return m_currentSpeed; }
    const Vec3& currentDirection() const { return m_currentDirection; }

protected:
    void AfterFrame() override;

private:
    float m_currentSpeed = 0;
    Vec3 m_currentDirection{0};
};

} // namespace nuppi
