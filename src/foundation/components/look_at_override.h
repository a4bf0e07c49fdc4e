// Turns a bone (a head) towards a target after the frame's updates, overriding its animation, but
// never more than m_maxAngle from its rest pose; without a target it eases back to the animated
// pose, lagging behind it a little. The bone's face is the way its character faces at rest (the
// nearest animated ancestor, else the bone itself), whatever axes the skeleton gave the bone.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class LookAtOverride : public Component {
    NUPPI_COMPONENT(LookAtOverride, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Starts following a target, from the bone's present rotation.
    void LookAt(SceneObject& target);
    // Drops the target; the bone eases back to its animated rotation.
    void Stop();

    float m_maxAngle = 45; // degrees from the rest pose
    float m_speed = 10;    // share of the way per second

protected:
    void OnCreate() override;
    void AfterFrame() override;

private:
    Ref<SceneObject> m_transform;
    Ref<SceneObject> m_target;
    Quat m_originRotation{1, 0, 0, 0};
    Quat m_currentRotation{1, 0, 0, 0};
    // The bone's rotation in its character's frame at rest: looking along a direction is that
    // facing followed by this.
    Quat m_aim{1, 0, 0, 0};
    Ref<SceneObject> m_character;
};

} // namespace nuppi
