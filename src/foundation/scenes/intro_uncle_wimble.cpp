/*
 * Plays numbered animation states with a sound, again and again at uneven intervals. OnStart
 * schedules PlayIntro, which flies state 1 and schedules ExtraAnimation; that method then
 * schedules itself anew on each call. The field extraAnimation carries the number of the next
 * state from one call to the next.
 */
#include "foundation/scenes/intro_uncle_wimble.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace nuppi {

void IntroUncleWimble::Fields(FieldVisitor& v) {
    v("animator", animator);
    v("introDelay", introDelay);
    v("extraDelay", extraDelay);
    v("planeSounds", planeSounds);
    v("audioSource", audioSource);
    v("extraAnimation", extraAnimation);
}

void IntroUncleWimble::OnStart() {
    CallLater("PlayIntro", introDelay, &IntroUncleWimble::PlayIntro);
}

void IntroUncleWimble::PlayIntro() {
    // Fixes the second flight to state 2; the random choice begins with the third.
    extraAnimation = 2;
    CallLater("ExtraAnimation", extraDelay, &IntroUncleWimble::ExtraAnimation);
    Fly(std::string(kStatePrefix) + "1", planeSounds.empty() ? nullptr : planeSounds.back());
}

void IntroUncleWimble::ExtraAnimation() {
    // The name is built from the number chosen earlier, before the next one is drawn.
    const std::string state = kStatePrefix + std::to_string(extraAnimation);
    Random& random = world().random();
    // The upper bound is excluded, as the index draw below also relies on, so this gives 1 or 2.
    extraAnimation = random.Range(1, 3);
    std::shared_ptr<AudioClip> sound;
    if (!planeSounds.empty()) {
        sound =
            planeSounds[static_cast<size_t>(random.Range(0, static_cast<int>(planeSounds.size())))];
    }
    CallLater("ExtraAnimation", extraDelay + random.Range(-kDelaySpread, kDelaySpread),
              &IntroUncleWimble::ExtraAnimation);
    Fly(state, std::move(sound));
}

void IntroUncleWimble::Fly(const std::string& state, std::shared_ptr<AudioClip> sound) {
    log::Info("IntroUncleWimble::Fly - '{}'", state);
    if (Animator* plane = animator.get()) {
        plane->Play(state);
    }
    if (AudioSource* source = audioSource.get()) {
        // Without a sound, the clip already on the source is played.
        if (sound != nullptr) {
            source->clip = std::move(sound);
        }
        source->Play();
    } else {
        log::Warning("IntroUncleWimble::Fly - No audio source set.");
    }
}

} // namespace nuppi
