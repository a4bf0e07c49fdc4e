// Toffer in the fetch game: the dog made for each visit of his lawn. He waits at his spot
// watching the toy, gets excited when somebody picks it up, runs after a thrown toy on a path that
// bends round furniture, waits under a toy still in the air, carries it back (usually to Nuppi,
// sometimes to the child's spot on the lawn, a treat to his own spot, where he eats it), trots
// back and waits again. A finger stroking him rolls him over for a tummy rub; at night he sleeps.
//
// Every routine takes its own number from one counter and ends as soon as a newer action has
// raised it, so the newest action always wins without keeping handles to older routines.
//
// Split by topic: dog_behaviour.cpp (states, sounds, petting, excitement, watching),
// dog_fetch_run.cpp (the chase, the pick-up, the return, the drop and eating).
#pragma once

#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class BallActivityManager;
class Collider;
class Holder;
class Rigidbody;
class SceneObject;

class DogBehaviour : public PressableObject {
    NUPPI_COMPONENT(DogBehaviour, PressableObject)
public:
    enum State : int {
        StateIdle = 0,
        StateRunning = 1,
        StateExcited = 2,
        StateExcitedHolding = 3, // also reaching and holding a toy
        StatePetted = 4,
        StateTrotting = 11,
    };
    // Watching and rolling blend by frame time times this.
    static constexpr float kTurnRate = 10.f;
    static constexpr float kRollDegrees = 25.f;
    static constexpr float kRollTolerance = 1.f;
    // Chance in percent (of 0..99) of the growl kind of excitement.
    static constexpr int kGrowlFrom = 60;
    // The chase: arrival counts within this many frame steps; he waits under a toy that is more
    // than kAirborne above him and within kUnderReach move-speeds of him.
    static constexpr float kArrivalSteps = 2.f;
    static constexpr float kAirborne = 1.f;
    static constexpr float kUnderReach = 2.f;
    static constexpr int kMaxDetours = 5;
    // Return paths bend by up to these angles at a third and two thirds of the way.
    static constexpr float kFirstBend = 60.f;
    static constexpr float kSecondBend = 45.f;
    static constexpr float kWalkBackAbove = 50.f;     // of 0..100: trot back, else run
    static constexpr float kReturnToUserAbove = 70.f; // of 0..100: leave the toy for the child
    static constexpr Vec3 kBesideNuppi{-1.f, 0.f, 1.f};
    // Furniture ahead is looked for this far, from this high; he passes it this far to its right.
    static constexpr float kObstacleRay = 3.f;
    static constexpr float kObstacleRayLift = 1.f;
    static constexpr float kDetourSide = 3.f;
    static constexpr float kWaitJitter = 1.f;
    // A dropped toy falls from this high; a treat is pushed on this far to lie before his nose.
    static constexpr float kDropHeight = 1.f;
    static constexpr float kTreatNudge = 0.75f;
    static constexpr float kChewDelay = 0.75f;
    static constexpr float kSwallowDelay = 1.f;
    // Of the pick-up's wait, the part before his mouth closes on the toy (his head dips first).
    static constexpr float kPickDip = 0.2f;

    void Fields(FieldVisitor& v) override;

    // Called by the fetch game once Nuppi has arrived (daytime only).
    void StartActivity();
    void SetBall(SceneObject* ball, bool isTreat, float chaseDelay);
    bool Sleeping() const { return m_sleeping; }
    void SetSleeping(bool sleeping);
    bool HoldingBall() const;
    int State() const { return m_state; }
    bool EatingTreat() const { return m_eatingTreat; }
    bool Petted() const { return m_state == StatePetted; }
    SceneObject* Ball() const { return m_ball.get(); }

    void Idle();
    void Run();
    void Walk();
    float GetMoveSpeed() const { return m_state == StateRunning ? m_runSpeed : m_walkSpeed; }

    void Bark();
    void Panting();
    void StartPanting();
    void Groan();
    void Growl();
    void StopSounds();

    // Called by the fetch game at the end of a visit.
    void Stop();

    // Reactions to the game's events.
    void BallPickedUpExcitement(Rigidbody* body);
    void ChaseBall(Rigidbody* body);
    void ChaseBallDelayed(float delay);
    // Petting: a finger moves onto him, and off again.
    void RollBack();
    void RollEnd();

    void PickupBall();
    void DropBall();
    bool AvoidObstacles(std::vector<Vec3>& waypoints, size_t& index);

    // Set by the fetch game right after the dog is made.
    Ref<SceneObject> master;
    Ref<SceneObject> waitingSpot;
    Ref<SceneObject> userBallSpot;

    // Template settings.
    Ref<Animator> m_animator;
    Ref<Holder> m_holder;
    Ref<SceneObject> head;
    std::vector<std::shared_ptr<AudioClip>> m_barks;
    std::vector<std::shared_ptr<AudioClip>> m_pantings;
    std::shared_ptr<AudioClip> m_pantingLoop;
    std::shared_ptr<AudioClip> m_groan;
    std::shared_ptr<AudioClip> m_happy_growl;
    std::shared_ptr<AudioClip> m_eating;
    Ref<Collider> m_colliderMain;
    Ref<Collider> m_colliderPetting;
    Ref<SceneObject> m_tongue;
    Ref<AudioSource> m_audioSource;
    // His face: shut eyes while he sleeps.
    Ref<Animator> m_faceAnimator;
    // How far before him his mouth is: he reaches a toy, and lays it down, with his mouth, so
    // that it never jumps between the lawn and his mouth. 0 measures from his middle.
    float m_mouthReach = 0.f;
    float m_runSpeed = 5.f;
    float m_walkSpeed = 3.f;
    float secondDelay = 1.f;
    float pickBallDelay = 0.3f;
    float returnToNuppiDelay = 10.f;

    Event<> OnPettingStart;
    Event<> OnPettingEnd;
    Event<> OnPickedBall;
    Event<> OnDroppedBall;
    Event<> OnEatenTreat;

    int RoutineIndex() const { return m_routineIndex; }
    bool ReturnToUser() const { return m_returnToUser; }
    bool ChaseAfterPetting() const { return m_chaseBall; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetState(int state, const char* trigger);
    void Trigger(const char* trigger);
    void ShowTongue(bool shown);
    void SetColliderEnabled(Collider* collider, bool on);
    void PlayOn(const std::shared_ptr<AudioClip>& clip, bool loop, bool stopCurrent);
    float Now() const;
    float FrameTime() const;
    // Faces a point in the horizontal plane.
    void Face(const Vec3& point);
    Vec3 AtMyHeight(const Vec3& point) const;
    // The point on his height just before his mouth.
    Vec3 MouthPoint() const;

    Routine LookAtBall();
    Routine RotateToPosition(Quat target);
    Routine ChaseBallDelayedRoutine(float delay);
    Routine ChaseBallRoutine();
    Routine PrepareToPlay();
    Routine ReturnBallToNuppi();
    Routine EatTreat();
    void StartLookAtBall();

    Ref<BallActivityManager> m_ballActivityManager;
    Ref<SceneObject> m_ball;
    bool m_isBallTreat = false;
    int m_state = StateIdle;
    int m_routineIndex = 0;
    bool m_sleeping = false;
    bool m_eatingTreat = false;
    bool m_chaseBall = false;
    bool m_returnToUser = false;
    // Petting that really began: its end is the only one that ends it.
    bool m_petting = false;
    RoutineHandle m_lookAtBall;
};

} // namespace nuppi
