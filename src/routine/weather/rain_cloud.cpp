/*
 * Turns a tap into a timed shower by switching particle emission while a routine counts m_elapsed
 * up to m_timeOut. m_rainActive decides what a tap does: start a shower, or push the count past
 * its limit so that the routine ends emission and sound itself.
 */
#include "routine/weather/rain_cloud.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <algorithm>

namespace nuppi {

void RainCloud::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_timeOut", m_timeOut);
    v("m_audioSource", m_audioSource);
    v("m_particleSystem", m_particleSystem);
    v("m_environmentManager", m_environmentManager);
}

void RainCloud::OnCreate() {
    PressableObject::OnCreate();
    // The system runs from the start with its emission off, so no drops fall until a tap.
    if (ParticleSystem* drops = m_particleSystem.get()) {
        drops->Play();
        drops->SetEmissionEnabled(false);
    }
}

// With no manager set the cloud can be pressed anywhere; with a manager but no current room it
// cannot.
bool RainCloud::CanPress() const {
    const EnvironmentManager* rooms = m_environmentManager.get();
    if (!rooms) {
        return true;
    }
    const Environment* room = rooms->CurrentEnvirontment();
    if (!room) {
        return false;
    }
    const std::string& name = room->RoomName();
    return std::find(kOutdoorRooms.begin(), kOutdoorRooms.end(), name) != kOutdoorRooms.end();
}

void RainCloud::Pressed() {
    if (CanPress()) {
        if (m_rainActive) {
            // The rain routine ends the shower at its next step.
            m_elapsed = m_timeOut + 1.f;
        } else {
            // Reset here because the routine only adds to the count. With a limit of 5, a tap
            // during rain sets it to 6 and the loop ends.
            m_elapsed = 0;
            StartRain();
        }
    }
    PressableObject::Pressed();
}

void RainCloud::SetEmission(bool on) {
    if (ParticleSystem* drops = m_particleSystem.get()) {
        drops->SetEmissionEnabled(on);
    }
}

void RainCloud::StartRain() {
    if (m_rainActive) {
        return;
    }
    SetEmission(true);
    m_rainActive = true;
    // A shower stopped from outside may still be counting; the new one counts alone.
    StopRoutine(m_rain);
    m_rain = StartRoutine(RainRoutine());
}

// Leaves the routine counting, which is why StartRain stops the earlier one first.
void RainCloud::StopRain() {
    if (!m_rainActive) {
        return;
    }
    SetEmission(false);
    m_rainActive = false;
}

Routine RainCloud::RainRoutine() {
    log::Info("RainCloud - Rain from '{}'", object().name());
    if (AudioSource* sound = m_audioSource.get()) {
        sound->Play();
    }
    while (m_elapsed <= m_timeOut) {
        m_elapsed += world().time().deltaTime;
        co_await NextFrame();
    }
    // StopRain may already have cleared the flag, in which case emission is left alone.
    if (m_rainActive) {
        SetEmission(false);
        m_rainActive = false;
    }
    log::Info("RainCloud - Dry again '{}'", object().name());
    if (AudioSource* sound = m_audioSource.get()) {
        sound->Stop();
    }
}

} // namespace nuppi
