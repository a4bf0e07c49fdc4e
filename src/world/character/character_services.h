// What the main character asks of the scene's room manager and narrator. They implement these, and
// the character finds the first component of the scene that does when she starts; without one she
// goes without (no room lock, lines straight to the voice channel).
#pragma once

#include "engine/scene/event.h"
#include "foundation/localisation/voice_overs.h"

namespace nuppi {

class SceneObject;

class CharacterRoomService {
public:
    virtual ~CharacterRoomService() = default;
    // While locked, room changes are refused.
    virtual void LockEnvironment(bool lock) = 0;
    // True while a timed room change runs.
    virtual bool Transitioning() const = 0;
    // Takes the character into the room on that scene object (the object of its room component).
    virtual void MoveToEnvironment(SceneObject& room) = 0;
    // Raised when a room change has ended.
    virtual Event<>& EndTransitionEvent() = 0;
};

class CharacterNarratorService {
public:
    virtual ~CharacterNarratorService() = default;
    // Plays the line as a new dialog, superseding the one under way.
    virtual void StartDialog(const VoiceOverItemReference& line) = 0;
};

} // namespace nuppi
