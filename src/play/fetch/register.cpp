/*
 * Puts the three component types of the fetch game into the shared ComponentRegistry through a
 * single function.
 */
#include "play/fetch/register.h"

#include "engine/scene/registry.h"
#include "play/fetch/ball_activity_manager.h"
#include "play/fetch/dog_behaviour.h"

namespace nuppi {

void RegisterPlayFetchComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<BallActivityManager>();
    r.Add<DogBehaviour>();
    r.Add<TofferToyCollider>();
}

} // namespace nuppi
