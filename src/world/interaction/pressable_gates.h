// Pressables that react only when a condition holds: while Nuppi is in one of the listed states,
// while the current room is one of the listed rooms, or at most once in a given time. Each keeps
// the trigger flags of CustomPressableObject: an operation whose flag is off does nothing.
#pragma once

#include "world/interaction/pressable_object.h"

#include <vector>

namespace nuppi {

class PressableObjectRequireCharacterState : public CustomPressableObject {
    NUPPI_COMPONENT(PressableObjectRequireCharacterState, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;
    void Clicked() override;

    // True when the character's state is one of m_validStates (an empty list refuses every state,
    // and so does a scene without the character).
    bool IsValidState() const;

    // Scene setting: the character states in which the object reacts.
    std::vector<int> m_validStates;

protected:
    void OnStart() override;

private:
    Ref<Component> m_character;
};

class PressableObjectRequireEnvironment : public CustomPressableObject {
    NUPPI_COMPONENT(PressableObjectRequireEnvironment, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;
    void Clicked() override;

    // True when the current room is one of m_environments (false without a room manager).
    bool IsValidState() const;

    // Scene setting: the rooms (their scene objects) in which the object reacts.
    std::vector<Ref<SceneObject>> m_environments;

protected:
    // Finds the room manager; subclasses extend this step and call it.
    void OnStart() override;

private:
    Ref<Component> m_environmentManager;
};

class PressableObjectInterval : public CustomPressableObject {
    NUPPI_COMPONENT(PressableObjectInterval, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;
    void Clicked() override;
    void HoverEnter() override;
    void HoverExit() override;

    // Seconds of game time between two accepted presses or clicks.
    float m_interval = 3.f;

private:
    bool IntervalPassed() const;

    // Game time of the last accepted press or click; far enough back that the first is accepted.
    double m_lastPress = -10;
};

} // namespace nuppi
