// Adds the wardrobe's component types to the scene files.
#pragma once

namespace nuppi {

void RegisterRoutineWardrobeComponents();

} // namespace nuppi
