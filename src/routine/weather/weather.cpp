/*
 * Carries a weather change from the manager to the rain particles, and plays a sound at each
 * hammer event of an animation. A change stored by WeatherManager goes out through StateChanged to
 * the attached RainfallBehaviour, while DadHammerManager works apart from both.
 */
#include "routine/weather/weather.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"

namespace nuppi {

// --- WeatherManager ---

void WeatherManager::SetState(WeatherState state) {
    if (state == m_state) {
        return;
    }
    // Stored before the announcement, so a listener that asks State() gets the new value.
    m_state = state;
    StateChanged(state);
}

// --- RainfallBehaviour ---

void RainfallBehaviour::Fields(FieldVisitor& v) {
    v("m_weatherManager", m_weatherManager);
    v("m_particleSystem", m_particleSystem);
}

void RainfallBehaviour::OnStart() {
    if (WeatherManager* weather = m_weatherManager.get()) {
        // StateChanged reports only later changes, so the state of this moment is applied once by
        // hand.
        SetState(weather->State());
        weather->StateChanged.Attach(this, &RainfallBehaviour::SetState);
    }
}

void RainfallBehaviour::SetState(WeatherState state) {
    ParticleSystem* rainfall = m_particleSystem.get();
    if (!rainfall) {
        return;
    }
    if (state == WeatherState::Rain) {
        rainfall->Play();
    } else {
        rainfall->Stop();
    }
}

// --- DadHammerManager ---

void DadHammerManager::Fields(FieldVisitor& v) {
    v("m_audioSource", m_audioSource);
    v("m_audioClips", m_audioClips.items());
}

void DadHammerManager::OnAnimationEvent(const AnimationEvent& event) {
    if (event.functionName == kHammerEvent) {
        HammerTime();
    }
}

void DadHammerManager::HammerTime() {
    AudioSource* source = m_audioSource.get();
    if (!source || m_audioClips.empty()) {
        return;
    }
    source->clip = ListExtensions::Next(m_audioClips);
    source->Play();
}

} // namespace nuppi
