// The waking flow's part of the game: its component types for the scene files, and the wake-up
// context that the scene flow holds from its start.
#pragma once

namespace nuppi {

void RegisterWakingComponents();

} // namespace nuppi
