// The room manager: knows which room Nuppi is in and changes it. A change is asked for by
// direction (a tap beyond a border), by link (stairs, doorways) or by room (a jump that activities
// make). Requests by link pass a fixed series of checks (locked, no link, busy, already there, no
// room, scooter, tutorial) and then either run as a timed walk over, during which Nuppi walks
// into the new room and the camera pans, or jump at once. Every change is announced exactly once
// by BeginTransition and then by EndTransition; a change the tutorial refuses is announced by
// EnvironmentLockedTutorial with the room's name.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "world/character/character_services.h"
#include "world/interaction/gate_sources.h"
#include "world/rooms/environment.h"

#include <chrono>
#include <string>

namespace nuppi {

class CameraBehaviour;
class CharacterBehaviour;
class CharacterMovementManager;
class Component;
class DragManager;
class DraggableObject;
class InputHandler;
class SceneObject;
class SelectionManager;
class TutorialManager;

class EnvironmentManager : public Component,
                           public CurrentEnvironmentSource,
                           public CharacterRoomService {
    NUPPI_COMPONENT(EnvironmentManager, Component)
public:
    using TransitionHandler = Event<const EnvironmentTransitionEventArgs&>;

    // Log lines of the refusals.
    static constexpr const char* kLockedMessage =
        "EnvironmentManager::ValidateTransition - Cannot transition, as the environment is locked.";
    static constexpr const char* kNullMessage =
        "EnvironmentManager::ValidateTransition - Cannot transition, the parameter is null.";
    static constexpr const char* kBusyMessage =
        "EnvironmentManager::ValidateTransition - Cannot transition, Already transitioning.";
    static constexpr const char* kNoRoomMessage =
        "EnvironmentManager::ValidateTransition - No environment reference found on transition";
    static constexpr const char* kScooterMessage =
        "EnvironmentManager::ValidateTransition - You can't use the scooter in this environmet. "
        "You silly Nuppi.";
    // A missing link is asked for again at every finger report: its line is written at most once
    // in this many seconds.
    static constexpr float kNullReportInterval = 5.f;
    // Seconds of the ambient light's fade at the end of a timed change.
    static constexpr float kAmbientFadeTime = 1.f;
    // Seconds of the house music's cross-fade when the manager starts.
    static constexpr float kMusicCrossFade = 2.f;
    // Rooms the code knows by name.
    static constexpr const char* kKitchen = "NuppiKitchen";
    static constexpr const char* kHouseExterior = "NuppiHouseExterior";
    static constexpr const char* kHall = "NuppiHall";
    static constexpr const char* kTofferRoom = "TofferBallActivityEnvironment";
    // Nuppi's states in which a swipe may change the room: idle, walking, and the walking state
    // that nothing sets.
    static constexpr int kIdleState = 2;
    static constexpr int kWalkingState = 4;
    static constexpr int kUnusedWalkingState = 5;

    // The scene's room manager, found by type on first use and kept.
    static EnvironmentManager* GetInstance();

    void Fields(FieldVisitor& v) override;

    // (-1, 0) left, (1, 0) right, (0, 1) up, (0, -1) down; any other direction is refused.
    bool Transition(const Vec2& direction);
    // Validates and performs a change along a link; true when it started.
    bool Transition(EnvironmentTransition* link);
    bool ValidateTransition(EnvironmentTransition* link);
    // Puts Nuppi straight into a room, unless rooms are locked or she is in it already.
    void MoveToEnvironment(Environment* room);
    // Makes a room current and jumps there, without the lock test.
    void SetCurrentEnvironment(Environment* room);
    // Places the camera target (and with changedEnvironment Nuppi) in the current room.
    void JumpToEnvironmentPosition(bool changedEnvironment);
    // The scene's ambient colours become the room's, faded or at once.
    void SetAmbientColor(Environment& room, bool smooth);
    // A change of room by a swipe across the screen; nothing in the game swipes rooms.
    void SwipeEnvironmentInteraction(const Vec2& startPosition, const Vec2& endPosition);

    void LockEnvironment(bool lock) override { m_lockEnvironment = lock; }
    bool Locked() const { return m_lockEnvironment; }
    bool Transitioning() const override { return m_transitioning; }
    // Whether a swipe may change the room now.
    bool CanDrag() const;
    Environment* CurrentEnvirontment() const { return m_currentEnvironment.get(); }

    SceneObject* CurrentEnvironmentObject() const override;
    // The room on a scene object, for the character's own jumps.
    void MoveToEnvironment(SceneObject& room) override;
    Event<>& EndTransitionEvent() override { return EndTransition; }

    TransitionHandler BeginTransition;
    Event<> EndTransition;
    Event<const std::string&> EnvironmentLockedTutorial;

    // Scene settings.
    Ref<Environment> m_currentEnvironment;
    Ref<CharacterMovementManager> m_movementManager;
    Ref<CharacterBehaviour> m_character;
    Ref<SceneObject> m_cameraTarget;
    Ref<CameraBehaviour> m_cameraBehaviour;
    Ref<InputHandler> m_inputHandler;
    Ref<SelectionManager> m_selectionManager;
    Ref<DragManager> m_dragManager;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine TransitionRoutine(Ref<EnvironmentTransition> link);
    void MoveCharacterToEnvironment(const EnvironmentTransitionEventArgs& args, float xOffset);
    void PlaceCharacter(const Vec3& position, const Quat& rotation, const Vec3& walkTo);
    void StartHouseMusic();
    void OnDraggedObject(DraggableObject* draggable);
    void OnReleased(Vec2 position);
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnEndTransition();

    bool m_lockEnvironment = false;
    bool m_transitioning = false;
    bool m_canDrag = true;
    bool m_draggingItem = false;
    std::chrono::system_clock::time_point m_reportNullParameterTime;
    Ref<TutorialManager> m_tutorialManager;
};

} // namespace nuppi
