// A scroll view: its content (usually a layout group with a size fitter) moves under a finger
// inside the viewport, coasts on after a flick and slows down, and at the ends either stretches
// a little and springs back (elastic) or stops (clamped). It moves on real time.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace nuppi::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    NUPPI_COMPONENT(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    // The visible area; this object when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // How long an over-stretched content takes to spring back (seconds, roughly).
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of its speed a coasting content keeps after one second.
    float decelerationRate = 0.135f;
    // Raised with the normalized position whenever the content moves.
    Event<Vec2> onValueChanged;

    void Fields(FieldVisitor& v) override;

    // 0 at the left or bottom end, 1 at the right or top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    Vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {0, 0}; }
    bool dragging() const { return m_dragging; }

    // Coasting and springing back; the event system calls it each frame with real time.
    void UpdateMotion(float unscaledDelta);

    void OnInitializePotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

private:
    struct Bounds {
        Vec2 min{0}, max{0};
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to come back inside the view, were it moved by delta.
    Vec2 CalculateOffset(const Vec2& delta) const;
    void SetContentPosition(Vec2 position);
    Vec2 ViewLocal(const Vec2& screen) const;
    const SceneObject& viewObject() const;

    bool m_dragging = false;
    Vec2 m_velocity{0};
    Vec2 m_pointerStart{0};
    Vec2 m_contentStart{0};
    Vec2 m_prevPosition{0};
    bool m_hasPrev = false;
};

} // namespace nuppi::ui

NUPPI_ENUM_NAMES(nuppi::ui::MovementType, "Unrestricted", "Elastic", "Clamped")
