// The drag engine: one per scene. When the selection takes up an object with an enabled
// DraggableObject, its target goes under the shared drag pivot, which follows the finger at the
// object's depth, stays above the floor, sways with sideways movement and glides onto a drop target
// under the finger; lifting the finger puts the object back under its parent and drops it on the
// drop target there. A rooted object (a plant in the ground) is pulled first: it leans towards the
// finger and comes loose, then follows it, once the finger is far enough away.
//
// Each drag or pull lives while the generation counter keeps the value it started with: every
// selection, every lift of the finger and Release() move it on. Whichever way a drag ends, the
// object it carried goes back under its own former parent and IsDragging turns false, unless a
// newer drag has taken up the same object.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <memory>

namespace nuppi {

class DraggableObject;
class InputHandler;
class Recipient;
class SceneObject;
class SelectableObject;
class SelectionManager;

class DragManager : public Component {
    NUPPI_COMPONENT(DragManager, Component)
public:
    using DraggingObjectHandler = Event<DraggableObject*>;

    // Glide rates (per second, as Lerp factors) of the pivot towards the finger and towards a drop
    // target, of a dragged character towards hanging from her hand, and of the sway.
    static constexpr float kFollowRate = 10.f;
    static constexpr float kRecipientRate = 5.f;
    static constexpr float kCharacterHangRate = 6.f;
    static constexpr float kSwayDecayRate = 10.f;
    static constexpr float kSwayTurnRate = 6.f;
    // Degrees of sway at full swing.
    static constexpr float kSwayDegrees = 60.f;
    // How far the finger's ray looks for drop targets.
    static constexpr float kRecipientReach = 100.f;
    // The collider's bottom stays this far above the ground.
    static constexpr float kGroundClearance = 0.25f;
    // The ground ray starts this far above the object and reaches this far.
    static constexpr float kGroundRayHeight = 3.f;
    static constexpr float kGroundRayLength = 100.f;
    // No drag point rises above this height.
    static constexpr float kHighestPoint = 100.f;
    // A pulled rooted object leans at most this far from upright (degrees), at this rate.
    static constexpr float kRootedLeanDegrees = 30.f;
    static constexpr float kRootedLeanRate = 10.f;

    // The scene's instance, found by type on first use.
    static DragManager* GetInstance();

    void Fields(FieldVisitor& v) override;

    SceneObject* DragPivot() const { return m_dragPivot.get(); }
    // A drag or pull is under way and its object exists.
    bool IsDragging() const;
    void SetReferences(const Vec3& farReference, const Vec3& nearReference);

    // The selection's handler: starts a drag of the selected object if it has an enabled
    // DraggableObject, with the pivot at the press point.
    void CheckForDraggableObject(SelectableObject* selectable, Vec3 pressedPosition);
    // Starts the drag, or the pull of a rooted object.
    void DragObject(DraggableObject& draggable);
    // Ends the drag or pull under way at its next step: no drop and no hover exit.
    void Release();
    // Holds a drag point so that the dragged object's collider stays above the ground under it.
    void CheckGround(Vec3& point);
    void UpdatePointer(Vec2 position);
    void UpdatePointer(Vec2 position, Vec2 delta);
    // Drops the object on the drop target under the last finger point, if there is one.
    void CheckDropOnRecipient(DraggableObject* draggable);
    // The last finger height as a fraction of the screen.
    float GetPointerRelativeHeight() const;

    DraggingObjectHandler OnDraggedObject;

    Ref<SelectionManager> m_selectionManager;
    Ref<InputHandler> m_inputHandler;
    Ref<SceneObject> m_dragPivot;
    // While true, finger reports are ignored.
    bool m_pausedDrag = false;

    // Read by tests and the room manager.
    int selectionIndex() const { return m_selectionIndex; }
    float hangingEffect() const { return m_hangingEffect; }
    SceneObject* CurrentDraggableObject() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Session;

    Routine DragRoutine(std::shared_ptr<Session> session);
    Routine RootedPull(std::shared_ptr<Session> session);
    void DragStep(Session& session);
    void ReleaseDrag(Session& session);
    void EndSession(Session& session);
    void Subscribe(Session& session);
    void Unsubscribe(Session& session);
    // The drop target under the last finger point with the largest world z; with `fitting`,
    // only those the object fits on.
    Recipient* FindRecipient(DraggableObject& draggable, bool fitting);
    float DragDepth(DraggableObject& draggable) const;
    void OnFingerLifted(Vec2 position);
    void OnRoomChangeDepths(Vec3 farReference, Vec3 nearReference);
    void Refuse();

    Ref<SceneObject> m_draggableParent;
    Ref<SceneObject> m_currentDraggableObject;
    std::shared_ptr<Session> m_currentSession;
    // The character's object while she is being dragged.
    Ref<SceneObject> m_draggingCharacter;
    Vec3 m_dragPointerPosition{0};
    bool m_dragging = false;
    int m_selectionIndex = 0;
    float m_hangingEffect = 0;
    Vec3 m_farReference{0};
    Vec3 m_nearReference{0};
    Vec3 m_lastPivotPosition{0};
};

} // namespace nuppi
