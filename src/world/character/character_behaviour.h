// Nuppi, the main character: a walker that keeps her state number on her animation controller,
// blocks walking by the finger and room changes while she is busy, and gives her an idle life
// (variations, evening yawns, turning to face the camera), giggles when tapped, reactions to new
// clothes, arm poses while holding things, and the choice of body controller (house, bath,
// baking). There is one in the main scene; others reach her through GetInstance().
//
// The walk-then-act interactions and the activity verbs are built on the operations here; her
// companions on the same object (hand, drop target, clothes) tell her what happens to them through
// the reaction operations below.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "foundation/components/look_at_override.h"
#include "state/time/time_controller.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_expressions.h"
#include "world/character/navigator_behaviour.h"
#include "world/drag/drag_sources.h"
#include "world/interaction/gate_sources.h"

#include <string>

namespace nuppi {

class PressableObject;

// Her hands as the drag engine and the carriers see them; her scene fields of the same names are
// the pivots it hands out.
class CharacterHandsOfNuppi : public CharacterHands {
public:
    SceneObject* HandPivotLeft() const final { return LeftHandPivot(); }
    SceneObject* HandPivotRight() const final { return RightHandPivot(); }

protected:
    virtual SceneObject* LeftHandPivot() const = 0;
    virtual SceneObject* RightHandPivot() const = 0;
};

class CharacterBehaviour : public NavigatorBehaviour,
                           public CharacterStateSource,
                           public CharacterHandsOfNuppi {
    NUPPI_COMPONENT(CharacterBehaviour, NavigatorBehaviour)
public:
    // Her state numbers (the controller's "State").
    enum State : int {
        Asleep = 0,
        WakingUp = 1,
        IdleState = 2,
        Dressing = 3,
        Walking = 4,
        Unused = 5,
        Cooking = 6,
        GardeningState = 7,
        InBath = 8,
        PlayingState = 9,
        BeingDragged = 10,
        FetchFirstStep = 11,
        FetchLastStep = 17,
        OutfitReaction = 30,
        OutfitHug = 33,
    };
    enum class AnimatorType : int { General = 0, Bath = 1, Baking = 2 };
    // Arm pose codes (also a held thing's armsPosition).
    enum ArmsPosition : int {
        ArmsReleased = 0,
        ArmsOneHand = 1,
        ArmsSide = 2,
        ArmsTwoHands = 3,
        ArmsWateringCan = 4,
    };
    using StateChangeHandler = Event<int>;

    // Idle life and reactions, in seconds.
    static constexpr float kIdleLookAtCameraDelay = 1.f;
    static constexpr float kIdleChance = 0.6f;
    static constexpr float kIdleVariationMinDelay = 3.f;
    static constexpr float kIdleVariationMaxDelay = 15.f;
    static constexpr float kYawnMinDelay = 1.f;
    static constexpr float kYawnMaxDelay = 15.f;
    static constexpr float kYawnExpressionTime = 5.f;
    static constexpr float kGiggleExpressionTime = 1.5f;
    static constexpr float kTapInterval = 2.f;
    static constexpr float kFaceCameraRate = 360.f; // degrees per second
    static constexpr float kFaceCameraTolerance = 1.f;
    static constexpr float kDelayedSuppressionThreshold = 0.1f;

    // The controller resources of each type.
    static const char* ControllerPath(AnimatorType type);

    // The scene's one character, or nullptr when it has none.
    static CharacterBehaviour* GetInstance();

    ~CharacterBehaviour() override;
    void Fields(FieldVisitor& v) override;

    // --- State ---
    int GetState() const override;
    // The only way her state changes: nothing at all when it is already `state`; otherwise leaving
    // idle cancels a pending yawn or idle variation, OnExitState, a new "RandomValue", the new
    // state, OnEnterState.
    void ChangeState(int state);
    // A walk to a destination may start only while not blocked and waking, idle, walking or at the
    // first step of the fetch game.
    bool CanMove() override;
    bool UsingScooter() const { return m_scooter; }
    bool HoldingObject() const { return m_holdingObject; }
    bool FlyingKite() const { return m_kite; }
    bool Sitting() const { return m_sitting; }
    bool Sleepy() const { return m_sleepy; }
    bool MovementPrevented() const { return m_preventMovementInput; }
    int ArmsPositionCode() const { return m_armsPosition; }
    AnimatorType animatorType() const { return m_animatorType; }
    CharacterBehaviourAudioClips* AudioClips() const { return m_audioClips.get(); }
    Animator* animator() const { return m_animator.get(); }

    // The flags that her interactions and verbs keep.
    void SetRidingScooter(bool on) { m_scooter = on; }
    void SetFlyingKite(bool on) { m_kite = on; }
    void SetSitting(bool on) { m_sitting = on; }
    void SetSleepy(bool on) { m_sleepy = on; }
    void SetSleepy() { m_sleepy = true; }
    Ref<SceneObject> m_currentInteraction;

    // --- Blocking ---
    // Locks or unlocks room changes and walking by the finger together.
    void BlockInteractions(bool block);
    // Walking by the finger only; logs "Allow Movement: True/False".
    void AllowMovement(bool allow);
    // Both idle and yawn suppression, after `delay` seconds when that is above 0.1 s.
    void SuppressAmbientAudio(bool value, float delay);

    // --- Idle life ---
    void Idle();
    void Idle(float delay);
    void IdleVariation();
    void Yawn();
    void Yawn(bool playAudio);
    void TimePeriodChanged(TimeController::TimePeriod period);
    // Turns her towards the active camera after `delay` seconds, replacing a turn under way.
    void LookAtCamera(float delay);
    void StopLookAtCamera();
    bool LookingAtCamera() const { return m_lookAtCameraRoutine.running(); }
    void Giggle();
    void GiggleOneHand();
    void Shrug();

    // --- Poses and sound ---
    void UpdateArmsPosition(int armsPosition);
    void UpdateArmsPosition();
    void SetArmsPosition(int armsPosition) override { UpdateArmsPosition(armsPosition); }
    void HoldOneHand();
    void HoldTwoHands();
    void HoldSide();
    void HoldWateringCan();
    void ReleaseHands();
    void PlaySfxClip(const SoundClip& clip, float delay, bool loop);
    void SetAnimator(AnimatorType type);

    // --- Verbs that nothing in the game calls yet ---
    void Dress();
    void Cook();
    void Playing();
    void Gardening();
    void SitDown();
    void Dragging();
    // The rooms of the number keys 1 to 7, by the number.
    void JumpToEnv(int number);

    // --- Reactions that her companions report ---
    // Her hand took an object; armsPosition is the held thing's pose code, or -1 when it has none.
    void HolderTookObject(SceneObject& held, int armsPosition);
    void HolderDroppedObject();
    // A garment was put on her.
    void WoreItem(SceneObject& item);
    // A dragged thing hovers over her.
    void HoveredOver();
    // A tap on her (her own pressable's click).
    void Tapped();

    // --- Scene settings ---
    Ref<Animator> m_animator;
    Ref<AudioSource> m_audioSourceSFX;
    Ref<CharacterBehaviourAudioClips> m_audioClips;
    Ref<SceneObject> HandPivotLeft;
    Ref<SceneObject> HandPivotRight;
    Ref<CharacterExpressions> Expressions;
    Ref<LookAtOverride> HeadLookAt;
    Ref<SceneObject> NakedTorso;
    bool SuppressIdle = false;
    bool SuppressYawn = false;

    StateChangeHandler OnEnterState;
    StateChangeHandler OnExitState;
    Event<> BeginJackInBoxEvent;
    Event<> JumpedOnScooter;
    Event<> JumpedOffScooter;

    // Voices a line through the narrator (straight on the voice channel without one).
    void Say(const VoiceOverItemReference& line);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Step(float dt) override;
    SceneObject* LeftHandPivot() const override { return HandPivotLeft.get(); }
    SceneObject* RightHandPivot() const override { return HandPivotRight.get(); }

private:
    void FindCompanions();
    void WalkStarted(SceneObject& navigator, Vec3 destination, bool userInput);
    void PathChanged(SceneObject& navigator, Vec3 destination, bool userInput);
    void WalkEnded(SceneObject& navigator, Vec3 destination, bool userInput);
    void Arrived(SceneObject& navigator, Vec3 position);
    void StateLeft(int state);
    void TransitionEnded();
    void ShowExpression(CharacterExpressions::Expressions e, float duration);
    void SetTrigger(const char* trigger);
    void ResetTrigger(const char* trigger);
    float GameTime() const;
    Routine LookAtCameraRoutine(float delay);
    Routine SuppressAmbientAudioRoutine(bool value, float delay);

    static inline Ref<CharacterBehaviour> s_instance;

    RoutineHandle m_lookAtCameraRoutine;
    bool m_preventMovementInput = true;
    bool m_sleepy = false;
    bool m_scooter = false;
    bool m_kite = false;
    bool m_sitting = false;
    bool m_holdingObject = false;
    int m_armsPosition = ArmsReleased;
    float m_lastClickTime = -1e9f;
    AnimatorType m_animatorType = AnimatorType::General;
    Ref<Component> m_rooms;
    Ref<Component> m_narrator;
    Ref<PressableObject> m_pressable;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::CharacterBehaviour::AnimatorType, "General", "Bath", "Baking")
