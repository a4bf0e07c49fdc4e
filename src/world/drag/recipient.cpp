/*
 * Relays hovers and drops to this target's listeners and times each hover with a routine. A
 * running hover number ties each routine to the hover that started it.
 */
#include "world/drag/recipient.h"

#include "engine/scene/scene_object.h"
#include "world/drag/draggable_object.h"

namespace nuppi {

void Recipient::Fields(FieldVisitor& v) {
    v("m_pivot", m_pivot);
    v("hoverStayThreshold", hoverStayThreshold);
}

Vec3 Recipient::GetPivotPosition(DraggableObject&) {
    const SceneObject* pivot = m_pivot.get();
    return pivot ? pivot->position() : Vec3(0);
}

void Recipient::DropOnRecipient(DraggableObject& draggable) {
    OnDroppedObject(&draggable);
}

void Recipient::HoverEnter(DraggableObject& draggable) {
    OnHoverEnter(&draggable);
    hovering = true;
    ++m_hoverIndex;
    StartRoutine(HoverStayCheck(Ref<DraggableObject>(draggable)));
}

void Recipient::HoverExit(DraggableObject& draggable) {
    OnHoverExit(&draggable);
    hovering = false;
}

Routine Recipient::HoverStayCheck(Ref<DraggableObject> draggable) {
    // Only those listening when the hover began are told.
    if (OnHoverStay.Empty()) {
        co_return;
    }
    int index = m_hoverIndex;
    co_await Seconds(hoverStayThreshold);
    // Entering as hover 3, leaving and re-entering as 4 within the threshold leaves hovering true
    // again, so the flag alone would let the first routine fire too early; only the routine
    // holding 4 passes.
    if (index == m_hoverIndex && hovering) {
        OnHoverStay(draggable.get());
    }
}

} // namespace nuppi
