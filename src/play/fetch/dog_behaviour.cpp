// Toffer's states, sounds, petting, excitement and watching of the toy.
#include "play/fetch/dog_behaviour.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/util/list_extensions.h"
#include "play/fetch/ball_activity_manager.h"
#include "world/drag/holder.h"

#include <glm/geometric.hpp>

namespace nuppi {

void DogBehaviour::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_animator", m_animator);
    v("m_holder", m_holder);
    v("head", head);
    v("m_barks", m_barks);
    v("m_pantings", m_pantings);
    v("m_pantingLoop", m_pantingLoop);
    v("m_groan", m_groan);
    v("m_happy_growl", m_happy_growl);
    v("m_eating", m_eating);
    v("m_colliderMain", m_colliderMain);
    v("m_colliderPetting", m_colliderPetting);
    v("m_tongue", m_tongue);
    v("m_audioSource", m_audioSource);
    v("m_faceAnimator", m_faceAnimator);
    v("m_mouthReach", m_mouthReach);
    v("m_runSpeed", m_runSpeed);
    v("m_walkSpeed", m_walkSpeed);
    v("secondDelay", secondDelay);
    v("pickBallDelay", pickBallDelay);
    v("returnToNuppiDelay", returnToNuppiDelay);
}

void DogBehaviour::OnStart() {
    m_ballActivityManager =
        Ref<BallActivityManager>(world().FindObjectOfType<BallActivityManager>());
    OnHoverEnter.Attach(this, &DogBehaviour::RollBack);
    OnHoverExit.Attach(this, &DogBehaviour::RollEnd);
    SetColliderEnabled(m_colliderPetting.get(), false);
}

void DogBehaviour::OnDestroy() {
    OnDroppedBall.Clear();
    OnPickedBall.Clear();
}

float DogBehaviour::Now() const {
    return world().time().time;
}

float DogBehaviour::FrameTime() const {
    return world().time().deltaTime;
}

// Takes only x and z from the point, so distances and directions built on it stay horizontal and a
// toy in the air does not tip him.
Vec3 DogBehaviour::AtMyHeight(const Vec3& point) const {
    return Vec3(point.x, object().position().y, point.z);
}

Vec3 DogBehaviour::MouthPoint() const {
    Vec3 ahead = object().forward();
    ahead.y = 0;
    // Looking straight up or down leaves no horizontal direction, and normalizing a zero vector
    // would give NaN, so his own position is returned.
    if (glm::length(ahead) < 1e-4f) {
        return object().position();
    }
    return object().position() + glm::normalize(ahead) * m_mouthReach;
}

void DogBehaviour::Face(const Vec3& point) {
    Vec3 to = AtMyHeight(point) - object().position();
    // A point directly above or below him gives no direction to turn to, so he keeps the rotation
    // he has.
    if (glm::length(to) > 1e-4f) {
        object().SetRotation(LookRotation(glm::normalize(to)));
    }
}

// --- States ---

void DogBehaviour::Trigger(const char* trigger) {
    Animator* animator = m_animator.get();
    if (animator == nullptr) {
        return;
    }
    // Only the newest move counts: one still pending (an "Idle" while he already idles is never
    // used up) would otherwise take him out of the new one a frame later.
    for (const char* other : {"Idle", "Run", "Trot", "Excitement_0", "Excitement_1", "PickBall",
                              "Petting", "Eat", "Sleep"}) {
        animator->ResetTrigger(other);
    }
    animator->SetTrigger(trigger);
}

// The state is set along with the trigger because GetMoveSpeed, RollBack and ChaseBall decide by
// m_state. Sleeping and eating go through Trigger alone and leave m_state as it was.
void DogBehaviour::SetState(int state, const char* trigger) {
    m_state = state;
    Trigger(trigger);
}

void DogBehaviour::ShowTongue(bool shown) {
    if (SceneObject* tongue = m_tongue.get()) {
        tongue->SetActive(shown);
    }
}

void DogBehaviour::SetColliderEnabled(Collider* collider, bool on) {
    if (collider) {
        collider->SetEnabled(on);
    }
}

void DogBehaviour::Idle() {
    SetState(StateIdle, "Idle");
    SetColliderEnabled(m_colliderMain.get(), true);
    ShowTongue(true);
}

void DogBehaviour::Run() {
    ShowTongue(false);
    SetState(StateRunning, "Run");
}

void DogBehaviour::Walk() {
    ShowTongue(false);
    SetState(StateTrotting, "Trot");
}

// Sleep is a flag beside m_state, read by RollBack and LookAtBall. The running watch has to be
// stopped here, because LookAtBall tests the flag only once, before its loop, and he would go on
// turning after the toy in his sleep.
void DogBehaviour::SetSleeping(bool sleeping) {
    m_sleeping = sleeping;
    Trigger(sleeping ? "Sleep" : "Idle");
    if (Animator* face = m_faceAnimator.get()) {
        face->SetTrigger(sleeping ? "Sleep" : "Awake");
    }
    ShowTongue(!sleeping);
    if (sleeping) {
        StopRoutine(m_lookAtBall);
        log::Info("DogBehaviour::Sleeping - Toffer is asleep on his lawn.");
    }
}

bool DogBehaviour::HoldingBall() const {
    Holder* holder = m_holder.get();
    // An empty m_ball counts as not holding, even when the holder is empty too and the two null
    // pointers would compare equal.
    return m_ball && holder && holder->HeldObject() == m_ball.get();
}

// --- Sounds ---

void DogBehaviour::PlayOn(const std::shared_ptr<AudioClip>& clip, bool loop, bool stopCurrent) {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio && clip) {
        audio->PlaySound(m_audioSource.get(), clip, loop, stopCurrent);
    }
}

void DogBehaviour::Bark() {
    PlayOn(ListExtensions::Pick(m_barks), false, false);
}

void DogBehaviour::Panting() {
    PlayOn(ListExtensions::Pick(m_pantings), false, false);
}

void DogBehaviour::StartPanting() {
    PlayOn(m_pantingLoop, true, false);
}

void DogBehaviour::Groan() {
    PlayOn(m_groan, false, false);
}

void DogBehaviour::Growl() {
    PlayOn(m_happy_growl, false, false);
}

void DogBehaviour::StopSounds() {
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->StopSound(m_audioSource.get());
    }
}

// --- The game ---

void DogBehaviour::StartActivity() {
    if (BallActivityManager* game = m_ballActivityManager.get()) {
        game->OnBallPicked.Attach(this, &DogBehaviour::BallPickedUpExcitement);
        game->OnBallThrown.Attach(this, &DogBehaviour::ChaseBall);
    }
    StartRoutine(PrepareToPlay());
}

// A chaseDelay of zero or less changes the toy and starts no run; the watching loop reads m_ball
// each frame and turns to the new toy by itself.
void DogBehaviour::SetBall(SceneObject* ball, bool isTreat, float chaseDelay) {
    m_ball = Ref<SceneObject>(ball);
    m_isBallTreat = isTreat;
    if (chaseDelay > 0) {
        ChaseBallDelayed(chaseDelay);
    }
}

void DogBehaviour::Stop() {
    // Drops through the holder and not through DropBall, which would raise OnDroppedBall and could
    // start PrepareToPlay at the end of the visit.
    if (Holder* holder = m_holder.get()) {
        holder->Drop();
    }
    StopAllRoutines();
    OnDroppedBall.Clear();
    OnPickedBall.Clear();
    OnPettingStart.Clear();
    OnPettingEnd.Clear();
}

// --- Excitement and watching ---

void DogBehaviour::BallPickedUpExcitement(Rigidbody* body) {
    if (m_state == StatePetted) {
        return;
    }
    if (Collider* first = object().GetComponentInChildren<Collider>()) {
        first->SetEnabled(false);
    }
    ++m_routineIndex;
    m_ball = Ref<SceneObject>(body ? &body->object() : nullptr);
    // The draw is a whole number from 0 to 99: 0 to 59 groans and 60 to 99 growls, so about 40
    // pick-ups in 100 growl.
    if (world().random().Range(0, 100) >= kGrowlFrom) {
        SetState(StateExcitedHolding, "Excitement_1");
        Growl();
    } else {
        SetState(StateExcited, "Excitement_0");
        Groan();
    }
    StartLookAtBall();
    ShowTongue(false);
}

void DogBehaviour::StartLookAtBall() {
    StopRoutine(m_lookAtBall);
    m_lookAtBall = StartRoutine(LookAtBall());
}

Routine DogBehaviour::LookAtBall() {
    if (m_sleeping) {
        co_return;
    }
    // Taking a number makes the watch the newest action, so starting it also ends a chase or a
    // waiting second fetch.
    const int mine = ++m_routineIndex;
    while (mine == m_routineIndex) {
        if (SceneObject* ball = m_ball.get()) {
            Vec3 to = AtMyHeight(ball->position()) - object().position();
            if (glm::length(to) > 1e-4f) {
                // Each frame closes a share of the remaining turn: at 60 frames a second that is
                // 10 / 60, about a sixth, so he turns quickly at first and slower near the end.
                object().SetRotation(Nlerp(object().rotation(), LookRotation(glm::normalize(to)),
                                           FrameTime() * kTurnRate));
            }
        }
        co_await NextFrame();
    }
}

// --- Petting ---

void DogBehaviour::RollBack() {
    if (m_state == StatePetted || m_eatingTreat || m_sleeping) {
        return;
    }
    // The raised number ends a run or a walk in progress, which would otherwise keep moving him
    // while he is rolled over.
    ++m_routineIndex;
    StopRoutine(m_lookAtBall);
    float roll = kRollDegrees;
    CameraManager* cameras = CameraManager::GetInstance();
    if (Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr) {
        // This is the camera's place as seen from the dog: a positive x gives a roll of -25
        // degrees, a zero or negative x gives +25. Without a camera the roll is +25.
        const Vec3 local =
            glm::inverse(object().rotation()) * (camera->object().position() - object().position());
        roll = local.x > 0 ? -kRollDegrees : kRollDegrees;
    }
    const Vec3 euler = ToEuler(object().rotation());
    StartRoutine(RotateToPosition(FromEuler(Vec3(euler.x, euler.y, roll))));
    SetState(StatePetted, "Petting");
    log::Info("DogBehaviour::RollBack - Toffer rolls over for a tummy rub.");
    m_petting = true;
    StartPanting();
    SetColliderEnabled(m_colliderPetting.get(), true);
    OnPettingStart();
}

// Takes no number and ends by itself near the target. From 25 degrees at 60 frames a second it
// needs about 18 frames to come within 1 degree, as each leaves some five sixths of the angle.
// RollEnd can stop it earlier through StopAllRoutines.
Routine DogBehaviour::RotateToPosition(Quat target) {
    while (Angle(object().rotation(), target) > kRollTolerance) {
        object().SetRotation(Nlerp(object().rotation(), target, FrameTime() * kTurnRate));
        co_await NextFrame();
    }
}

void DogBehaviour::RollEnd() {
    // Only a stroke that really rolled him over ends: a finger passing over him while he sleeps
    // or eats leaves him be.
    if (!m_petting) {
        return;
    }
    m_petting = false;
    StopAllRoutines();
    ++m_routineIndex;
    StopSounds();
    // Idle has to come before ChaseBall: while m_state is still StatePetted, ChaseBall would only
    // set m_chaseBall again and return.
    Idle();
    OnPettingEnd();
    if (m_chaseBall) {
        SceneObject* ball = m_ball.get();
        ChaseBall(ball ? ball->GetComponent<Rigidbody>() : nullptr);
    } else {
        StartLookAtBall();
    }
    SetColliderEnabled(m_colliderPetting.get(), false);
}

} // namespace nuppi
