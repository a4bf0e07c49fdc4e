// Adds the garden's components (the vegetable patch, Dad, the orchard, the snail) to the scene
// files.
#pragma once

namespace nuppi {

void RegisterPlayGardeningComponents();

} // namespace nuppi
