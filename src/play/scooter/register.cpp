/*
 * Registers ScooterView, the scooter's component, with the shared ComponentRegistry.
 */
#include "play/scooter/register.h"

#include "engine/scene/registry.h"
#include "play/scooter/scooter_view.h"

namespace nuppi {

void RegisterPlayScooterComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<ScooterView>();
}

} // namespace nuppi
