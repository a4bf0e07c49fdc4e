// The bath: a tap on the tub runs the water and, behind a blue fade, puts Nuppi into it with the
// bath toys she owns and, when she has one, a bottle of bubble bath. The child rubs suds onto her
// with a finger or the soap, dives her under with a quick tap, dries her with the towel, plays
// with the floating toy and pops the bubbles that drift up; the tub's ender or the overlay's Exit
// ends it behind another fade, charges the day clock and gives her back dressed.
//
// One manager lives in the house scene. The class is split over files by topic: this header and
// bath_activity_manager.cpp (start, set-up, foam, end, tear-down), bath_washing.cpp (rubbing,
// suds, soap, towel, dive and the idle reactions) and bath_toys.cpp (the floating toy).
#pragma once

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "routine/activity/activity_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class AudioSource;
class BubbleBathItem;
class Camera;
class CharacterBehaviour;
class DraggableObject;
class ParticleSystem;
class PressableObject;
class Recipient;
class SceneObject;
class Spawner;
class TweenScale;

class BathActivityManager : public ActivityManager {
    NUPPI_COMPONENT(BathActivityManager, ActivityManager)
public:
    // Timings in seconds.
    static constexpr float kTapBubblesFadeIn = 2.f;
    static constexpr float kTapLoopFadeIn = 0.25f;
    static constexpr float kTapFadeOut = 2.f;
    static constexpr float kMusicFadeOut = 2.f;
    static constexpr float kMusicDelayIn = 2.f;
    static constexpr float kMusicFadeIn = 2.f;
    static constexpr float kAmbientDelayIn = 2.f;
    static constexpr float kAmbientFadeIn = 2.f;
    static constexpr float kAmbientFadeOut = 1.6f;
    static constexpr float kStartCoverDelayIn = 2.f;
    static constexpr float kCoverDelayOut = 1.f;
    static constexpr float kEndersAfter = 2.f;
    static constexpr float kShowUIAfter = 2.f;
    static constexpr float kToyDestroyAfter = 1.f;
    static constexpr float kDressedIdleAfter = 0.15f;
    static constexpr float kGeneralAnimatorAfter = 0.1f;
    // The bubble-bath pour: lift, tip, empty, splash.
    static constexpr float kBottleLift = 0.3f;
    static constexpr float kBottleTip = 105.f;
    static constexpr float kBottleDropDelay = 1.f;
    static constexpr float kBottleDrop = 0.5f;
    static constexpr Vec3 kBottleLiftOffset{0, 0.6f, 0.35f};
    static constexpr Vec3 kBottleDropOffset{0, -1.f, 0.35f};
    // Washing.
    static constexpr float kRayLength = 200.f;
    static constexpr float kQuickTapTime = 0.3f;
    static constexpr float kDiveAfterTap = 0.1f;
    static constexpr float kRubBackWithin = 1.f;
    static constexpr float kLaughEvery = 4.f;
    static constexpr float kSudHitTolerance = 0.1f;
    static constexpr float kSudMinSize = 10.f;
    static constexpr float kSudMaxSize = 20.f;
    static constexpr float kSoapSudMaxSize = 25.f;
    static constexpr float kSudGrow = 0.6f;
    static constexpr float kSoapFollow = 10.f;
    static constexpr float kVolumeFade = 0.25f;
    static constexpr float kRestReturn = 0.3f;
    static constexpr float kTowelReturn = 0.35f;
    static constexpr float kDiveSoundAfter = 1.2f;
    static constexpr float kDiveClearsSudsAfter = 1.25f;
    static constexpr float kSubmergedLineAfter = 2.5f;
    static constexpr float kSoapDisabledFor = 7.f;
    static constexpr float kSoapBubblesStop = 5.8f;
    static constexpr float kSoapBubblesStart = 2.3f;
    static constexpr float kSoapRayLength = 1.f;
    static constexpr float kTowelSudMinDelay = 3.5f;
    static constexpr float kTowelSudMaxDelay = 5.2f;
    static constexpr float kIdleAfter = 12.f;
    static constexpr float kIdleRetry = 0.25f;
    static constexpr float kSplashSmile = 3.f;
    // The action gate of each timed action.
    static constexpr float kGateRub = 1.f;
    static constexpr float kGateDive = 3.f;
    static constexpr float kGateSplash = 4.f;
    static constexpr float kGateLookAround = 5.f;
    static constexpr float kGateTowel = 7.f;
    static constexpr float kGateSoap = 8.f;
    static constexpr float kGateToy = 10.f;
    static constexpr float kGateDrop = 1.f;
    // The toy.
    static constexpr float kToyArrives = 5.f;
    static constexpr float kToyRise = 1.f;
    static constexpr float kToyTurnDelay = 0.5f;
    static constexpr float kToyFloat = 10.f;
    static constexpr float kToyAboveWater = 0.3f;
    static constexpr float kToyUnderRest = 0.05f;
    static constexpr float kToyIntoWater = 0.4f;
    static constexpr float kToyTurnBack = 0.6f;
    static constexpr float kThrowFactor = 50.f;
    static constexpr float kToyLiftedBy = 0.1f; // drag movement that makes a release a put-down

    static constexpr float kThrowTime = 1.f;
    static constexpr float kToyBackOver = 0.4f;
    static constexpr float kToyBackIn = 0.2f;
    static constexpr float kToyPutDownAfter = 0.5f;
    static constexpr float kToySplashAfter = 1.f;
    static constexpr float kToyToPlay = 0.5f;
    static constexpr float kToyDropAfter = 10.f;
    static constexpr float kToyStopAfter = 10.5f;
    static constexpr float kToyStopPosition = 0.3f;
    static constexpr float kToyStopRotation = 0.2f;
    static constexpr float kToyStopSettle = 0.5f;
    static constexpr float kDropOver = 0.25f;
    static constexpr float kDropDown = 1.f;
    static constexpr float kDropFaceAfter = 0.5f;
    static constexpr float kDropFace = 2.f;
    static constexpr float kDropLineAfter = 1.f;
    static constexpr float kMakeRoomAfter = 0.2f;
    static constexpr float kMakeRoomFor = 6.8f;
    static constexpr Vec3 kMakeRoomOffset{-0.3f, 0, 0.2f};
    static constexpr Vec3 kToyArrivalOffset{0, -1.f, -1.f};
    static constexpr Vec3 kToyArrivalTilt{90.f, 0, 0};
    static constexpr Vec3 kToyPlayEuler{0, 90.f, 0};

    // The foam's colour for a bubble bath of that colour: a pale tint of it.
    static Color FoamColor(const BubbleBathItem& item);

    void Fields(FieldVisitor& v) override;

    void StartActivity();
    void EndActivity();
    // The first bubble bath she owns, of any colour; false when she owns none.
    bool TryGetBubbles(std::shared_ptr<BubbleBathItem>& item) const;
    // Pours the bubble bath into the tub and uses the item up.
    void UseFoam(const std::shared_ptr<BubbleBathItem>& item);
    void EnableActivityEnders();
    void ShowUI();
    void ReturnToGeneralAnimator();
    void DisableFoamBottle();
    // The put-down sound and the splash where something lands in the water.
    void SplashWater(Vec3 position);

    // Runs the action and closes the gate for `duration` seconds, unless the gate is closed.
    bool TryAction(float duration, const std::function<void()>& action);

    // --- Washing ---
    void BathPress(Vec2 point);
    void BathRelease(Vec2 point);
    void BathDrag(Vec2 point, Vec2 movement);
    void AddSud(SceneObject& parent, Vec3 position, Vec3 normal);
    void StopRubbing();
    void ContinuousLaugh();
    void EnableSoap();
    void PlayBubbles();
    void StopBubbles();
    void DestroySuds();
    void DiveWash();
    void MakeSplash();
    void IdleVariation();
    void UseSoap();
    void UseTowel();

    // --- The toy ---
    void SetupToy(SceneObject& toy);
    void PlayWithToy();
    void StopPlayingWithToy();
    void DropToy();
    void MoveToyPivot();

    bool started() const { return m_started; }
    bool playingToy() const { return m_playingToy; }
    bool droppedToy() const { return m_droppedToy; }
    size_t sudsInUse() const { return m_sudsInUse.size(); }
    size_t sudsUnused() const { return m_sudsUnused.size(); }
    SceneObject* currentToy() const { return m_toy.get(); }
    const std::vector<Ref<SceneObject>>& toyInstances() const { return m_toyInstances; }

    // Scene settings.
    std::vector<Ref<PressableObject>> m_activiyStarters;
    std::vector<Ref<PressableObject>> m_activiyEnders;
    Ref<Camera> m_activityCamera;
    Ref<SceneObject> m_characterSpot;
    Ref<SceneObject> m_exitSpot;
    Ref<Animator> m_waterAnimator;
    Ref<Animator> m_tapWaterAnimator;
    Ref<SceneObject> m_waterLevel;
    Ref<Animator> m_towel;
    Ref<SceneObject> m_soapTransform;
    Ref<SceneObject> m_dropSplashTransform;
    Ref<SceneObject> m_bathtubLimitLeft;
    Ref<SceneObject> m_bathtubLimitRight;
    Ref<SceneObject> m_toy;
    Ref<SceneObject> m_toyFallingPosition;
    Ref<SceneObject> m_toyDropPosition;
    Ref<Recipient> m_toyRecipient;
    Ref<SceneObject> m_sudTemplate;
    Ref<ParticleSystem> m_bubblesParticleSystem;
    Ref<Spawner> m_bathBubbleSpawner;
    Ref<AudioSource> m_bubblesAudioSource;
    Ref<AudioSource> m_diveAudioSource;
    Ref<AudioSource> m_splashAudioSource;
    Ref<AudioSource> m_pickUpToyAudioSource;
    Ref<AudioSource> m_toyAudioSource;
    Ref<AudioSource> m_putDownToyAudioSource;
    Ref<AudioSource> m_tapLoopAudioSource;
    Ref<AudioSource> m_tubBubblesAudioSource;
    Ref<SceneObject> m_bubbleBathObject;
    std::vector<Ref<TweenScale>> m_bathFoam;
    float m_sudMinSpacing = 0.3f;
    float m_clickDistanceThreshold = 100.f;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    CharacterBehaviour* Character();
    void SetUp();
    void TearDown();
    void PourFoam();
    Routine ActivityUpdate();
    Routine BringToyBoat();
    Routine SoapSuds();
    Routine DestroyAllRoutine(std::vector<Ref<SceneObject>> list);
    Routine MoveToyPivotRoutine();
    void StartClearing(std::vector<Ref<SceneObject>>& list);
    // Hides a sud and keeps it, once, for the next rubbing.
    void PoolSud(const Ref<SceneObject>& sud);
    void SetRecipientsOnCharacter(bool enabled);
    void StartRubbingEffects();
    void StopRubbingEffects();
    void ReturnSoap();
    void ReturnToyToRest();
    bool HitsBubbleOrToy(Vec2 point) const;
    Camera* ActiveCamera() const;
    std::vector<RaycastHit> BodyHits(Vec2 point) const;
    float Now() const;

    // Towel, soap and toy gestures.
    void TowelPressed();
    void TowelReleased();
    void SoapPressed();
    void SoapReleased();
    void ToyPressed(SceneObject& toy);
    void ToyClicked(SceneObject& toy);
    void ToyReleased(SceneObject& toy);
    void ToyDropped(SceneObject& toy, Recipient* target);

    std::vector<Ref<SceneObject>> m_toyInstances;
    std::vector<Ref<SceneObject>> m_sudsInUse;
    std::vector<Ref<SceneObject>> m_sudsUnused;
    std::shared_ptr<BubbleBathItem> m_pourItem; // the bubble bath offered in this bath
    bool m_started = false;
    bool m_rubbing = false;
    bool m_rubbingSoap = false;
    bool m_rubbingHitNuppi = false;
    bool m_rubbingNuppi = false;
    bool m_removingBubble = false;
    bool m_playingToy = false;
    bool m_pickingToy = false;
    bool m_droppedToy = false;
    bool m_poured = false;
    float m_lastActionTime = 0;
    float m_lastPressTime = 0;
    Vec2 m_pressPosition{0};
    Vec3 m_towelPosition{0};
    Vec3 m_towelEuler{0};
    Vec3 m_soapPosition{0};
    Vec3 m_soapAngles{0};
    Vec3 m_toyPosition{0};
    Vec3 m_toyEuler{0};
    Vec3 m_toyRestLocalPosition{0};
    Vec3 m_toyRestLocalEuler{0};
    Vec3 m_toyRestBeforeMove{0};
    Ref<SceneObject> m_toyPlaceholderParent;
    Ref<CharacterBehaviour> m_character;
    RoutineHandle m_moveToyPivotRoutine;
};

} // namespace nuppi
