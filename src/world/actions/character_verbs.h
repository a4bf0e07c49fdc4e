// The verbs the household and garden activities call on Nuppi: going to bed and waking, the bath,
// baking, gardening, the fetch game, and the small reactions of the parcel and the cake. Each puts
// her in the right state, fires her animation triggers, moves props into and out of her hands on
// a fixed timeline and speaks the right kind of line; the activities decide when.
//
// It sits on her object beside CharacterBehaviour.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "foundation/localisation/voice_overs.h"

#include <functional>

namespace nuppi {

class Animator;
class CharacterBehaviour;
class IGardenPlantView;
class SceneObject;

class CharacterVerbs : public Component {
    NUPPI_COMPONENT(CharacterVerbs, Component)
public:
    // Timings in seconds, chances as fractions.
    static constexpr float kYawnFor = 2.f;
    static constexpr float kSoapReach = 1.5f;
    static constexpr float kSoapToHand = 0.2f;
    static constexpr float kSoapWash = 5.5f;
    static constexpr float kToyReach = 0.5f;
    static constexpr float kToyToHand = 0.5f;
    static constexpr float kToyPlay = 10.f;
    static constexpr float kToyHandYaw = -90.f;
    static constexpr float kTowelReach = 0.9f;
    static constexpr float kTowelMove = 0.25f;
    static constexpr float kTowelHeld = 1.f;
    static constexpr float kTowelRub = 4.f;
    static constexpr float kTowelAfterRub = 0.8f;
    static constexpr float kClimbTurn = 0.25f;
    static constexpr float kClimbUp = 1.f;
    static constexpr float kClimbOn = 0.5f;
    static constexpr float kClimbFaceFront = 1.f;
    static constexpr float kCheerSmile = 3.f;
    static constexpr float kNodSmile = 2.f;
    static constexpr float kDigSoundDelay = 1.65f;
    static constexpr float kDigLineChance = 0.2f;
    static constexpr float kWaterTurnDegrees = 35.f;
    static constexpr float kSowLineChance = 0.25f;
    static constexpr float kSowLineDelay = 3.f;
    static constexpr float kPatSoundDelay = 1.5f;
    static constexpr float kPickRotationDelay = 0.3f;
    static constexpr float kPickRotation = 0.5f;
    static constexpr float kCarrotFirstPair = 0.3f;
    static constexpr float kCarrotSecondPair = 0.6f;
    // The towel in her right hand, relative to the hand's pivot.
    static constexpr Vec3 kTowelHeldPosition{-0.101f, -0.095f, 0.54f};
    static constexpr Vec3 kTowelHeldEuler{-2.82f, -88.661f, -86.696f};
    static constexpr Vec3 kTowelRubPosition{0.003f, -0.128f, 0.235f};
    // The third pick animation tilts the plant as she pulls it.
    static constexpr Vec3 kPickTilt{38.f, 0.f, -15.f};

    // The one on the scene's character, or nullptr.
    static CharacterVerbs* GetInstance();
    // The wait before the pick moment and after it, for a harvest animation 0, 1 or 2.
    static float PickMoment(int harvestAnimation);
    static float PickEnd(int harvestAnimation);

    // --- Bed and waking ---
    void Sleep();
    void PrepareToSleep();
    void PrepareToSleepYawn();
    void WakeUp();
    void WakingUp(int position);
    void JumpOutOfBed();

    // --- The bath ---
    void Bath();
    void BathLookAround();
    void DiveInBath();
    void BathSplash();
    void BathDropToy();
    void BathTickles();
    void UseSoap(SceneObject& soap, std::function<void()> finishedAction);
    void BathPlayWithToy(SceneObject& toy);
    void BathStopPlayingWithToy();
    void BathUseTowel(Animator& towel, Vec3 towelPosition, Vec3 towelEuler);
    void StopUsingTowel();
    // Clothes off for the bath and on again after it.
    void Naked();
    void Dressed();

    // --- Baking ---
    void BakingIdle();
    void BakingGiggle();
    void BakingMix();
    void BakingDropMixture();
    void BakingPreparePourMixture();
    void BakingIcing();
    void PickUpTray();
    void PutDownTray();
    void ClimbChair(Vec3 climbPosition);
    void Cheer();

    // --- The parcel ---
    void NodPositive();

    // --- Gardening ---
    void Dig();
    void WaterPlant();
    void Sow();
    void TendPlant();
    void Harvest(SceneObject& plantView);

    // --- The fetch game ---
    void PlayingThrowBall(int step);

private:
    CharacterBehaviour& Character() const;
    void Trigger(const char* name);
    void ResetTrigger(const char* name);
    void SayBoth(const VoiceOverItemReference& a, const VoiceOverItemReference& b);
    Routine UseSoapRoutine(Ref<SceneObject> soap, std::function<void()> finishedAction);
    Routine BathToyRoutine(Ref<SceneObject> toy);
    Routine TowelRoutine(Ref<Animator> towel, Vec3 towelPosition, Vec3 towelEuler);
    Routine HarvestRoutine(Ref<SceneObject> plant);

    RoutineHandle m_towelRoutine;
    RoutineHandle m_bathToyRoutine;
};

} // namespace nuppi
