// Pointer events of the interface. A component takes an event by implementing its small handler
// interface; the event goes to the first object, from the touched graphic up through its parents,
// that has a component taking it, and to every component on that object that does.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/ref.h"

namespace nuppi::ui {

class Graphic;

struct PointerEvent {
    // The finger (0 is the first finger, and the mouse).
    int pointerId = 0;
    // Screen pixels, origin bottom left.
    Vec2 position{0};
    Vec2 delta{0};
    Vec2 pressPosition{0};
    // The topmost graphic under the pointer now (empty over nothing).
    Ref<Graphic> hit;
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// Down and up on the same handler, and no drag took the pointer in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
// At pointer down, on the handler that a drag would go to (a list stops coasting under a finger).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEvent& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};

} // namespace nuppi::ui
