// The little rain cloud over the garden. A tap out of doors makes it rain for a few seconds, with
// the patter of rain; a tap while it rains stops the shower at once, and the next tap starts a
// new one. Indoors a tap still reaches the cloud's own press listeners but changes no weather.
#pragma once

#include "engine/scene/routine.h"
#include "world/interaction/pressable_object.h"

#include <array>
#include <string_view>

namespace nuppi {

class AudioSource;
class EnvironmentManager;
class ParticleSystem;

enum class RainCloudState { Dry = 0, Raining = 1 };

class RainCloud : public PressableObject {
    NUPPI_COMPONENT(RainCloud, PressableObject)
public:
    // Rooms in which a tap makes it rain.
    static constexpr std::array<std::string_view, 4> kOutdoorRooms{
        "NuppiHouseExterior", "GardeningActivityEnvironment", "TofferBallActivityEnvironment",
        "FruitTreesActivityEnvironment"};

    void Fields(FieldVisitor& v) override;

    // True without a room manager, or while Nuppi is in one of the outdoor rooms.
    bool CanPress() const;
    void Pressed() override;
    void StartRain();
    void StopRain();

    bool raining() const { return m_rainActive; }
    RainCloudState state() const {
        return m_rainActive ? RainCloudState::Raining : RainCloudState::Dry;
    }
    float elapsed() const { return m_elapsed; }

    // Seconds a shower lasts.
    float m_timeOut = 8.f;
    Ref<AudioSource> m_audioSource;
    Ref<ParticleSystem> m_particleSystem;
    Ref<EnvironmentManager> m_environmentManager;

protected:
    void OnCreate() override;

private:
    Routine RainRoutine();
    void SetEmission(bool on);

    bool m_rainActive = false;
    float m_elapsed = 0;
    RoutineHandle m_rain;
};

} // namespace nuppi
