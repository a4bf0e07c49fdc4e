// Adds the activity frame's components to the scene files.
#pragma once

namespace nuppi {

void RegisterRoutineActivityComponents();

} // namespace nuppi
