/*
 * Makes the bowl, fish and manager components known to the component registry in one call.
 */
#include "play/fish/register.h"

#include "engine/scene/registry.h"
#include "play/fish/fish_tank.h"

namespace nuppi {

void RegisterPlayFishComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<FishTankView>();
    r.Add<FishView>();
    r.Add<FishTankManager>();
}

} // namespace nuppi
