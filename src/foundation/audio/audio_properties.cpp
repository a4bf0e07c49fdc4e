/*
 * Reads the saved music volume once at creation, then answers from memory and writes only real
 * changes back.
 */
#include "foundation/audio/audio_properties.h"

#include "engine/platform/settings_store.h"
#include "foundation/core/saved_keys.h"

namespace nuppi {

namespace {
// The volume of a player who never moved the slider.
constexpr float kDefaultMusicVolume = 1.f;
} // namespace

void AudioProperties::OnCreate() {
    musicVolume =
        SettingsStore::Current().GetFloat(SavedKeys::MusicVolume.text, kDefaultMusicVolume);
}

void AudioProperties::SetMusicVolume(float value) {
    if (value == musicVolume) {
        return;
    }
    // The member is updated before the event is raised, so a listener that calls MusicVolume()
    // already gets the new value.
    musicVolume = value;
    SettingsStore& store = SettingsStore::Current();
    store.SetFloat(SavedKeys::MusicVolume.text, value);
    store.Save();
    MusicVolumeChanged.Raise(value);
}

} // namespace nuppi
