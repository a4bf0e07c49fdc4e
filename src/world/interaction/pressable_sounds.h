// Pressables that answer a tap with a sound: one source, or several played in turn (a clock's
// tick and tock, a bird's three calls).
#pragma once

#include "world/interaction/pressable_object.h"

#include <vector>

namespace nuppi {

class AudioSource;

// Plays its source on every press.
class PressablePlayAudioSource : public PressableObject {
    NUPPI_COMPONENT(PressablePlayAudioSource, PressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;

    Ref<AudioSource> m_audioSource;
};

// Plays the next of its sources on every press, starting again after the last.
class PressablePlayAlternateAudioSources : public PressableObject {
    NUPPI_COMPONENT(PressablePlayAlternateAudioSources, PressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Pressed() override;

    std::vector<Ref<AudioSource>> m_audioSource;
    // Seconds before the source starts (its own delayed start).
    float m_delay = 0;
    int m_index = 0;
};

} // namespace nuppi
