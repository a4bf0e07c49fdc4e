// Adds the kite's components (the kite and its steering body) to the scene files.
#pragma once

namespace nuppi {

void RegisterPlayKiteComponents();

} // namespace nuppi
