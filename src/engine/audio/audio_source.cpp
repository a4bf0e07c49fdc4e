/*
 * Turns a source's fields into voices of the AudioSystem and keeps those voices in step. Play,
 * PlayDelayed and PlayScheduled meet in Start, which replaces the one clip voice in m_voice;
 * PlayOneShot adds voices to m_oneShots. SyncAll goes through the sources in Enabled() and resends
 * their params, so field changes reach voices already started. Stopping, switching off and
 * destruction end in StopAll, and m_paused covers both kinds of voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_high_pass_filter.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace nuppi {
namespace {

// The sources that are switched on; only they can have voices.
std::vector<Ref<AudioSource>>& Enabled() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

} // namespace

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("spatialBlend", spatialBlend);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("rolloff", rolloff);
    v("mixer", mixer);
    v("group", group);
    v("playOnCreate", playOnCreate);
    v("ignorePause", ignorePause);
}

VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    // Only the field is limited to 1; a one-shot's scale may go above it, so volume 1.5 with scale
    // 2 gives 2.
    p.volume = std::clamp(volume, 0.f, 1.f) * volumeScale;
    p.pitch = pitch;
    p.loop = loop;
    p.spatialBlend = spatialBlend;
    p.position = object().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.rolloff = rolloff;
    p.ignorePause = ignorePause;
    if (const auto* filter = object().GetComponent<AudioHighPassFilter>();
        filter != nullptr && filter->isActiveAndEnabled()) {
        p.highPassCutoff = filter->cutoffFrequency;
    }
    if (mixer) {
        p.mixer = mixer;
        p.group = group.empty() ? 0 : mixer->FindGroup(group);
        if (p.group < 0) {
            // Params runs again on each sync, so the missing name is remembered to keep the error
            // from repeating every frame.
            if (m_groupChecked != group) {
                log::Error("{}: the mixer {} has no group \"{}\"; playing through its root",
                           object().path(), mixer->path(), group);
                m_groupChecked = group;
            }
            p.group = 0;
        }
    }
    return p;
}

void AudioSource::Start(double dspTime) {
    if (!clip) {
        return;
    }
    if (!isActiveAndEnabled()) {
        log::Warning("{}: a source that is switched off cannot play", object().path());
        return;
    }
    AudioSystem& audio = AudioSystem::Instance();
    audio.Stop(m_voice, "replaced");
    m_paused = false;
    // A new start lifts the pause for the whole source, so one-shots held by Pause must be
    // released too.
    for (const OneShot& s : m_oneShots) {
        audio.SetVoicePaused(s.voice, false);
    }
    m_voice = audio.Play(clip, Params(1.f), dspTime, Owner());
}

void AudioSource::Play() {
    Start(-1);
}

void AudioSource::PlayDelayed(float seconds) {
    Start(AudioSystem::Instance().dspTime() + std::max(0.f, seconds));
}

void AudioSource::PlayScheduled(double dspTime) {
    // Play hands Start a -1 for an immediate start, so negative times are raised to 0.
    Start(std::max(0.0, dspTime));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) {
        return;
    }
    VoiceParams p = Params(std::max(0.f, volumeScale));
    p.loop = false;
    AudioSystem& audio = AudioSystem::Instance();
    VoiceId v = audio.Play(std::move(oneShot), p, -1, Owner());
    // A one-shot begun during a pause is held as well, and UnPause releases it with the rest.
    if (m_paused) {
        audio.SetVoicePaused(v, true);
    }
    // The scale is kept apart from the volume so Sync can reapply it: scale 0.5 gives 0.4 at
    // volume 0.8, and 0.1 once the volume drops to 0.2.
    m_oneShots.push_back({v, std::max(0.f, volumeScale)});
}

std::string AudioSource::Owner() const {
    return AudioSystem::Instance().tracing() ? object().path() : std::string();
}

void AudioSource::Stop() {
    StopAll("stopped");
}

void AudioSource::StopAll(std::string_view why) {
    AudioSystem& audio = AudioSystem::Instance();
    audio.Stop(m_voice, why);
    m_voice = 0;
    for (const OneShot& s : m_oneShots) {
        audio.Stop(s.voice, why);
    }
    m_oneShots.clear();
    // Cleared so that the next one-shot is not held by an old pause.
    m_paused = false;
}

void AudioSource::Pause() {
    m_paused = true;
    AudioSystem& audio = AudioSystem::Instance();
    audio.SetVoicePaused(m_voice, true);
    for (const OneShot& s : m_oneShots) {
        audio.SetVoicePaused(s.voice, true);
    }
}

void AudioSource::UnPause() {
    m_paused = false;
    AudioSystem& audio = AudioSystem::Instance();
    audio.SetVoicePaused(m_voice, false);
    for (const OneShot& s : m_oneShots) {
        audio.SetVoicePaused(s.voice, false);
    }
}

bool AudioSource::isPlaying() const {
    const AudioSystem& audio = AudioSystem::Instance();
    return audio.IsPlaying(m_voice) ||
           std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const OneShot& s) { return audio.IsPlaying(s.voice); });
}

double AudioSource::time() const {
    return AudioSystem::Instance().Time(m_voice);
}

void AudioSource::Sync() {
    AudioSystem& audio = AudioSystem::Instance();
    // Ended voices are forgotten first; otherwise the list would grow with each shot and an idle
    // source could not return early below.
    std::erase_if(m_oneShots, [&](const OneShot& s) { return !audio.Exists(s.voice); });
    if (m_voice && !audio.Exists(m_voice)) {
        m_voice = 0;
    }
    if (!m_voice && m_oneShots.empty()) {
        return;
    }
    const VoiceParams p = Params(1.f);
    audio.SetParams(m_voice, p);
    for (const OneShot& s : m_oneShots) {
        VoiceParams q = p;
        q.volume *= s.volumeScale;
        // The copied params carry the clip's loop setting, which would make a one-shot repeat.
        q.loop = false;
        audio.SetParams(s.voice, q);
    }
}

void AudioSource::SyncAll() {
    auto& sources = Enabled();
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
    // A copy: syncing logs, and a log handler may switch sources on or off.
    auto snapshot = sources;
    for (const Ref<AudioSource>& s : snapshot) {
        // Checked again, since a source may be gone by the time the loop reaches it.
        if (AudioSource* source = s.get()) {
            source->Sync();
        }
    }
}

bool AudioSource::AnyPlaying(const World& world, const std::string& group) {
    return std::any_of(Enabled().begin(), Enabled().end(), [&](const Ref<AudioSource>& r) {
        const AudioSource* s = r.get();
        // Names are compared as written, so a source with an empty group is not counted under the
        // root's name.
        return s && !s->destroyed() && &s->world() == &world && s->group == group && s->isPlaying();
    });
}

void AudioSource::OnEnable() {
    Enabled().push_back(Ref<AudioSource>(this));
    if (playOnCreate) {
        Play();
    }
}

void AudioSource::OnDisable() {
    StopAll("switched off");
    std::erase_if(Enabled(), [this](const Ref<AudioSource>& s) { return !s || s.get() == this; });
}

void AudioSource::OnDestroy() {
    // After OnDisable this finds m_voice at 0 and no one-shots left.
    StopAll("switched off");
}

} // namespace nuppi
