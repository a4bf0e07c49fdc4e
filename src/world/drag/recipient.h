// A drop target: a place a dragged thing glides to while the finger is over it and lands on when
// the finger lifts there (a basket, a mouth, a garden bed). The drag engine asks it for the point
// to glide to, a zero point meaning "not for this thing", and tells it of hovers and drops; it
// raises matching events, and once per hover a "still hovering" event after a threshold.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class DraggableObject;
class SceneObject;

class Recipient : public Component {
    NUPPI_COMPONENT(Recipient, Component)
public:
    using DraggableDropHandler = Event<DraggableObject*>;

    void Fields(FieldVisitor& v) override;

    // The world position of m_pivot; the zero vector (refusal) without one.
    virtual Vec3 GetPivotPosition(DraggableObject& draggable);
    // Raises OnDroppedObject.
    virtual void DropOnRecipient(DraggableObject& draggable);
    // Raises OnHoverEnter, marks the hover and starts the "still hovering" check.
    virtual void HoverEnter(DraggableObject& draggable);
    // Raises OnHoverExit and clears the mark.
    virtual void HoverExit(DraggableObject& draggable);

    DraggableDropHandler OnDroppedObject;
    DraggableDropHandler OnHoverEnter;
    DraggableDropHandler OnHoverExit;
    DraggableDropHandler OnHoverStay;

    Ref<SceneObject> m_pivot;
    float hoverStayThreshold = 0.5f;
    bool hovering = false;
    int m_hoverIndex = 0;

private:
    Routine HoverStayCheck(Ref<DraggableObject> draggable);
};

} // namespace nuppi
