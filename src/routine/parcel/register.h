// Registers the parcel crate and the parcel close-up with the scene files.
#pragma once

namespace nuppi {

void RegisterParcelComponents();

} // namespace nuppi
