// Carrying in a hand. A Holder sits on each carrier (Nuppi, and in the activities the dog and Dad)
// and holds at most one object at its holding pivot; a Holdable on the object gives its pose in the
// hand and the arm pose the carrier takes. Pressing a held object makes the holder drop it (the
// same press then drags it), and dropping releases its draggable, so it falls or returns.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class SceneObject;

class Holdable : public Component {
    NUPPI_COMPONENT(Holdable, Component)
public:
    void Fields(FieldVisitor& v) override;

    // The carrier's arm pose while holding it (CharacterHands::ArmsPosition).
    int armsPosition = 0;
    Vec3 positionOffset{0};
    Vec3 eulerAngles{0};
};

class Holder : public Component {
    NUPPI_COMPONENT(Holder, Component)
public:
    using HoldableObjectsHandler = Event<SceneObject*>;

    void Fields(FieldVisitor& v) override;

    // Takes an object into the hand, dropping what it held before.
    void Hold(SceneObject& target);
    // Lets the held object go; nothing when nothing is held.
    void Drop();
    // The held object; none once it has been destroyed.
    SceneObject* HeldObject() const { return m_target.get(); }

    HoldableObjectsHandler OnHoldObject;
    HoldableObjectsHandler OnDroppedObject;

    Ref<SceneObject> holdingPivot;

protected:
    // Keeps the held object in place in the hand, unless something took it out of the hand.
    void AfterFrame() override;

private:
    Ref<SceneObject> m_target;
    Ref<SceneObject> m_targetParent;
    Vec3 m_targetOffset{0};
    Quat m_targetRotation{1, 0, 0, 0};
};

} // namespace nuppi
