// A high-pass on the sounds of the audio source beside it: below the cutoff the sound thins out,
// as a far or muffled noise does. The source reads it whenever it sends its settings, so a cutoff
// changed by game code is heard in the same frame. Switched off, it filters nothing.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace nuppi {

class AudioHighPassFilter : public Component {
    NUPPI_COMPONENT(AudioHighPassFilter, Component)
public:
    // Hz; 0 lets everything through.
    float cutoffFrequency = 5000;

    void Fields(FieldVisitor& v) override;
};

} // namespace nuppi
