// Where the drag components meet the house: the room manager's current room and room changes, and
// the hands of Nuppi (or of a demo's stand-in). A scene component implementing DragRoomSource is
// taken first; otherwise the house's own room manager is read.
#pragma once

#include "world/drag/drag_sources.h"

namespace nuppi {

class DragManager;
class SceneObject;
class World;

struct HouseLinks {
    // The room depths of the scene, or nullptr when there is neither a source nor a room manager.
    static const DragRoomSource* Rooms(World& world);
    // The hands of the character on this object, or nullptr when it carries none.
    static CharacterHands* HandsOn(SceneObject& object);
    // The main character's hands and her object, or nullptr.
    static CharacterHands* MainCharacterHands(World& world);
    static SceneObject* MainCharacterObject(World& world);
    // The state of the character on this object, or -1.
    static int StateOn(SceneObject& object);
    // Sets the drag depths at the start of each room change: the target room's midground and
    // foreground.
    static void HookRoomChanges(DragManager& drag);
};

} // namespace nuppi
