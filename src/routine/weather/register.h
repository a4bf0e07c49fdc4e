// The weather's component types for the scene files.
#pragma once

namespace nuppi {

void RegisterWeatherComponents();

} // namespace nuppi
