// Building with blocks in the living room: the toy, the module's controller, the blocks and the
// wrecking ball.
#pragma once

namespace nuppi {

void RegisterBlocksComponents();

} // namespace nuppi
