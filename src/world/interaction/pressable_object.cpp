/*
 * Spreads each operation on an object to its listeners and then to its child objects, which do the
 * same with theirs. Subclasses add their action and call the base method to keep this going. A
 * finished action reports through FinishEvent, whose event plays a full tap on a second list,
 * m_eventEndChildren.
 */
#include "world/interaction/pressable_object.h"

#include "engine/scene/scene_object.h"

namespace nuppi {

void PressableObject::Fields(FieldVisitor& v) {
    v("m_children", m_children);
    v("m_eventEndChildren", m_eventEndChildren);
}

// Links the finish event to the replay list; an override that leaves out this call loses the
// replay.
void PressableObject::OnCreate() {
    OnFinishedEvent.Attach(this, &PressableObject::ReplayEventEndChildren);
}

template <class Op>
void PressableObject::Forward(PressableObjectDelegate& event, Op op) {
    // Listeners come first, so a child added by one of them is still in the snapshot taken next.
    // The member pointer calls virtually, so each child runs its own override.
    event();
    // A child may add children or be destroyed while it reacts; walk a snapshot.
    auto children = m_children;
    for (auto& child : children) {
        if (PressableObject* c = child.get()) {
            (c->*op)();
        }
    }
}

void PressableObject::Pressed() {
    Forward(OnPressed, &PressableObject::Pressed);
}

void PressableObject::Released() {
    Forward(OnReleased, &PressableObject::Released);
}

void PressableObject::Clicked() {
    Forward(OnClicked, &PressableObject::Clicked);
}

void PressableObject::HoverEnter() {
    Forward(OnHoverEnter, &PressableObject::HoverEnter);
}

void PressableObject::HoverExit() {
    Forward(OnHoverExit, &PressableObject::HoverExit);
}

void PressableObject::Reset() {
    Forward(OnResetEvent, &PressableObject::Reset);
}

void PressableObject::FinishEvent() {
    OnFinishedEvent();
}

void PressableObject::AddChild(PressableObject& child) {
    m_children.emplace_back(child);
}

void PressableObject::ReplayEventEndChildren() {
    auto targets = m_eventEndChildren;
    for (auto& target : targets) {
        // The reference is read again before each step, because the step before may have destroyed
        // the target.
        if (PressableObject* t = target.get()) {
            t->Pressed();
        }
        if (PressableObject* t = target.get()) {
            t->Clicked();
        }
        if (PressableObject* t = target.get()) {
            t->Released();
        }
    }
}

void CustomPressableObject::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("triggerOnClicked", triggerOnClicked);
    v("triggerOnPressed", triggerOnPressed);
    v("triggerOnReleased", triggerOnReleased);
}

// A flag that is off silences the event and the children alike; hovering and Reset are not
// filtered.
void CustomPressableObject::Pressed() {
    if (triggerOnPressed) {
        PressableObject::Pressed();
    }
}

void CustomPressableObject::Released() {
    if (triggerOnReleased) {
        PressableObject::Released();
    }
}

void CustomPressableObject::Clicked() {
    if (triggerOnClicked) {
        PressableObject::Clicked();
    }
}

} // namespace nuppi
