#pragma once

namespace nuppi {

// The fish bowl and tank.
void RegisterPlayFishComponents();

} // namespace nuppi
