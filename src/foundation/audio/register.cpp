/*
 * Adds the audio service and its volume settings to the shared component registry, one call per
 * type.
 */
#include "foundation/audio/register.h"

#include "engine/scene/registry.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/audio/audio_properties.h"

namespace nuppi {

void RegisterFoundationAudioComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<AudioManager>();
    r.Add<AudioProperties>();
}

} // namespace nuppi
