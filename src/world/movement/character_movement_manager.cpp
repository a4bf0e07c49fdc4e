/*
 * Turns touches on the floor into orders to the controlled navigator. A press casts for the floor,
 * stores the point in m_lastPoint and raises movingInput_, without which a held finger cannot
 * steer; the lift lowers it again. The router's events keep m_pressedObject up while an object is
 * held, and both pointer paths return early while it is up. The current room, replaced at each
 * BeginTransition, supplies borders and depth limits. Its right border is treated as the smaller x
 * and its left border as the larger.
 */
#include "world/movement/character_movement_manager.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/camera_manager.h"
#include "world/cameras/camera_behaviour.h"
#include "world/character/navigator_behaviour.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment_manager.h"

#include <algorithm>
#include <cmath>

namespace nuppi {
namespace {

Camera* ActiveCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

// The room camera's distance to the room, from its offset (the scene's default when there is no
// room camera).
float CameraDistance(World& world) {
    constexpr float kDefaultDistance = 22.f;
    auto* follow = world.FindObjectOfType<CameraBehaviour>();
    return follow ? follow->Offset().z : kDefaultDistance;
}

} // namespace

void CharacterMovementManager::Fields(FieldVisitor& v) {
    v("m_inputHandler", m_inputHandler);
    v("m_dragEnvironmentManager", m_dragEnvironmentManager);
    v("m_controlledNavigator", m_controlledNavigator);
}

void CharacterMovementManager::OnStart() {
    m_worldInteractionManager =
        Ref<WorldInteractionManager>(WorldInteractionManager::GetInstance());
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnPressed.Attach(this, &CharacterMovementManager::OnPressed);
        input->OnReleased.Attach(this, &CharacterMovementManager::OnReleased);
        input->OnHold.Attach(this, &CharacterMovementManager::OnHold);
        input->OnDragged.Attach(this, &CharacterMovementManager::OnDragged);
    }
    if (EnvironmentManager* rooms = m_dragEnvironmentManager.get()) {
        // Taken once here for the starting room; afterwards OnBeginTransition keeps it current.
        m_environment = Ref<Environment>(rooms->CurrentEnvirontment());
        rooms->BeginTransition.Attach(this, &CharacterMovementManager::OnBeginTransition);
    }
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        router->OnPressedObject.Attach(this, &CharacterMovementManager::OnPressedObject);
        router->OnReleasedObject.Attach(this, &CharacterMovementManager::OnReleasedObject);
    }
}

void CharacterMovementManager::OnPressed(Vec2 position) {
    if (NavigatorBehaviour* n = m_controlledNavigator.get()) {
        TryMoveToPosition(position, *n);
    }
}

void CharacterMovementManager::OnReleased(Vec2 position) {
    NavigatorBehaviour* n = m_controlledNavigator.get();
    // A lift only corrects a walk already under way and never starts one.
    if (n && n->Moving()) {
        TryMoveToPosition(position, *n);
    }
    // Must come after the attempt above, which raises the flag again when it finds the floor.
    movingInput_ = false;
}

void CharacterMovementManager::OnHold(Vec2 position) {
    NavigatorBehaviour* n = m_controlledNavigator.get();
    if (n && n->Moving()) {
        FollowPointer(position, *n);
    }
}

void CharacterMovementManager::OnDragged(Vec2 position, Vec2) {
    NavigatorBehaviour* n = m_controlledNavigator.get();
    if (n == nullptr) {
        return;
    }
    // A drag that begins while she stands still goes through the floor cast, so sliding a finger
    // onto the floor can start a walk, which a mere hold cannot.
    if (n->Moving()) {
        FollowPointer(position, *n);
    } else {
        TryMoveToPosition(position, *n);
    }
}

void CharacterMovementManager::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    m_environment = Ref<Environment>(args.Environment);
}

void CharacterMovementManager::OnPressedObject(PressableObject*, Vec3) {
    // A clear still pending from the previous release would otherwise lower the flag in the middle
    // of this new press, and the finger would start to steer her.
    unselectedRoutine.Stop();
    m_pressedObject = true;
}

void CharacterMovementManager::OnReleasedObject(PressableObject*, Vec3) {
    unselectedRoutine = StartRoutine(ClearPressedObject());
}

// With a release in frame 100, a tap read in frame 101 still finds the flag up; the routine then
// lowers it, and a tap in frame 102 can walk.
Routine CharacterMovementManager::ClearPressedObject() {
    // A release of an object is never itself a tap on the floor, nor is a press in the frame
    // after it. Touches are read before routines run, so the wait counts frames.
    const uint64_t releasedIn = world().time().frameCount;
    World* w = &world();
    const auto nextFrameBegun = [w, releasedIn] { return w->time().frameCount > releasedIn; };
    WaitUntil nextFrame(nextFrameBegun);
    co_await nextFrame;
    m_pressedObject = false;
}

void CharacterMovementManager::ClampZAxis() {
    Environment* room = m_environment.get();
    if (room == nullptr) {
        return;
    }
    const float mid = room->Midground().z;
    const float front = room->Foreground().z;
    // std::clamp needs its lower bound first, so min and max put the two planes in order whichever
    // has the larger z. With planes at 4 and -2, a point at z 7 becomes 4.
    m_lastPoint.z = std::clamp(m_lastPoint.z, std::min(mid, front), std::max(mid, front));
}

void CharacterMovementManager::TryMoveToPosition(const Vec2& screenPosition,
                                                 NavigatorBehaviour& navigator) {
    if (m_pressedObject) {
        return;
    }
    Camera* camera = ActiveCamera();
    if (camera == nullptr) {
        return;
    }
    const int floorLayer = Layers::NameToLayer("Floor");
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, kInfiniteDistance, kAllLayers);
    const RaycastHit* floor = nullptr;
    // The cast covers all layers and the loop takes the first floor hit listed, so other colliders
    // along the ray do not block the tap. The pointer refers into hits, which must outlive its use
    // below.
    for (const RaycastHit& hit : hits) {
        if (hit.collider && hit.collider->object().layer() == floorLayer) {
            floor = &hit;
            break;
        }
    }
    if (floor == nullptr) {
        return;
    }
    // Raised for any floor tap, even one too near to start a walk.
    movingInput_ = true;
    m_lastPoint = floor->point;
    ClampZAxis();

    Environment* room = m_environment.get();
    EnvironmentManager* rooms = m_dragEnvironmentManager.get();
    const float walkerX = navigator.object().position().x;
    if (room && rooms) {
        const float right = room->BorderLimitRight().x;
        const float left = room->BorderLimitLeft().x;
        if (m_lastPoint.x < right) {
            // With right = -10, a walker at -10 and a tap at -12, the room manager is asked for
            // the neighbour and, if it agrees, she walks to -14. The walk is ordered with
            // userInput false because MoveToPosition would otherwise clamp the target to a room's
            // borders. If the manager refuses, the code falls through to an ordinary walk, which
            // is clamped.
            if (walkerX <= right && m_lastPoint.x < walkerX && rooms->Transition(Vec2(1, 0))) {
                MoveToPosition(m_lastPoint - Vec3(kBorderOvershoot, 0, 0), false, navigator);
                return;
            }
        } else if (m_lastPoint.x > left) {
            if (walkerX >= left && m_lastPoint.x > walkerX && rooms->Transition(Vec2(-1, 0))) {
                MoveToPosition(m_lastPoint + Vec3(kBorderOvershoot, 0, 0), false, navigator);
                return;
            }
        }
    }
    // Only x counts and the limit itself is excluded: a tap exactly 1.25 away, or one straight in
    // front of her, starts nothing.
    if (std::abs(m_lastPoint.x - walkerX) > StartMovingDistanceThreshold) {
        MoveToPosition(m_lastPoint, true, navigator);
    }
}

void CharacterMovementManager::FollowPointer(const Vec2& screenPosition,
                                             NavigatorBehaviour& navigator) {
    // While she is going round an obstacle the finger is ignored, so it cannot replace the detour
    // with a new target.
    if (!movingInput_ || m_pressedObject || navigator.currentObstacle) {
        return;
    }
    Camera* camera = ActiveCamera();
    if (camera == nullptr) {
        return;
    }
    const Vec3 walker = navigator.object().position();
    const float dist = glm::distance(camera->object().position(), walker);
    // No floor cast here: the finger is projected at the camera's distance to the walker, then
    // given her own z, so steering works even where the finger is off the floor. Depth is then
    // held between the room's planes.
    m_lastPoint = camera->ScreenToWorldPoint(Vec3(screenPosition, dist));
    m_lastPoint.z = walker.z;
    Environment* room = m_environment.get();
    if (room) {
        m_lastPoint.z = std::max(m_lastPoint.z, room->Midground().z);
        m_lastPoint.z = std::min(m_lastPoint.z, room->Foreground().z);
    }
    EnvironmentManager* rooms = m_dragEnvironmentManager.get();
    if (room && rooms) {
        const float right = room->BorderLimitRight().x;
        const float left = room->BorderLimitLeft().x;
        // At a border the function returns whatever Transition answers, leaving her present walk
        // as it is.
        if (walker.x <= right && m_lastPoint.x < right && m_lastPoint.x < walker.x) {
            rooms->Transition(Vec2(1, 0));
            return;
        }
        if (walker.x >= left && m_lastPoint.x > left && m_lastPoint.x > walker.x) {
            rooms->Transition(Vec2(-1, 0));
            return;
        }
    }
    if (std::abs(m_lastPoint.x - walker.x) > StopMovingDistanceThreshold) {
        MoveToPosition(m_lastPoint, true, navigator);
    }
}

void CharacterMovementManager::MoveToPosition(Vec3 position, bool userInput,
                                              NavigatorBehaviour& navigator) {
    // Only finger orders are limited to the room. With borders at -10 and 10, the allowed x runs
    // from -12 to 12. Scripted walks and walks into the next room pass unchanged.
    if (userInput) {
        if (Environment* room = m_environment.get()) {
            position.x = std::clamp(position.x, room->BorderLimitRight().x - kBorderOvershoot,
                                    room->BorderLimitLeft().x + kBorderOvershoot);
        }
    }
    navigator.Move(position, userInput);
}

void CharacterMovementManager::MoveToEnvironment(const Vec3& target, NavigatorBehaviour& n,
                                                 float spawnXOffset) {
    Renderer* body = n.mainRenderer.get();
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetMainCamera() : nullptr;
    // She is moved only while out of sight, so the jump is not seen; a visible walker starts from
    // where she stands.
    if (body && !body->isVisible() && camera) {
        const float cameraX = camera->object().position().x;
        const float s = n.object().position().x - cameraX >= 0 ? 1.f : -1.f;
        // The field of view is vertical, so the aspect ratio turns it into half the horizontal
        // angle. At 60 degrees and aspect 1.5, tan(30) * 1.5 is about 0.87; at distance 22 the
        // view's edge lies about 19 from the camera's x, and spawnXOffset is added beyond that, on
        // the side she is already on.
        const float half =
            std::atan(std::tan(glm::radians(camera->fieldOfView) / 2.f) * camera->aspect());
        const float distance = CameraDistance(world());
        n.object().SetPosition(
            {cameraX + s * (distance * std::tan(half) + spawnXOffset), target.y, target.z});
    }
    // A walk already under way keeps its own target, even if she has just been repositioned.
    if (!n.Moving()) {
        n.Move(target, false);
    }
}

// Edges count as inside and z is not read: on an 800 by 600 screen (800, 600) passes and (801, 0)
// does not.
bool CharacterMovementManager::IsPointInScreenRegion(const Vec3& point) const {
    const Vec2 screen = Graphics::screenSize();
    return point.x >= 0 && point.x <= screen.x && point.y >= 0 && point.y <= screen.y;
}

bool CharacterMovementManager::AvoidObstacles(NavigatorBehaviour& n) {
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    // Without the scene's mask definitions, a mask of just the Furniture layer is built from its
    // index.
    const LayerMask furniture =
        masks ? masks->furnitureLayerMask : (1u << Layers::NameToLayer("Furniture"));
    return AvoidFurniture(n, furniture);
}

void CharacterMovementManager::WayAroundCollider(Collider& col, NavigatorBehaviour& n) {
    // The nuppi:: prefix is needed: without it the name would find this method itself and recurse
    // without end.
    nuppi::WayAroundCollider(col, n);
}

} // namespace nuppi
