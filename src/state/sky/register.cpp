/*
 * Hands the SkyManager type to the shared component registry in one call.
 */
#include "state/sky/register.h"

#include "engine/scene/registry.h"
#include "state/sky/sky_manager.h"

namespace nuppi {

void RegisterSkyComponents() {
    ComponentRegistry::Instance().Add<SkyManager>();
}

} // namespace nuppi
