// Pins its transform's world pose after the frame's updates while locked, overriding animation
// and tweens. A timed lock moves the pin in a straight line to a target pose over the first fifth
// of its time and lets go at four fifths; a newer lock or Unlock supersedes an older one.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <functional>

namespace nuppi {

class LockPosition : public Component {
    NUPPI_COMPONENT(LockPosition, Component)
public:
    void Fields(FieldVisitor& v) override;

    void Lock(const Vec3& targetPosition, const Quat& targetRotation, float time,
              std::function<void()> unlockAction);
    // Holds the present pose for a while.
    void Lock(float duration);
    // Lets go at once; no pending release of an earlier lock acts any more.
    void Unlock();

    bool locked = false;

protected:
    void OnCreate() override;
    void AfterFrame() override;

private:
    Routine MoveAndRelease(Vec3 targetPosition, Vec3 targetAngles, float time,
                           std::function<void()> unlockAction);
    Routine HoldAndRelease(float duration);
    void Pin();

    Ref<SceneObject> m_transform;
    Vec3 m_position{0};
    Quat m_rotation{1, 0, 0, 0};
    int m_interactionIndex = 0;
};

} // namespace nuppi
