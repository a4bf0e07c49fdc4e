#include "routine/livingroom/register.h"

#include "engine/scene/registry.h"
#include "routine/livingroom/jack_in_the_box.h"
#include "routine/livingroom/seat_view.h"
#include "routine/livingroom/sitting_manager.h"

namespace nuppi {

void RegisterRoutineLivingRoomComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<SeatView>();
    r.Add<SittingManager>();
    r.Add<JackInTheBox>();
}

} // namespace nuppi
