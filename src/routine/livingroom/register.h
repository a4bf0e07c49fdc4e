// Adds the living room's component types to the scene files.
#pragma once

namespace nuppi {

void RegisterRoutineLivingRoomComponents();

} // namespace nuppi
