/*
 * Keeps a day loop and a night loop in step with two events: room changes and the clock. Both
 * handlers share m_audioPlaying, which says that the last room change led into one of the listed
 * rooms. The room handler sets and clears it, and the clock handler does nothing while it is
 * false. OnStart attaches the handlers and OnDestroy takes them off.
 */
#include "world/rooms/ambient_audio_controller.h"

#include "engine/audio/audio_source.h"
#include "foundation/tweens/tweens.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

void AmbientAudioController::Fields(FieldVisitor& v) {
    v("m_dayTimeSource", m_dayTimeSource);
    v("m_nightTimeSource", m_nightTimeSource);
    v("m_activeEnvironments", m_activeEnvironments);
}

void AmbientAudioController::OnStart() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnTimePeriodChange.Attach(
            this, &AmbientAudioController::OnTimePeriodChange);
        m_hookedClock = true;
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &AmbientAudioController::OnBeginTransition);
        m_hookedRooms = true;
    }
}

// The hooked flags limit Detach to what OnStart really attached; the clock and the rooms are
// looked up again, as either may be gone by now.
void AmbientAudioController::OnDestroy() {
    if (m_hookedClock && TimeController::Exists()) {
        TimeController::Instance().OnTimePeriodChange.Detach(this);
    }
    if (m_hookedRooms) {
        if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
            rooms->BeginTransition.Detach(this);
        }
    }
}

void AmbientAudioController::FadeIn(AudioSource& source, float fadeTime) {
    // Silence comes before Play, or the clip would begin at the source's old volume.
    source.volume = 0;
    source.Play();
    Tweens::PlayTweenVolume(source, 1.f, fadeTime, Tweens::EasingMode::inQuad, {});
}

void AmbientAudioController::FadeOut(AudioSource& source, float fadeTime) {
    // Stop waits for the end of the tween, since stopping here would cut the fade. The source is
    // checked again then, as it may be gone.
    Ref<AudioSource> keep(source);
    Tweens::PlayTweenVolume(source, 0.f, fadeTime, Tweens::EasingMode::inQuad, [keep] {
        if (AudioSource* s = keep.get()) {
            s->Stop();
        }
    });
}

bool AmbientAudioController::IsActiveEnvironment(const Environment* next) const {
    if (m_activeEnvironments.empty() || next == nullptr) {
        return false;
    }
    for (const Ref<Environment>& room : m_activeEnvironments) {
        if (room && room->RoomName() == next->RoomName()) {
            return true;
        }
    }
    return false;
}

bool AmbientAudioController::IsNight() const {
    return TimeController::Exists() &&
           TimeController::Instance().CurrentTimePeriod() == TimeController::TimePeriod::Night;
}

void AmbientAudioController::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    if (IsActiveEnvironment(args.Environment)) {
        if (m_audioPlaying) {
            return;
        }
        AudioSource* source = IsNight() ? m_nightTimeSource.get() : m_dayTimeSource.get();
        if (source) {
            FadeIn(*source, FadeTime);
        }
        // Set even when the chosen source is missing, so the other loop can still follow: with no
        // day source, entering by day plays nothing, yet nightfall fades the night loop in over 2
        // seconds.
        m_audioPlaying = true;
        return;
    }
    if (m_audioPlaying) {
        // Which loop is running is not recorded, and during the cross-fade both are, so both are
        // faded.
        for (const Ref<AudioSource>& source : {m_dayTimeSource, m_nightTimeSource}) {
            if (AudioSource* s = source.get()) {
                FadeOut(*s, FadeTime);
            }
        }
        m_audioPlaying = false;
    }
}

void AmbientAudioController::OnTimePeriodChange(TimeController::TimePeriod period) {
    if (period != TimeController::TimePeriod::Night || !m_audioPlaying) {
        return;
    }
    if (AudioSource* day = m_dayTimeSource.get()) {
        FadeOut(*day, kNightCrossFade);
    }
    if (AudioSource* night = m_nightTimeSource.get()) {
        FadeIn(*night, kNightCrossFade);
    }
}

} // namespace nuppi
