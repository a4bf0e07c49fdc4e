// What a door asks of Nuppi: to walk over and open or close it.
#pragma once

namespace nuppi {

class DoorView;

struct DoorCharacterLinks {
    static void OpenDoor(DoorView& door);
    static void CloseDoor(DoorView& door);
};

} // namespace nuppi
