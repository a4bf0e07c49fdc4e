// What the pressable gates ask of the main character and of the room manager: her state number,
// and the room she is in. The character and the room manager implement these, and the gates find
// them by type when they start.
#pragma once

namespace nuppi {

class SceneObject;

class CharacterStateSource {
public:
    virtual ~CharacterStateSource() = default;
    // The character's state (0 asleep, 1 waking, 2 idle, 4 walking, ...).
    virtual int GetState() const = 0;
};

class CurrentEnvironmentSource {
public:
    virtual ~CurrentEnvironmentSource() = default;
    // The scene object of the room the character is in, or nullptr.
    virtual SceneObject* CurrentEnvironmentObject() const = 0;
};

} // namespace nuppi
