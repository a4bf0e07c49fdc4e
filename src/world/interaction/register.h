// Registers the component types of touch gestures, press routing and pressable objects, so that
// scene files may name them, and lets the play driver aim at what the press router would press.
#pragma once

namespace nuppi {

void RegisterWorldInteractionComponents();

} // namespace nuppi
