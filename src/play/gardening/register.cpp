/*
 * Registers the garden's component classes with the one shared component registry. A new garden
 * component needs its own Add line here, together with the include that declares it, because the
 * class is passed as a template argument.
 */
#include "play/gardening/register.h"

#include "engine/scene/registry.h"
#include "play/gardening/dad_gardening_manager.h"
#include "play/gardening/fruit_tree.h"
#include "play/gardening/garden_views.h"
#include "play/gardening/gardening_manager.h"
#include "play/gardening/gardening_tools.h"
#include "play/gardening/snail.h"

namespace nuppi {

void RegisterPlayGardeningComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<GardenPlantView>();
    r.Add<GardenSlotView>();
    r.Add<Vase>();
    r.Add<Trowel>();
    r.Add<WateringCan>();
    r.Add<SeedView>();
    r.Add<SeedBag>();
    r.Add<GardeningManager>();
    r.Add<DadGardeningManager>();
    r.Add<FruitTree>();
    r.Add<SaveIngredientRecipient>();
    r.Add<SnailAnimationListener>();
    r.Add<SnailBehaviour>();
}

} // namespace nuppi
