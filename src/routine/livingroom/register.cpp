#include "routine/livingroom/register.h"

#include "engine/scene/registry.h"
#include "routine/livingroom/seat_view.h"

namespace nuppi {

void RegisterRoutineLivingRoomComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<SeatView>();
}

} // namespace nuppi
