// The garden snail: it creeps round a loop of waypoints in small pushes timed by its crawl clip,
// turns slowly at each waypoint, and hides in its shell when tapped, coming out 4.5 s later to
// carry on where it was.
#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "world/interaction/pressable_object.h"

#include <vector>

namespace nuppi {

class AudioSource;
class SceneObject;

enum class SnailState {
    Idle = 0,
    Moving = 1,
    Hiding = 2,
    Turning = 3,
    Appearing = 4,
    EndTurning = 5,
    BeginTurning = 6
};

// On the snail's animated model: turns the crawl clip's timed events into events.
class SnailAnimationListener : public Component, public AnimationEventReceiver {
    NUPPI_COMPONENT(SnailAnimationListener, Component)
public:
    void MoveForward() { BeginMove(); }
    void Stop() { EndMove(); }
    void Turn() { Turned(); }
    void Appear() { Appeared(); }
    void OnAnimationEvent(const AnimationEvent& event) override;

    Event<> BeginMove;
    Event<> EndMove;
    Event<> Turned;
    Event<> Appeared;
};

class SnailBehaviour : public PressableObject {
    NUPPI_COMPONENT(SnailBehaviour, PressableObject)
public:
    static constexpr float kSpeed = 0.05f;    // units per second while pushing
    static constexpr float kArrived = 0.005f; // units from a waypoint
    static constexpr float kTurnRate = 0.05f; // radians per second
    static constexpr float kAligned = 1.f;    // degrees
    static constexpr float kHideTime = 4.5f;
    static constexpr float kPopOutDelay = 0.75f;
    static constexpr float kStartle = 0.075f; // the jump when tapped
    static constexpr float kStartleTime = 0.1f;
    static constexpr float kHideSpeed = 100.f; // the hiding clip runs this much faster

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    SnailState State() const { return m_state; }
    int WaypointIndex() const { return m_waypointIdx; }

    Ref<Animator> m_animator;
    Ref<AudioSource> m_popInAudioSource;
    Ref<AudioSource> m_popOutAudioSource;
    Ref<SnailAnimationListener> m_animationListener;
    std::vector<Ref<SceneObject>> m_waypoints;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Hide(const char* trigger);
    void OnBeginMove();
    void OnEndMove();
    void OnTurned();
    void OnAppeared();
    void SetTrigger(const char* name);
    SceneObject* Waypoint() const;

    SnailState m_state = SnailState::Idle;
    SnailState m_prevState = SnailState::Idle;
    float m_timer = 0;
    int m_waypointIdx = 0;
};

} // namespace nuppi
