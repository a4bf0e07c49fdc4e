// The scene's gesture source. Each frame it reads the fingers and turns them into events: for one
// finger press, release, click, hold, drag and swipe; for two or more fingers events that carry
// the whole touch table. A finger that comes down on the interface (a button, a dialog) is not
// reported as a press, so pressing a button never also presses the world behind it.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <map>
#include <vector>

namespace nuppi {

class InputHandler : public Component {
    NUPPI_COMPONENT(InputHandler, Component)
public:
    // Fingers seen beginning and not yet seen ending, by finger id.
    using TouchTable = std::map<int, Touch>;
    using PressHandler = Event<Vec2>;
    using MovementHandler = Event<Vec2, Vec2>;
    using SwipeHandler = Event<Vec2, Vec2>;
    // Handlers get the live table itself, not a copy.
    using MultiPointerHandler = Event<TouchTable&>;

    // A finger that lifts within this fraction of the screen height of its press is a click.
    static constexpr float kClickScreenFraction = 0.02f;

    // The scene's instance, looked up by type when none is cached or the cached one is gone.
    static InputHandler* GetInstance();
    // The direction from point1 to point2 snapped to its dominant axis; a tie gives (1, 0).
    static Vec2 SnappedDirection(const Vec2& point1, const Vec2& point2);

    int GetTouchCount() const;
    // The first interface object under a screen point that is not in ignoreGraphicsGOs.
    SceneObject* GetGraphicGOContainingScreenPos(const Vec2& screenPos) const;

    void Fields(FieldVisitor& v) override;

    // Never raised by the frame step.
    MovementHandler OnMoved;
    MovementHandler OnDragged;
    SwipeHandler OnSwiped;
    PressHandler OnPressed;
    PressHandler OnReleased;
    PressHandler OnHold;
    PressHandler OnClicked;
    MultiPointerHandler OnMultiPressed;
    MultiPointerHandler OnMultiReleased;
    MultiPointerHandler OnMultiMoved;

    // Longest press-to-lift time of a swipe, in seconds of real time.
    float swipeTimeThreshold = 0.5f;
    // Shortest press-to-lift distance of a swipe, as a fraction of the screen height.
    float swipeDistanceThreshold = 0.2f;
    // Interface objects that the interface hit test looks through.
    std::vector<Ref<SceneObject>> ignoreGraphicsGOs;

    const TouchTable& touches() const { return m_touches; }
    // True while OnReleased is raised for a finger the platform cancelled: it lets go of what it
    // held, but is no click or tap on what lies under it.
    bool releaseCancelled() const { return m_releaseCancelled; }
    Vec2 pressedPosition() const { return m_pressedPosition; }

protected:
    void OnFrame() override;

private:
    void SingleTouch(const Touch& touch);
    void MultiTouch();
    void RaiseReleased(Vec2 position, bool cancelled);

    TouchTable m_touches;
    static constexpr int kNoFinger = -1;

    Vec2 m_pressedPosition{0};
    double m_lastPress = -10;
    // The finger of the last one-finger press until it lifts or is cancelled.
    int m_pressedFinger = kNoFinger;
    bool m_releaseCancelled = false;
};

} // namespace nuppi
