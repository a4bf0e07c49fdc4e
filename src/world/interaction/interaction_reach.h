// Lets the play driver aim at what a finger presses in the world: the pressable the press router
// would take at a screen point (the active camera, the interaction mask, its reach), asked after
// the interface and before the engine's plain collider test.
#pragma once

namespace nuppi {

void RegisterWorldInteractionReach();

} // namespace nuppi
