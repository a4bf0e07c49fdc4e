#include "world/character/navigator_behaviour.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "world/character/walker_services.h"
#include "world/interaction/layer_masks_definitions.h"

#include <cmath>

namespace nuppi {

namespace {

// A point is taken to be inside the turning circle a little beyond its true edge: the walker moves
// before it turns in each step, so a point on the very edge would still be missed at a low frame
// rate.
constexpr float kTurningCircleMargin = 1.25f;
// Detours started from inside a detour's own check, at most.
constexpr int kMaxNestedDetours = 3;

Vec3 Flat(const Vec3& v) {
    return {v.x, 0.f, v.z};
}

} // namespace

void NavigatorBehaviour::Fields(FieldVisitor& v) {
    v("speedWalking", speedWalking);
    v("currentSpeed", currentSpeed);
    v("mainRenderer", mainRenderer);
}

void NavigatorBehaviour::OnStart() {
    m_movementManager = FindSceneService<WalkerObstacleCheck>(world());
    m_desiredRotation = object().rotation();
}

bool NavigatorBehaviour::CanMove() {
    return true;
}

void NavigatorBehaviour::Move(const Vec3& destination, bool userInput) {
    if (!CanMove() || !m_movementManager) {
        return;
    }
    currentObstacle = Ref<Collider>();
    m_movementDestination = destination;
    m_currentWaypoint = 0;
    m_waypoints = {destination};
    Begin(destination, userInput);
}

void NavigatorBehaviour::Move(const std::vector<Vec3>& path) {
    if (path.empty()) {
        log::Warning("NavigatorBehaviour::Move - '{}' was given an empty path.", name());
        return;
    }
    m_waypoints = path;
    m_movementDestination = path.back();
    m_currentWaypoint = 0;
    Begin(m_movementDestination, false);
}

void NavigatorBehaviour::Begin(const Vec3& destination, bool userInput) {
    if (m_moving) {
        OnChangedPath(object(), destination, userInput);
    } else {
        OnMoveToPosition(object(), destination, userInput);
    }
    RunObstacleCheck();
    // A handler may have stopped the walk or ordered another; only a path still there is walked.
    if (!m_waypoints.empty()) {
        m_moving = true;
    }
}

void NavigatorBehaviour::Stop() {
    if (!m_moving) {
        return;
    }
    m_moving = false;
    currentObstacle = Ref<Collider>();
    m_waypoints.clear();
    OnCanceledMovement(object(), m_movementDestination, false);
}

float NavigatorBehaviour::GetRelativeSpeed() const {
    return speedWalking > 0 ? currentSpeed / speedWalking : 0.f;
}

void NavigatorBehaviour::OnFrame() {
    if (m_moving) {
        Step(world().time().deltaTime);
    }
}

void NavigatorBehaviour::RunObstacleCheck() {
    // A detour starts its path from inside the check; two pieces of furniture that each send the
    // detour into the other must not recurse for ever.
    if (m_checkDepth >= kMaxNestedDetours) {
        return;
    }
    ++m_checkDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{m_checkDepth};
    if (auto* check = dynamic_cast<WalkerObstacleCheck*>(m_movementManager.get())) {
        check->AvoidObstacles(*this);
    }
}

void NavigatorBehaviour::SnapToFloor() {
    auto* masks = LayerMasksDefinitions::GetInstance();
    if (!masks) {
        return;
    }
    Vec3 p = object().position();
    Ray ray{p + Vec3(0, kFloorRayLift, 0), Vec3(0, -1, 0)};
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, kFloorRayLength, masks->floorLayerMask)) {
        object().SetPosition({p.x, hit.point.y, p.z});
    }
}

void NavigatorBehaviour::Step(float dt) {
    currentSpeed = speedWalking;
    const float travel = dt * speedWalking;
    float d = 0;
    for (;;) {
        if (m_waypoints.empty() || !m_moving) {
            return;
        }
        d = glm::distance(object().position(), m_waypoints[static_cast<size_t>(m_currentWaypoint)]);
        if (d >= travel) {
            break;
        }
        ++m_currentWaypoint;
        if (m_currentWaypoint >= static_cast<int>(m_waypoints.size())) {
            Arrive();
            Turn(dt, d);
            return;
        }
    }
    SnapToFloor();
    RunObstacleCheck();
    if (m_waypoints.empty() || !m_moving) {
        return;
    }
    Vec3 position = object().position();
    Vec3& target = m_waypoints[static_cast<size_t>(m_currentWaypoint)];
    target.y = position.y;

    Vec3 toTarget = Flat(target - position);
    Vec3 facing = Flat(object().forward());
    if (glm::length(toTarget) > kEpsilon) {
        m_desiredRotation = LookRotation(glm::normalize(toTarget));
    }
    // Moving along the facing while turning at the full rate traces a circle of radius
    // speed / rate; a point inside it is only ever circled, so the walker turns on the spot first.
    float rate =
        (d <= kFastTurnDistance || Angle(m_desiredRotation, object().rotation()) >= kFastTurnAngle)
            ? kFastTurnRate
            : kTurnRate;
    float radius = currentSpeed / (rate * kDeg2Rad);
    float sine = 0;
    if (glm::length(facing) > kEpsilon && glm::length(toTarget) > kEpsilon) {
        Vec3 a = glm::normalize(facing);
        Vec3 b = glm::normalize(toTarget);
        sine = std::abs(a.x * b.z - a.z * b.x);
    }
    bool insideTurningCircle = glm::length(toTarget) < 2.f * radius * sine * kTurningCircleMargin;
    if (!insideTurningCircle) {
        object().Translate(object().forward() * (dt * currentSpeed), true);
    }
    Turn(dt, d);
}

void NavigatorBehaviour::Turn(float dt, float distance) {
    float angle = Angle(m_desiredRotation, object().rotation());
    float rate =
        (distance <= kFastTurnDistance || angle >= kFastTurnAngle) ? kFastTurnRate : kTurnRate;
    object().SetRotation(RotateTowards(object().rotation(), m_desiredRotation, rate * dt));
}

void NavigatorBehaviour::Arrive() {
    m_moving = false;
    currentObstacle = Ref<Collider>();
    m_waypoints.clear();
    OnArrivedAtPosition(object(), object().position());
}

// --- The obstacle check and the detour ---

bool AvoidFurniture(NavigatorBehaviour& n, LayerMask furnitureMask) {
    const auto& path = n.waypoints();
    if (path.empty()) {
        return false;
    }
    Vec3 position = n.object().position();
    Vec3 waypoint = path[static_cast<size_t>(
        std::clamp(n.currentWaypoint(), 0, static_cast<int>(path.size()) - 1))];
    Vec3 origin = position + Vec3(0, kObstacleRayHeight, 0);
    Vec3 direction = SafeNormalize(waypoint - position);
    float length = kObstacleAvoidanceDistanceTweak * glm::distance(origin, waypoint);
    if (glm::length(direction) < kEpsilon || length <= 0) {
        return false;
    }
    RaycastHit hit;
    if (!Physics::Raycast(Ray{origin, direction}, hit, length, furnitureMask)) {
        return false;
    }
    Collider* col = hit.collider.get();
    if (col && col != n.currentObstacle.get()) {
        n.currentObstacle = Ref<Collider>(col);
        WayAroundCollider(*col, n);
    }
    log::Info("Avoid Obstacles: True");
    return true;
}

void WayAroundCollider(Collider& col, NavigatorBehaviour& n) {
    Vec3 position = n.object().position();
    Vec3 dest = n.movementDestination();
    float s = dest.x - position.x < 0 ? -1.f : 1.f;
    Bounds b = col.bounds();
    Vec3 centre = b.center();
    Vec3 half = b.extents();
    float frontZ = centre.z + half.z + kDetourMargin;
    float farX = centre.x + s * (half.x + kDetourMargin);
    Vec3 p0{position.x, centre.y, frontZ};
    Vec3 p1{farX, centre.y, frontZ};
    Vec3 p2 = dest;
    if ((s > 0 && dest.x < farX) || (s < 0 && dest.x > farX)) {
        p1 = p2 = Vec3(dest.x, dest.y, frontZ);
    }
    n.Move(std::vector<Vec3>{p0, p1, p2});
}

} // namespace nuppi
