/*
 * Registers BathActivityManager and Bubble with the shared ComponentRegistry; a further bath
 * component needs its own Add here.
 */
#include "routine/bath/register.h"

#include "engine/scene/registry.h"
#include "routine/bath/bath_activity_manager.h"
#include "routine/bath/bubble.h"

namespace nuppi {

void RegisterRoutineBathComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<BathActivityManager>();
    r.Add<Bubble>();
}

} // namespace nuppi
