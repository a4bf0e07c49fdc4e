/*
 * Turns presses, releases and clicks into actions on the character, the room manager and the
 * cameras. Most classes test their own trigger flag, act, and then call the base class, which
 * raises the event and passes the operation to the children. Actions with a delay go through
 * CallLater or a routine. The two walking classes listen to the navigator only while their walk is
 * under way, and arrival leads through FinishEvent to the replay list.
 */
#include "world/interaction/pressable_character_actions.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/camera/transition_camera.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/character/navigator_behaviour.h"
#include "world/drag/holder.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

// --- PressableAllowMovement ---

void PressableAllowMovement::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("allowMovement", allowMovement);
}

void PressableAllowMovement::OnStart() {
    m_character = Ref<CharacterBehaviour>(CharacterBehaviour::GetInstance());
}

void PressableAllowMovement::Apply() {
    // Runs before the base call in Pressed and Clicked, so listeners and children already find the
    // new setting in place. Without a character only the base behaviour is left.
    if (CharacterBehaviour* c = m_character.get()) {
        c->BlockInteractions(!allowMovement);
    }
}

void PressableAllowMovement::Pressed() {
    Apply();
    PressableObject::Pressed();
}

void PressableAllowMovement::Clicked() {
    Apply();
    PressableObject::Clicked();
}

// --- PressableCharacterDropObject ---

void PressableCharacterDropObject::Clicked() {
    PressableObject::Clicked();
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    // The holder is looked up at each click on the character's own object; a missing character or
    // holder makes the drop a no-op.
    if (Holder* holder = c ? c->object().GetComponent<Holder>() : nullptr) {
        holder->Drop();
    }
}

// --- PressableCharacterLookAtCamera ---

void PressableCharacterLookAtCamera::LookAtCamera() {
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        c->LookAtCamera(0);
    }
}

void PressableCharacterLookAtCamera::Pressed() {
    // The flag is tested here as well as in the base class, because the base test only guards the
    // event and the children, not this action.
    if (triggerOnPressed) {
        LookAtCamera();
    }
    CustomPressableObject::Pressed();
}

void PressableCharacterLookAtCamera::Released() {
    if (triggerOnReleased) {
        LookAtCamera();
    }
    CustomPressableObject::Released();
}

void PressableCharacterLookAtCamera::Clicked() {
    if (triggerOnClicked) {
        LookAtCamera();
    }
    CustomPressableObject::Clicked();
}

// --- PressableGoToEnvironment ---

void PressableGoToEnvironment::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_environment", m_environment);
    v("m_delay", m_delay);
}

void PressableGoToEnvironment::OnStart() {
    m_environmentManager = Ref<EnvironmentManager>(EnvironmentManager::GetInstance());
}

void PressableGoToEnvironment::Act() {
    if (m_delay > 0) {
        CallLater("MoveToEnvironment", m_delay, &PressableGoToEnvironment::MoveToEnvironment);
    } else {
        MoveToEnvironment();
    }
}

void PressableGoToEnvironment::MoveToEnvironment() {
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        // A locked manager is unlocked just for this one call and then gets its earlier state
        // back: locked true goes false, move, true. A manager that was not locked stays unlocked.
        bool locked = rooms->Locked();
        rooms->LockEnvironment(false);
        rooms->MoveToEnvironment(m_environment.get());
        rooms->LockEnvironment(locked);
    }
    // Outside the if, so the replay list is set off even when there is no room manager. It follows
    // as soon as the move call returns.
    FinishEvent();
}

void PressableGoToEnvironment::Pressed() {
    if (triggerOnPressed) {
        Act();
    }
    CustomPressableObject::Pressed();
}

void PressableGoToEnvironment::Released() {
    if (triggerOnReleased) {
        Act();
    }
    CustomPressableObject::Released();
}

void PressableGoToEnvironment::Clicked() {
    if (triggerOnClicked) {
        Act();
    }
    CustomPressableObject::Clicked();
}

// --- PressableGoUpstairs ---

void PressableGoUpstairs::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_stairsPivot", m_stairsPivot);
}

void PressableGoUpstairs::Clicked() {
    // The stairs of a room she has already left (a tap released just as the climb changed the
    // room) lead nowhere: stepping back onto them would carry her out of this room's sight.
    EnvironmentManager* rooms = EnvironmentManager::GetInstance();
    // The test only applies when a current room is known. On refusal the method returns before the
    // base call, so neither the click event nor the children react; a missing pivot, by contrast,
    // skips just the climb.
    if (SceneObject* room = rooms ? rooms->CurrentEnvironmentObject() : nullptr;
        room && !object().IsChildOf(*room)) {
        return;
    }
    CharacterInteractions* nuppi = CharacterInteractions::GetInstance();
    if (SceneObject* pivot = m_stairsPivot.get(); nuppi && pivot) {
        nuppi->GoUpstairs(*pivot);
    }
    PressableObject::Clicked();
}

// --- PressableLockEnvironment ---

void PressableLockEnvironment::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("allowInput", allowInput);
}

// Hooks Apply to the object's own events instead of overriding the operations. The flags are read
// once here, so one switched on later adds no subscription, while one switched off later still
// works, because the base class then no longer raises that event. Apply runs before the children,
// which are forwarded to after the event.
void PressableLockEnvironment::OnStart() {
    if (triggerOnClicked) {
        OnClicked.Attach(this, &PressableLockEnvironment::Apply);
    }
    if (triggerOnPressed) {
        OnPressed.Attach(this, &PressableLockEnvironment::Apply);
    }
    if (triggerOnReleased) {
        OnReleased.Attach(this, &PressableLockEnvironment::Apply);
    }
}

void PressableLockEnvironment::Apply() {
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->LockEnvironment(!allowInput);
    }
}

// --- PressableMoveCharacter ---

void PressableMoveCharacter::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_character", m_character);
    v("m_targetPosition", m_targetPosition);
    v("m_delay", m_delay);
}

void PressableMoveCharacter::Act() {
    if (m_delay > 0) {
        CallLater("Move", m_delay, &PressableMoveCharacter::Move);
    } else {
        Move();
    }
}

void PressableMoveCharacter::Move() {
    NavigatorBehaviour* nuppi = m_character.get();
    SceneObject* target = m_targetPosition.get();
    if (!nuppi || !target) {
        return;
    }
    // The old walk is stopped before the subscriptions below are made, so its cancellation cannot
    // be taken for the end of the new one.
    if (nuppi->Moving()) {
        nuppi->Stop();
    }
    std::vector<Vec3> path{target->position()};
    nuppi->Move(path);
    // Clears what an earlier walk of this object may have left, so that one arrival does not call
    // FinishEvent twice.
    Unsubscribe();
    nuppi->OnChangedPath.Attach(this, &PressableMoveCharacter::MoveReplaced);
    nuppi->OnCanceledMovement.Attach(this, &PressableMoveCharacter::MoveReplaced);
    nuppi->OnArrivedAtPosition.Attach(this, &PressableMoveCharacter::ArrivedAtPosition);
}

void PressableMoveCharacter::Unsubscribe() {
    if (NavigatorBehaviour* nuppi = m_character.get()) {
        nuppi->OnChangedPath.Detach(this);
        nuppi->OnCanceledMovement.Detach(this);
        nuppi->OnArrivedAtPosition.Detach(this);
    }
}

// Serves both a changed path and a cancelled walk. It drops the arrival handler too, so a later
// arrival from some other walk does not set off the replay list.
void PressableMoveCharacter::MoveReplaced(SceneObject&, Vec3, bool) {
    Unsubscribe();
}

void PressableMoveCharacter::ArrivedAtPosition(SceneObject&, Vec3) {
    // Must precede FinishEvent: the replay list may operate this object again and start a new
    // walk, whose fresh subscriptions a later Unsubscribe would remove.
    Unsubscribe();
    FinishEvent();
}

void PressableMoveCharacter::Pressed() {
    if (triggerOnPressed) {
        Act();
    }
    CustomPressableObject::Pressed();
}

void PressableMoveCharacter::Released() {
    if (triggerOnReleased) {
        Act();
    }
    CustomPressableObject::Released();
}

void PressableMoveCharacter::Clicked() {
    if (triggerOnClicked) {
        Act();
    }
    CustomPressableObject::Clicked();
}

// --- PressableMoveCharacterPath ---

void PressableMoveCharacterPath::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_character", m_character);
    v("m_pathTransforms", m_pathTransforms);
    v("m_delay", m_delay);
    v("m_environmentManager", m_environmentManager);
    v("cancelRoutinesOnArrive", cancelRoutinesOnArrive);
}

// Takes the positions of the path points once, so points that move afterwards do not change the
// walk. Empty references are skipped: three entries with the second one empty give a path of two
// positions.
void PressableMoveCharacterPath::OnStart() {
    m_path.clear();
    for (auto& t : m_pathTransforms) {
        if (SceneObject* point = t.get()) {
            m_path.push_back(point->position());
        }
    }
}

Routine PressableMoveCharacterPath::Move(float delay) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    // Checked again on every frame, since a room change may also begin during the delay. With no
    // manager set, the walk starts without this wait.
    while (m_environmentManager && m_environmentManager->Transitioning()) {
        co_await NextFrame();
    }
    // Looked up only after the waits, because the character may have gone in the meantime. An
    // empty path ends the routine here, with no subscription and no FinishEvent.
    NavigatorBehaviour* nuppi = m_character.get();
    if (!nuppi || m_path.empty()) {
        co_return;
    }
    if (nuppi->Moving()) {
        nuppi->Stop();
    }
    nuppi->Move(m_path);
    Unsubscribe();
    nuppi->OnChangedPath.Attach(this, &PressableMoveCharacterPath::MoveReplaced);
    nuppi->OnCanceledMovement.Attach(this, &PressableMoveCharacterPath::MoveCanceled);
    nuppi->OnArrivedAtPosition.Attach(this, &PressableMoveCharacterPath::ArrivedAtPosition);
}

void PressableMoveCharacterPath::Unsubscribe() {
    if (NavigatorBehaviour* nuppi = m_character.get()) {
        nuppi->OnChangedPath.Detach(this);
        nuppi->OnCanceledMovement.Detach(this);
        nuppi->OnArrivedAtPosition.Detach(this);
    }
}

void PressableMoveCharacterPath::MoveReplaced(SceneObject&, Vec3, bool userInput) {
    // A path changed by code keeps the subscriptions, so the arrival that ends the changed walk
    // still calls FinishEvent. Only a change made by user input gives up the wait.
    if (userInput) {
        Unsubscribe();
    }
}

void PressableMoveCharacterPath::MoveCanceled(SceneObject&, Vec3, bool) {
    Unsubscribe();
}

void PressableMoveCharacterPath::ArrivedAtPosition(SceneObject&, Vec3) {
    Unsubscribe();
    // The navigator's routines are stopped before FinishEvent, so that any the replay list starts
    // on it are not stopped along with the old ones.
    if (cancelRoutinesOnArrive) {
        if (NavigatorBehaviour* nuppi = m_character.get()) {
            nuppi->StopAllRoutines();
        }
    }
    FinishEvent();
}

void PressableMoveCharacterPath::Pressed() {
    if (triggerOnPressed) {
        // The delay is handed to the routine, which does the waiting itself; the base call below
        // follows without waiting for the walk.
        StartRoutine(Move(m_delay));
    }
    CustomPressableObject::Pressed();
}

void PressableMoveCharacterPath::Released() {
    if (triggerOnReleased) {
        StartRoutine(Move(m_delay));
    }
    CustomPressableObject::Released();
}

void PressableMoveCharacterPath::Clicked() {
    if (triggerOnClicked) {
        StartRoutine(Move(m_delay));
    }
    CustomPressableObject::Clicked();
}

// --- PressableTransitionCamera ---

void PressableTransitionCamera::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("transitionCamera", transitionCamera);
    v("reverse", reverse);
}

void PressableTransitionCamera::Pressed() {
    if (TransitionCamera* close = transitionCamera.get()) {
        if (reverse) {
            CameraManager* cameras = CameraManager::GetInstance();
            // Makes the close-up's own camera the current one first, so the return sets out from
            // it whichever camera was current. If the manager or that camera is missing, the
            // return is still asked for.
            if (auto* own = close->object().GetComponent<Camera>(); cameras && own) {
                cameras->SetCamera(*own);
            }
            close->ReturnToPreviousCamera();
        } else {
            close->ActivateCamera();
        }
    }
    CustomPressableObject::Pressed();
}

} // namespace nuppi
