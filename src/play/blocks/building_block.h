// One wooden block of the building module, and the wrecking ball. Both are driven by the module's
// pointer tracker. A block is picked up by a finger and rides on the building plane at it (or
// floats further off where it cannot sit there); let go it is dropped, thrown with the finger's
// speed or swung back to where it was picked up. Released on the plane it starts a stack test
// that decides whether the construction holds. It keeps track of the blocks it touches, knocks
// when it hits one, fades out and is replaced when it falls behind the plane or leaves the view,
// and shows soft contact shadows where it touches the floor.
//
// The class is split over files by topic: building_block_drag.cpp (pick-up, drag, release, throw,
// snap-back) and building_block_stack.cpp (stack test, contacts, sounds, fading, shadows).
#pragma once

#include "engine/math/math.h"
#include "engine/physics/physics_listener.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "world/drag/input_manager.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class BuildingBlocksController;
class Camera;
class Collider;
class Material;
class Projector;
class Renderer;
class Rigidbody;
class SceneObject;

class BuildingBlock : public Component, public IInteractable, public PhysicsListener {
    NUPPI_COMPONENT(BuildingBlock, Component)
public:
    enum class State { Resting, Held, SnappingBack, Fading };

    // A release faster than this (squared, units²/s²) is a throw, unless mostly along z.
    static constexpr float kThrowSpeedSquared = 25.f;
    static constexpr float kThrowMaxZShare = 0.8f;
    static constexpr float kThrowScale = 0.5f;
    static constexpr float kThrowMaxSpeed = 30.f;
    static constexpr float kThrowLiftToDepth = 4.f;
    // The finger's speed is measured over steps of this many seconds.
    static constexpr float kDragVelocityStep = 0.05f;
    // A held block turns by up to this many degrees about the vertical.
    static constexpr float kHeldTurnDegrees = 5.f;
    static constexpr float kLiftSmoothTime = 0.1f;
    // Where the block cannot sit on the plane it floats this near the camera and its drag shadow
    // reaches this far; on the plane the shadow reaches only the blocks just below.
    static constexpr float kFloatingShadowReach = 3.f;
    static constexpr float kPlaneShadowReach = 1.f;
    // The hop back to the pick-up point: its longest time, its time per unit of distance, and how
    // far below the midpoint its pivot lies per unit of distance.
    static constexpr float kSnapMaxTime = 0.67f;
    static constexpr float kSnapTimePerUnit = 0.1f;
    static constexpr float kSnapPivotDepth = 0.35f;
    static constexpr float kDampDrag = 10.f;
    static constexpr float kDampTime = 0.25f;
    // The stack test: how long it waits for the blocks to settle, how long they must then stay
    // put, how far (summed over all blocks) they may have moved, and how high the released block
    // must stand for Nuppi to smile.
    static constexpr float kSettleLimit = 3.f;
    static constexpr float kHoldTime = 1.f;
    static constexpr float kStillDistance = 1.f;
    static constexpr float kStackHeight = 1.f;
    // Fading out behind the plane.
    static constexpr float kFallenHeight = 1.6f;
    static constexpr float kFadeWait = 0.5f;
    static constexpr float kFadeTime = 0.5f;
    // Impact sounds.
    static constexpr float kPitchMin = 0.7f;
    static constexpr float kPitchMax = 1.3f;
    static constexpr float kFullVolumeImpact = 10.f;
    // Contact shadows: a part lower than this touches the floor; a shadow grows in over this many
    // seconds from nothing.
    static constexpr float kShadowFloorHeight = 0.03f;
    static constexpr float kShadowFadeIn = 0.6f;
    // The module's ball, by its object's name.
    static constexpr const char* kWreckingBallName = "WreckingBall";

    void Fields(FieldVisitor& v) override;

    // --- IInteractable ---
    bool HasActiveInteraction() override { return isDragged; }
    void OnPointerDown(InputManager::MyTouch& touch) override;
    void OnPointerDrag(InputManager::MyTouch& touch) override;
    void OnPointerUp(InputManager::MyTouch& touch) override;
    void OnPointerUpAsButton(InputManager::MyTouch&) override {}

    // --- PhysicsListener ---
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    // Whether any outline edge, placed at p with the block's present turn, crosses another block.
    bool TestCollisionAtPosition(const Vec3& p);
    // The release velocity for a finger speed: halved, sent into the scene when it mostly rises,
    // and capped.
    static Vec3 ThrowVelocity(const Vec3& dragVelocity);
    static bool IsThrow(const Vec3& dragVelocity);
    void Throw();
    // A short burst of drag that calms blocks pushed apart by an overlap.
    void DampenExplosion();
    void PlayImpactSfx(float impactMagnitude);
    void StartStackTest();
    void StartFadeOut();

    bool IsKinematic() const;
    State state() const;
    // The shadow fade-ins and watches running now (at most one of each per shadow).
    int ShadowRoutinesRunning() const;

    // Scene settings.
    std::vector<Ref<SceneObject>> collisionTestTransforms;
    std::vector<Ref<Renderer>> shadowRenderers;
    float shadowTestTreshold = 0.8f;
    std::vector<std::shared_ptr<AudioClip>> impactClips;
    float rotSmoothTime = 0.1f;
    float dragDistSmoothTime = 0.1f;
    Vec3 dragOffset{0, 0.4f, 0};

    // Run-time state.
    std::vector<Ref<Collider>> colliders;
    Ref<Rigidbody> rgdBody;
    Vec3 checkPos{0};
    Ref<Camera> cam;
    Vec3 initPosition{0};
    Quat initRotation{1, 0, 0, 0};
    Vec4 rotDampVelocity{0, 0, 0, 1};
    Quat targetRotation{1, 0, 0, 0};
    float dragDistVelocity = 0;
    float currDragDistance = 0;
    Ref<Renderer> rend;
    std::vector<Vec3> collisionTestPoints;
    std::vector<float> collisionTestVectorMagnitudes;
    std::vector<Ref<BuildingBlock>> buildingBlocksInContact;
    int buildingBlocksLayer = -1;
    bool wasInContactOnDragBegin = false;
    bool isInBuildingPlane = false;
    bool wasBehindBuildingPlane = false;
    int snapToInitPositionID = 0;
    Ref<Projector> shadowProjector;
    Vec3 dragVelocity{0};
    std::shared_ptr<Material> transparentMaterial;
    bool interactable = true;
    std::vector<Ref<SceneObject>> shadowTransforms;
    Ref<AudioSource> aSource;
    bool isDragged = false;
    Vec3 currentToleranceOffset{0};
    Vec3 toleranceOffsetVelocity{0};

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    BuildingBlocksController* Controller() const;
    void SetBodyHeld(bool held);
    void SetCollidersEnabled(bool enabled);
    void LeftView();
    Routine DragVelocityRoutine();
    Routine SnapToInitPosition();
    Routine Damping();
    Routine StackTest(int id);
    Routine FadeOut();
    Routine ShadowFadeIn(size_t i);
    Routine ShadowWatch(size_t i);
    void ActivateShadow(size_t i);
    float DisplacementSum() const;

    RoutineHandle m_dragVelocityRoutine;
    RoutineHandle m_dampingRoutine;
    std::vector<RoutineHandle> m_shadowFadeIns;
    std::vector<RoutineHandle> m_shadowWatches;
    bool m_snapping = false;
};

// The wrecking ball: a finger on its touch area brings the ball out under the finger, to be swung
// into the stack; let go, it is parked out of sight again.
class WreckingBallController : public Component, public IInteractable {
    NUPPI_COMPONENT(WreckingBallController, Component)
public:
    // The ball never goes lower than this while dragged.
    static constexpr float kMinHeight = 1.f;
    // Of the finger's speed, this share goes into the ball.
    static constexpr float kVelocityShare = 0.5f;

    void Fields(FieldVisitor& v) override;

    bool HasActiveInteraction() override { return dragging; }
    void OnPointerDown(InputManager::MyTouch& touch) override;
    void OnPointerDrag(InputManager::MyTouch& touch) override;
    void OnPointerUp(InputManager::MyTouch& touch) override;
    void OnPointerUpAsButton(InputManager::MyTouch&) override {}

    Ref<SceneObject> wreckingBallTransform;
    Ref<Camera> cam;
    bool dragging = false;
    Ref<Collider> coll;
    Vec3 prevPos{0};
    Ref<Rigidbody> rgdb;
    Vec3 parkingPosition{0};

protected:
    void OnStart() override;
};

} // namespace nuppi
