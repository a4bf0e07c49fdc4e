/*
 * Enters both component types in the shared registry through one call, the steering body first.
 */
#include "play/kite/register.h"

#include "engine/scene/registry.h"
#include "play/kite/kite_view.h"
#include "play/kite/missile_behaviour.h"

namespace nuppi {

void RegisterPlayKiteComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<MissileBehaviour>();
    r.Add<KiteView>();
}

} // namespace nuppi
