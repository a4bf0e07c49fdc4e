/*
 * Carries a pressed object about with the finger and offers it to a recipient when it is let go. A
 * selection becomes a Session with a routine: DragRoutine hangs the object under m_dragPivot and
 * moves that pivot, while RootedPull leans a rooted object until it comes loose and then starts a
 * drag. Drag and hold events only store the pointer and set m_dragging; the routine does the work
 * on its next frame. Selections, lifts and Release raise m_selectionIndex, and a routine stops
 * once it differs from the number it recorded. ReleaseDrag handles the drop, EndSession the
 * tidying up.
 */
#include "world/drag/drag_manager.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/mathematiks.h"
#include "world/drag/drag_sources.h"
#include "world/drag/draggable_object.h"
#include "world/drag/house_links.h"
#include "world/drag/recipient.h"
#include "world/interaction/gate_sources.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/selection_manager.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

// One drag or pull: what it carries, where that came from, and its generation.
struct DragManager::Session : Object {
    Ref<DraggableObject> draggable;
    Ref<SceneObject> target;
    // The former parent; empty for an object at the top of its scene.
    Ref<SceneObject> parent;
    // Set once the target hangs under the pivot; a rooted pull never sets it, as its object stays
    // with its own parent.
    bool underPivot = false;
    // m_selectionIndex as it stood when the routine began; a difference means this drag is over.
    int index = 0;
    Ref<Recipient> hover;
    bool released = false;
    bool loose = false;
};

namespace {

Ref<DragManager>& Cached() {
    static Ref<DragManager> instance;
    return instance;
}

Camera* ActiveCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

// How far below the object's origin its own collider's bottom lies (negative below).
float ColliderBottomOffset(const SceneObject& o) {
    // Box first, then sphere, then capsule; without one the origin counts as the bottom. A centre
    // at 0.1 with a half height of 0.4 gives -0.3.
    const Collider* c = o.GetComponent<BoxCollider>();
    if (!c) {
        c = o.GetComponent<SphereCollider>();
    }
    if (!c) {
        c = o.GetComponent<CapsuleCollider>();
    }
    return c ? c->center.y - c->bounds().extents().y : 0.f;
}

} // namespace

DragManager* DragManager::GetInstance() {
    Ref<DragManager>& cached = Cached();
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<DragManager>(w ? w->FindObjectOfType<DragManager>(true) : nullptr);
    }
    return cached.get();
}

void DragManager::Fields(FieldVisitor& v) {
    v("m_selectionManager", m_selectionManager);
    v("m_inputHandler", m_inputHandler);
    v("m_dragPivot", m_dragPivot);
    v("m_pausedDrag", m_pausedDrag);
}

void DragManager::OnStart() {
    if (!m_selectionManager) {
        m_selectionManager =
            Ref<SelectionManager>(world().FindObjectOfType<SelectionManager>(true));
    }
    if (!m_inputHandler) {
        m_inputHandler = Ref<InputHandler>(InputHandler::GetInstance());
    }
    if (SelectionManager* selection = m_selectionManager.get()) {
        selection->OnSelectedObject.Attach(this, &DragManager::CheckForDraggableObject);
    }
    if (Component* rooms = FindImplementer<DragRoomSource>(world())) {
        dynamic_cast<DragRoomSource*>(rooms)->OnRoomChangeDepths.Attach(
            this, &DragManager::OnRoomChangeDepths);
    } else {
        HouseLinks::HookRoomChanges(*this);
    }
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnPressed.Attach(
            this, static_cast<void (DragManager::*)(Vec2)>(&DragManager::UpdatePointer));
        input->OnReleased.Attach(this, &DragManager::OnFingerLifted);
    }
}

void DragManager::OnDestroy() {
    m_currentSession.reset();
}

bool DragManager::IsDragging() const {
    return m_currentDraggableObject.get() != nullptr;
}

SceneObject* DragManager::CurrentDraggableObject() const {
    return m_currentDraggableObject.get();
}

void DragManager::SetReferences(const Vec3& farReference, const Vec3& nearReference) {
    m_farReference = farReference;
    m_nearReference = nearReference;
}

void DragManager::OnRoomChangeDepths(Vec3 farReference, Vec3 nearReference) {
    SetReferences(farReference, nearReference);
}

void DragManager::UpdatePointer(Vec2 position) {
    if (m_pausedDrag) {
        return;
    }
    // m_dragging stays set until DragStep clears it, so several events in one frame cost one step
    // and a frame with none leaves the object still.
    m_dragPointerPosition = Vec3(position.x, position.y, 0);
    m_dragging = true;
}

void DragManager::UpdatePointer(Vec2 position, Vec2) {
    UpdatePointer(position);
}

void DragManager::OnFingerLifted(Vec2) {
    // Ends the routine at its next check. The draggable's OnReleased, not this count, is what
    // leads to the drop test.
    ++m_selectionIndex;
}

void DragManager::Release() {
    ++m_selectionIndex;
}

float DragManager::GetPointerRelativeHeight() const {
    float h = Graphics::screenSize().y;
    return h > 0 ? m_dragPointerPosition.y / h : 0.f;
}

void DragManager::Refuse() {
    m_currentDraggableObject = Ref<SceneObject>();
    m_currentSession.reset();
    m_draggingCharacter = Ref<SceneObject>();
}

void DragManager::CheckForDraggableObject(SelectableObject* selectable, Vec3 pressedPosition) {
    // Raised before any test, so selecting nothing, or something that can't be dragged, also ends
    // the drag under way.
    ++m_selectionIndex;
    if (!selectable) {
        return;
    }
    auto* draggable = selectable->object().GetComponent<DraggableObject>();
    if (!draggable || !draggable->enabled()) {
        return;
    }
    if (SceneObject* pivot = m_dragPivot.get()) {
        // The pivot must be at the pressed point before DragObject hangs the target on it, because
        // the target keeps its sideways offset from the pivot.
        pivot->SetPosition(pressedPosition);
    }
    DragObject(*draggable);
}

void DragManager::DragObject(DraggableObject& draggable) {
    SceneObject& target = draggable.Target();
    auto session = std::make_shared<Session>();
    session->draggable = Ref<DraggableObject>(draggable);
    session->target = Ref<SceneObject>(target);
    m_currentDraggableObject = Ref<SceneObject>(target);
    // Replacing the session is what makes an older one no longer current; the older routine still
    // holds its own shared pointer and ends by itself.
    m_currentSession = session;
    if (draggable.rooted > 0) {
        StartRoutine(RootedPull(session));
        return;
    }
    if (HouseLinks::HandsOn(draggable.object())) {
        if (HouseLinks::StateOn(draggable.object()) != CharacterHands::kBeingDraggedState) {
            // She is busy: no drag, and nothing may go on believing one is under way.
            Refuse();
            return;
        }
        m_draggingCharacter = Ref<SceneObject>(draggable.object());
    }
    SceneObject* pivot = m_dragPivot.get();
    if (!pivot) {
        Refuse();
        return;
    }
    // An object already on the pivot belongs to a drag that hasn't ended yet. The parent recorded
    // by that drag stands; otherwise the pivot would be taken for the object's home.
    if (target.parent() != pivot) {
        m_draggableParent = Ref<SceneObject>(target.parent());
    }
    session->parent = m_draggableParent;
    session->underPivot = true;
    target.SetParent(pivot, true);
    // Depth is zeroed because the pivot alone carries it; the sideways offset stays, so the object
    // doesn't jump to the finger.
    target.SetLocalPosition(
        Vec3(target.localPosition().x, draggable.object().localPosition().y, 0));
    if (draggable.hangingEffect) {
        m_hangingEffect = 0;
    }
    // A tween still running on the target would go on moving it against the pivot.
    Tweens::StopTweens(target);
    StartRoutine(DragRoutine(session));
}

void DragManager::Subscribe(Session& session) {
    if (InputHandler* input = m_inputHandler.get()) {
        DragManager* self = this;
        // The session is the key of both handlers, so an ending drag detaches its own and leaves
        // those of a newer drag in place.
        input->OnDragged.Attach(&session, [self](Vec2 p, Vec2) { self->UpdatePointer(p); });
        input->OnHold.Attach(&session, [self](Vec2 p) { self->UpdatePointer(p); });
    }
}

void DragManager::Unsubscribe(Session& session) {
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnDragged.Detach(&session);
        input->OnHold.Detach(&session);
    }
}

Routine DragManager::DragRoutine(std::shared_ptr<Session> session) {
    // The shared pointer in the routine keeps s valid across frames even after m_currentSession
    // has let go of it. The OnReleased handler below holds only the raw pointer, which is why
    // EndSession has to detach it before the routine finishes.
    Session* s = session.get();
    s->index = m_selectionIndex;
    Subscribe(*s);
    if (SceneObject* pivot = m_dragPivot.get()) {
        m_lastPivotPosition = pivot->position();
    }
    if (DraggableObject* d = s->draggable.get()) {
        DragManager* self = this;
        d->OnReleased.Attach(s, [self, s] { self->ReleaseDrag(*s); });
    }
    co_await NextFrame();
    while (m_selectionIndex == s->index && m_currentDraggableObject) {
        if (m_dragging) {
            DragStep(*s);
        }
        co_await NextFrame();
    }
    EndSession(*s);
}

void DragManager::EndSession(Session& s) {
    Unsubscribe(s);
    if (DraggableObject* d = s.draggable.get()) {
        d->OnReleased.Detach(&s);
    }
    bool mine = m_currentSession.get() == &s;
    // A newer drag of the same object keeps it under the pivot.
    bool takenAgain = !mine && m_currentSession && m_currentSession->target.get() == s.target.get();
    // If the count ended the drag without a release, the former parent gets the object back here;
    // no drop is tried.
    if (SceneObject* target = s.target.get();
        target && s.underPivot && !s.released && !takenAgain) {
        target->SetParent(s.parent.get(), true);
    }
    if (mine) {
        Refuse();
    }
}

void DragManager::ReleaseDrag(Session& s) {
    if (s.released) {
        return;
    }
    s.released = true;
    Unsubscribe(s);
    if (m_currentSession.get() == &s) {
        if (SceneObject* target = m_currentDraggableObject.get()) {
            // The object leaves the pivot before the drop test, so a parent given to it during the
            // drop isn't overwritten.
            target->SetParent(s.parent.get(), true);
        }
        m_currentDraggableObject = Ref<SceneObject>();
        m_currentSession.reset();
    }
    DraggableObject* d = s.draggable.get();
    if (Recipient* hover = s.hover.get(); hover && d) {
        hover->HoverExit(*d);
    }
    s.hover = Ref<Recipient>();
    // Searches afresh at the last pointer position and without the fit filter, so a recipient that
    // was never hovered can still take the drop.
    CheckDropOnRecipient(d);
    m_draggingCharacter = Ref<SceneObject>();
}

Recipient* DragManager::FindRecipient(DraggableObject& draggable, bool fitting) {
    Camera* camera = ActiveCamera();
    if (!camera) {
        return nullptr;
    }
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    LayerMask mask = masks ? masks->GetInteractionMask() : kDefaultRaycastLayers;
    Ray ray = camera->ScreenPointToRay(Vec2(m_dragPointerPosition));
    Recipient* best = nullptr;
    float bestZ = 0;
    for (const RaycastHit& hit : PhysicsWorld::Of(world()).RaycastAll(ray, kRecipientReach, mask)) {
        if (!hit.collider) {
            continue;
        }
        SceneObject& o = hit.object();
        if (&o == &draggable.object()) {
            continue;
        }
        auto* r = o.GetComponent<Recipient>();
        if (!r || (fitting && !draggable.FitOnRecipient(*r))) {
            continue;
        }
        float z = o.position().z;
        // The greatest z wins, not the order of hits: at -1, 2 and 0.5 the one at 2 is chosen, and
        // a tie keeps the earlier hit.
        if (!best || z > bestZ) {
            best = r;
            bestZ = z;
        }
    }
    return best;
}

float DragManager::DragDepth(DraggableObject& draggable) const {
    Camera* camera = ActiveCamera();
    Vec3 cameraPosition = camera ? camera->object().position() : Vec3(0);
    DragRoomSource::Room room;
    const DragRoomSource* rooms = HouseLinks::Rooms(world());
    bool haveRoom = rooms && rooms->CurrentDragRoom(room);
    if (draggable.depthBasedOnHeight) {
        float dn = glm::distance(cameraPosition, m_nearReference);
        float df = glm::distance(cameraPosition, m_farReference);
        float h = Graphics::screenSize().y;
        float y = h > 0 ? m_dragPointerPosition.y / h : 0.f;
        // The lowest sixth of the screen drags at the near distance, the top edge at the far.
        return Lerp(-dn, -df, 1.2f * y - 0.2f);
    }
    if (draggable.LerpToZOffset && haveRoom) {
        return room.foregroundZ - cameraPosition.z;
    }
    return -room.draggableObjectsDistance;
}

void DragManager::DragStep(Session& s) {
    SceneObject* pivot = m_dragPivot.get();
    SceneObject* target = s.target.get();
    DraggableObject* d = s.draggable.get();
    if (!pivot || !target || !d) {
        return;
    }
    const float dt = world().time().deltaTime;
    // 1. A dragged character hangs from her left hand.
    CharacterHands* hands =
        m_draggingCharacter ? HouseLinks::HandsOn(*m_draggingCharacter) : nullptr;
    if (hands) {
        if (SceneObject* hand = hands->HandPivotLeft()) {
            // With no rotation, a hand 0.5 above the target's origin gives an offset of -0.5,
            // which as a local position hangs the body 0.5 below the pivot and so brings the hand
            // to it.
            Quat r = FromEuler(-target->eulerAngles());
            target->SetLocalPosition(Lerp(target->localPosition(),
                                          r * (target->position() - hand->position()),
                                          dt * kCharacterHangRate));
        }
    }
    // 2. The drop target under the finger.
    Recipient* over = nullptr;
    Vec3 overPivot(0);
    if (d->fitInRecipients) {
        if (Recipient* r = FindRecipient(*d, true)) {
            overPivot = r->GetPivotPosition(*d);
            // A zero vector is the recipient's way of declining, so a pivot exactly at the world
            // origin counts as none.
            if (overPivot != Vec3(0)) {
                over = r;
            }
        }
    }
    if (over) {
        // 3. Glide onto it, and hover it.
        pivot->SetPosition(Lerp(pivot->position(), overPivot, dt * kRecipientRate));
        Recipient* hover = s.hover.get();
        if (hover != over) {
            if (hover) {
                hover->HoverExit(*d);
                d->OnHoverOutRecipient(*hover);
            }
            over->HoverEnter(*d);
            d->OnHoverRecipient(*over);
            s.hover = Ref<Recipient>(*over);
        }
    } else {
        // 4. Follow the finger at the object's depth, above the ground.
        Vec3 p =
            Mathematiks::FindPointInScreenBasedOnDepth(DragDepth(*d), Vec2(m_dragPointerPosition));
        CheckGround(p);
        if (!d->SupressDrag() && ActiveCamera()) {
            pivot->SetPosition(Lerp(pivot->position(), p, dt * kFollowRate));
        }
        if (Recipient* hover = s.hover.get()) {
            hover->HoverExit(*d);
            d->OnHoverOutRecipient(*hover);
            s.hover = Ref<Recipient>();
        }
    }
    // 5. Sway with sideways movement.
    if (d->hangingEffect) {
        float dx = pivot->position().x - m_lastPivotPosition.x;
        // The old sway fades by dt times the rate, then this step's sideways movement is added.
        // From 0.5, with a tenth faded and 0.2 moved, it becomes 0.65; the clamp limits the tilt
        // to kSwayDegrees either way.
        m_hangingEffect =
            std::clamp(Lerp(m_hangingEffect, 0.f, dt * kSwayDecayRate) + dx, -1.f, 1.f);
        Quat sway = FromEuler(Vec3(0, 0, -kSwayDegrees * m_hangingEffect));
        pivot->SetRotation(Nlerp(pivot->rotation(), sway, Clamp01(dt * kSwayTurnRate)));
    }
    // 6.
    m_lastPivotPosition = pivot->position();
    // Listeners may destroy the draggable or end the drag, hence the fresh look at the Ref below.
    OnDraggedObject(d);
    if (DraggableObject* still = s.draggable.get()) {
        still->Dragged();
    }
    m_dragging = false;
}

void DragManager::CheckGround(Vec3& point) {
    SceneObject* current = m_currentDraggableObject.get();
    SceneObject* pivot = m_dragPivot.get();
    if (!current || !pivot) {
        return;
    }
    float b = ColliderBottomOffset(*current);
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    LayerMask mask = masks ? masks->environmentLayerMask : kDefaultRaycastLayers;
    Ray ray{current->position() + Vec3(0, kGroundRayHeight, 0), Vec3(0, -1, 0)};
    RaycastHit hit;
    if (PhysicsWorld::Of(world()).Raycast(ray, hit, kGroundRayLength, mask)) {
        // The pivot height at which the collider's bottom just clears the ground. With the ground
        // at 0, the object 0.2 above the pivot and b at -0.3, it is kGroundClearance plus 0.1.
        float lowest =
            hit.point.y + kGroundClearance - (current->position().y - pivot->position().y) - b;
        // On high ground lowest may exceed kHighestPoint; the max keeps the bounds in order, which
        // std::clamp requires.
        point.y = std::clamp(point.y, lowest, std::max(lowest, kHighestPoint));
    }
}

void DragManager::CheckDropOnRecipient(DraggableObject* draggable) {
    if (!draggable || !draggable->fitInRecipients) {
        return;
    }
    Recipient* found = FindRecipient(*draggable, false);
    if (!found) {
        return;
    }
    Vec3 pivot = found->GetPivotPosition(*draggable);
    if (pivot == Vec3(0)) {
        return;
    }
    // The drop may destroy either object, so both are held by Ref and tested before the draggable
    // is told.
    Ref<DraggableObject> d(draggable);
    Ref<Recipient> r(found);
    draggable->Target().SetPosition(pivot);
    found->DropOnRecipient(*draggable);
    if (d && r) {
        d->DroppedOnRecipient(*r);
    }
}

Routine DragManager::RootedPull(std::shared_ptr<Session> session) {
    Session* s = session.get();
    s->index = m_selectionIndex;
    Subscribe(*s);
    co_await NextFrame();
    while (m_selectionIndex == s->index && m_currentDraggableObject) {
        DraggableObject* d = s->draggable.get();
        SceneObject* target = s->target.get();
        Camera* camera = ActiveCamera();
        if (!d || !target) {
            break;
        }
        if (camera) {
            const float dt = world().time().deltaTime;
            // Projects the finger to the target's own depth, so the distance tested below measures
            // a pull across the view, not towards it.
            Vec3 p = Mathematiks::FindPointInScreenBasedOnDepth(
                target->position().z - camera->object().position().z, Vec2(m_dragPointerPosition));
            Vec3 towards = p - target->position();
            if (glm::length(towards) > 1e-6f) {
                Vec3 dir = glm::normalize(towards);
                // Past the limit the direction is rebuilt as up tilted by exactly
                // kRootedLeanDegrees towards the finger. Straight down has no usable cross product
                // with up, so the forward axis stands in.
                if (Angle(dir, kUp) > kRootedLeanDegrees) {
                    Vec3 axis = glm::cross(kUp, dir);
                    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : kForward;
                    dir = AngleAxis(kRootedLeanDegrees, axis) * kUp;
                }
                Vec3 up = target->up();
                Vec3 lean = Lerp(up, dir, dt * kRootedLeanRate);
                if (glm::length(lean) > 1e-6f) {
                    target->SetRotation(FromToRotation(up, lean) * target->rotation());
                }
            }
            // With rooted at 1.5, a finger 1.6 from the target's origin pulls it loose.
            if (glm::distance(p, target->position()) > d->rooted) {
                Unsubscribe(*s);
                s->loose = true;
                // Unroot comes first because DragObject tests rooted again to choose between a
                // pull and a drag.
                d->Unroot();
                DragObject(*d);
                co_return;
            }
        }
        co_await NextFrame();
    }
    Unsubscribe(*s);
    // A newer session may already be current; calling Refuse then would cancel it.
    if (!s->loose && m_currentSession.get() == s) {
        // Pulled but not loose: it keeps its lean, and no drag is under way any more.
        Refuse();
    }
}

} // namespace nuppi
