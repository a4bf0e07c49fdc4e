/*
 * Starts a sound before the base press runs, so playback is requested before the object's own
 * event and its children react.
 */
#include "world/interaction/pressable_sounds.h"

#include "engine/audio/audio_source.h"

namespace nuppi {

void PressablePlayAudioSource::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_audioSource", m_audioSource);
}

void PressablePlayAudioSource::Pressed() {
    if (AudioSource* source = m_audioSource.get()) {
        source->Play();
    }
    PressableObject::Pressed();
}

void PressablePlayAlternateAudioSources::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_audioSource", m_audioSource);
    v("m_delay", m_delay);
    v("m_index", m_index);
}

void PressablePlayAlternateAudioSources::Pressed() {
    // Checked before use, so a scene value outside the list also starts at 0. With three sources
    // the presses play 0, 1 and 2; then 3 becomes 0.
    if (m_index < 0 || m_index >= static_cast<int>(m_audioSource.size())) {
        m_index = 0;
    }
    if (!m_audioSource.empty()) {
        if (AudioSource* source = m_audioSource[static_cast<size_t>(m_index)].get()) {
            source->PlayDelayed(m_delay);
        }
    }
    PressableObject::Pressed();
    ++m_index;
}

} // namespace nuppi
