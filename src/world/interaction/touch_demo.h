// The touch demo scene's two helpers. TouchDemo releases world input when the scene starts and
// writes every gesture and every press-router event to the log, so that a play script can check
// what a finger did. TouchDemoToy makes the toy it sits on wobble when pressed and pop when
// clicked.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class InputHandler;
class PressableObject;
class SelectableObject;
class SelectionManager;
class WorldInteractionManager;

class TouchDemo : public Component {
    NUPPI_COMPONENT(TouchDemo, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<InputHandler> m_inputHandler;
    Ref<WorldInteractionManager> m_worldInteractionManager;
    Ref<SelectionManager> m_selectionManager;

protected:
    void OnStart() override;

private:
    void Pressed(Vec2 position);
    void Released(Vec2 position);
    void Clicked(Vec2 position);
    void Held(Vec2 position);
    void Dragged(Vec2 position, Vec2 delta);
    void Swiped(Vec2 from, Vec2 to);
    void PressedObject(PressableObject* pressable, Vec3 point);
    void ReleasedObject(PressableObject* pressable, Vec3 point);
    void ClickedObject(PressableObject* pressable, Vec3 point);
    void HoverEntered(PressableObject* pressable, Vec3 point);
    void HoverExited(PressableObject* pressable, Vec3 point);
    void PressedNothing(Vec2 position);
    void Selected(SelectableObject* selectable, Vec3 point);
    void Deselected(SelectableObject* selectable, Vec3 point);

    // A held or dragged finger is logged once per touch, not every frame.
    bool m_heldLogged = false;
    bool m_draggedLogged = false;
};

class TouchDemoToy : public Component {
    NUPPI_COMPONENT(TouchDemoToy, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Degrees of the wobble about the toy's depth axis, and how much bigger the pop makes it.
    float wobbleDegrees = 12.f;
    float popScale = 1.3f;
    // Seconds of each half of the wobble and of the pop.
    float wobbleSeconds = 0.12f;
    float popSeconds = 0.15f;

protected:
    void OnStart() override;

private:
    void Wobble();
    void Pop();

    Ref<PressableObject> m_pressable;
    Vec3 m_restEuler{0};
    Vec3 m_restScale{1};
};

} // namespace nuppi
