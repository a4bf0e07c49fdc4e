// Registers the component types of the tweens, the small scene components and the cameras, so
// that scene files may name them.
#pragma once

namespace nuppi {

void RegisterFoundationMotionComponents();

} // namespace nuppi
