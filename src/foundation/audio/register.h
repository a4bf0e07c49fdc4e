// Registers the audio service's component types, so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterFoundationAudioComponents();

} // namespace nuppi
