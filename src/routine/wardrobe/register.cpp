/*
 * Registers both carousel types, the dressing manager and the wardrobe activity with the shared
 * ComponentRegistry; a further wardrobe component needs its own line here.
 */
#include "routine/wardrobe/register.h"

#include "engine/scene/registry.h"
#include "routine/wardrobe/carrousel.h"
#include "routine/wardrobe/dressing_manager.h"
#include "routine/wardrobe/pressable_dressing_activity.h"

namespace nuppi {

void RegisterRoutineWardrobeComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<Carrousel>();
    r.Add<CarrouselGroup>();
    r.Add<DressingManager>();
    r.Add<PressableDressingActivity>();
}

} // namespace nuppi
