// Adds the fetch game's components (the game, the dog, the toys' bump reporter) to the scene
// files.
#pragma once

namespace nuppi {

void RegisterPlayFetchComponents();

} // namespace nuppi
