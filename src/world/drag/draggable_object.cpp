/*
 * Samples its target's position after every frame and builds the drag events and the release glide
 * on the difference between samples. A press resets the travelled total, Dragged adds to it, and a
 * release may carry the target on along the last difference. Hovering over, leaving and landing on
 * a drop target share one acceptance test before the matching pressables are set off.
 */
#include "world/drag/draggable_object.h"

#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"
#include "world/drag/recipient.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

void DraggableObject::Fields(FieldVisitor& v) {
    SelectableObject::Fields(v);
    v("target", m_target);
    v("fitInRecipients", fitInRecipients);
    v("depthBasedOnHeight", depthBasedOnHeight);
    v("hangingEffect", hangingEffect);
    v("rooted", rooted);
    v("inertiaMultiplier", inertiaMultiplier);
    v("inertiaDuration", inertiaDuration);
    v("LerpToZOffset", LerpToZOffset);
    v("m_pressOnHoverRecipient", m_pressOnHoverRecipient);
    v("m_releaseOnHoverRecipient", m_releaseOnHoverRecipient);
    v("m_pressOnHoverOutRecipient", m_pressOnHoverOutRecipient);
    v("m_releaseOnHoverOutRecipient", m_releaseOnHoverOutRecipient);
    v("m_pressOnDroppedOnRecipient", m_pressOnDroppedOnRecipient);
    v("m_releaseOnDroppedOnRecipient", m_releaseOnDroppedOnRecipient);
    v("m_specifiedRecipients", m_specifiedRecipients);
}

SceneObject& DraggableObject::Target() {
    // The fallback is stored, so AfterFrame, which reads m_target directly, has a target once
    // OnStart has run.
    if (!m_target) {
        m_target = Ref<SceneObject>(object());
    }
    return *m_target;
}

void DraggableObject::SetTarget(SceneObject* target) {
    m_target = Ref<SceneObject>(target);
}

void DraggableObject::OnStart() {
    // Without this first sample, the first delta would be measured from the world origin.
    m_position = Target().position();
    OnPressed.Attach(this, &DraggableObject::OnOwnPressed);
    OnReleased.Attach(this, &DraggableObject::OnOwnReleased);
}

void DraggableObject::AfterFrame() {
    if (SceneObject* target = m_target.get()) {
        Vec3 p = target->position();
        m_delta = p - m_position;
        m_position = p;
    }
}

void DraggableObject::OnOwnPressed() {
    m_draggedAmount = Vec3(0);
}

void DraggableObject::OnOwnReleased() {
    // A last delta of 0.1 with a multiplier of 5 glides 0.5 further; the release action is then
    // handed to the tween instead of being called here.
    if (inertiaMultiplier > 0) {
        SceneObject& target = Target();
        Tweens::PlayTweenPosition(target, target.position() + m_delta * inertiaMultiplier, 0.f,
                                  inertiaDuration, Tweens::EasingMode::outQuad, m_releaseAction);
    } else if (m_releaseAction) {
        m_releaseAction();
    }
}

void DraggableObject::AddSpecifiedRecipient(Recipient& recipient) {
    m_specifiedRecipients.emplace_back(recipient);
}

void DraggableObject::SetUnrootAction(Action action) {
    OnUnrooted.Clear();
    OnUnrooted.Attach(this, [action = std::move(action)] {
        // Calling an empty std::function throws, so passing an empty action simply leaves
        // OnUnrooted without effect.
        if (action) {
            action();
        }
    });
}

void DraggableObject::Dragged() {
    // Absolute values keep a back-and-forth drag from cancelling out: 0.3 right and 0.3 back count
    // as 0.6.
    m_draggedAmount += Vec3(std::abs(m_delta.x), std::abs(m_delta.y), std::abs(m_delta.z));
    OnDragged(Target().position(), m_delta);
}

bool DraggableObject::Accepts(const Recipient& recipient) const {
    // An entry that resolves to null matches nothing but still keeps the list from being empty, so
    // it does not open the object to every target.
    return m_specifiedRecipients.empty() ||
           std::any_of(m_specifiedRecipients.begin(), m_specifiedRecipients.end(),
                       [&](const Ref<Recipient>& r) { return r.get() == &recipient; });
}

void DraggableObject::RunHooks(const std::vector<Ref<PressableObject>>& press,
                               const std::vector<Ref<PressableObject>>& release) {
    // Copies: a hook may change the lists.
    auto pressed = press;
    for (auto& p : pressed) {
        if (PressableObject* hook = p.get()) {
            hook->Pressed();
        }
    }
    // Copied only after the presses have run, so a change they make to the release list counts in
    // this pass.
    auto released = release;
    for (auto& p : released) {
        if (PressableObject* hook = p.get()) {
            hook->Released();
        }
    }
}

void DraggableObject::OnHoverRecipient(Recipient& recipient) {
    if (Accepts(recipient)) {
        RunHooks(m_pressOnHoverRecipient, m_releaseOnHoverRecipient);
    }
}

void DraggableObject::OnHoverOutRecipient(Recipient& recipient) {
    if (Accepts(recipient)) {
        RunHooks(m_pressOnHoverOutRecipient, m_releaseOnHoverOutRecipient);
    }
}

void DraggableObject::DroppedOnRecipient(Recipient& recipient) {
    OnDroppedOnRecipient(&recipient);
    // Tested after the event, so a handler that edits the accepted list affects this very drop.
    if (Accepts(recipient)) {
        RunHooks(m_pressOnDroppedOnRecipient, m_releaseOnDroppedOnRecipient);
    }
}

bool DraggableObject::FitOnRecipient(Recipient& recipient) {
    // The flag decides only this answer; the hover and drop hooks do not look at it.
    return fitInRecipients && Accepts(recipient);
}

void DraggableObject::Unroot() {
    // Cleared before the event so that subscribers already see a loose object; DraggableGravity
    // refuses to drop one while this is above 0.
    rooted = 0;
    OnUnrooted();
}

} // namespace nuppi
