/*
 * Adds the four component types of the blocks game to the shared ComponentRegistry, through the
 * single function RegisterBlocksComponents that start-up code can call.
 */
#include "play/blocks/register.h"

#include "engine/scene/registry.h"
#include "play/blocks/building_block.h"
#include "play/blocks/building_blocks_controller.h"
#include "play/blocks/building_blocks_toy.h"

namespace nuppi {

void RegisterBlocksComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<BuildingBlocksToy>();
    r.Add<BuildingBlocksController>();
    r.Add<BuildingBlock>();
    r.Add<WreckingBallController>();
}

} // namespace nuppi
