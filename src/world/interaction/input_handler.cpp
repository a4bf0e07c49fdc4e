/*
 * Reads the finger count each frame and takes one of two paths: a single finger is turned into
 * press, drag, hold, release, click and swipe events, several fingers into table events. Both
 * paths share the touch table and the pressed finger, so a press that began alone can still be
 * released after a second finger joins. The press position and time kept at the start decide at
 * the lift between click, swipe and neither.
 */
#include "world/interaction/input_handler.h"

#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace nuppi {
namespace {

Ref<InputHandler>& Cached() {
    static Ref<InputHandler> instance;
    return instance;
}

float ScreenHeight() {
    return static_cast<float>(device::ScreenHeight());
}

} // namespace

InputHandler* InputHandler::GetInstance() {
    Ref<InputHandler>& cached = Cached();
    // When there is no world or no handler in it, the reference stays empty, so the next call
    // searches again.
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<InputHandler>(w ? w->FindObjectOfType<InputHandler>() : nullptr);
    }
    return cached.get();
}

Vec2 InputHandler::SnappedDirection(const Vec2& point1, const Vec2& point2) {
    Vec2 d = point2 - point1;
    // The horizontal axis wins ties and keeps its sign: from (10, 10) to (4, 16) the step is (-6,
    // 6) and the result is (-1, 0). Identical points give (1, 0).
    if (std::abs(d.x) >= std::abs(d.y)) {
        return d.x < 0 ? Vec2(-1, 0) : Vec2(1, 0);
    }
    return d.y < 0 ? Vec2(0, -1) : Vec2(0, 1);
}

void InputHandler::Fields(FieldVisitor& v) {
    v("swipeTimeThreshold", swipeTimeThreshold);
    v("swipeDistanceThreshold", swipeDistanceThreshold);
    v("ignoreGraphicsGOs", ignoreGraphicsGOs);
}

int InputHandler::GetTouchCount() const {
    return Input::touchCount();
}

// The interface's own hit test stands for the hit tester of interface graphics; without an event
// system nothing covers the screen.
SceneObject* InputHandler::GetGraphicGOContainingScreenPos(const Vec2& screenPos) const {
    if (!ui::EventSystem::current()) {
        return nullptr;
    }
    for (ui::Graphic* g : ui::EventSystem::GraphicRaycast(screenPos)) {
        SceneObject* o = &g->object();
        // Only the listed objects themselves are looked through; a graphic on a child object still
        // covers the screen.
        bool ignored = std::any_of(ignoreGraphicsGOs.begin(), ignoreGraphicsGOs.end(),
                                   [&](const Ref<SceneObject>& r) { return r.get() == o; });
        if (!ignored) {
            return o;
        }
    }
    return nullptr;
}

void InputHandler::OnFrame() {
    int count = Input::touchCount();
    if (count == 0) {
        return;
    }
    if (count == 1) {
        SingleTouch(Input::GetTouch(0));
    } else {
        MultiTouch();
    }
}

void InputHandler::SingleTouch(const Touch& touch) {
    const double now = world().time().realtimeSinceStartup;
    switch (touch.phase) {
    case TouchPhase::Began:
        // Leaving before m_pressedFinger is set also means MultiTouch raises no release for this
        // finger later.
        if (GetGraphicGOContainingScreenPos(touch.position)) {
            return;
        }
        // The press is stored before the event, so a handler that asks for pressedPosition()
        // already gets this press.
        m_touches[touch.fingerId] = touch;
        m_pressedPosition = touch.position;
        m_lastPress = now;
        m_pressedFinger = touch.fingerId;
        OnPressed(touch.position);
        break;
    case TouchPhase::Ended: {
        m_pressedFinger = kNoFinger;
        OnReleased(touch.position);
        // The press point, not the lift point, is where the click happened.
        if (!OnClicked.Empty() && glm::distance(touch.position, m_pressedPosition) <
                                      kClickScreenFraction * ScreenHeight()) {
            OnClicked(m_pressedPosition);
        }
        // On a screen 1000 high, the defaults make a lift under 20 from the press a click and one
        // of 200 or more within half a second a swipe; anything between is only a release.
        if (!OnSwiped.Empty() && now - m_lastPress <= swipeTimeThreshold &&
            glm::distance(m_pressedPosition, touch.position) >=
                swipeDistanceThreshold * ScreenHeight()) {
            OnSwiped(m_pressedPosition, touch.position);
        }
        // The finger leaves the table last, so release, click and swipe handlers still find it in
        // touches().
        m_touches.erase(touch.fingerId);
        break;
    }
    case TouchPhase::Moved:
        OnDragged(touch.position, touch.deltaPosition);
        break;
    case TouchPhase::Stationary:
        OnHold(touch.position);
        break;
    case TouchPhase::Canceled:
        // The platform took the finger away (a call, a system gesture): whatever it held is let
        // go, but nothing counts as a click or a swipe.
        m_pressedFinger = kNoFinger;
        m_touches.erase(touch.fingerId);
        RaiseReleased(touch.position, true);
        break;
    }
}

void InputHandler::RaiseReleased(Vec2 position, bool cancelled) {
    // The flag is up only while the handlers run, so they must read releaseCancelled() inside the
    // call and not later.
    m_releaseCancelled = cancelled;
    OnReleased(position);
    m_releaseCancelled = false;
}

void InputHandler::MultiTouch() {
    bool began = false, ended = false, moved = false;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            m_touches[t.fingerId] = t;
            began = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            m_touches.erase(t.fingerId);
            // A cancelled finger leaves the table but does not count as ended: a frame with only
            // cancellations raises no OnMultiReleased.
            ended = ended || t.phase == TouchPhase::Ended;
            // The finger that pressed lets go while another is down: what it pressed must be
            // released, or a dragged thing would hang in the air.
            if (t.fingerId == m_pressedFinger) {
                m_pressedFinger = kNoFinger;
                // No click or swipe is raised on this path, however short or fast the movement
                // was.
                RaiseReleased(t.position, t.phase == TouchPhase::Canceled);
            }
            break;
        case TouchPhase::Moved:
            m_touches[t.fingerId] = t;
            moved = true;
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    // The table events wait until the loop has handled every finger, so handlers see the whole
    // frame's changes; fingers that lifted are already missing from the table given to
    // OnMultiReleased.
    if (began && !OnMultiPressed.Empty()) {
        OnMultiPressed(m_touches);
    }
    if (ended && !OnMultiReleased.Empty()) {
        OnMultiReleased(m_touches);
    }
    if (moved && !OnMultiMoved.Empty()) {
        OnMultiMoved(m_touches);
    }
}

} // namespace nuppi
