// A room's background ambience: a day loop and a night loop that play while Nuppi is in one of a
// set of rooms, faded in as she sets off into one of them and out as she sets off elsewhere, and
// swapped for the night loop when the night begins.
#pragma once

#include "engine/scene/component.h"
#include "state/time/time_controller.h"

#include <vector>

namespace nuppi {

class AudioSource;
class Environment;
struct EnvironmentTransitionEventArgs;

class AmbientAudioController : public Component {
    NUPPI_COMPONENT(AmbientAudioController, Component)
public:
    // Seconds of the fade on entering and leaving the rooms.
    static constexpr float FadeTime = 1.0f;
    // Seconds of the cross-fade from the day loop to the night loop.
    static constexpr float kNightCrossFade = 2.f;

    void Fields(FieldVisitor& v) override;

    // From silence to full volume, started from the beginning.
    static void FadeIn(AudioSource& source, float fadeTime);
    // To silence, then stopped.
    static void FadeOut(AudioSource& source, float fadeTime);
    // Whether a room is one of this ambience's rooms, by name.
    bool IsActiveEnvironment(const Environment* next) const;
    bool playing() const { return m_audioPlaying; }

    Ref<AudioSource> m_dayTimeSource;
    Ref<AudioSource> m_nightTimeSource;
    std::vector<Ref<Environment>> m_activeEnvironments;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnTimePeriodChange(TimeController::TimePeriod period);
    bool IsNight() const;

    bool m_audioPlaying = false;
    bool m_hookedRooms = false;
    bool m_hookedClock = false;
};

} // namespace nuppi
