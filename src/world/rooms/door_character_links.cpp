#include "world/rooms/door_character_links.h"

#include "world/rooms/door_view.h"

namespace nuppi {

// Without the character's walk the door works at once.
void DoorCharacterLinks::OpenDoor(DoorView& door) {
    door.Open();
}
void DoorCharacterLinks::CloseDoor(DoorView& door) {
    door.Close();
}

} // namespace nuppi
