// Where the drag components meet the house: the room manager's current room and room changes, and
// Nuppi's hands, arm poses and holder. A scene component implementing DragRoomSource or
// CharacterHands (a demo's stand-in) is taken first; otherwise the house's own room manager and
// character are read, so the drag components need nothing of theirs beyond their public parts.
#pragma once

#include "world/drag/drag_sources.h"

namespace nuppi {

class DragManager;
class Holder;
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
    // Tells the character carrying a holder what it takes and lets go, for her arm pose.
    static void HookHolder(Holder& holder);
};

} // namespace nuppi
