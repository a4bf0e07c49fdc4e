// Registers the component types of the online services (the shelf, its gate and screens, the
// remote configuration, metrics, external and native services), so that scene files may name
// them, and puts the native stand-ins behind the bridge.
#pragma once

namespace nuppi {

void RegisterOnlineComponents();

} // namespace nuppi
