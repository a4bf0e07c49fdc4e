// Registers the component types of touch gestures, press routing and pressable objects, so that
// scene files may name them, lets the play driver aim at what the press router would press, and
// links the shell's screens to the world's touches (gestures, presses, a drag running).
#pragma once

namespace nuppi {

void RegisterWorldInteractionComponents();

} // namespace nuppi
