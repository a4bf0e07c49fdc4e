/*
 * Bones trail a target as a chain: the first eases towards the target and each later one towards
 * the bone before it, so movement reaches the end with a growing delay.
 */
#include "foundation/components/tail.h"

#include "engine/scene/world.h"

#include <algorithm>

namespace nuppi {
void Tail::Fields(FieldVisitor& v) {
    v("target", target);
    v("bones", bones);
    v("easing", easing);
}

void Tail::OnStart() {
    if (target && !bones.empty() && bones.front()) {
        m_anglesRelativeToTarget = FromToRotation(-target->up(), -bones.front()->up());
    }
    // Detached so that a moving bone does not carry the next one along and cancel its lag.
    for (auto& bone : bones) {
        if (bone) {
            bone->SetParent(nullptr, true);
        }
    }
}

void Tail::OnFrame() {
    if (!target) {
        // The detached bones no longer go with this object, so they are destroyed one by one.
        for (auto& bone : bones) {
            if (bone) {
                world().Destroy(*bone);
            }
        }
        world().Destroy(object());
        return;
    }
    float k = std::min(1.f, world().time().deltaTime * easing);
    Vec3 offsetAngles = ToEuler(m_anglesRelativeToTarget);
    for (size_t i = 0; i < bones.size(); ++i) {
        SceneObject& bone = *bones[i];
        SceneObject& leader = i == 0 ? *target : *bones[i - 1];
        Vec3 position = Lerp(bone.position(), leader.position(), k);
        // The first bone's goal adds angles rather than combining rotations.
        Quat goal = i == 0 ? FromEuler(target->eulerAngles() + offsetAngles) : leader.rotation();
        bone.SetPositionAndRotation(position, Nlerp(bone.rotation(), goal, k));
    }
}

} // namespace nuppi
