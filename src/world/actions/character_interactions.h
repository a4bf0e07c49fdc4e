// Nuppi walking to a thing and acting on it, and the poses she takes where she stands. A door, the
// jack-in-the-box, the sink or the tooth brush: she walks there, takes her place on its pivot and
// then acts with her own animation, lines and timing while the thing does its part. Any other walk
// before she arrives (a tap on the floor, another interaction, a room change) cancels the approach.
// Sitting, reading, the stairs, the fish, the scooter and the kite start where she stands.
//
// It sits on her object beside CharacterBehaviour, whose locks it takes and releases: blocked
// (rooms locked, no walking by the finger) and, where presses must not reach the world, world
// input suspended.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class CharacterBehaviour;
class SceneObject;

class CharacterInteractions : public Component {
    NUPPI_COMPONENT(CharacterInteractions, Component)
public:
    // Timings of the interactions, in seconds.
    static constexpr float kDoorStepOn = 0.3f;
    static constexpr float kOpenDoorPush = 0.7f;
    static constexpr float kCloseDoorPush = 0.8f;
    static constexpr float kDoorTurnAway = 0.5f;
    static constexpr float kDoorTurnAwayDegrees = 45.f;
    static constexpr float kStepOnPivot = 0.5f;
    static constexpr float kJackWindingChance = 0.35f;
    static constexpr float kJackPopToSmile = 1.2f;
    static constexpr float kJackSmile = 3.f;
    static constexpr float kJackSmileToLook = 1.4f;
    static constexpr float kJackLookFor = 4.f;
    static constexpr float kWashIdleLineChance = 0.25f;
    static constexpr float kWashIdleLineDelay = 2.f;
    static constexpr float kWashReach = 1.f;
    static constexpr float kWashTapRuns = 3.6f;
    static constexpr float kWashAfterTap = 1.f;
    static constexpr float kBrushStepLineChance = 0.25f;
    static constexpr float kBrushReach = 1.04f;
    static constexpr float kBrushBeforeTap = 4.f;
    static constexpr float kBrushTapRuns = 2.f;
    static constexpr float kBrushAfterTap = 6.28f;
    static constexpr float kBrushFinish = 2.f;
    static constexpr float kStepBackDistance = 2.f; // along +z, towards the camera
    static constexpr float kStepBackWait = 0.6f;
    static constexpr float kFishStepBackWait = 1.f;
    static constexpr float kFishTurn = 0.25f;
    static constexpr float kFishFeeding = 3.f;
    static constexpr float kStandUp = 1.f;
    static constexpr float kStairsTurn = 0.3f;
    static constexpr float kStairsStep = 0.5f;
    static constexpr float kKiteTurn = 0.25f;
    static constexpr float kKiteLift = 2.f;
    static constexpr float kKiteStartLineDelay = 4.f;
    static constexpr float kKiteRise = 4.7f;
    static constexpr float kKitePlaying = 0.3f;
    static constexpr float kKiteComeDown = 1.f;
    static constexpr float kKiteLand = 2.4f;

    // The one on the scene's character, or nullptr.
    static CharacterInteractions* GetInstance();

    // --- Walk, then act ---
    void OpenDoor(SceneObject& doorView);
    void CloseDoor(SceneObject& doorView);
    void PlayJackInTheBox(SceneObject& jackInTheBox);
    void PlayJackInTheBoxEnd();
    void PlayJackInTheBoxFail();
    void BathroomGoWashHands(SceneObject& washingHands);
    void BathroomGoBrushTeeth(SceneObject& toothBrush);

    // --- Where she stands ---
    void SitOnCouch(SceneObject& seat);
    void StandUpFromSitting();
    void ReadBook();
    void TurnPage();
    void StopReading();
    void GoUpstairs(SceneObject& stairsPivot);
    void FeedFish(SceneObject& characterPosition);
    void JumpOnScooter();
    void JumpOffScooter();
    void GoPlayWithKite(SceneObject& kite);
    void ArrivedAtKite(SceneObject& kite, Vec3 position);
    void StopPlayingWithKite();

    // Whether she is still on her way to the named kind of interaction (its handlers attached).
    bool Approaching() const { return m_approach != Approach::None; }

private:
    enum class Approach { None, OpenDoor, CloseDoor, JackInTheBox, WashHands, BrushTeeth };
    using ArriveFn = void (CharacterInteractions::*)(SceneObject&, Vec3);
    using CancelFn = void (CharacterInteractions::*)(SceneObject&, Vec3, bool);

    CharacterBehaviour& Character() const;
    void Listen(Approach approach, ArriveFn arrived);
    void ListenForCancel(CancelFn cancel);
    void StopListening(ArriveFn arrived, CancelFn cancel);
    void SuspendInput(bool suspend);
    void Trigger(const char* name);
    void TweenOnto(SceneObject& pivot, float duration);
    void StepBack(Vec3 point, float wait);

    void ArrivedToOpenDoor(SceneObject& navigator, Vec3 position);
    void ArrivedToCloseDoor(SceneObject& navigator, Vec3 position);
    void ArrivedAtJackInTheBox(SceneObject& navigator, Vec3 position);
    void BathroomWashHands(SceneObject& navigator, Vec3 position);
    void BathroomBrushTeeth(SceneObject& navigator, Vec3 position);
    void CancelOpenDoor(SceneObject& navigator, Vec3 destination, bool userInput);
    void CancelCloseDoor(SceneObject& navigator, Vec3 destination, bool userInput);
    void CancelJackInTheBox(SceneObject& navigator, Vec3 destination, bool userInput);
    void CancelWashHands(SceneObject& navigator, Vec3 destination, bool userInput);
    void CancelBrushTeeth(SceneObject& navigator, Vec3 destination, bool userInput);
    void CancelKite(SceneObject& navigator, Vec3 destination, bool userInput);

    void DoorArrived(bool open);
    Routine PlayJackInTheBoxRoutine();
    Routine PlayJackInTheBoxEndRoutine();
    Routine WashHandsRoutine();
    Routine BrushTeethRoutine();
    Routine SitRoutine(Ref<SceneObject> seat);
    Routine FeedFishRoutine();
    Routine StepBackRoutine(Vec3 point, float wait);
    Routine StartPlayingWithKite();
    Routine StopPlayingWithKiteRoutine();
    SceneObject* ToyAnimatorObject() const;

    Approach m_approach = Approach::None;
    // The kite's start, from the lift to her letting the child call the flight off; an ending
    // that comes first (the kite flown down just after take-off) stops it where it stands.
    RoutineHandle m_kiteStart;
};

} // namespace nuppi
