// Adds the painting's components (the easel and its canvas in the house, the painting screen and
// its strokes) to the scene files.
#pragma once

namespace nuppi {

void RegisterPaintingComponents();

} // namespace nuppi
