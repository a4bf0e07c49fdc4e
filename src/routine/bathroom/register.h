// Adds the bathroom fixtures' component types to the scene files.
#pragma once

namespace nuppi {

void RegisterRoutineBathroomComponents();

} // namespace nuppi
