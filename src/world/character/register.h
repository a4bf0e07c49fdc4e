// Adds the character's component types (Nuppi, her walker, face, voice sets) to the scene files.
#pragma once

namespace nuppi {

void RegisterWorldCharacterComponents();

} // namespace nuppi
