// The base of every world object that reacts to the finger: toys and furniture that play when
// tapped, doors, the parcel crate, Nuppi herself and everything that can be dragged. The press
// router calls its six operations; a subclass overrides them to act and then calls the base, which
// raises the object's own event and passes the operation on to its child pressables, so that one
// tap can set off several reactions. When its reaction has finished (OnFinishedEvent) it replays a
// press, a click and a release on a second group, which chains reactions one after another.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <vector>

namespace nuppi {

class PressableObject : public Component {
    NUPPI_COMPONENT(PressableObject, Component)
public:
    using PressableObjectDelegate = Event<>;

    void Fields(FieldVisitor& v) override;

    virtual void Pressed();
    virtual void Released();
    virtual void Clicked();
    virtual void HoverEnter();
    virtual void HoverExit();
    virtual void Reset();

    // Raises OnFinishedEvent; also reached by the delayed call named "FinishEvent".
    void FinishEvent();
    // Appends a child that receives every operation after this object and the earlier children.
    void AddChild(PressableObject& child);

    PressableObjectDelegate OnPressed;
    PressableObjectDelegate OnReleased;
    PressableObjectDelegate OnClicked;
    PressableObjectDelegate OnHoverEnter;
    PressableObjectDelegate OnHoverExit;
    PressableObjectDelegate OnFinishedEvent;
    PressableObjectDelegate OnResetEvent;

    // Scene settings. Empty slots and destroyed objects are skipped.
    std::vector<Ref<PressableObject>> m_children;
    std::vector<Ref<PressableObject>> m_eventEndChildren;

protected:
    // Subscribes the replay of m_eventEndChildren; a subclass that replaces this step has none.
    void OnCreate() override;

private:
    void ReplayEventEndChildren();
    template <class Op>
    void Forward(PressableObjectDelegate& event, Op op);
};

// A pressable whose flags choose which of press, release and click it reacts to; an operation
// whose flag is off does nothing at all (no event, no children).
class CustomPressableObject : public PressableObject {
    NUPPI_COMPONENT(CustomPressableObject, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;
    void Clicked() override;

    bool triggerOnClicked = false;
    bool triggerOnPressed = true;
    bool triggerOnReleased = false;
};

} // namespace nuppi
