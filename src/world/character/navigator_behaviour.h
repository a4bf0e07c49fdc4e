// A walker: carries its object along a path of floor points. Every step it snaps the object to the
// floor, turns it towards the next point, moves it along its facing, lets the scene's movement
// component detour it round furniture that stands in the way, and reports the start, change,
// cancellation and end of each walk through four events. Everything that makes Nuppi walk (taps on
// the floor, room changes, walk-then-act, activities) goes through one.
//
// A point that lies inside the walker's turning circle cannot be reached by moving along the facing
// while turning: the walker then turns on the spot until it can, so it never circles a point.
#pragma once

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <vector>

namespace nuppi {

class NavigatorBehaviour : public Component {
    NUPPI_COMPONENT(NavigatorBehaviour, Component)
public:
    // (the walker's object, the destination of the walk concerned, ordered by the child's finger)
    using NavigationHandler = Event<SceneObject&, Vec3, bool>;
    // (the walker's object, its position at arrival)
    using NavigationArriveHandler = Event<SceneObject&, Vec3>;

    // Turn rates in degrees per second: fast near the point or when facing well away from it.
    static constexpr float kTurnRate = 720.f;
    static constexpr float kFastTurnRate = 900.f;
    static constexpr float kFastTurnDistance = 3.f;
    static constexpr float kFastTurnAngle = 120.f;
    // The floor is looked for from this far above the walker, this far down.
    static constexpr float kFloorRayLift = 3.f;
    static constexpr float kFloorRayLength = 100.f;

    void Fields(FieldVisitor& v) override;

    // Whether a walk to a destination may start; always in a plain walker.
    virtual bool CanMove();
    // Starts or redirects a walk to one point. Refused, without any effect, unless CanMove() and
    // the scene has a movement component.
    virtual void Move(const Vec3& destination, bool userInput);
    // Starts or redirects a walk along a path of at least one point, without asking CanMove().
    // The detour round a piece of furniture is started this way, and keeps that piece as the
    // current obstacle so that it starts no second detour round it.
    virtual void Move(const std::vector<Vec3>& path);
    // Cancels the walk under way, if any.
    void Stop();

    bool Moving() const { return m_moving; }
    // The speed of this step relative to the walking speed (1 while walking).
    float GetRelativeSpeed() const;

    const std::vector<Vec3>& waypoints() const { return m_waypoints; }
    int currentWaypoint() const { return m_currentWaypoint; }
    const Vec3& movementDestination() const { return m_movementDestination; }
    // The scene's movement component found when the walker started, or nullptr.
    Component* movementManager() const { return m_movementManager.get(); }
    // The facing the walker turns towards; the character's own routines set it too.
    const Quat& desiredRotation() const { return m_desiredRotation; }
    void SetDesiredRotation(const Quat& q) { m_desiredRotation = q; }

    NavigationHandler OnMoveToPosition;
    NavigationHandler OnChangedPath;
    NavigationArriveHandler OnArrivedAtPosition;
    NavigationHandler OnCanceledMovement;

    // Scene settings and walk state.
    float speedWalking = 3;
    float currentSpeed = 3;
    // The piece of furniture the present detour goes round; empty when there is none.
    Ref<Collider> currentObstacle;
    // The walker's visible body (tap-to-walk asks whether it is on screen).
    Ref<Renderer> mainRenderer;

protected:
    void OnStart() override;
    void OnFrame() override;
    // One walking step of dt seconds; the character adds her animation speed after it.
    virtual void Step(float dt);
    // Ends the walk where the walker stands, as if it had reached its last point.
    void Arrive();

private:
    void Begin(const Vec3& destination, bool userInput);
    void SnapToFloor();
    void RunObstacleCheck();
    void Turn(float dt, float distance);

    bool m_moving = false;
    Vec3 m_movementDestination{0};
    std::vector<Vec3> m_waypoints;
    int m_currentWaypoint = 0;
    Quat m_desiredRotation{1, 0, 0, 0};
    Ref<Component> m_movementManager;
    int m_checkDepth = 0;
};

} // namespace nuppi
