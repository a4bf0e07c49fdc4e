// Toffer's fetch run: a second's wait and a bark, the chase after the toy round furniture, the
// wait under a toy still in the air, the pick-up, the bent path back, the drop, the trot back to
// his spot, the second fetch of a toy left for the child, and eating a treat.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "play/fetch/dog_behaviour.h"
#include "world/drag/holder.h"
#include "world/interaction/layer_masks_definitions.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace nuppi {

void DogBehaviour::ChaseBall(Rigidbody* body) {
    // Petting is not broken off by a throw: the flag lets RollEnd start the chase afterwards.
    if (m_state == StatePetted) {
        m_chaseBall = true;
        return;
    }
    ++m_routineIndex;
    if (body) {
        m_ball = Ref<SceneObject>(body->object());
    }
    // The main collider stays off until Idle turns it on again, at his spot or after petting.
    SetColliderEnabled(m_colliderMain.get(), false);
    m_chaseBall = false;
    StartRoutine(ChaseBallRoutine());
}

void DogBehaviour::ChaseBallDelayed(float delay) {
    StartRoutine(ChaseBallDelayedRoutine(delay));
}

Routine DogBehaviour::ChaseBallDelayedRoutine(float delay) {
    // The wait itself takes no number, so it does not end what he is doing; ChaseBallRoutine takes
    // one when it starts.
    co_await Seconds(delay);
    StartRoutine(ChaseBallRoutine());
}

void DogBehaviour::PickupBall() {
    Holder* holder = m_holder.get();
    if (SceneObject* ball = m_ball.get(); holder && ball) {
        holder->Hold(*ball);
        log::Info("DogBehaviour::PickupBall - Toffer has the {} in his mouth.", ball->name());
    }
    OnPickedBall();
}

void DogBehaviour::DropBall() {
    if (Holder* holder = m_holder.get(); holder && holder->HeldObject()) {
        log::Info("DogBehaviour::DropBall - Toffer lays the {} down.",
                  holder->HeldObject()->name());
        holder->Drop();
    }
    // PrepareToPlay takes a new number, so for a toy the ChaseBallRoutine that called here is no
    // longer the current action afterwards. A treat starts no walk, since he eats it where he is.
    if (!m_isBallTreat) {
        StartRoutine(PrepareToPlay());
    }
    OnDroppedBall();
}

// Puts one point beside the furniture ahead in front of the waypoints still to come, and restarts
// the index. With waypoints a, b, c and index 1 the result is detour, b, c and index 0, so the
// last entry remains the goal that the callers keep updating.
bool DogBehaviour::AvoidObstacles(std::vector<Vec3>& waypoints, size_t& index) {
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    if (masks == nullptr) {
        return false;
    }
    SceneObject& self = object();
    RaycastHit hit;
    const Ray ray{self.position() + Vec3(0, kObstacleRayLift, 0), self.forward()};
    if (!Physics::Raycast(ray, hit, kObstacleRay, masks->characterFurnitureLayerMask) ||
        !hit.collider) {
        return false;
    }
    std::vector<Vec3> path;
    // The min keeps the unsigned subtraction from wrapping round if index is already past the end.
    path.reserve(waypoints.size() - std::min(index, waypoints.size()) + 1);
    path.push_back(AtMyHeight(hit.object().position() + self.right() * kDetourSide));
    for (size_t i = index; i < waypoints.size(); ++i) {
        path.push_back(AtMyHeight(waypoints[i]));
    }
    waypoints = std::move(path);
    index = 0;
    return true;
}

Routine DogBehaviour::ChaseBallRoutine() {
    const int mine = ++m_routineIndex;
    auto current = [this, mine] { return mine == m_routineIndex; };
    co_await Seconds(secondDelay);
    if (current()) {
        Run();
        Bark();
    }

    // The chase: the last waypoint is always the toy, wherever it has rolled.
    std::vector<Vec3> waypoints;
    if (SceneObject* ball = m_ball.get()) {
        waypoints.push_back(AtMyHeight(ball->position()));
    }
    size_t index = 0;
    int detours = 0;
    while (current() && index < waypoints.size()) {
        SceneObject* ball = m_ball.get();
        if (ball == nullptr) {
            break;
        }
        waypoints.back() = AtMyHeight(ball->position());
        Face(waypoints[index]);
        // Detours are limited: after kMaxDetours of them he goes straight on instead of circling
        // the furniture without end.
        if (detours < kMaxDetours && AvoidObstacles(waypoints, index)) {
            ++detours;
            Face(waypoints[index]);
        }
        const float speed = GetMoveSpeed();
        object().SetPosition(object().position() + object().forward() * speed * FrameTime());
        const bool atToy = index + 1 == waypoints.size();
        // At a speed of 5 and 60 frames a second two steps are about 0.17. With a limit much
        // smaller than a step he could jump over the point and run back and forth across it. The
        // mouth's reach is added for the toy, not for a detour point.
        const float reach = kArrivalSteps * speed * FrameTime() + (atToy ? m_mouthReach : 0.f);
        if (glm::distance(object().position(), waypoints[index]) <= reach) {
            if (index + 1 == waypoints.size()) {
                SetState(StateExcitedHolding, "Excitement_1");
                // Under a toy still in the air he waits, looking up, till it comes down to him.
                while (current()) {
                    SceneObject* toy = m_ball.get();
                    if (toy == nullptr) {
                        break;
                    }
                    const Vec3 p = toy->position();
                    const float above = p.y - object().position().y;
                    const float away = glm::distance(object().position(), Vec3(p.x, 0, p.z));
                    if (above <= kAirborne) {
                        break;
                    }
                    // The state is StateExcitedHolding here, so GetMoveSpeed gives the walking
                    // speed: with 3 he waits while the toy is within 6.
                    if (away > kUnderReach * GetMoveSpeed()) {
                        // It bounced off out of reach: run after it again.
                        Run();
                        waypoints.back() = AtMyHeight(p);
                        break;
                    }
                    co_await NextFrame();
                }
                SceneObject* toy = m_ball.get();
                const bool gone =
                    toy && glm::distance(object().position(), AtMyHeight(toy->position())) >
                               kUnderReach * GetMoveSpeed();
                if (gone && current()) {
                    co_await NextFrame();
                    continue;
                }
            }
            ++index;
        }
        co_await NextFrame();
    }

    // The pick-up.
    if (current()) {
        SetState(StateExcitedHolding, "PickBall");
        // His head dips to the toy before his mouth takes it.
        const float dip = std::min(kPickDip, pickBallDelay);
        // The dip is taken out of pickBallDelay and not added to it: with 0.3 he dips for 0.2 and
        // waits 0.1 after the grab. A delay under 0.2 is spent wholly on the dip.
        const bool dips = m_mouthReach > 0 && dip > 0;
        if (dips) {
            co_await Seconds(dip);
        }
        if (current()) {
            PickupBall();
            Bark();
            co_await Seconds(dips ? pickBallDelay - dip : pickBallDelay);
            if (world().random().Range(0.f, 100.f) > kWalkBackAbove) {
                Walk();
            } else {
                Run();
            }
        }
    }

    // Where it goes: a treat to his own spot, a toy beside Nuppi or, now and then, to the child.
    Vec3 target = object().position();
    if (m_isBallTreat) {
        if (SceneObject* spot = waitingSpot.get()) {
            target = spot->position();
        }
    } else if (SceneObject* nuppi = master.get()) {
        target = nuppi->position() + kBesideNuppi;
    }
    // A toy left for the child last time goes to Nuppi now, and the flag is cleared. Otherwise a
    // toy has about 30 chances in 100 of going to the child, and the flag then makes PrepareToPlay
    // start the second fetch.
    if (m_returnToUser) {
        m_returnToUser = false;
    } else if (!m_isBallTreat && world().random().Range(0.f, 100.f) > kReturnToUserAbove) {
        m_returnToUser = true;
        if (SceneObject* spot = userBallSpot.get()) {
            target = spot->position();
        }
    }
    if (!current()) {
        co_return;
    }

    target = AtMyHeight(target);
    const Vec3 start = object().position();
    // He stops with his mouth, not his middle, over the spot.
    if (m_mouthReach > 0 && glm::distance(start, target) > 2.f * m_mouthReach) {
        // The distance is more than twice the reach here, so the direction is never a zero vector
        // and he still walks forward: a spot 4 away with a reach of 0.5 leaves 3.5 to go.
        target -= glm::normalize(target - start) * m_mouthReach;
    }
    const Vec3 d = target - start;
    const float bend1 = world().random().Range(-kFirstBend, kFirstBend);
    const float bend2 = world().random().Range(-kSecondBend, kSecondBend);
    // For a target 9 away the bends lie 2.97 and 5.94 from the start, each turned about the
    // vertical by its own random angle, while the last point stays exact.
    waypoints = {start + AngleAxis(bend1, kUp) * (d * 0.33f),
                 start + AngleAxis(bend2, kUp) * (d * 0.66f), target};
    index = 0;
    detours = 0;
    while (current() && index < waypoints.size()) {
        waypoints.back().y = object().position().y;
        Face(waypoints[index]);
        if (detours < kMaxDetours && AvoidObstacles(waypoints, index)) {
            ++detours;
        }
        Face(waypoints[index]);
        const float speed = GetMoveSpeed();
        object().SetPosition(object().position() + object().forward() * speed * FrameTime());
        if (glm::distance(object().position(), waypoints[index]) <=
            kArrivalSteps * speed * FrameTime()) {
            ++index;
        }
        co_await NextFrame();
    }
    if (!current()) {
        co_return;
    }

    // The drop.
    object().SetPosition(target);
    // The toy and the mouth point are read before DropBall, because for a toy that starts
    // PrepareToPlay, which may turn and move him.
    SceneObject* ball = m_ball.get();
    const Vec3 laid = MouthPoint();
    DropBall();
    if (ball) {
        ball->SetPosition(laid + Vec3(0, kDropHeight, 0));
    }
    m_eatingTreat = false;
    if (m_isBallTreat && ball) {
        ball->SetPosition(ball->position() + ball->forward() + Vec3(0, 0, kTreatNudge));
        m_eatingTreat = true;
        ++m_routineIndex;
        ball->SetLayer(0);
        StartRoutine(EatTreat());
    }
}

Routine DogBehaviour::PrepareToPlay() {
    const int mine = ++m_routineIndex;
    auto current = [this, mine] { return mine == m_routineIndex; };
    Vec3 wait = object().position();
    if (SceneObject* spot = waitingSpot.get()) {
        wait = spot->position() + Vec3(world().random().Range(-kWaitJitter, kWaitJitter), 0,
                                       world().random().Range(-kWaitJitter, kWaitJitter));
    }
    Walk();
    while (current() && glm::distance(object().position(), AtMyHeight(wait)) >
                            kArrivalSteps * m_walkSpeed * FrameTime()) {
        wait.y = object().position().y;
        Face(wait);
        object().SetPosition(object().position() + object().forward() * m_walkSpeed * FrameTime());
        co_await NextFrame();
    }
    if (!current()) {
        co_return;
    }
    if (SceneObject* ball = m_ball.get()) {
        Face(ball->position());
    }
    Idle();
    Panting();
    StartLookAtBall();
    // This has to come after StartLookAtBall. Both routines take a new number, so in the other
    // order the watch would cancel the waiting second fetch.
    if (m_returnToUser) {
        StartRoutine(ReturnBallToNuppi());
    }
}

Routine DogBehaviour::ReturnBallToNuppi() {
    const int mine = ++m_routineIndex;
    // A newer action during the wait, such as the child picking the toy up, raises the number and
    // cancels the second fetch.
    co_await Seconds(returnToNuppiDelay);
    if (mine == m_routineIndex) {
        StartRoutine(ChaseBallRoutine());
    }
}

// Runs on timed waits without a number: the chewing sound starts after 0.75 seconds and
// OnEatenTreat follows 1 second later, 1.75 seconds in all. m_eatingTreat keeps RollBack from
// interrupting it.
Routine DogBehaviour::EatTreat() {
    Trigger("Eat");
    StopSounds();
    co_await Seconds(kChewDelay);
    PlayOn(m_eating, false, true);
    co_await Seconds(kSwallowDelay);
    log::Info("DogBehaviour::EatTreat - Toffer has eaten his treat.");
    OnEatenTreat();
}

} // namespace nuppi
