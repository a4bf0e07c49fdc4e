/*
 * Passes the four state component types to the shared component registry in a single call, naming
 * each as a template argument.
 */
#include "state/register.h"

#include "engine/scene/registry.h"
#include "state/items/inventory_manager.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "state/unlocks/unlock_manager.h"

namespace nuppi {

void RegisterStateComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<InventoryManager>();
    r.Add<UnlockManager>();
    r.Add<TimeController>();
    r.Add<TutorialManager>();
}

} // namespace nuppi
