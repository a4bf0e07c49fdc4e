// Controls a finger can press. A pressed control answers at once: its graphic takes the pressed
// tint and it squashes a little about its pivot, springing back on release. A control that is
// not interactable (itself, or through a canvas group above) shows the disabled tint and ignores
// touches, but still stops them. Button raises onClick when a press is released over it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_events.h"

namespace nuppi::ui {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    NUPPI_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    // Tinted while pressed or disabled; the graphic on this object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scale while pressed (x, y); (1, 1) keeps the control still.
    Vec2 pressedScale{1, 1};

    void Fields(FieldVisitor& v) override;

    // Interactable, and every canvas group above lets it be.
    bool IsInteractable() const;
    bool pressed() const { return m_pressed; }
    // The press squash now (drawing applies it).
    Vec2 pressScale() const { return m_scale; }
    static Vec2 PressScaleOf(const SceneObject& object);

    // Moves the tint and the squash; the event system calls it each frame with real time.
    void UpdateVisual(float unscaledDelta);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    bool m_pressed = false;
    bool m_inside = false;
    Vec2 m_scale{1, 1};
};

class Button : public Selectable, public IPointerClickHandler {
    NUPPI_COMPONENT(Button, Selectable)
public:
    Button();
    Event<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    // Clicks the button as a finger would (when interactable).
    void Press();
};

} // namespace nuppi::ui
