/*
 * Moves one object at a time between its former parent and the pivot in the hand. Hold empties the
 * hand, records parent and pose, reparents, switches off what would move the object by itself, and
 * raises its event last; Drop reverses this. Both call out to other components that may destroy
 * objects, so they hold references and test them again afterwards.
 */
#include "world/drag/holder.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/drag_sources.h"
#include "world/drag/draggable_object.h"
#include "world/drag/return_to_position.h"

namespace nuppi {

void Holdable::Fields(FieldVisitor& v) {
    v("armsPosition", armsPosition);
    v("positionOffset", positionOffset);
    v("eulerAngles", eulerAngles);
}

void Holder::Fields(FieldVisitor& v) {
    v("holdingPivot", holdingPivot);
}

void Holder::Hold(SceneObject& target) {
    // Taken before the old object is let go, since handlers running then may destroy the target.
    // The raw reference must not be used again until this one has been tested.
    Ref<SceneObject> keep(target);
    if (SceneObject* held = m_target.get()) {
        auto* draggable = held->GetComponentInChildren<DraggableObject>(true);
        Drop();
        if (draggable && !draggable->destroyed()) {
            draggable->Released();
        }
    }
    if (!keep) {
        return; // the old object's reactions destroyed the new one
    }
    SceneObject* pivot = holdingPivot.get();
    // Must be read before SetParent, which replaces it with the pivot. Holding the already held
    // object again also works, because Drop has first put it back under its former parent.
    m_targetParent = Ref<SceneObject>(target.parent());
    target.SetParent(pivot, true);
    if (auto* holdable = target.GetComponent<Holdable>()) {
        m_targetOffset = holdable->positionOffset;
        m_targetRotation = FromEuler(holdable->eulerAngles);
    } else {
        // Without a Holdable the object sits exactly on the pivot, unrotated.
        m_targetOffset = Vec3(0);
        m_targetRotation = Quat(1, 0, 0, 0);
    }
    target.SetLocalPosition(m_targetOffset);
    target.SetLocalRotation(m_targetRotation);
    if (auto* body = target.GetComponent<Rigidbody>()) {
        // A kinematic body is not moved by forces or gravity, so physics does not pull the object
        // out of the hand.
        body->isKinematic = true;
    }
    if (auto* ret = target.GetComponent<ReturnToPosition>()) {
        ret->SetEnabled(false);
    }
    if (auto* draggable = target.GetComponentInChildren<DraggableObject>(true)) {
        // Paired with the Detach in Drop. If it stayed attached, a later press on this object
        // would make the holder drop whatever it held by then.
        draggable->OnPressed.Attach(this, &Holder::Drop);
    }
    if (auto* view = dynamic_cast<ICarriableView*>(ImplementerOn<ICarriableView>(target))) {
        view->Carried();
    }
    // Set before the event, so listeners that ask HeldObject() already get the new object.
    m_target = keep;
    OnHoldObject(&target);
}

void Holder::Drop() {
    SceneObject* held = m_target.get();
    if (!held) {
        return;
    }
    Ref<SceneObject> keep(held);
    if (auto* body = held->GetComponent<Rigidbody>()) {
        body->isKinematic = false;
    }
    if (auto* ret = held->GetComponent<ReturnToPosition>()) {
        ret->SetEnabled(true);
    }
    if (auto* draggable = held->GetComponentInChildren<DraggableObject>(true)) {
        draggable->OnPressed.Detach(this, &Holder::Drop);
        draggable->Released();
    }
    // Released may have destroyed the object; parent and view are then left alone.
    if (keep) {
        held->SetParent(m_targetParent.get(), true);
        if (auto* view = dynamic_cast<ICarriableView*>(ImplementerOn<ICarriableView>(*held))) {
            view->Dropped();
        }
    }
    m_target = Ref<SceneObject>();
    // The hand is already empty for listeners here. The argument is nullptr when the object was
    // destroyed while being released, so they must accept that.
    OnDroppedObject(keep.get());
}

void Holder::AfterFrame() {
    SceneObject* held = m_target.get();
    SceneObject* pivot = holdingPivot.get();
    if (held && pivot && held->parent() == pivot) {
        held->SetLocalPosition(m_targetOffset);
        held->SetLocalRotation(m_targetRotation);
    }
}

} // namespace nuppi
