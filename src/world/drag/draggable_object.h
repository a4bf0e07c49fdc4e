// The part of a world object that lets the finger drag it: its drag settings (depth rule, sway,
// rooting, release glide, which drop targets it accepts), the pressables it sets off when it
// hovers over, leaves or lands on a drop target, and its drag events. The drag engine moves its
// target (the object itself unless another transform is set) under one shared pivot.
#pragma once

#include "engine/math/math.h"
#include "world/interaction/selectable_object.h"

#include <functional>
#include <vector>

namespace nuppi {

class Recipient;
class SceneObject;

class DraggableObject : public SelectableObject {
    NUPPI_COMPONENT(DraggableObject, SelectableObject)
public:
    using DragHandler = Event<Vec3, Vec3>;
    using RecipientHandler = Event<Recipient*>;
    using RootedHandler = Event<>;
    using Action = std::function<void()>;

    void Fields(FieldVisitor& v) override;

    // The transform the drag moves: the one set, else this object's own (looked up once).
    SceneObject& Target();
    void SetTarget(SceneObject* target);
    bool SupressDrag() const { return m_supressDrag; }
    void SetSupressDrag(bool supress) { m_supressDrag = supress; }

    // The target's movement over the last frame.
    Vec3 GetDelta() const { return m_delta; }
    // Per-axis sum of absolute frame movements since the last press.
    Vec3 GetDragAmount() const { return m_draggedAmount; }
    // Adds a target to the accepted list (duplicates allowed); an empty list accepts every one.
    void AddSpecifiedRecipient(Recipient& recipient);
    void SetReleaseAction(Action releaseAction) { m_releaseAction = std::move(releaseAction); }
    // Replaces every OnUnrooted subscriber with one that runs the action.
    void SetUnrootAction(Action action);

    // Counts the frame's movement and raises OnDragged.
    virtual void Dragged();
    virtual void OnHoverRecipient(Recipient& recipient);
    virtual void OnHoverOutRecipient(Recipient& recipient);
    // Raises OnDroppedOnRecipient (for any target), then sets off the drop hooks of an accepted
    // one.
    virtual void DroppedOnRecipient(Recipient& recipient);
    virtual bool FitOnRecipient(Recipient& recipient);
    // Lets go of the ground: rooted 0, then OnUnrooted.
    virtual void Unroot();

    DragHandler OnDragged;
    RecipientHandler OnDroppedOnRecipient;
    RootedHandler OnUnrooted;

    bool fitInRecipients = true;
    bool depthBasedOnHeight = false;
    bool hangingEffect = true;
    // Above 0: how far (world units) the finger must get from the object before it comes loose.
    float rooted = 0;
    // Release glide: a multiple of the last frame's movement, over inertiaDuration seconds.
    float inertiaMultiplier = 0;
    float inertiaDuration = 1;
    // Drag at the room's foreground depth.
    bool LerpToZOffset = false;
    std::vector<Ref<PressableObject>> m_pressOnHoverRecipient;
    std::vector<Ref<PressableObject>> m_releaseOnHoverRecipient;
    std::vector<Ref<PressableObject>> m_pressOnHoverOutRecipient;
    std::vector<Ref<PressableObject>> m_releaseOnHoverOutRecipient;
    std::vector<Ref<PressableObject>> m_pressOnDroppedOnRecipient;
    std::vector<Ref<PressableObject>> m_releaseOnDroppedOnRecipient;
    std::vector<Ref<Recipient>> m_specifiedRecipients;

protected:
    void OnStart() override;
    void AfterFrame() override;

private:
    bool Accepts(const Recipient& recipient) const;
    static void RunHooks(const std::vector<Ref<PressableObject>>& press,
                         const std::vector<Ref<PressableObject>>& release);
    void OnOwnPressed();
    void OnOwnReleased();

    Ref<SceneObject> m_target;
    Vec3 m_position{0};
    Vec3 m_delta{0};
    Vec3 m_draggedAmount{0};
    bool m_supressDrag = false;
    Action m_releaseAction;
};

} // namespace nuppi
