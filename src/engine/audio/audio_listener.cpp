/*
 * Keeps the switched-on listeners in a list and sends the pose of the first to the audio output.
 * OnEnable appends and OnDisable removes, so switching off the front one hands hearing to the next
 * oldest; SyncActive reads the choice afresh through active(). The pause calls only pass through
 * to AudioSystem and need no listener.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <vector>

namespace nuppi {
namespace {

// Switched-on listeners in the order they were switched on; the first one is heard from.
std::vector<Ref<AudioListener>>& Listeners() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}

} // namespace

void AudioListener::SetPause(bool paused) {
    AudioSystem::Instance().SetPaused(paused);
}

bool AudioListener::pause() {
    return AudioSystem::Instance().paused();
}

AudioListener* AudioListener::active() {
    auto& list = Listeners();
    // Listeners that died without leaving the list are dropped first, so the front is live.
    std::erase_if(list, [](const Ref<AudioListener>& l) { return !l; });
    return list.empty() ? nullptr : list.front().get();
}

void AudioListener::SyncActive() {
    if (AudioListener* l = active()) {
        AudioSystem::Instance().SetListener(l->object().position(), l->object().rotation());
    }
}

void AudioListener::OnEnable() {
    if (AudioListener* current = active()) {
        log::Warning("{}: another audio listener is on; sound is still heard from {}",
                     object().path(), current->object().path());
    }
    Listeners().push_back(Ref<AudioListener>(this));
}

void AudioListener::OnDisable() {
    std::erase_if(Listeners(),
                  [this](const Ref<AudioListener>& l) { return !l || l.get() == this; });
}

} // namespace nuppi
