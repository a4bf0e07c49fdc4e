/*
 * Hands ActivityUI and ActivityManager to the one shared ComponentRegistry, so a single call makes
 * both known.
 */
#include "routine/activity/register.h"

#include "engine/scene/registry.h"
#include "routine/activity/activity_manager.h"
#include "routine/activity/activity_ui.h"

namespace nuppi {

void RegisterRoutineActivityComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<ActivityUI>();
    r.Add<ActivityManager>();
}

} // namespace nuppi
