/*
 * Names the cutoff to a field visitor under the key cutoffFrequency.
 */
#include "engine/audio/audio_high_pass_filter.h"

namespace nuppi {

void AudioHighPassFilter::Fields(FieldVisitor& v) {
    v("cutoffFrequency", cutoffFrequency);
}

} // namespace nuppi
