// Registers the sky's component types, so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterSkyComponents();

} // namespace nuppi
