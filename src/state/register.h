// Registers the component types of the game state (day clock, inventory, unlock manager, tutorial
// flags), so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterStateComponents();

} // namespace nuppi
