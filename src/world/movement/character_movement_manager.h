// Tap-to-walk: the child's finger on the floor becomes Nuppi's walks. A press on the floor sends
// her there when it is far enough from her; a finger held or dragged while she walks steers her
// after it; a finger beyond a border of the room, with Nuppi standing at that border, asks the room
// manager for the room next door. Presses that land on a pressable object belong to the press
// router and are left alone. The same component brings a walker into a newly entered room from
// just outside the camera's view, and carries the walkers' check for furniture in the way and
// the detour round it.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "world/character/walker_services.h"
#include "world/rooms/environment.h"

namespace nuppi {

class Collider;
class EnvironmentManager;
class InputHandler;
class NavigatorBehaviour;
class PressableObject;
class WorldInteractionManager;
struct EnvironmentTransitionEventArgs;

class CharacterMovementManager : public Component, public WalkerObstacleCheck {
    NUPPI_COMPONENT(CharacterMovementManager, Component)
public:
    // A press starts a walk only this far from the walker in x, or further.
    static constexpr float StartMovingDistanceThreshold = 1.25f;
    // A held or dragged finger redirects the walk only this far from the walker in x, or further.
    static constexpr float StopMovingDistanceThreshold = 0.5f;
    // How far beyond a border a walk ordered by the finger may go, and how far past the tapped
    // point she walks on into the next room.
    static constexpr float kBorderOvershoot = 2.f;

    void Fields(FieldVisitor& v) override;

    void TryMoveToPosition(const Vec2& screenPosition, NavigatorBehaviour& navigator);
    void FollowPointer(const Vec2& screenPosition, NavigatorBehaviour& navigator);
    void MoveToPosition(Vec3 position, bool userInput, NavigatorBehaviour& navigator);
    void ClampZAxis();
    void MoveToEnvironment(const Vec3& target, NavigatorBehaviour& n, float spawnXOffset);
    bool IsPointInScreenRegion(const Vec3& point) const;
    // True when furniture stands in the walker's way; starts the detour round a new piece.
    bool AvoidObstacles(NavigatorBehaviour& n) override;
    void WayAroundCollider(Collider& col, NavigatorBehaviour& n);

    Environment* environment() const { return m_environment.get(); }
    const Vec3& lastPoint() const { return m_lastPoint; }
    bool movingInput() const { return movingInput_; }
    bool pressedObject() const { return m_pressedObject; }

    // Scene settings.
    Ref<InputHandler> m_inputHandler;
    Ref<EnvironmentManager> m_dragEnvironmentManager;
    Ref<NavigatorBehaviour> m_controlledNavigator;

protected:
    void OnStart() override;

private:
    void OnPressed(Vec2 position);
    void OnReleased(Vec2 position);
    void OnHold(Vec2 position);
    void OnDragged(Vec2 position, Vec2 delta);
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnPressedObject(PressableObject* object, Vec3 point);
    void OnReleasedObject(PressableObject* object, Vec3 point);
    Routine ClearPressedObject();

    Ref<WorldInteractionManager> m_worldInteractionManager;
    Ref<Environment> m_environment;
    Vec3 m_lastPoint{0};
    bool movingInput_ = false;
    bool m_pressedObject = false;
    RoutineHandle unselectedRoutine;
};

} // namespace nuppi
