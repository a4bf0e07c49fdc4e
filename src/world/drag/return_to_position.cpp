#include "world/drag/return_to_position.h"

#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"

#include <algorithm>

namespace nuppi {

void ReturnToPosition::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("tweenDuration", tweenDuration);
    v("m_delay", m_delay);
}

void ReturnToPosition::OnStart() {
    parent = Ref<SceneObject>(object().parent());
    m_restPosition = object().localPosition();
    m_restEulerAngles = object().localEulerAngles();
    OnReleased.Attach(this, &ReturnToPosition::Return);
    // The press router reaches only the first pressable of an object (a draggable, usually): its
    // release is the object's release, unless it hands it on to this one as a child already.
    auto* first = object().GetComponent<PressableObject>();
    if (first && first != this &&
        std::none_of(first->m_children.begin(), first->m_children.end(),
                     [this](const Ref<PressableObject>& c) { return c.get() == this; })) {
        first->OnReleased.Attach(this, &ReturnToPosition::Return);
    }
}

void ReturnToPosition::Return() {
    if (enabled()) {
        StartRoutine(ReturnRoutine());
    }
}

void ReturnToPosition::UpdatePosition() {
    ++m_routineIndex;
    if (!m_lerping) {
        m_restPosition = object().localPosition();
    }
}

Routine ReturnToPosition::ReturnRoutine() {
    m_lerping = true;
    int index = ++m_routineIndex;
    if (m_delay > 0) {
        co_await Seconds(m_delay);
    }
    if (index != m_routineIndex || !enabled()) {
        m_lerping = false;
        co_return;
    }
    SceneObject& self = object();
    if (self.parent() != parent.get()) {
        self.SetParent(parent.get(), true);
    }
    // The rest angles are local ones: the turn is a local one too, so a parent that has turned
    // since does not put the object back askew.
    Tweens::PlayTweenLocalRotation(self, m_restEulerAngles, 0.f, tweenDuration,
                                   Tweens::EasingMode::outQuad, nullptr);
    Ref<ReturnToPosition> me(this);
    Tweens::PlayTweenLocalPosition(self, m_restPosition, 0.f, tweenDuration,
                                   Tweens::EasingMode::outQuad, Tweens::EasingMode::inQuad,
                                   Tweens::EasingMode::outQuad, [me] {
                                       if (ReturnToPosition* r = me.get()) {
                                           r->m_lerping = false;
                                       }
                                   });
}

} // namespace nuppi
