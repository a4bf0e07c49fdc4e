// The dream between two days: its manager and the pressable that stars and clouds carry.
#pragma once

namespace nuppi {

void RegisterDreamComponents();

} // namespace nuppi
