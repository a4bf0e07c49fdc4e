// The fetch game's throws: the child's flick, a toy dropped on Nuppi, Nuppi's own turn when the
// child waits, the swap of a toy that flies out at screen right, Nuppi's reactions to the dog,
// where she looks, and her lines.
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "play/fetch/ball_activity_manager.h"
#include "play/fetch/dog_behaviour.h"
#include "state/items/item_types.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/pressable_object.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment_manager.h"

#include <glm/geometric.hpp>

namespace nuppi {

float BallActivityManager::Random01() {
    return world().random().Value();
}

// Gates Nuppi's own turn: Toffer_OnDroppedBall and Toffer_OnPettingEnd start her countdown only
// when this holds. The distance includes height, and exactly 2.5 still counts as near. With no
// toy, no instance or no character it answers false, so no turn starts.
bool BallActivityManager::CurrentToyNearNuppi() {
    CompositionNode* toy = CurrentToy();
    CharacterBehaviour* c = m_character.get();
    SceneObject* instance = toy ? toy->Instance.get() : nullptr;
    return instance && c &&
           glm::distance(instance->position(), c->object().position()) <= kNearNuppi;
}

// --- Drag sampling ---

void BallActivityManager::AfterFrame() {
    UpdateDrag();
}

// Keeps the last two positions of the current toy, taken at least m_dragThreshold apart, for
// GetBallDeltaPosition. With the default 0.1 and samples at 0.1 s and 0.2 s, a release at 0.25 s
// measures from the 0.1 s sample, so a flick reflects only the end of the drag and not its whole
// path.
void BallActivityManager::UpdateDrag() {
    if (m_toyBufferA.empty() && m_toyBufferB.empty()) {
        return;
    }
    const float now = world().time().time;
    if (now - m_dragTime < m_dragThreshold) {
        return;
    }
    CompositionNode* toy = CurrentToy();
    Rigidbody* body = toy ? toy->RigidBody.get() : nullptr;
    if (body == nullptr) {
        return;
    }
    // Set only once a body is found, so a frame without one doesn't use up the interval and the
    // next frame tries again.
    m_dragTime = now;
    if (m_lastPositionBall.size() >= 2) {
        m_lastPositionBall.erase(m_lastPositionBall.begin());
    }
    m_lastPositionBall.push_back(body->object().position());
}

// Measures from the older of the stored samples. The result is a displacement, not a speed: it
// isn't divided by the time between the samples, so changing m_dragThreshold also changes how hard
// a flick throws.
Vec3 BallActivityManager::GetBallDeltaPosition(const Vec3& position) const {
    if (m_lastPositionBall.empty()) {
        return Vec3(0);
    }
    return position - m_lastPositionBall.front();
}

// --- The child's throws ---

void BallActivityManager::PickBall(PressableObject* pressable, Vec3 /*point*/) {
    // Presses on other toys, or before the game has started, end here: only the current toy's own
    // object can be picked.
    CompositionNode* toy = m_startedActivity ? CurrentToy() : nullptr;
    if (toy == nullptr || pressable == nullptr || &pressable->object() != toy->Instance.get()) {
        return;
    }
    Rigidbody* body = toy->RigidBody.get();
    if (body == nullptr) {
        return;
    }
    SetColliders(*body, false);
    // The finger's drag carries the toy under its own pivot (and hands it back when it lets go):
    // only a toy that no drag holds comes under the manager.
    DragManager* drag = DragManager::GetInstance();
    if (drag == nullptr || drag->CurrentDraggableObject() != &body->object()) {
        body->object().SetParent(&object());
    }
    // Movement from before the press must not count towards the flick, so the samples restart at
    // the toy's present place. This also leaves one sample to measure from when the release comes
    // before the next is due.
    m_lastPositionBall.clear();
    m_dragTime = world().time().time;
    m_lastPositionBall.push_back(body->object().position());
    body->isKinematic = true;
    OnBallPicked(body);
    Pose(PoseIdle);
}

// Releases the toy with a velocity taken from its recent movement. The same checks as in PickBall
// apply, so a release on another object throws nothing and counts nothing.
void BallActivityManager::ThrowBall(PressableObject* pressable, Vec3 /*point*/) {
    CompositionNode* toy = m_startedActivity ? CurrentToy() : nullptr;
    if (toy == nullptr || pressable == nullptr || &pressable->object() != toy->Instance.get()) {
        return;
    }
    Rigidbody* body = toy->RigidBody.get();
    if (body == nullptr) {
        return;
    }
    // Each throw, the child's or Nuppi's, rearms ToyCollision, which reacts to the right wall once
    // per throw.
    m_collisionDetected = false;
    SetColliders(*body, true);
    body->object().SetParent(&object());
    body->isKinematic = false;
    // A toy that moved 1.5 units to the right since the older sample leaves at 4.5 to the right.
    // One held still before the release has a delta near zero and simply falls.
    body->SetVelocity(kFlickScale * GetBallDeltaPosition(body->object().position()));
    body->SetAngularVelocity(kFlickSpin);
    log::Info("BallActivityManager::ThrowBall - A flick throws the {}.", body->object().name());
    OnBallThrown(body);
    ++m_userThrowCount;
    UpdatePersistenceCounter();
    // Remembered until the toy reaches the right wall, where ToyCollision may speak a line for it.
    // CharacterThrowBall clears it, so her throw doesn't earn the child's line.
    m_userThrewBall = true;
}

// Dropping the toy on Nuppi joins her turn at the holding step, without the bend and its 1.1 s
// wait. Drops on a recipient other than her are ignored.
void BallActivityManager::ToyDroppedOnRecipient(Recipient* recipient) {
    CharacterBehaviour* c = m_character.get();
    if (!m_startedActivity || recipient == nullptr || c == nullptr ||
        &recipient->object() != &c->object()) {
        return;
    }
    // A reaction to the dog may have left an idle call pending. It is cancelled so that it can't
    // interrupt the hold that begins here.
    CancelCall("CharacterIdle");
    CharacterHoldBall();
}

void BallActivityManager::ToyCollision(const std::string& otherName) {
    CompositionNode* toy = CurrentToy();
    if (toy == nullptr || !toy->Model || toy->Model->TofferToyType() == TofferToyType::Treat ||
        otherName != kRightCollider || m_collisionDetected) {
        return;
    }
    // Set ahead of the checks below, so a contact they turn down also counts as this throw's one
    // reaction. The next throw clears it.
    m_collisionDetected = true;
    if (DogBehaviour* toffer = m_dogBehaviour.get(); toffer && toffer->HoldingBall()) {
        log::Info("{}", kHeldAtWallLog);
        return;
    }
    // Only a toy in flight meets a wall: the walls follow the game camera and sweep over a toy
    // lying still while the view glides in.
    if (Rigidbody* body = toy->RigidBody.get(); body && body->isKinematic) {
        return;
    }
    if (m_userThrewBall) {
        ThrowVoice(true);
        m_userThrewBall = false;
    }
    // With the default 0.6, a draw of 0.59 swaps the toy and a draw of 0.6 keeps it. If NextToy
    // gives nothing, the old toy is stopped and no other starts.
    if (Random01() < m_switchToyProbability) {
        StopToy(*toy);
        if (CompositionNode* next = NextToy()) {
            StartToy(*next, 0);
        }
    }
}

// --- Nuppi's turn ---

void BallActivityManager::StartCharacterTurn() {
    StopCharacterTurn();
    m_prepareCharacterPickBall = StartRoutine(PrepareCharacterPickBall());
}

void BallActivityManager::StopCharacterTurn() {
    StopRoutine(m_prepareCharacterPickBall);
}

// The wait before she acts by herself: 16 s by default while nobody has thrown yet, 10 s after
// that, plus half a second of looking at the toy. StopCharacterTurn can end it during either wait.
// Once CharacterPickUpBall has run, the later steps go by their own timers and not by this
// routine.
Routine BallActivityManager::PrepareCharacterPickBall() {
    const bool first = m_userThrowCount <= 0 && m_nuppiThrowCount <= 0;
    co_await Seconds(first ? nuppiFirstThrowDelay : nuppiThrowDelay);
    LookAtBall();
    co_await Seconds(halfSecondDelay);
    CharacterPickUpBall();
}

// First step of her throw. Holding follows after 1.1 s, settling takes 0.05 s and the throw comes
// 0.8 s later, so about 1.95 s pass from the bend to the release.
void BallActivityManager::CharacterPickUpBall() {
    CompositionNode* toy = CurrentToy();
    Rigidbody* body = toy ? toy->RigidBody.get() : nullptr;
    if (body == nullptr) {
        return;
    }
    log::Info("BallActivityManager::CharacterPickUpBall - Nuppi bends for the {}.",
              body->object().name());
    // Colliders off and kinematic on keep the toy still while she steps up to it and bends.
    SetColliders(*body, false);
    body->isKinematic = true;
    StepUpToToy(body->object());
    HeadLookAt(toy->Instance.get());
    StopRoutine(m_characterLookAtDog);
    StopRoutine(m_characterLookAtBall);
    m_characterLookAtBall = StartRoutine(CharacterLookAt(true));
    Pose(PosePickUp);
    CallLater("CharacterHoldBall", kHoldAfterPick, &BallActivityManager::CharacterHoldBall);
}

void BallActivityManager::StepUpToToy(SceneObject& toy) {
    // A toy further off than her paw reaches: she steps up to it as she bends, so that her paw
    // meets it instead of the toy jumping into her paw.
    CharacterBehaviour* c = m_character.get();
    if (c == nullptr) {
        return;
    }
    SceneObject& self = c->object();
    Vec3 to = toy.position() - self.position();
    // Height is dropped so that she moves only along the ground and keeps her own height.
    to.y = 0;
    const float distance = glm::length(to);
    if (distance <= kPickReach) {
        return;
    }
    // For a toy 1.7 away she moves 1.0 towards it and stops 0.7 short. The return above keeps
    // distance over 0.7, so the division never meets zero. The step lasts 0.5 s and so ends before
    // the hold at 1.1 s.
    const Vec3 stand = self.position() + to / distance * (distance - kPickReach);
    Tweens::PlayTweenPosition(self, stand, 0.f, kPickStep, Tweens::EasingMode::outQuad);
}

void BallActivityManager::CharacterHoldBall() {
    StartRoutine(CharacterHoldBallRoutine());
}

// Puts the toy in her paw, picks a heading and schedules the throw. The toy and the character are
// looked up after the wait, since the current toy may have changed during it.
Routine BallActivityManager::CharacterHoldBallRoutine() {
    co_await Seconds(kHoldSettle);
    // Both look routines turn her body every frame and would work against the heading turn started
    // below.
    StopRoutine(m_characterLookAtBall);
    StopRoutine(m_characterLookAtDog);
    CompositionNode* toy = CurrentToy();
    Rigidbody* body = toy ? toy->RigidBody.get() : nullptr;
    CharacterBehaviour* c = m_character.get();
    if (body == nullptr || c == nullptr) {
        co_return;
    }
    SetColliders(*body, false);
    const float r = world().random().Range(kHeadingMin, kHeadingMax);
    StopRoutine(m_lookAtPosition);
    // The drawn value is shifted by 90 degrees, so the yaw lies between -130 and -60. The turn may
    // last 1 s but the throw comes after 0.8 s, so the toy flies the way she faces by then, which
    // need not be the drawn heading.
    m_lookAtPosition = StartRoutine(LookAtPosition(Vec3(0, r - 90.f, 0)));
    if (auto* holder = c->object().GetComponent<Holder>()) {
        holder->Hold(body->object());
        log::Info("BallActivityManager::CharacterHoldBall - Nuppi holds the {}.",
                  body->object().name());
    }
    Pose(PoseThrow);
    CallLater("CharacterThrowBall", kThrowAfterHold, &BallActivityManager::CharacterThrowBall);
    SetExpression(0.2f, CharacterExpressions::Expressions::HeavyEffort, 1.f,
                  CharacterExpressions::Expressions::PokerFace);
    OnBallPicked(body);
    // Comes after the event so that her head ends up towards the camera, even if a listener turned
    // it to the toy as Self_OnBallPicked does.
    HeadToCamera();
}

// Last step of her turn. The toy or the character may have gone since the hold, in which case
// nothing is thrown or counted.
void BallActivityManager::CharacterThrowBall() {
    CompositionNode* toy = CurrentToy();
    Rigidbody* body = toy ? toy->RigidBody.get() : nullptr;
    CharacterBehaviour* c = m_character.get();
    if (body == nullptr || c == nullptr) {
        return;
    }
    m_collisionDetected = false;
    HeadLookAt(&body->object());
    // She lets go before the toy gets its new parent and its velocity, so the holder has no more
    // part in the flight.
    if (auto* holder = c->object().GetComponent<Holder>()) {
        holder->Drop();
    }
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        body->object().SetParent(&rooms->object());
    }
    SetColliders(*body, true);
    body->isKinematic = false;
    const float speed = world().random().Range(kThrowSpeedMin, kThrowSpeedMax);
    // The lift scales with the speed, so the throwing angle stays the same. With a level forward,
    // speed 5 gives 5 ahead and 3 up, and speed 10 gives 10 ahead and 6 up.
    body->SetVelocity((c->object().forward() + Vec3(0, kThrowLift, 0)) * speed);
    body->SetAngularVelocity(Vec3(0));
    log::Info("BallActivityManager::CharacterThrowBall - Nuppi throws the {}.",
              body->object().name());
    OnBallThrown(body);
    CharacterIdle();
    // The short wait lets the toy get away before her body starts to follow it. Until then only
    // her head tracks it.
    CallLater("LookAtBall", kLookAtBallAfterThrow, &BallActivityManager::LookAtBall);
    m_userThrewBall = false;
    ThrowVoice(false);
    ++m_nuppiThrowCount;
    UpdatePersistenceCounter();
}

// --- Reactions to the dog ---

void BallActivityManager::Toffer_OnPickedBall() {
    CharacterBehaviour* c = m_character.get();
    DogBehaviour* toffer = m_dogBehaviour.get();
    if (c == nullptr || toffer == nullptr) {
        return;
    }
    // At 16 units or more she calls every time. Nearer than that, a draw from 0 to 99 must reach
    // 50, so she calls about half the time.
    if (glm::distance(c->object().position(), toffer->object().position()) >= kCallFarFrom) {
        Pose(PoseCallFar);
        NuppiVoiceCallingToffer();
    } else if (world().random().Range(0, 100) >= kCallNearFrom) {
        Pose(PoseCallNear);
        NuppiVoiceCallingToffer();
    }
    SetExpression(0.2f, CharacterExpressions::Expressions::Smiling, 2.f,
                  CharacterExpressions::Expressions::PokerFace);
    // ToyDroppedOnRecipient cancels this call by its name, so the name must stay the same in both
    // places.
    CallLater("CharacterIdle", kIdleSoon, &BallActivityManager::CharacterIdle);
    LookAtDog();
}

void BallActivityManager::Toffer_OnDroppedBall() {
    // Remembers the giggle, which comes about 40 times in 100, so that praise isn't spoken on top
    // of it.
    bool giggled = false;
    if (world().random().Range(0.f, 100.f) > kGiggleAbove) {
        Pose(PoseGiggle);
        NuppiVoiceGiggles();
        giggled = true;
    }
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        HeadLookAt(toffer->head ? toffer->head.get() : &toffer->object());
    }
    SetExpression(0.2f, CharacterExpressions::Expressions::Smiling_EyesClosed, 2.f,
                  CharacterExpressions::Expressions::PokerFace);
    CallLater("CharacterIdle", kIdleSoon, &BallActivityManager::CharacterIdle);
    if (CurrentToyNearNuppi()) {
        if (!giggled) {
            NuppiVoicePraising();
        }
        // A toy dropped within her reach starts the countdown to her own throw. In the other
        // branch none starts, and the toy is left for the child.
        StartCharacterTurn();
    } else {
        Pose(PoseGiggle);
        NuppiVoiceGiggles();
        HeadToCamera();
        // Following the dog would turn her body away from the camera again.
        StopRoutine(m_characterLookAtDog);
        if (CharacterBehaviour* c = m_character.get()) {
            c->LookAtCamera(2.f);
        }
    }
}

// Her countdown must not run out while the child pets the dog. Toffer_OnPettingEnd starts it again
// from the beginning, provided the game is still on and the toy lies near her.
void BallActivityManager::Toffer_OnPettingStart() {
    StopCharacterTurn();
}

void BallActivityManager::Toffer_OnPettingEnd() {
    if (m_startedActivity && CurrentToyNearNuppi()) {
        StartCharacterTurn();
    }
}

// A toy that has been picked up ends the countdown, whoever holds it. Without a body her head
// keeps its last target, because HeadLookAt ignores null.
void BallActivityManager::Self_OnBallPicked(Rigidbody* body) {
    StopCharacterTurn();
    HeadLookAt(body ? &body->object() : nullptr);
}

// --- Looking ---

void BallActivityManager::HeadLookAt(SceneObject* target) {
    CharacterBehaviour* c = m_character.get();
    if (c && c->HeadLookAt && target) {
        c->HeadLookAt->LookAt(*target);
    }
}

void BallActivityManager::HeadToCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* active = cameras ? cameras->GetActiveCamera() : nullptr;
    HeadLookAt(active ? &active->object() : nullptr);
}

// Turns both body and head to the dog. The body follows through a routine, and both look routines
// are stopped first because they write the same rotation. The head aims at the dog's head if it
// has one set, otherwise at the dog itself.
void BallActivityManager::LookAtDog() {
    StopRoutine(m_characterLookAtBall);
    StopRoutine(m_characterLookAtDog);
    m_characterLookAtDog = StartRoutine(CharacterLookAt(false));
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        HeadLookAt(toffer->head ? toffer->head.get() : &toffer->object());
    }
}

void BallActivityManager::LookAtBall() {
    StopRoutine(m_characterLookAtDog);
    StopRoutine(m_characterLookAtBall);
    m_characterLookAtBall = StartRoutine(CharacterLookAt(true));
    if (CompositionNode* toy = CurrentToy()) {
        HeadLookAt(toy->Instance.get());
    }
}

void BallActivityManager::LookAtCamera() {
    HeadToCamera();
    if (CharacterBehaviour* c = m_character.get()) {
        c->LookAtCamera(2.f);
    }
}

// Turns her body towards the toy or the dog until the game stops or the routine is stopped. The
// target is looked up each frame, so after a swap she follows the new toy. While there is no
// target she keeps her rotation and the routine waits.
Routine BallActivityManager::CharacterLookAt(bool atBall) {
    while (m_startedActivity) {
        CharacterBehaviour* c = m_character.get();
        SceneObject* target = nullptr;
        if (atBall) {
            CompositionNode* toy = CurrentToy();
            target = toy ? toy->Instance.get() : nullptr;
        } else if (DogBehaviour* toffer = m_dogBehaviour.get()) {
            target = &toffer->object();
        }
        if (c && target) {
            SceneObject& self = c->object();
            Vec3 to = target->position() - self.position();
            to.y = 0;
            // Directly above or below her the flattened direction has no length and can't be
            // normalized, so she keeps her facing for that frame.
            if (glm::length(to) > 1e-4f) {
                const Quat facing = LookRotation(glm::normalize(to));
                // Covers a share of the remaining angle each frame, so the turn slows as it closes
                // in: at 60 frames a second the share is about 0.17.
                self.SetRotation(
                    Nlerp(self.rotation(), facing, world().time().deltaTime * kFollowRate));
            }
        }
        co_await NextFrame();
    }
}

// Eases her towards a fixed heading for at most 1 s. The time limit ends it, not arrival, so she
// may stop short of the heading.
Routine BallActivityManager::LookAtPosition(Vec3 euler) {
    const float end = world().time().time + kHeadingTurnTime;
    const Quat target = FromEuler(euler);
    while (m_startedActivity && world().time().time < end) {
        if (CharacterBehaviour* c = m_character.get()) {
            SceneObject& self = c->object();
            self.SetRotation(
                Nlerp(self.rotation(), target, world().time().deltaTime * kHeadingTurnRate));
        }
        co_await NextFrame();
    }
}

// --- Lines ---

void BallActivityManager::ThrowVoice(bool user) {
    NarratorManager* narrator = NarratorManager::GetInstance();
    CharacterBehaviour* c = m_character.get();
    CharacterBehaviourAudioClips* clips = c ? c->AudioClips() : nullptr;
    if (narrator == nullptr || clips == nullptr) {
        return;
    }
    // One draw decides the line. After the child's throw she speaks below 0.3857 and otherwise
    // stays silent. After her own throw there is always a line: a giggle above 0.4, a throwing
    // line at 0.4 or less.
    const float r = Random01();
    if (user) {
        if (r < kUserLineBelow) {
            narrator->StartDialog(ListExtensions::Pick(clips->Toffer.UserThrowBall));
        }
    } else if (r > kNuppiGiggleAbove) {
        narrator->StartDialog(NextLine(clips->VoiceGiggles));
    } else {
        narrator->StartDialog(NextLine(clips->Toffer.NuppiThrowBall));
    }
}

void BallActivityManager::NuppiVoiceCallingToffer() {
    NarratorManager* narrator = NarratorManager::GetInstance();
    CharacterBehaviour* c = m_character.get();
    if (narrator && c && c->AudioClips()) {
        narrator->StartDialog(NextLine(c->AudioClips()->Toffer.BeckonToffer));
    }
}

void BallActivityManager::NuppiVoicePraising() {
    NarratorManager* narrator = NarratorManager::GetInstance();
    CharacterBehaviour* c = m_character.get();
    // The draw comes last, so no random number is used up when there is nobody to speak. About one
    // time in four she praises.
    if (narrator && c && c->AudioClips() && Random01() < kPraiseBelow) {
        // Praise is one fixed entry, index 1, of the same list that NuppiVoiceCallingToffer steps
        // through, so reordering that list changes what she says here.
        narrator->StartDialog(LineAt(c->AudioClips()->Toffer.BeckonToffer, 1));
    }
}

void BallActivityManager::NuppiVoiceGiggles() {
    NarratorManager* narrator = NarratorManager::GetInstance();
    CharacterBehaviour* c = m_character.get();
    CharacterBehaviourAudioClips* clips = c ? c->AudioClips() : nullptr;
    if (narrator == nullptr || clips == nullptr) {
        return;
    }
    narrator->StartDialog(ListExtensions::Pick(clips->VoiceGiggles));
    // About 15 giggles in 100 are followed by a narrator line, delayed by 0.75 s to leave room for
    // the giggle.
    if (Random01() < kNarratorAfterGiggleBelow) {
        narrator->StartDialog(kNarratorAfterGiggleDelay,
                              ListExtensions::Pick(clips->Toffer.NarratorGeneric));
    }
}

// Without a character or her expressions this does nothing, so callers need no check of their own.
void BallActivityManager::SetExpression(float delay, CharacterExpressions::Expressions e,
                                        float duration,
                                        CharacterExpressions::Expressions finalExpression) {
    if (CharacterBehaviour* c = m_character.get(); c && c->Expressions) {
        c->Expressions->SetExpression(delay, e, duration, finalExpression);
    }
}

} // namespace nuppi
