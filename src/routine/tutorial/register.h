// The tutorial presentation's component types for the scene files.
#pragma once

namespace nuppi {

void RegisterTutorialComponents();

} // namespace nuppi
