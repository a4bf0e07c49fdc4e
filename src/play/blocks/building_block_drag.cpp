// A block in the finger: pick-up, the drag along the building plane, release, throw and the hop
// back to where it was picked up; and the wrecking ball.
#include "engine/math/smooth.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/components/look_at_override.h"
#include "play/blocks/building_block.h"
#include "play/blocks/building_blocks_controller.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

namespace {

// Turns a towards b through the angle between them, while its length goes linearly to b's.
Vec3 SlerpVector(const Vec3& a, const Vec3& b, float t) {
    float la = glm::length(a);
    float lb = glm::length(b);
    // A vector of almost no length has no direction, and dividing by its length would give
    // unusable numbers, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) {
        return a + (b - a) * t;
    }
    Vec3 na = a / la;
    Vec3 nb = b / lb;
    // Rounding can push the dot product slightly past 1, where acos returns NaN.
    float cosine = std::clamp(glm::dot(na, nb), -1.f, 1.f);
    float angle = std::acos(cosine);
    Vec3 axis = glm::cross(na, nb);
    // Parallel and opposite vectors have a cross product near zero, which gives no axis to turn
    // about.
    if (angle < 1e-5f || glm::length(axis) < 1e-6f) {
        return a + (b - a) * t;
    }
    Vec3 direction = glm::angleAxis(angle * t, glm::normalize(axis)) * na;
    // From length 2 to length 4, t = 0.5 gives half the angle and length 3.
    return direction * (la + (lb - la) * t);
}

} // namespace

// --- Pick-up ---

void BuildingBlock::OnPointerDown(InputManager::MyTouch&) {
    BuildingBlocksController* controller = Controller();
    if (!interactable || !controller) {
        return;
    }
    // Makes a hop still under way stop at its next frame, so it neither moves the block nor
    // releases its body while the finger holds it.
    ++snapToInitPositionID;
    m_snapping = false;
    // Whether it touched another block is read before its colliders go off: switching them off
    // ends its contacts at once, and a block lifted from a stack must count as lifted from one.
    const bool inContact = !buildingBlocksInContact.empty();
    isDragged = true;
    SetBodyHeld(true);
    // A block caught in the middle of a hop takes that point as its new place to return to.
    initPosition = object().position();
    initRotation = object().rotation();
    controller->WakeUpRigidbodies();
    if (CapsuleCollider* plane = controller->buildingPlnaneCollider.get()) {
        plane->SetEnabled(true);
    }
    Camera* camera = cam.get();
    // Smoothing starts from the block's present distance, so it does not jump when the drag
    // begins.
    currDragDistance = camera ? glm::distance(camera->object().position(), initPosition) : 0.f;
    dragDistVelocity = 0;
    rotDampVelocity = Vec4(0, 0, 0, 1);
    wasInContactOnDragBegin = inContact;
    buildingBlocksInContact.clear();
    // The target is an upright pose with a small random turn, so a block that lay tilted
    // straightens while held.
    targetRotation =
        AngleAxis(world().random().Range(-kHeldTurnDegrees, kHeldTurnDegrees), Vec3(0, 1, 0));
    wasBehindBuildingPlane = controller->IsBehindBuildingPlane(initPosition);
    if (Projector* projector = shadowProjector.get()) {
        projector->SetEnabled(true);
    }
    StopRoutine(m_dragVelocityRoutine);
    m_dragVelocityRoutine = StartRoutine(DragVelocityRoutine());
    controller->MakeNuppiLookAt(object());
}

Routine BuildingBlock::DragVelocityRoutine() {
    dragVelocity = Vec3(0);
    Vec3 remembered = object().position();
    for (;;) {
        co_await Seconds(kDragVelocityStep);
        Vec3 now = object().position();
        dragVelocity = (now - remembered) / kDragVelocityStep;
        remembered = now;
    }
}

// --- The drag ---

void BuildingBlock::OnPointerDrag(InputManager::MyTouch& touch) {
    BuildingBlocksController* controller = Controller();
    Camera* camera = cam.get();
    if (!interactable || !isDragged || !controller || !camera) {
        return;
    }
    Ray ray = camera->ScreenPointToRay(touch.position);
    Vec3 onPlane = controller->GetIntersectionWithCollider(touch.position);
    const Vec3 eye = camera->object().position();
    float targetDistance = 0;
    Vec3 targetLift(0);
    Projector* projector = shadowProjector.get();
    // Tested with the lift added, since that is where the block would hover. The block's own
    // colliders are off during a drag, so they cannot answer the test.
    if (onPlane.y < 0 || TestCollisionAtPosition(onPlane + dragOffset)) {
        targetDistance = controller->dragDistance;
        isInBuildingPlane = false;
        if (projector) {
            projector->farClip = kFloatingShadowReach;
        }
    } else {
        targetDistance = glm::distance(eye, onPlane);
        isInBuildingPlane = true;
        if (projector) {
            projector->farClip = kPlaneShadowReach;
        }
        targetLift = dragOffset;
    }
    const float dt = world().time().deltaTime;
    currentToleranceOffset = SmoothDamp(currentToleranceOffset, targetLift, toleranceOffsetVelocity,
                                        kLiftSmoothTime, dt);
    currDragDistance =
        SmoothDamp(currDragDistance, targetDistance, dragDistVelocity, dragDistSmoothTime, dt);
    // The block stays on the finger's ray whatever the distance, so changing between the plane and
    // floating moves it in depth but keeps it under the finger, apart from the small lift.
    Vec3 position = eye + ray.direction * currDragDistance + currentToleranceOffset;
    object().SetPosition(position);
    // Never through the floor: lifted by as much as its lowest point went under.
    if (Renderer* r = rend.get()) {
        // Must be read after SetPosition, as the bounds have to belong to the new place. A lowest
        // point at -0.2 raises the block by 0.2.
        Bounds b = r->bounds();
        if (!b.empty && b.min.y < 0) {
            position.y -= b.min.y;
            object().SetPosition(position);
        }
    }
    Quat q = object().rotation();
    // Each component is smoothed alone, so the result is not of unit length and has to be
    // normalized before use as a rotation. A result near zero is skipped and the old rotation
    // stays.
    Quat smoothed(SmoothDamp(q.w, targetRotation.w, rotDampVelocity.w, rotSmoothTime, dt),
                  SmoothDamp(q.x, targetRotation.x, rotDampVelocity.x, rotSmoothTime, dt),
                  SmoothDamp(q.y, targetRotation.y, rotDampVelocity.y, rotSmoothTime, dt),
                  SmoothDamp(q.z, targetRotation.z, rotDampVelocity.z, rotSmoothTime, dt));
    if (glm::length(smoothed) > 1e-6f) {
        object().SetRotation(glm::normalize(smoothed));
    }
    // Keeps a held block's own dragging out of the displacement that a running stack test adds up.
    checkPos = object().position();
}

// --- Release ---

bool BuildingBlock::IsThrow(const Vec3& velocity) {
    float squared = glm::dot(velocity, velocity);
    // (5, 0, 3) has a squared speed of 34 and a z share of about 0.51, so it is a throw; (3, 0, 5)
    // is as fast, but its share of about 0.86 is too high.
    return squared > kThrowSpeedSquared && std::abs(SafeNormalize(velocity).z) < kThrowMaxZShare;
}

Vec3 BuildingBlock::ThrowVelocity(const Vec3& velocity) {
    // For (0, 20, 0): halved to (0, 10, 0), then z is replaced by 40, which makes the length about
    // 41.2, so the cap scales it to about (0, 7.3, 29.1). The cap comes last because the added
    // depth can exceed it by itself.
    Vec3 v = velocity * kThrowScale;
    // A flick that mostly rises sends the block back into the scene as well.
    if (v.y > 0 && v.y > std::abs(v.x)) {
        v.z = kThrowLiftToDepth * v.y;
    }
    if (glm::dot(v, v) > kThrowMaxSpeed * kThrowMaxSpeed) {
        v = glm::normalize(v) * kThrowMaxSpeed;
    }
    return v;
}

void BuildingBlock::Throw() {
    if (Rigidbody* body = rgdBody.get()) {
        body->AddForce(ThrowVelocity(dragVelocity), ForceMode::VelocityChange);
    }
}

void BuildingBlock::OnPointerUp(InputManager::MyTouch&) {
    if (!interactable || !isDragged) {
        return;
    }
    isDragged = false;
    if (Projector* projector = shadowProjector.get()) {
        projector->SetEnabled(false);
    }
    StopRoutine(m_dragVelocityRoutine);
    // Stopping the routine leaves dragVelocity at its last measured step, which both this test and
    // Throw use.
    const bool throwDue = IsThrow(dragVelocity);
    if (!isInBuildingPlane) {
        // Only a block that was free and not behind the plane at pick-up is thrown or sent back
        // here. One taken from a stack or from behind the plane goes on below and is let go where
        // it is.
        if (!wasInContactOnDragBegin && !wasBehindBuildingPlane) {
            if (throwDue) {
                // The body has to stop being kinematic before Throw, because a kinematic body does
                // not respond to forces.
                SetBodyHeld(false);
                Throw();
            } else {
                // The body stays held during the hop, so the block passes through others;
                // SnapToInitPosition releases it on arrival.
                m_snapping = true;
                StartRoutine(SnapToInitPosition());
            }
            return;
        }
        // Damping starts before the colliders come back on below, so that blocks overlapping at
        // this spot are pushed apart gently.
        if (TestCollisionAtPosition(object().position())) {
            if (BuildingBlocksController* controller = Controller()) {
                for (BuildingBlock* b : controller->Blocks()) {
                    b->DampenExplosion();
                }
            }
        }
    }
    SetBodyHeld(false);
    if (throwDue) {
        Throw();
    }
    if (isInBuildingPlane) {
        StartStackTest();
    }
}

Routine BuildingBlock::SnapToInitPosition() {
    const int id = ++snapToInitPositionID;
    const Vec3 start = object().position();
    const float d = glm::distance(start, initPosition);
    // A distance of 4 takes 0.4 s, one of 10 is held to 0.67 s. The pivot for a distance of 4 lies
    // at a world height of -1.4, so turning about it carries the block over in an arc.
    const float duration = std::min(kSnapMaxTime, kSnapTimePerUnit * d);
    const Vec3 mid = (start + initPosition) * 0.5f;
    const Vec3 pivot(mid.x, -kSnapPivotDepth * d, mid.z);
    const Vec3 from = start - pivot;
    const Vec3 to = initPosition - pivot;
    object().SetRotation(targetRotation);
    float elapsed = 0;
    // A distance of zero gives a duration of zero; the loop is then skipped and nothing is divided
    // by it.
    while (elapsed < duration) {
        object().SetPosition(pivot + SlerpVector(from, to, elapsed / duration));
        co_await NextFrame();
        // A new pick-up owns the block now, so this returns without releasing the body.
        if (id != snapToInitPositionID) {
            co_return;
        }
        elapsed += world().time().deltaTime;
    }
    // The loop ends before its fraction reaches 1, so the exact place is set here, before physics
    // gets the block back.
    object().SetPosition(initPosition);
    m_snapping = false;
    SetBodyHeld(false);
    BuildingBlocksController* controller = Controller();
    if (controller && controller->NoBlocksDragging()) {
        controller->StopLookAt();
    }
}

void BuildingBlock::DampenExplosion() {
    // Otherwise the end of an earlier burst would clear the drag in the middle of this one.
    StopRoutine(m_dampingRoutine);
    m_dampingRoutine = StartRoutine(Damping());
}

Routine BuildingBlock::Damping() {
    if (Rigidbody* body = rgdBody.get()) {
        body->drag = kDampDrag;
    }
    co_await Seconds(kDampTime);
    if (Rigidbody* body = rgdBody.get()) {
        body->drag = 0;
    }
}

// --- The wrecking ball ---

void WreckingBallController::Fields(FieldVisitor& v) {
    v("wreckingBallTransform", wreckingBallTransform);
}

void WreckingBallController::OnStart() {
    coll = Ref<Collider>(object().GetComponent<Collider>());
    if (BuildingBlocksController* controller = BuildingBlocksController::Instance()) {
        cam = Ref<Camera>(controller->camera());
    }
    // Wherever the ball stands at the start becomes its parking place, to which each release
    // returns it.
    if (SceneObject* ball = wreckingBallTransform.get()) {
        rgdb = Ref<Rigidbody>(ball->GetComponent<Rigidbody>());
        parkingPosition = ball->position();
    }
}

void WreckingBallController::OnPointerDown(InputManager::MyTouch& touch) {
    BuildingBlocksController* controller = BuildingBlocksController::Instance();
    SceneObject* ball = wreckingBallTransform.get();
    // Refused while a block is being dragged. dragging then stays false, so the drag and release
    // of this touch do nothing either.
    if (!controller || !ball || !controller->NoBlocksDragging()) {
        return;
    }
    dragging = true;
    ball->SetActive(true);
    if (LookAtOverride* look = controller->lookAtOverride.get()) {
        look->LookAt(*ball);
    }
    Vec3 p = controller->GetIntersectionWithCollider(touch.position);
    ball->SetPosition(p);
    // The first drag step measures its speed from here and not from where the previous grab ended.
    prevPos = p;
    if (Rigidbody* body = rgdb.get()) {
        body->SetVelocity(Vec3(0));
    }
}

void WreckingBallController::OnPointerDrag(InputManager::MyTouch& touch) {
    BuildingBlocksController* controller = BuildingBlocksController::Instance();
    SceneObject* ball = wreckingBallTransform.get();
    if (!dragging || !controller || !ball) {
        return;
    }
    Vec3 p = controller->GetIntersectionWithCollider(touch.position);
    // Limited before the speed is worked out, so pushing the finger below this height adds no
    // downward speed.
    p.y = std::max(p.y, kMinHeight);
    ball->SetPosition(p);
    // A frame of no time (the game paused) gives no speed to measure: the ball keeps its own.
    const float dt = world().time().deltaTime;
    if (dt > 0.f) {
        if (Rigidbody* body = rgdb.get()) {
            // Moving 0.2 units in 0.02 s is 10 units/s, of which the ball gets 5.
            body->SetVelocity(kVelocityShare * (p - prevPos) / dt);
        }
    }
    prevPos = p;
}

void WreckingBallController::OnPointerUp(InputManager::MyTouch&) {
    // The release of a refused touch must not stop Nuppi looking at the block in another finger.
    if (!dragging) {
        return;
    }
    if (BuildingBlocksController* controller = BuildingBlocksController::Instance()) {
        controller->StopLookAt();
    }
    dragging = false;
    if (SceneObject* ball = wreckingBallTransform.get()) {
        ball->SetActive(false);
        ball->SetPosition(parkingPosition);
    }
}

} // namespace nuppi
