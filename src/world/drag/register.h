// Adds the drag engine, drop targets, carrying and eating components to the scene files.
#pragma once

namespace nuppi {

void RegisterWorldDragComponents();

} // namespace nuppi
