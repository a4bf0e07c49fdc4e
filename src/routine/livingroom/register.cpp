/*
 * Hands the living room's component types to the shared registry. UnlockableController itself is
 * not added, only its toy and seed bag kinds, so a new kind needs its own line here.
 */
#include "routine/livingroom/register.h"

#include "engine/scene/registry.h"
#include "routine/livingroom/jack_in_the_box.h"
#include "routine/livingroom/owned_item_objects.h"
#include "routine/livingroom/seat_view.h"
#include "routine/livingroom/sitting_manager.h"
#include "routine/livingroom/toy_chest.h"

namespace nuppi {

void RegisterRoutineLivingRoomComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<SeatView>();
    r.Add<SittingManager>();
    r.Add<JackInTheBox>();
    r.Add<ToyChest>();
    r.Add<UnlockableToyController>();
    r.Add<UnlockableSeedBagController>();
    r.Add<EdiblesContainerView>();
}

} // namespace nuppi
