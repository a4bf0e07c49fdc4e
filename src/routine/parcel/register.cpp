/*
 * Adds the crate and the parcel screen to the shared component registry in one call.
 */
#include "routine/parcel/register.h"

#include "engine/scene/registry.h"
#include "routine/parcel/delivery_crate.h"
#include "routine/parcel/parcel_screen.h"

namespace nuppi {

void RegisterParcelComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<DeliveryCrate>();
    r.Add<ParcelScreen>();
}

} // namespace nuppi
