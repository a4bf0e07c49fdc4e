/*
 * Listens to the drag system's events and logs the stages of a drag, from the first movement to
 * the place where the object settles. OnStart connects the handlers for the manager, hand, mouth
 * and holder, and Watch adds two for each listed draggable. A release starts ReportRest, which
 * waits and then compares the object's position with the one recorded at start. Among the handlers
 * only the hand's does more than report: it passes the dropped object to the holder.
 */
#include "world/drag/drag_demo.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_object.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

// A landed thing's collider bottom lies within this of the floor.
constexpr float kLandedTolerance = 0.6f;
// A returned thing stands within this of where it rested.
constexpr float kReturnedTolerance = 0.02f;

} // namespace

void DragDemoNuppi::Fields(FieldVisitor& v) {
    v("handLeft", handLeft);
    v("handRight", handRight);
    v("state", state);
}

// Only logs the pose; no arms are moved here.
void DragDemoNuppi::SetArmsPosition(int armsPosition) {
    log::Info("DragDemoNuppi::SetArmsPosition - Arms in pose {}.", armsPosition);
}

void DragDemo::Fields(FieldVisitor& v) {
    v("foregroundZ", room.foregroundZ);
    v("draggableObjectsDistance", room.draggableObjectsDistance);
    v("objectDropZOffset", room.objectDropZOffset);
    v("objectDropZOffsetRandomness", room.objectDropZOffsetRandomness);
    v("borderRightX", room.borderRightX);
    v("borderLeftX", room.borderLeftX);
    v("m_dragManager", m_dragManager);
    v("m_holder", m_holder);
    v("m_hand", m_hand);
    v("m_mouth", m_mouth);
    v("m_draggables", m_draggables);
    v("floorHeight", floorHeight);
}

// Always succeeds, so a caller gets the values set in the scene and never has to fall back on its
// own.
bool DragDemo::CurrentDragRoom(Room& out) const {
    out = room;
    return true;
}

void DragDemo::OnStart() {
    if (DragManager* drag = m_dragManager.get()) {
        drag->OnDraggedObject.Attach(this, &DragDemo::OnDragged);
    }
    if (Recipient* hand = m_hand.get()) {
        hand->OnDroppedObject.Attach(this, &DragDemo::OnDroppedOnHand);
    }
    if (Recipient* mouth = m_mouth.get()) {
        mouth->OnDroppedObject.Attach(this, &DragDemo::OnDroppedInMouth);
    }
    if (Holder* holder = m_holder.get()) {
        holder->OnHoldObject.Attach(this, &DragDemo::OnHeld);
    }
    for (auto& d : m_draggables) {
        if (DraggableObject* draggable = d.get()) {
            Watch(*draggable);
        }
    }
    // No day starts here to release the world's input: the demo does.
    if (auto* router = world().FindObjectOfType<WorldInteractionManager>(true)) {
        router->SetSuspendInput(false);
    }
    log::Info("DragDemo::OnStart - Ready.");
}

void DragDemo::Watch(DraggableObject& draggable) {
    // The lambdas hold a Ref and check it, so they don't rely on the draggable still existing.
    Ref<DraggableObject> ref(draggable);
    // Taken once, from the object that is actually moved, so later releases are all compared with
    // the first place and not with the last one.
    Vec3 rest = draggable.Target().position();
    draggable.OnReleased.Attach(this, [this, ref, rest] {
        if (DraggableObject* d = ref.get()) {
            log::Info("DragDemo::Released - '{}'.", d->object().name());
            StartRoutine(ReportRest(ref, rest));
        }
    });
    draggable.OnDroppedOnRecipient.Attach(this, [ref](Recipient* r) {
        if (DraggableObject* d = ref.get(); d && r) {
            log::Info("DragDemo::DroppedOn - '{}' on '{}'.", d->object().name(),
                      r->object().name());
        }
    });
}

void DragDemo::OnDragged(DraggableObject* draggable) {
    // The manager raises this on every drag step, so only a change of object is logged.
    // m_lastDragged isn't cleared on release: dragging the same object twice running logs it once.
    if (draggable && draggable != m_lastDragged.get()) {
        m_lastDragged = Ref<DraggableObject>(*draggable);
        log::Info("DragDemo::Dragged - '{}'.", draggable->object().name());
    }
}

void DragDemo::OnDroppedOnHand(DraggableObject* draggable) {
    Holder* holder = m_holder.get();
    if (holder && draggable) {
        holder->Hold(draggable->Target());
    }
}

void DragDemo::OnDroppedInMouth(DraggableObject* draggable) {
    if (draggable && EdibleObject::Of(*draggable)) {
        log::Info("DragDemo::Eaten - '{}'.", draggable->object().name());
    }
}

void DragDemo::OnHeld(SceneObject* object) {
    if (object) {
        log::Info("DragDemo::Held - '{}'.", object->name());
    }
}

Routine DragDemo::ReportRest(Ref<DraggableObject> draggable, Vec3 restPosition) {
    co_await Seconds(kRestDelay);
    DraggableObject* d = draggable.get();
    // Gone or picked up again during the wait: nothing to report. IsDragging is needed as well
    // because m_lastDragged outlives the drag.
    if (!d || (m_lastDragged.get() == d && m_dragManager && m_dragManager->IsDragging())) {
        co_return;
    }
    const SceneObject& target = d->Target();
    Vec3 p = target.position();
    // Tested before the floor, so an object whose place is on the floor counts as returned. With
    // floorHeight 0, an origin at 0.4 lies on the floor and one at 0.7 is logged by its
    // coordinates.
    if (glm::distance(p, restPosition) < kReturnedTolerance) {
        log::Info("DragDemo::Rest - '{}' is back in its place.", target.name());
    } else if (std::abs(p.y - floorHeight) < kLandedTolerance) {
        log::Info("DragDemo::Rest - '{}' lies on the floor.", target.name());
    } else {
        log::Info("DragDemo::Rest - '{}' rests at ({:.2f}, {:.2f}, {:.2f}).", target.name(), p.x,
                  p.y, p.z);
    }
}

} // namespace nuppi
