/*
 * Drives the snail as a state machine fed by two sources: the animation clip's events and the
 * frame update. The listener turns clip events into calls that start and end a push, finish a turn
 * or finish coming out, while OnFrame moves, turns or counts the hiding time according to m_state.
 * A round goes Idle, Moving, back to Idle after each push, then BeginTurning at a waypoint,
 * Turning, EndTurning and Idle again. A tap saves the state in m_prevState and goes to Hiding, and
 * OnAppeared picks the walk or the turn up from there.
 */
#include "play/gardening/snail.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <cmath>

namespace nuppi {

// Matches the event by its name as written in the clip; other names are ignored, so a renamed clip
// event would leave the snail waiting in its state.
void SnailAnimationListener::OnAnimationEvent(const AnimationEvent& event) {
    if (event.functionName == "MoveForward") {
        MoveForward();
    } else if (event.functionName == "Stop") {
        Stop();
    } else if (event.functionName == "Turn") {
        Turn();
    } else if (event.functionName == "Appear") {
        Appear();
    }
}

void SnailBehaviour::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_animator", m_animator);
    v("m_popInAudioSource", m_popInAudioSource);
    v("m_popOutAudioSource", m_popOutAudioSource);
    v("m_animationListener", m_animationListener);
    v("m_waypoints", m_waypoints);
}

void SnailBehaviour::OnStart() {
    if (SnailAnimationListener* l = m_animationListener.get()) {
        l->BeginMove.Attach(this, &SnailBehaviour::OnBeginMove);
        l->EndMove.Attach(this, &SnailBehaviour::OnEndMove);
        l->Turned.Attach(this, &SnailBehaviour::OnTurned);
        l->Appeared.Attach(this, &SnailBehaviour::OnAppeared);
    }
}

// Null when there are no waypoints or the current one is gone; OnFrame then neither moves nor
// turns the snail.
SceneObject* SnailBehaviour::Waypoint() const {
    if (m_waypoints.empty()) {
        return nullptr;
    }
    return m_waypoints[static_cast<size_t>(m_waypointIdx) % m_waypoints.size()].get();
}

void SnailBehaviour::SetTrigger(const char* name) {
    if (Animator* a = m_animator.get()) {
        a->SetTrigger(name);
    }
}

void SnailBehaviour::OnFrame() {
    const float dt = world().time().deltaTime;
    SceneObject* target = Waypoint();
    switch (m_state) {
    case SnailState::Moving:
        if (target != nullptr) {
            object().SetPosition(MoveTowards(object().position(), target->position(), kSpeed * dt));
            if (glm::distance(object().position(), target->position()) < kArrived) {
                // The turn waits in BeginTurning until the clip reports the end of the push, so
                // the crawl is not cut off halfway.
                m_state = SnailState::BeginTurning;
                // Moved on already here, so the turn that follows aims at the next waypoint. With
                // four waypoints, index 3 wraps to 0.
                m_waypointIdx = (m_waypointIdx + 1) % static_cast<int>(m_waypoints.size());
            }
        }
        break;
    case SnailState::Turning:
        if (target != nullptr) {
            Vec3 to = target->position() - object().position();
            const Vec3 forward = object().forward();
            // Standing on the waypoint leaves no direction to turn to, and normalizing a zero
            // vector would give NaN.
            if (glm::length(to) < 1e-5f) {
                m_state = SnailState::EndTurning;
                break;
            }
            to = glm::normalize(to);
            // Rounding can push the dot product of two unit vectors just past 1, where acos
            // returns NaN.
            const float angle = std::acos(std::clamp(glm::dot(forward, to), -1.f, 1.f));
            if (glm::degrees(angle) < kAligned) {
                m_state = SnailState::EndTurning;
                break;
            }
            // Towards the waypoint by at most the turn rate, in the plane the two span.
            const float step = std::min(angle, kTurnRate * dt);
            Vec3 axis = glm::cross(forward, to);
            // Nearly equal directions have already left above, so a vanishing cross product here
            // means the waypoint is straight behind. Any perpendicular axis would do then, and up
            // keeps the turn level.
            if (glm::length(axis) < 1e-6f) {
                axis = object().up();
            }
            const Vec3 turned = glm::angleAxis(step, glm::normalize(axis)) * forward;
            object().SetRotation(LookRotation(turned));
        }
        break;
    case SnailState::Hiding:
        m_timer += dt;
        if (m_timer > kHideTime) {
            // Leaving Hiding at once makes this block run a single time per hide, however long the
            // clip takes to report Appear.
            m_state = SnailState::Appearing;
            EnvironmentManager* rooms = EnvironmentManager::GetInstance();
            Environment* room = rooms ? rooms->CurrentEnvirontment() : nullptr;
            // The snail goes on hiding and appearing in other rooms, but its sound is heard only
            // while the garden is the current one.
            if (room && room->object().name() == "GardeningActivityEnvironment") {
                if (AudioSource* out = m_popOutAudioSource.get()) {
                    out->PlayDelayed(kPopOutDelay);
                }
            }
            if (Animator* a = m_animator.get()) {
                // Undoes the speed-up that Hide set.
                a->SetFloat("MoveMultiplier", 1.f);
            }
            SetTrigger("Appear");
        }
        break;
    default:
        break;
    }
}

void SnailBehaviour::OnBeginMove() {
    if (m_state == SnailState::Idle) {
        m_state = SnailState::Moving;
    }
}

// At the end of a push the snail either rests until the next BeginMove or, if it reached a
// waypoint during the push, starts to turn.
void SnailBehaviour::OnEndMove() {
    if (m_state == SnailState::Moving) {
        m_state = SnailState::Idle;
    } else if (m_state == SnailState::BeginTurning) {
        SetTrigger("Turn");
        m_state = SnailState::Turning;
    }
}

// Ignored until OnFrame has found the snail aligned, so the turning clip can report several times
// during one slow turn.
void SnailBehaviour::OnTurned() {
    if (m_state == SnailState::EndTurning) {
        SetTrigger("TurnToMove");
        m_state = SnailState::Idle;
    }
}

void SnailBehaviour::OnAppeared() {
    if (Animator* a = m_animator.get()) {
        a->ResetTrigger("Appear");
    }
    switch (m_prevState) {
    case SnailState::Idle:
    case SnailState::Moving:
        SetTrigger("AppearToMove");
        m_state = SnailState::Idle;
        break;
    // All three go back to Turning, where OnFrame measures the angle afresh; a turn that was
    // already done ends again on the next frame.
    case SnailState::Turning:
    case SnailState::EndTurning:
    case SnailState::BeginTurning:
        SetTrigger("AppearToTurn");
        m_state = SnailState::Turning;
        break;
    default:
        break;
    }
    // Without the reset the next hide would start with the old time and end at once.
    m_timer = 0;
}

void SnailBehaviour::Clicked() {
    switch (m_state) {
    case SnailState::Idle:
    case SnailState::Moving:
    case SnailState::BeginTurning:
        Hide("Hide");
        break;
    case SnailState::Turning:
    case SnailState::EndTurning:
        Hide("TurnToHide");
        break;
    // A tap while the snail is hiding or coming out changes nothing, so m_prevState never holds
    // one of those two states.
    default:
        break;
    }
    PressableObject::Clicked();
}

void SnailBehaviour::Hide(const char* trigger) {
    Ref<SceneObject> self(object());
    // A hop up and back down by the same amount. The second tween starts from where the first one
    // ended, and OnFrame does not move the snail while it hides, so it lands at its old height.
    Tweens::PlayTweenPosition(object(), object().position() + Vec3(0, kStartle, 0), 0.f,
                              kStartleTime, Tweens::EasingMode::outQuad, [self] {
                                  if (SceneObject* o = self.get()) {
                                      Tweens::PlayTweenPosition(
                                          *o, o->position() - Vec3(0, kStartle, 0), 0.f,
                                          kStartleTime, Tweens::EasingMode::outQuad);
                                  }
                              });
    if (AudioSource* in = m_popInAudioSource.get()) {
        in->Play();
    }
    if (Animator* a = m_animator.get()) {
        a->SetFloat("MoveMultiplier", kHideSpeed);
    }
    SetTrigger(trigger);
    // Saved before m_state is overwritten, since OnAppeared needs it to choose how to go on.
    m_prevState = m_state;
    m_state = SnailState::Hiding;
}

} // namespace nuppi
