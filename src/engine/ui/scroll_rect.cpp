/*
 * Moves the content by writing its anchoredPosition, from a finger while dragging and from
 * UpdateMotion otherwise. Geometry is compared in the view's own units, and pointer movement there
 * is added directly to the content's position, which assumes that the content's parent has the
 * same scale and rotation. CalculateOffset tells how far a position lies past the ends, and
 * dragging, springing and clamping build on it. UpdateMotion also samples the speed during a drag,
 * which it later uses for coasting.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/scene_object.h"

#include <cmath>

namespace nuppi::ui {
namespace {

// How hard an over-stretched content resists: the further out, the less it follows the finger.
constexpr float kRubberStiffness = 0.55f;
// Speeds below this (units a second) stop.
constexpr float kStopSpeed = 1.f;
// How fast the flick speed follows the finger while dragging.
constexpr float kVelocityFollow = 10.f;

float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // The result keeps the sign of the input and approaches viewSize without reaching it. Pulled
    // 100 too far in a view of 500, the content shows about 49.5 of it.
    return (1 - 1 / (std::abs(overStretching) * kRubberStiffness / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps an elasticity of zero from dividing by zero; the spring then snaps almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target: it lands there with zero velocity instead
    // of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

} // namespace

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
}

const SceneObject& ScrollRect::viewObject() const {
    if (RectTransform* v = viewport.get()) {
        return v->object();
    }
    return object();
}

Vec2 ScrollRect::ViewLocal(const Vec2& screen) const {
    UiRect r = ComputeUiRect(viewObject());
    return r.ToLocal(screen);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    UiRect r = ComputeUiRect(viewObject());
    return {r.min, r.max};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    if (!c) {
        return {};
    }
    UiRect view = ComputeUiRect(viewObject());
    Vec2 corners[4];
    ComputeUiRect(c->object()).Corners(corners);
    // Starts from a real corner, since starting from zero would pull the view's origin into the
    // box. All four corners are needed because the content may be turned relative to the view.
    Bounds b{view.ToLocal(corners[0]), view.ToLocal(corners[0])};
    for (const Vec2& p : corners) {
        Vec2 l = view.ToLocal(p);
        b.min = glm::min(b.min, l);
        b.max = glm::max(b.max, l);
    }
    return b;
}

// Tests a move without making it; the result is what to add to that move. With the view from -50
// to 50 and content from -40 to 160, the low edge leaves a gap and the offset is -10. Axes that
// don't scroll stay at zero, and so does everything when movement is unrestricted or there is no
// content.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) {
        return offset;
    }
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) {
            continue;
        }
        float lo = c.min[a] + delta[a], hi = c.max[a] + delta[a];
        float viewSize = view.max[a] - view.min[a];
        float size = hi - lo;
        if (size < viewSize) {
            // A content smaller than the view rests at its pivot's side: keep it there.
            float pivot = content->pivot[a];
            float excess = viewSize - size;
            // Widens the range to exactly the view's size, so the checks below hold it in place.
            // Content of 60 in a view of 100 with pivot 1 is widened by 40 at its low end, and so
            // rests against the top or right.
            lo -= excess * pivot;
            hi += excess * (1 - pivot);
        }
        if (lo > view.min[a]) {
            offset[a] = view.min[a] - lo;
        } else if (hi < view.max[a]) {
            offset[a] = view.max[a] - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) {
        return;
    }
    if (!horizontal) {
        position.x = c->anchoredPosition.x;
    }
    if (!vertical) {
        position.y = c->anchoredPosition.y;
    }
    // Listeners are called only on a real change, and after the position is written, so they read
    // the new state.
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        onValueChanged.Raise(normalizedPosition());
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    Vec2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        // Travel is how far the content can scroll. With content 300 high in a view of 100 it is
        // 200: level bottoms give 0, and a content bottom 200 below the view's gives 1. Stretched
        // content gives values outside that range.
        float travel = (c.max[a] - c.min[a]) - (view.max[a] - view.min[a]);
        // Nothing to scroll, so no division; the answer is one end or the other.
        if (travel <= kEpsilon) {
            out[a] = view.min[a] > c.min[a] ? 1.f : 0.f;
            continue;
        }
        out[a] = (view.min[a] - c.min[a]) / travel;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    RectTransform* c = content.get();
    if (!c) {
        return;
    }
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    Vec2 pos = c->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        float travel = (b.max[a] - b.min[a]) - (view.max[a] - view.min[a]);
        if (travel <= 0) {
            continue;
        }
        // Inverts normalizedPosition: finds where the content's low edge should be and shifts by
        // the difference. The value isn't limited to 0 and 1, and an axis without travel keeps its
        // position.
        float wantMin = view.min[a] - p[a] * travel;
        pos[a] += wantMin - b.min[a];
    }
    SetContentPosition(pos);
    // Otherwise coasting would carry the content away from the place just set.
    StopMovement();
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) {
    m_velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    // From where the finger went down, so the content stays under it from the first move.
    m_pointerStart = ViewLocal(e.pressPosition);
    m_contentStart = content->anchoredPosition;
    m_dragging = true;
    // The last recorded position predates the drag, so the first speed sample is skipped.
    m_hasPrev = false;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!m_dragging || !content) {
        return;
    }
    // Measured from the start of the drag rather than added up per event, so rounding and
    // resistance don't build up and the content returns with the finger.
    Vec2 delta = ViewLocal(e.position) - m_pointerStart;
    Vec2 position = m_contentStart + delta;
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0) {
                // The offset has already put the content on its edge; this lets it out again by
                // the softened amount. An offset of -100 in a view of 500 leaves it about 49.5
                // past the edge.
                position[a] -= RubberDelta(offset[a], view.max[a] - view.min[a]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    // The speed is kept, and UpdateMotion coasts on it from the next call.
    m_dragging = false;
}

void ScrollRect::UpdateMotion(float dt) {
    RectTransform* c = content.get();
    if (!c || dt <= 0) {
        return;
    }
    Vec2 offset = CalculateOffset({0, 0});
    Vec2 position = c->anchoredPosition;
    if (!m_dragging && (offset != Vec2(0, 0) || m_velocity != Vec2(0, 0))) {
        for (int a = 0; a < 2; ++a) {
            // Decided per axis, so one can spring back while the other coasts. The spring works
            // even with inertia off.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = m_velocity[a];
                position[a] =
                    SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < kStopSpeed) {
                    speed = 0;
                }
                m_velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second.
                m_velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[a]) < kStopSpeed) {
                    m_velocity[a] = 0;
                }
                position[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0;
            }
        }
        // Corrected before the position is set, so listeners don't see the content past its end.
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition);
        }
        SetContentPosition(position);
    }
    if (m_dragging && inertia) {
        if (m_hasPrev) {
            Vec2 now = (c->anchoredPosition - m_prevPosition) / dt;
            // Blends instead of taking the last frame's speed: at dt 0.02 it moves a fifth of the
            // way. A finger held still lets the speed fade, so letting go then doesn't flick. The
            // cap at 1 stops frames longer than 0.1 seconds from overshooting.
            m_velocity = glm::mix(m_velocity, now, std::min(1.f, dt * kVelocityFollow));
        }
    }
    m_prevPosition = c->anchoredPosition;
    m_hasPrev = true;
}

} // namespace nuppi::ui
