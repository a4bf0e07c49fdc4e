/*
 * Mutes an ambient loop at creation, then tweens its volume up to 1 or down to 0 on request. A
 * fade-in reaches FadeIn directly, or through a routine that first waits out the delay. Both fades
 * stop the tweens on the source's object before starting their own, so the latest one decides the
 * volume.
 */
#include "routine/activity/activity_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"

namespace nuppi {

void ActivityManager::Fields(FieldVisitor& v) {
    v("m_ambientAudioSource", m_ambientAudioSource);
}

void ActivityManager::OnCreate() {
    if (AudioSource* source = m_ambientAudioSource.get()) {
        source->volume = 0;
    }
}

void ActivityManager::FadeInAmbientAudio(float delayIn, float fadeTimeIn) {
    AudioSource* source = m_ambientAudioSource.get();
    if (!source || source->isPlaying()) {
        return;
    }
    if (delayIn > 0) {
        StartRoutine(DelayedFadeIn(delayIn, fadeTimeIn));
    } else {
        FadeIn(fadeTimeIn);
    }
}

Routine ActivityManager::DelayedFadeIn(float delayIn, float fadeTimeIn) {
    co_await Seconds(delayIn);
    FadeIn(fadeTimeIn);
}

void ActivityManager::FadeIn(float fadeTimeIn) {
    AudioSource* source = m_ambientAudioSource.get();
    // Checked again because the delayed path gets here seconds after the first check.
    if (!source) {
        return;
    }
    Tweens::StopTweens(source->object());
    Tweens::PlayTweenVolume(*source, 1.f, fadeTimeIn, Tweens::EasingMode::inQuad, nullptr);
    source->Play();
}

void ActivityManager::FadeOutAmbientAudio(float fadeTimeOut) {
    AudioSource* source = m_ambientAudioSource.get();
    if (!source) {
        return;
    }
    Tweens::StopTweens(source->object());
    // The callback keeps a Ref, since the source may be gone when the fade ends.
    Ref<AudioSource> target(*source);
    Tweens::PlayTweenVolume(*source, 0.f, fadeTimeOut, Tweens::EasingMode::inQuad, [target] {
        if (AudioSource* s = target.get()) {
            s->Stop();
        }
    });
}

} // namespace nuppi
