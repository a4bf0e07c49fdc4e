// Every day in the house begins and ends in Nuppi's bed. The WakingUpManager (one in the bedroom of
// the main scene) runs both ends: two taps on her wake her, a fixed schedule of delayed calls
// carries her out of bed while the duvet moves, and the bed then stays closed for the configured
// minutes (and on the first day until the first parcel is open). A tap on the open bed walks her
// there and into it, a tap on her (or the bed) makes her yawn, a second one puts her to sleep, the
// screen fades to night, the day ends and the dream is loaded. A tap on nothing while she is
// ready to sleep makes her jump out of bed again.
//
// The steps are delayed calls by the method names in the schedule tables ("DuvetSit",
// "WakeTween01", ...), so one bed tap that sends her to bed cancels them all at once.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "foundation/localisation/voice_overs.h"

#include <string>
#include <vector>

namespace nuppi {

class Animator;
class CharacterBehaviour;
class Collider;
class Environment;
class PressableObject;
class PressableWithState;
class SceneObject;
class TutorialManager;
struct EnvironmentTransitionEventArgs;

class WakingUpManager : public Component {
    NUPPI_COMPONENT(WakingUpManager, Component)
public:
    enum class SleepingState {
        WakingUp = 0,
        Awake = 1,
        PreparingToSleep = 2,
        ReadyToSleep = 3,
        Sleeping = 4
    };

    // The waking schedule, seconds after the tap that wakes her.
    static constexpr float kWakingExpressionAt = 1.f;
    static constexpr float kWakingExpressionFor = 2.f;
    static constexpr float kDuvetSitAt = 3.2f;
    static constexpr float kWakeTween01At = 3.3f;
    static constexpr float kIdleExpressionAt = 5.f;
    static constexpr float kIdleExpressionFor = 1.f;
    static constexpr float kWakeTween02At = 5.2f;
    static constexpr float kWakeTween03At = 6.35f;
    static constexpr float kWakeTween04At = 7.1f;
    static constexpr float kAllowMovementAt = 8.f;
    static constexpr float kDuvetFoldAt = 9.05f;
    static constexpr float kIdleAt = 10.1f;
    // Getting into bed, seconds after she arrives beside it.
    static constexpr float kGoSleepTween01For = 0.5f;
    static constexpr float kGoDuvetUnfoldAt = 0.5f;
    static constexpr float kGoSleepTween02At = 1.8f;
    static constexpr float kGoDuvetSitAt = 2.f;
    static constexpr float kGoSleepTween03At = 2.f;
    static constexpr float kReadyToSleepAt = 3.3f;
    // Jumping out of bed, seconds after the tap on nothing.
    static constexpr float kJumpWakeTween02At = 0.2f;
    static constexpr float kJumpWakeTween03At = 1.25f;
    static constexpr float kJumpWakeTween04At = 2.f;
    static constexpr float kJumpAllowMovementAt = 3.f;
    static constexpr float kJumpDuvetFoldAt = 4.05f;
    static constexpr float kFinishJumpOutOfBedAt = 4.8f;
    // Falling asleep, seconds after the click that does it.
    static constexpr float kYawnFinishAt = 3.f;
    static constexpr float kPutInBedFor = 0.5f;
    static constexpr float kResetForNightAt = 1.f;
    static constexpr float kMusicDuckFor = 6.5f;
    static constexpr float kMusicDuckDelay = 2.f;
    static constexpr float kNightFadeDelayIn = 2.f;
    static constexpr float kNightFadeDelayOut = 6.5f;
    static constexpr float kStartDreamAfterNight = 6.25f;
    static constexpr float kUnloadAssetsAfterNight = 6.26f;
    // Voices and chances.
    static constexpr float kYawnVoiceDelay = 0.15f;
    static constexpr float kGreetingDelay = 1.5f;
    static constexpr float kGreetingChance = 0.5f;
    static constexpr float kTutorialGreetingDelay = 1.f;
    static constexpr float kStartDayChance = 0.16f;
    static constexpr float kBedTimeNarratorChance = 0.5f;
    static constexpr float kLetsWakeNuppiDelay = 2.f;
    static constexpr float kReminderGapBeforeIntroduction = 5.f;
    static constexpr float kReminderGapAfterIntroduction = 10.f;
    // Music cross-fades.
    static constexpr float kBedMusicCrossFade = 1.5f;
    static constexpr float kHouseMusicCrossFade = 2.f;
    // The last tutorial day with the morning prompts; the first with the random greetings.
    static constexpr int kLastTutorialGreetingDay = 3;
    static constexpr int kFirstGreetingDay = 4;
    static constexpr const char* kDreamScene = "Dreaming";

    // The scene's one manager, or nullptr.
    static WakingUpManager* GetInstance();

    void Fields(FieldVisitor& v) override;

    SleepingState State() const { return m_sleepingState; }
    void SetState(SleepingState state) { m_sleepingState = state; }
    bool BedLocked() const { return m_bedLocked; }
    float BedLockRemaining() const { return m_bedLockedElapsedTimer; }
    int PressesWakingUp() const { return m_pressesWakingUp; }

    // The delayed calls of the schedules, by their names.
    void SetWakingExpression();
    void SetIdleExpression();
    void DuvetSit();
    void DuvetUnfold();
    void DuvetFold();
    void WakeTween01();
    void WakeTween02();
    void WakeTween03();
    void WakeTween04();
    void AllowMovement();
    void Idle();
    void GoSleepTween01();
    void GoSleepTween02();
    void GoSleepTween03();
    void ReadyToSleep();
    void CharacterYawnFinish();
    void FinishJumpOutOfBed();
    void BackOnHerFeet();
    void ResetInteractiveElementsForNightTime();
    void StartDream();
    // Forgets the loaded models, sounds and pictures that nothing holds any more.
    static void UnloadAssets();

    // Scene data.
    std::vector<Ref<PressableObject>> m_pressableObjects;
    std::vector<Ref<PressableWithState>> m_pressableSleepingObjects;
    Ref<CharacterBehaviour> m_character;
    std::vector<Ref<SceneObject>> m_wakeUpPivots;
    std::vector<Ref<SceneObject>> m_goToBedPivots;
    Ref<Animator> m_duvetAnimator;
    int m_pressesNeededToWakeUp = 2;
    Ref<PressableObject> m_pressableGoToBed;
    Ref<Collider> m_frontBedFloorCollider;
    std::vector<VoiceOverItemReference> m_tutorialLetsWakeNuppi;
    std::vector<VoiceOverItemReference> m_tutorialFirstClick;
    std::vector<VoiceOverItemReference> m_tutorialSecondClick;
    std::vector<VoiceOverItemReference> m_tutorialGreeting;
    std::vector<VoiceOverItemReference> m_tutorialUncleWimblePending;
    Ref<Environment> m_bedroomEnvironment;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    CharacterBehaviour* Character() const;
    TutorialManager* Tutorial() const;
    int TutorialDay() const;
    Collider* BedCollider() const;
    void SetBedTappable(bool tappable);
    void Narrate(float delay, const VoiceOverItemReference& a);
    void Narrate(float delay, const VoiceOverItemReference& a, const VoiceOverItemReference& b);
    void SayYawnLater();
    void TriggerDuvet(const char* trigger);
    // Position and rotation tweens of Nuppi onto a pivot, outQuad unless given per axis.
    void TweenTo(SceneObject* pivot, float positionSeconds, float rotationSeconds);
    void TweenToHop(SceneObject* pivot, float seconds);
    SceneObject* WakePivot(size_t i) const;
    SceneObject* BedPivot(size_t i) const;
    void PlayMusic(bool bedtime);

    // Handlers.
    void WakingTap();
    void BedTap();
    void ArrivedBesideBed(SceneObject& navigator, Vec3 destination);
    void WalkToBedCancelled(SceneObject& navigator, Vec3 destination, bool userInput);
    void Yawn();
    void JumpOutOfBed(Vec2 screenPosition);
    void FallAsleep();
    void RoomChangeBegins(const EnvironmentTransitionEventArgs& args);
    void DayStarted(int day);
    void WakeUp();
    void NightFallen();
    void ListenToClicks(void (WakingUpManager::*handler)(), bool on);
    void ListenForYawn(bool on);
    void ListenForSleep(bool on);
    void ListenForJumpOut(bool on);
    void StopWalkListening();
    void PutInBed();

    int m_pressesWakingUp = 0;
    SleepingState m_sleepingState = SleepingState::Awake;
    float m_bedLockedElapsedTimer = 0;
    bool m_bedLocked = false;
    double m_tutorialBlockingVOTimer = 0;
    bool m_firstRoomChangeSeen = false;
    bool m_settledInBed = false;
};

} // namespace nuppi
