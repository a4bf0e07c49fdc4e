// Pressables that act on Nuppi, the rooms and the cameras: allow or block her walking, make her
// drop what she holds or look at the camera, walk her to a point or along a path, take her up the
// stairs or into another room, lock room changes, or fly to a close-up camera and back.
#pragma once

#include "world/interaction/pressable_object.h"

#include <vector>

namespace nuppi {

class CharacterBehaviour;
class Environment;
class EnvironmentManager;
class NavigatorBehaviour;
class SceneObject;
class TransitionCamera;

// Blocks (allowMovement false) or frees Nuppi's interactions on a press or a click.
class PressableAllowMovement : public PressableObject {
    NUPPI_COMPONENT(PressableAllowMovement, PressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Clicked() override;

    bool allowMovement = false;
    Ref<CharacterBehaviour> m_character;

protected:
    void OnStart() override;

private:
    void Apply();
};

// A click makes Nuppi drop what she holds (after the object's own click).
class PressableCharacterDropObject : public PressableObject {
    NUPPI_COMPONENT(PressableCharacterDropObject, PressableObject)
public:
    void Clicked() override;
};

// Nuppi looks at the camera, on the operations its flags allow.
class PressableCharacterLookAtCamera : public CustomPressableObject {
    NUPPI_COMPONENT(PressableCharacterLookAtCamera, CustomPressableObject)
public:
    void Pressed() override;
    void Released() override;
    void Clicked() override;
    void LookAtCamera();
};

// Takes Nuppi into another room (even while room changes are locked), on the operations its
// flags allow, after m_delay; then sets off the replay list.
class PressableGoToEnvironment : public CustomPressableObject {
    NUPPI_COMPONENT(PressableGoToEnvironment, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Released() override;
    void Clicked() override;
    // Also the delayed call "MoveToEnvironment".
    void MoveToEnvironment();

    Ref<EnvironmentManager> m_environmentManager;
    Ref<Environment> m_environment;
    float m_delay = 0;

protected:
    void OnStart() override;

private:
    void Act();
};

// A click sends Nuppi up (or down) the stairs by their pivot.
class PressableGoUpstairs : public PressableObject {
    NUPPI_COMPONENT(PressableGoUpstairs, PressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Clicked() override;

    Ref<SceneObject> m_stairsPivot;
};

// Locks room changes (allowInput false) or unlocks them, on the operations its flags allow.
class PressableLockEnvironment : public CustomPressableObject {
    NUPPI_COMPONENT(PressableLockEnvironment, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;

    bool allowInput = false;

protected:
    void OnStart() override;

private:
    void Apply();
};

// Walks Nuppi to a point, on the operations its flags allow, after m_delay; sets off the replay
// list when she arrives there, and nothing when the walk is replaced or called off first.
class PressableMoveCharacter : public CustomPressableObject {
    NUPPI_COMPONENT(PressableMoveCharacter, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Released() override;
    void Clicked() override;
    // Also the delayed call "Move".
    void Move();

    Ref<NavigatorBehaviour> m_character;
    Ref<SceneObject> m_targetPosition;
    float m_delay = 0;

private:
    void Act();
    void MoveReplaced(SceneObject& navigator, Vec3 destination, bool userInput);
    void ArrivedAtPosition(SceneObject& navigator, Vec3 position);
    void Unsubscribe();
};

// Walks Nuppi along a path (fixed when it starts), once any room change has ended; a finger's walk
// elsewhere drops it, a walk from code does not.
class PressableMoveCharacterPath : public CustomPressableObject {
    NUPPI_COMPONENT(PressableMoveCharacterPath, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Released() override;
    void Clicked() override;
    Routine Move(float delay);

    Ref<NavigatorBehaviour> m_character;
    std::vector<Ref<SceneObject>> m_pathTransforms;
    std::vector<Vec3> m_path;
    float m_delay = 0;
    Ref<EnvironmentManager> m_environmentManager;
    bool cancelRoutinesOnArrive = false;

protected:
    void OnStart() override;

private:
    void MoveReplaced(SceneObject& navigator, Vec3 destination, bool userInput);
    void MoveCanceled(SceneObject& navigator, Vec3 destination, bool userInput);
    void ArrivedAtPosition(SceneObject& navigator, Vec3 position);
    void Unsubscribe();
};

// Every press flies to the transition camera (or, with reverse, back from it); only the events
// and children follow the trigger flags.
class PressableTransitionCamera : public CustomPressableObject {
    NUPPI_COMPONENT(PressableTransitionCamera, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;

    Ref<TransitionCamera> transitionCamera;
    bool reverse = false;
};

} // namespace nuppi
