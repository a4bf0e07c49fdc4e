/*
 * AfterFrame eases a stored world rotation towards a goal and writes it to the bone, keeping its
 * own copy because animation may overwrite the bone between frames. OnCreate must find the bone in
 * its rest pose, since the angle limit and the aim offset both come from it.
 */
#include "foundation/components/look_at_override.h"

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace nuppi {

void LookAtOverride::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_maxAngle", m_maxAngle);
    v("m_speed", m_speed);
}

void LookAtOverride::OnCreate() {
    m_transform = Ref<SceneObject>(object());
    m_originRotation = object().localRotation();
    m_currentRotation = object().rotation();
    SceneObject* character = &object();
    for (SceneObject* o = object().parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Animator>() != nullptr) {
            character = o;
            break;
        }
    }
    m_character = Ref<SceneObject>(*character);
    m_aim = glm::inverse(character->rotation()) * object().rotation();
}

void LookAtOverride::LookAt(SceneObject& target) {
    m_currentRotation = m_transform->rotation();
    m_target = Ref<SceneObject>(target);
}

void LookAtOverride::Stop() {
    m_target.reset();
}

void LookAtOverride::AfterFrame() {
    SceneObject& bone = *m_transform;
    // At speed 10 a frame of 0.02 s covers 0.2 of the way; the cap stops frames over 0.1 s from
    // overshooting.
    float factor = std::min(1.f, m_speed * world().time().deltaTime);
    if (SceneObject* target = m_target.get()) {
        SceneObject* character = m_character ? m_character.get() : &bone;
        Quat desired = LookRotation(target->position() - bone.position(), character->up()) * m_aim;
        // Put at rest only to read the rest rotation in world space under the parent's present
        // pose; SetRotation below replaces it.
        bone.SetLocalRotation(m_originRotation);
        Quat rest = bone.rotation();
        Quat limited =
            Angle(rest, desired) > m_maxAngle ? RotateTowards(rest, desired, m_maxAngle) : desired;
        m_currentRotation = Slerp(m_currentRotation, limited, factor);
    } else {
        m_currentRotation = Slerp(m_currentRotation, bone.rotation(), factor);
    }
    bone.SetRotation(m_currentRotation);
}

} // namespace nuppi
