/*
 * Adds the component types of baking to the one shared ComponentRegistry; a new type needs its own
 * Add line here before scene files can name it.
 */
#include "routine/baking/register.h"

#include "engine/scene/registry.h"
#include "routine/baking/baking_activity_manager.h"
#include "routine/baking/baking_props.h"
#include "routine/baking/pressable_cook_activity.h"

namespace nuppi {

void RegisterBakingComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<PressableCookActivity>();
    r.Add<KitchenSpoons>();
    r.Add<BakingActivityManager>();
    r.Add<Cake>();
    r.Add<CakeSlice>();
    r.Add<CakeIcing>();
    r.Add<BakingTin>();
    r.Add<Oven>();
    r.Add<IngredientPourer>();
}

} // namespace nuppi
