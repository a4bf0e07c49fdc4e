#pragma once

namespace nuppi {

// The scooter.
void RegisterPlayScooterComponents();

} // namespace nuppi
