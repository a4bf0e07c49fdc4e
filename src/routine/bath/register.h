// Adds the bath's component types to the scene files.
#pragma once

namespace nuppi {

void RegisterRoutineBathComponents();

} // namespace nuppi
