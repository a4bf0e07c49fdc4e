// Registers the component types of the splash and title scenes, so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterFoundationSceneComponents();

} // namespace nuppi
