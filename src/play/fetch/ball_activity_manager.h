// Fetch with Toffer on his lawn. There is no button that starts it: walking onto the lawn does.
// Each visit makes the dog, lays out the dog toys the child owns (a treat, if owned, comes first
// and is eaten), moves the view to the game's own camera and walks Nuppi in. The child flicks the
// toy, or drops it on Nuppi for her to throw, or waits and Nuppi throws it herself; Toffer fetches
// it. Leaving charges the clock, reports the game and clears the dog and the toys away. At night
// there is no game: Toffer sleeps on the lawn and Nuppi only looks at him.
//
// Split by topic: ball_activity_manager.cpp (entering, the toys, leaving, counters),
// ball_activity_throws.cpp (throws, Nuppi's turns, her reactions, looks and lines).
#pragma once

#include "engine/math/math.h"
#include "engine/physics/physics_listener.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "state/time/time_controller.h"
#include "world/character/character_expressions.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Camera;
class CameraBoundsColliders;
class CharacterBehaviour;
class DogBehaviour;
class EnvironmentManager;
class Environment;
class PressableObject;
class Recipient;
class Rigidbody;
class SceneObject;
class Template;
class TofferToyItem;
class WorldInteractionManager;
struct EnvironmentTransitionEventArgs;

// Tells the fetch game which object a toy bumped into.
class TofferToyCollider : public Component, public PhysicsListener {
    NUPPI_COMPONENT(TofferToyCollider, Component)
public:
    // The name of the object the toy's collider started touching.
    Event<const std::string&> ToyCollision;
    void OnCollisionEnter(const Collision& collision) override;
};

class BallActivityManager : public Component {
    NUPPI_COMPONENT(BallActivityManager, Component)
public:
    static constexpr const char* kDogTemplate = "Templates/Characters/Toffer";
    static constexpr const char* kRightCollider = "RightCollider";
    static constexpr const char* kDefaultToyMaterial = "Materials/YELLOW_Resx";
    static constexpr const char* kDestroyToysLog = "BallActivityManager::DestroyToys";
    static constexpr const char* kCounterLog =
        "BallActivityManager::UpdatePersistenceCounter - Setting Toffer play count to: {}";
    static constexpr const char* kNoTreatLog =
        "BallActivityManager::Toffer_OnEatenTreat - No consumable Toffer item exists in the "
        "player's inventory.";
    static constexpr const char* kHeldAtWallLog =
        "Toffer collided with the RightCollider but already has the ball. No switch occuring.";
    // The view's glide to the game camera, and the music's cross-fade.
    static constexpr float kCameraGlide = 2.f;
    static constexpr float kMusicDelayOut = 0.f, kMusicFadeOut = 2.f;
    static constexpr float kMusicDelayIn = 1.8f, kMusicFadeIn = 2.f;
    // Looks while walking in, the toys' and the dog's clearing after a visit.
    static constexpr float kLookAtBallAfter = 3.f, kLookAtCameraAfter = 6.f;
    static constexpr float kNightLookAtCameraAfter = 3.f;
    static constexpr float kClearAfter = 2.f;
    static constexpr float kFloorRay = 100.f;
    // After a treat is eaten the dog fetches the next toy after this; the treat goes after this.
    static constexpr float kNextToyAfterTreat = 3.f;
    static constexpr float kTreatGoneAfter = 1.f;
    // Throws.
    static constexpr float kFlickScale = 3.f;
    static constexpr Vec3 kFlickSpin{1.f, 0.f, 3.f};
    static constexpr float kThrowLift = 0.6f;
    static constexpr float kThrowSpeedMin = 5.f, kThrowSpeedMax = 10.f;
    // Nuppi's turn: picking up, holding, throwing.
    static constexpr float kHoldAfterPick = 1.1f;
    // Her paw reaches a toy this far before her; she steps up to one further off in this time.
    static constexpr float kPickReach = 0.7f;
    static constexpr float kPickStep = 0.5f;
    static constexpr float kHoldSettle = 0.05f;
    static constexpr float kThrowAfterHold = 0.8f;
    static constexpr float kHeadingMin = -40.f, kHeadingMax = 30.f;
    static constexpr float kHeadingTurnTime = 1.f, kHeadingTurnRate = 2.f;
    static constexpr float kFollowRate = 10.f;
    static constexpr float kLookAtBallAfterThrow = 0.7f;
    static constexpr float kIdleSoon = 0.01f;
    // Reactions.
    static constexpr float kCallFarFrom = 16.f;
    static constexpr float kNearNuppi = 2.5f;
    static constexpr int kCallNearFrom = 50;    // of 0..99
    static constexpr float kGiggleAbove = 60.f; // of 0..100
    static constexpr float kUserLineBelow = 0.3857f;
    static constexpr float kNuppiGiggleAbove = 0.4f;
    static constexpr float kPraiseBelow = 0.25f;
    static constexpr float kNarratorAfterGiggleBelow = 0.15f;
    static constexpr float kNarratorAfterGiggleDelay = 0.75f;

    // Nuppi's poses in the game (her state is 11 + the pose).
    enum Pose : int {
        PoseIdle = 0,
        PoseThrow = 1,
        PoseCallNear = 2,
        PoseGiggle = 3,
        PosePickUp = 4,
        PoseCallFar = 5
    };

    struct CompositionNode {
        Ref<SceneObject> Instance;
        std::shared_ptr<TofferToyItem> Model;
        Ref<Rigidbody> RigidBody;
    };

    void Fields(FieldVisitor& v) override;

    void StartActivity(bool ignoreNightTime);
    void EndActivity();
    // The toy in play: the last of the current buffer; nullptr when both are empty.
    CompositionNode* CurrentToy();
    CompositionNode* NextToy();
    void StartToy(CompositionNode& node, float delay);
    void StopToy(CompositionNode& node);
    static void SetColliders(Rigidbody& body, bool on);
    // Adds the default ball to the inventory (not saved) when no dog toy but treats is owned.
    bool AwardDefaultToy();

    Event<Rigidbody*> OnBallPicked;
    Event<Rigidbody*> OnBallThrown;

    // What tests and the play driver read.
    DogBehaviour* Dog() const { return m_dogBehaviour.get(); }
    bool Started() const { return m_startedActivity; }
    bool Visiting() const { return m_visiting; }
    int UserThrowCount() const { return m_userThrowCount; }
    int NuppiThrowCount() const { return m_nuppiThrowCount; }
    bool FirstItemIsConsumable() const { return m_firstItemIsConsumable; }
    const std::vector<CompositionNode>& BufferA() const { return m_toyBufferA; }
    const std::vector<CompositionNode>& BufferB() const { return m_toyBufferB; }
    int CurrentBuffer() const { return m_currentToyBuffer; }
    // The player's press and release reach these through the router.
    void PickBall(PressableObject* pressable, Vec3 point);
    void ThrowBall(PressableObject* pressable, Vec3 point);

    // Scene settings.
    std::shared_ptr<Template> m_ballTemplate, m_boneTemplate, m_stickTemplate, m_treatTemplate;
    Ref<SceneObject> m_ballSpot;
    Ref<SceneObject> m_userBallSpot;
    Ref<SceneObject> m_switchToySpot;
    Ref<WorldInteractionManager> m_worldInteractionManager;
    Ref<Environment> m_activityEnvironment;
    Ref<EnvironmentManager> m_environmentManager;
    Ref<PressableObject> m_pressableActivityEnder;
    Ref<CharacterBehaviour> m_character;
    Ref<Camera> m_activityCamera;
    Ref<CameraBoundsColliders> m_cameraBoundsColliders;
    Ref<SceneObject> m_tofferSleepTransform, m_tofferAwakeTransform;

    float m_dragThreshold = 0.1f;
    float m_switchToyProbability = 0.6f;
    float nuppiFirstThrowDelay = 16.f;
    float nuppiThrowDelay = 10.f;
    float halfSecondDelay = 0.5f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void AfterFrame() override;
    void OnDestroy() override;

private:
    // Entering and leaving.
    void BeginTransition(const EnvironmentTransitionEventArgs& args);
    void DayStarted(int day);
    void SetStartPosition(SceneObject& spot);
    void SetupActiveToys();
    void SetupToy(CompositionNode node, std::vector<CompositionNode>& buffer);
    SceneObject* MakeToy(const TofferToyItem& item);
    void RestOnFloor(CompositionNode& node);
    void CameraArrived();
    void NuppiArrived(SceneObject& navigator, Vec3 position);
    void StopListeningForArrival();
    void GreetingsVoice();
    void CharacterIdle();
    void MusicBack();
    void ReleaseNuppiAndDog();
    void ViewAndRoomBack();
    void DestroyToys(std::vector<CompositionNode>& buffer, float delay);
    Routine DestroyToysRoutine(int which, float delay);
    void UpdatePersistenceCounter();
    // The dog's events.
    void Toffer_OnEatenTreat();
    void Toffer_OnDroppedBall();
    void Toffer_OnPickedBall();
    void Toffer_OnPettingStart();
    void Toffer_OnPettingEnd();
    void Self_OnBallPicked(Rigidbody* body);
    // Throws and turns.
    void UpdateDrag();
    Vec3 GetBallDeltaPosition(const Vec3& position) const;
    void ToyDroppedOnRecipient(Recipient* recipient);
    void ToyCollision(const std::string& otherName);
    Routine PrepareCharacterPickBall();
    void StartCharacterTurn();
    void StopCharacterTurn();
    void CharacterPickUpBall();
    void StepUpToToy(SceneObject& toy);
    void CharacterHoldBall();
    Routine CharacterHoldBallRoutine();
    void CharacterThrowBall();
    // Looking.
    void LookAtDog();
    void LookAtBall();
    void LookAtCamera();
    Routine CharacterLookAt(bool atBall);
    Routine LookAtPosition(Vec3 euler);
    void HeadLookAt(SceneObject* target);
    void HeadToCamera();
    // Lines.
    void ThrowVoice(bool user);
    void NuppiVoiceCallingToffer();
    void NuppiVoicePraising();
    void NuppiVoiceGiggles();
    void SetExpression(float delay, CharacterExpressions::Expressions e, float duration,
                       CharacterExpressions::Expressions finalExpression);
    void Pose(int step);
    float Random01();
    bool CurrentToyNearNuppi();

    Ref<DogBehaviour> m_dogBehaviour;
    std::vector<CompositionNode> m_toyBufferA, m_toyBufferB;
    int m_currentToyBuffer = 0;
    bool m_firstItemIsConsumable = false;
    int m_userThrowCount = 0, m_nuppiThrowCount = 0;
    bool m_userThrewBall = false;
    bool m_collisionDetected = false;
    bool m_startedActivity = false;
    // From the room entry to EndActivity (the view is kept on the game camera meanwhile).
    bool m_visiting = false;
    bool m_listeningForArrival = false;
    TimeController::TimePeriod m_periodOnEntry = TimeController::TimePeriod::Morning;
    bool m_counterSetThisInstance = false;
    Vec3 m_camPosition{0};
    Quat m_camRotation{1, 0, 0, 0};
    float m_dragTime = 0;
    std::vector<Vec3> m_lastPositionBall;
    std::unique_ptr<CompositionNode> m_pendingTreat;
    RoutineHandle m_prepareCharacterPickBall;
    RoutineHandle m_characterLookAtBall;
    RoutineHandle m_characterLookAtDog;
    RoutineHandle m_lookAtPosition;
};

} // namespace nuppi
