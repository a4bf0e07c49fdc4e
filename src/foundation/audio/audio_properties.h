// The music volume the parents chose, kept for the whole process and across runs under
// "VolumeMusic" (1 when nothing was saved), and announced to every scene's audio service and
// music player whenever it changes.
#pragma once

#include "engine/scene/event.h"
#include "foundation/core/singleton.h"

namespace nuppi {

class AudioProperties : public Singleton<AudioProperties> {
    NUPPI_COMPONENT(AudioProperties, Singleton<AudioProperties>)
public:
    // Raised with the new value whenever the music volume changes.
    Event<float> MusicVolumeChanged;

    float MusicVolume() const { return musicVolume; }
    // A different value is kept, saved and announced; an equal one does nothing.
    void SetMusicVolume(float value);

protected:
    void OnCreate() override;

private:
    float musicVolume = 1;
};

} // namespace nuppi
