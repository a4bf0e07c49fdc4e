// Hooks the audio module into the engine: the resource loaders for clips (".ogg", ".opus",
// ".wav") and mixers (".mixer"), the component types, and the frame.
#pragma once

namespace nuppi {

class World;

// Registers the loaders and the component types; called once at start-up.
void RegisterAudio();
// Takes the audio clock at the start of each frame of `world` and, after the frame's own work,
// sends sources, listener and mixer levels to the output.
void AttachAudio(World& world);

} // namespace nuppi
