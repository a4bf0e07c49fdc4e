// The house's weather: a state of sun or rain that the rainfall follows, and the sound of Dad's
// hammer, which his hammering clip calls at each blow. Nothing in the game changes the weather
// yet, so it stays sunny and the rainfall stays off; the rain cloud makes its own showers.
#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "foundation/util/list_extensions.h"

#include <memory>

namespace nuppi {

class AudioClip;
class AudioSource;
class ParticleSystem;

enum class WeatherState { Sun = 0, Rain = 1 };

class WeatherManager : public Component {
    NUPPI_COMPONENT(WeatherManager, Component)
public:
    WeatherState State() const { return m_state; }
    // Announces a change of state; setting the same state again says nothing.
    void SetState(WeatherState state);

    Event<WeatherState> StateChanged;

private:
    WeatherState m_state = WeatherState::Sun;
};

// Plays its rainfall while the weather is rain.
class RainfallBehaviour : public Component {
    NUPPI_COMPONENT(RainfallBehaviour, Component)
public:
    void Fields(FieldVisitor& v) override;
    void SetState(WeatherState state);

    Ref<WeatherManager> m_weatherManager;
    Ref<ParticleSystem> m_particleSystem;

protected:
    void OnStart() override;
};

// Each blow of Dad's hammer plays the next of its sounds in turn.
class DadHammerManager : public Component, public AnimationEventReceiver {
    NUPPI_COMPONENT(DadHammerManager, Component)
public:
    static constexpr const char* kHammerEvent = "HammerTime";

    void Fields(FieldVisitor& v) override;
    void OnAnimationEvent(const AnimationEvent& event) override;
    void HammerTime();

    Ref<AudioSource> m_audioSource;
    TurnList<std::shared_ptr<AudioClip>> m_audioClips;
};

} // namespace nuppi
