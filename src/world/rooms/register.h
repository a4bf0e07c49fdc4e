// The rooms and everything that moves with them: the room manager and its links, doors and
// ambience, the room camera and its helpers, tap-to-walk, the narrator and the garden butterfly.
#pragma once

namespace nuppi {

void RegisterWorldRoomComponents();

} // namespace nuppi
