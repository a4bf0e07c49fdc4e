/*
 * Plays effects on sources that callers pass in, speech on fixed channels, and music on a pair of
 * sources that swap roles. A music request waits one frame, loads its clip and joins a queue; the
 * frame step advances only the front entry and cancels it as soon as another stands behind it. The
 * volume of the music comes from AudioProperties, which also reports changes while the component
 * lives. Replaced clips are released by a delayed routine that first checks whether the music
 * sources or the queue need them again.
 */
#include "foundation/audio/audio_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_properties.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"

#include <algorithm>
#include <filesystem>

namespace nuppi {

namespace {
// How long the mixer takes to move into and out of the ducked snapshot.
constexpr float kDuckBlendSeconds = 0.25f;
// How long a replaced clip stays loaded after its source stops using it.
constexpr float kClipReleaseDelay = 1.f;
} // namespace

// ---- One music change ----------------------------------------------------------------------

AudioManager::BackgroundTransition::BackgroundTransition(std::string path, float crossFadeTime)
    : BackgroundTransition(std::move(path), 0, crossFadeTime, 0, crossFadeTime) {}

AudioManager::BackgroundTransition::BackgroundTransition(std::string path, float delayOut,
                                                         float fadeTimeOut, float delayIn,
                                                         float fadeTimeIn)
    : Path(std::move(path)), DelayOut(delayOut), FadeOutTime(fadeTimeOut), DelayIn(delayIn),
      FadeInTime(fadeTimeIn) {}

// Runs one step of the change. The caller passes the outgoing source as primary and the incoming
// one as secondary, and must keep them the same until the state is Finished or Cancelled.
void AudioManager::BackgroundTransition::Update(AudioSource& primary, AudioSource& secondary,
                                                bool cancel, VolumeProperties volume, float dt) {
    const float v = volume.MasterVolume * volume.BackgroundVolume;
    // The clip is handed over on the first step, not when the request is made, because until then
    // the secondary source may still be fading in an earlier track. Setting Running here also lets
    // a change cancelled on its very first step record its starting volumes.
    if (State == BackgroundTranisionState::NotStarted) {
        secondary.clip = Clip;
        State = BackgroundTranisionState::Running;
    }
    // Once begun, a cancellation runs to its end even if later calls pass cancel as false.
    if (State == BackgroundTranisionState::Cancelling || cancel) {
        DoCancellation(primary, secondary, v, dt);
    } else {
        DoUpdate(primary, secondary, v, dt);
    }
}

void AudioManager::BackgroundTransition::DoCancellation(AudioSource& primary,
                                                        AudioSource& secondary, float v, float dt) {
    // The starting volumes are taken once, on the step that leaves Running; reading them again on
    // later steps would fade from values already lowered.
    if (State == BackgroundTranisionState::Running) {
        cancelPrimary = primary.volume;
        cancelSecondary = secondary.volume;
        State = BackgroundTranisionState::Cancelling;
    }
    // Elapsed seconds serve directly as the fade fraction because CancellationTime is 1. A
    // different length would need a division here.
    const float t = std::clamp(cancelElapsed, 0.f, 1.f);
    primary.volume = v * (cancelPrimary * (1 - t));
    secondary.volume = v * (cancelSecondary * (1 - t));
    cancelElapsed += dt;
    // Time is added after the volumes are set, so steps of 0.25 s use t = 0, 0.25, 0.5 and 0.75,
    // and the fourth one ends the fade. OnFrame then stops both sources.
    if (cancelElapsed >= CancellationTime) {
        State = BackgroundTranisionState::Cancelled;
    }
}

// Runs the two halves independently, each with its own delay and elapsed time, so the old track
// may fade out before, during or after the new one fades in.
void AudioManager::BackgroundTransition::DoUpdate(AudioSource& primary, AudioSource& secondary,
                                                  float v, float dt) {
    DelayOut -= dt;
    if (DelayOut <= 0) {
        // Testing for the end before dividing also covers a fade time of 0, which finishes at
        // once. With v = 0.8, a 2 s fade and steps of 0.5 s, the volume goes 0.8, 0.6, 0.4, 0.2,
        // and the fifth step stops the source.
        if (FadeOutElapsed >= FadeOutTime) {
            if (primary.isPlaying()) {
                primary.Stop();
            }
            m_fadeOutDone = true;
        } else {
            primary.volume = v * (1 - FadeOutElapsed / FadeOutTime);
        }
        FadeOutElapsed += dt;
    }
    DelayIn -= dt;
    if (DelayIn <= 0) {
        // Play is called only while the source is not playing, so the later frames of the fade do
        // not start the track over.
        if (!secondary.isPlaying()) {
            secondary.Play();
        }
        // As with the fade-out, a time of 0 takes this branch and never reaches the division.
        if (FadeInElapsed >= FadeInTime) {
            m_fadeInDone = true;
        } else {
            secondary.volume = v * (FadeInElapsed / FadeInTime);
        }
        FadeInElapsed += dt;
    }
    // The longer half decides the end: fading out over 1 s at once and fading in over 3 s after a
    // 2 s delay keeps the change running for about 5 s.
    if (m_fadeOutDone && m_fadeInDone) {
        State = BackgroundTranisionState::Finished;
    }
}

// ---- The service ---------------------------------------------------------------------------

void AudioManager::Fields(FieldVisitor& v) {
    // Only settings and references are visited. The source index, the queue and the current track
    // are run-time state and begin from their initialisers.
    v("VolumeMaster", VolumeMaster);
    v("VolumeSoundEffects", VolumeSoundEffects);
    v("VolumeBackgroundSounds", VolumeBackgroundSounds);
    v("RolloffSoundMinDistance", RolloffSoundMinDistance);
    v("RolloffSoundMaxDistance", RolloffSoundMaxDistance);
    v("m_backgroundSoundA", m_backgroundSoundA);
    v("m_backgroundSoundB", m_backgroundSoundB);
    v("m_mainAudioMixer", m_mainAudioMixer);
    v("m_voiceAudioSource", m_voiceAudioSource);
    v("m_narratorAudioSource", m_narratorAudioSource);
    v("m_secondaryAudioSource", m_secondaryAudioSource);
}

// Answers from the cached reference while its component lives, else searches the current world and
// caches the result. A failed search leaves the cache empty, so the next call searches again.
// Callers must expect nullptr.
AudioManager* AudioManager::GetInstance() {
    if (AudioManager* live = _instance.get()) {
        return live;
    }
    World* world = World::CurrentOrNull();
    if (!world) {
        return nullptr;
    }
    AudioManager* found = world->FindObjectOfType<AudioManager>();
    _instance = Ref<AudioManager>(found);
    return found;
}

void AudioManager::OnCreate() {
    // The first manager created keeps the registration. A second one only logs a warning and is
    // still set up like the first.
    if (!_instance.get()) {
        _instance = Ref<AudioManager>(this);
    } else if (_instance.get() != this) {
        log::Warning("Two or more Audio Managers in the scene");
    }
    AudioProperties& properties = AudioProperties::Instance();
    const float music = properties.MusicVolume();
    for (const Ref<AudioSource>& source : {m_backgroundSoundA, m_backgroundSoundB}) {
        if (AudioSource* s = source.get()) {
            s->volume = music;
            // The music plays on under the dialogs and the parents' menu.
            s->ignorePause = true;
        }
    }
    properties.MusicVolumeChanged.Attach(this, &AudioManager::OnMusicVolumeChanged);
}

// The scene gives the mixer to the service and names a group on each source; a source that names
// its own mixer keeps it.
void AudioManager::OnStart() {
    // Sources that already exist are routed by a direct call, and later scenes through the event.
    // Both arguments are ignored by the handler, so the values given here do not matter.
    RouteLoadedSources(nullptr, LoadMode::Single);
    world().sceneLoaded.Attach(this, &AudioManager::RouteLoadedSources);
}

void AudioManager::RouteLoadedSources(Scene*, LoadMode) {
    if (!m_mainAudioMixer) {
        return;
    }
    for (AudioSource* source : world().FindObjectsOfType<AudioSource>(true)) {
        RouteThroughMixer(*source);
    }
}

void AudioManager::RouteThroughMixer(AudioSource& source) const {
    if (!source.mixer && m_mainAudioMixer) {
        source.mixer = m_mainAudioMixer;
    }
}

void AudioManager::OnDestroy() {
    world().sceneLoaded.Detach(this, &AudioManager::RouteLoadedSources);
    // Exists is asked first so that Instance is not called during teardown when the properties are
    // already gone.
    if (AudioProperties::Exists()) {
        AudioProperties::Instance().MusicVolumeChanged.Detach(this,
                                                              &AudioManager::OnMusicVolumeChanged);
    }
}

void AudioManager::OnMusicVolumeChanged(float value) {
    // Only the primary source is set. A change in progress picks up the new volume by itself,
    // since OnFrame reads it again for each step.
    if (AudioSource* primary = PrimaryBackgroundSource()) {
        primary->volume = value;
    }
}

// The index names the source holding the finished track: 1 means B, 0 means A. It starts at 1, so
// the first track fades in on A, and when that ends the index becomes 0 and A is primary.
AudioSource* AudioManager::PrimaryBackgroundSource() const {
    return m_backgroundSoundIndex == 1 ? m_backgroundSoundB.get() : m_backgroundSoundA.get();
}

AudioSource* AudioManager::SecondaryBackgroundSource() const {
    return m_backgroundSoundIndex == 1 ? m_backgroundSoundA.get() : m_backgroundSoundB.get();
}

// ---- Effects -------------------------------------------------------------------------------

void AudioManager::PlaySound(AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop) {
    PlaySound(source, std::move(clip), loop, true, 1.f);
}

void AudioManager::PlaySound(AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop,
                             bool stopCurrentAudio) {
    PlaySound(source, std::move(clip), loop, stopCurrentAudio, 1.f);
}

// Every effect overload ends here, and the sound is always positioned in 3D. The volume is a
// product: effects 0.5, master 0.8 and a call volume of 1 play at 0.4.
void AudioManager::PlaySound(AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop,
                             bool stopCurrentAudio, float volume) {
    if (!source) {
        log::Warning("AudioManager::PlaySound - No audio source for '{}'",
                     clip ? clip->path() : std::string());
        return;
    }
    // Without stopCurrentAudio a busy source is left wholly untouched: the new clip is dropped,
    // not queued.
    if (!stopCurrentAudio && source->isPlaying()) {
        return;
    }
    RouteThroughMixer(*source);
    source->clip = std::move(clip);
    source->volume = VolumeSoundEffects * VolumeMaster * volume;
    source->loop = loop;
    Play(source, true);
}

// The rolloff distances are written on each 3D start, replacing whatever the caller's source held;
// a 2D start leaves them as they are.
void AudioManager::Play(AudioSource* source, bool is3D) {
    if (!source) {
        return;
    }
    if (is3D) {
        source->spatialBlend = 1;
        source->minDistance = RolloffSoundMinDistance;
        source->maxDistance = RolloffSoundMaxDistance;
    } else {
        source->spatialBlend = 0;
    }
    source->Play();
}

void AudioManager::StopSound(AudioSource* source) {
    if (source) {
        source->Stop();
    }
}

// ---- Voices --------------------------------------------------------------------------------

AudioSource* AudioManager::VoiceChannel(VoiceOverCharacterSource speaker) const {
    switch (speaker) {
    case VoiceOverCharacterSource::MainCharacter:
        return m_voiceAudioSource.get();
    case VoiceOverCharacterSource::SecondaryCharacter:
        return m_secondaryAudioSource.get();
    case VoiceOverCharacterSource::Narrator:
        return m_narratorAudioSource.get();
    }
    // A speaker the list does not know plays nothing.
    return nullptr;
}

// A delay other than 0 hands the line to a routine, which calls back with 0 and so takes the
// direct path. Whatever the channel is playing goes on until the delay has passed and is then cut
// off by the new line.
void AudioManager::PlayVoice(std::shared_ptr<AudioClip> clip, float delay,
                             VoiceOverCharacterSource speaker) {
    if (delay != 0) {
        StartRoutine(PlayVoiceDelayed(std::move(clip), delay, speaker));
        return;
    }
    if (AudioSource* channel = VoiceChannel(speaker)) {
        channel->Stop();
        channel->clip = std::move(clip);
        channel->Play();
    }
}

Routine AudioManager::PlayVoiceDelayed(std::shared_ptr<AudioClip> clip, float delay,
                                       VoiceOverCharacterSource speaker) {
    co_await Seconds(delay);
    PlayVoice(std::move(clip), 0, speaker);
}

float AudioManager::PlayVoice(const VoiceOverItemReference& iRef) {
    std::shared_ptr<AudioClip> clip;
    VoiceOverCharacterSource speaker = VoiceOverCharacterSource::MainCharacter;
    if (!LocalisationManager::Instance().TryLoadVoiceOverClip(iRef, clip, speaker) || !clip) {
        return 0;
    }
    // The length is read before the clip is moved into the call below, after which the pointer
    // here is empty.
    const auto length = static_cast<float>(clip->length());
    PlayVoice(std::move(clip), 0, speaker);
    return length;
}

float AudioManager::PlayVoice(const std::vector<VoiceOverItemReference>& refs) {
    if (refs.empty()) {
        return 0;
    }
    return PlayVoice(ListExtensions::Pick(refs));
}

float AudioManager::PlayAmbient(const std::vector<VoiceOverItemReference>& refs) {
    if (refs.empty()) {
        return 0;
    }
    // Only these two channels hold a remark back; a line on the secondary channel does not.
    for (const Ref<AudioSource>& busy : {m_voiceAudioSource, m_narratorAudioSource}) {
        if (busy && busy->isPlaying()) {
            return 0;
        }
    }
    return PlayVoice(refs);
}

void AudioManager::StopVoice(VoiceOverCharacterSource speaker) {
    if (AudioSource* channel = VoiceChannel(speaker)) {
        channel->Stop();
    }
}

bool AudioManager::Speaking(VoiceOverCharacterSource speaker) const {
    const AudioSource* channel = VoiceChannel(speaker);
    if (!channel) {
        return false;
    }
    if (channel->isPlaying()) {
        return true;
    }
    // Without a group name there is nothing to match other sources by, so the channel's own state
    // is the whole answer.
    if (channel->group.empty()) {
        return false;
    }
    return AudioSource::AnyPlaying(world(), channel->group);
}

bool AudioManager::Speaking() const {
    return Speaking(VoiceOverCharacterSource::MainCharacter) ||
           Speaking(VoiceOverCharacterSource::Narrator) ||
           Speaking(VoiceOverCharacterSource::SecondaryCharacter);
}

// ---- Mixer ---------------------------------------------------------------------------------

void AudioManager::DuckBackgroundAudio(float duration, float delay) {
    StartRoutine(Duck(duration, delay));
}

// Both waits run one after the other: a delay of 1 and a duration of 3 lower the music at 1 s and
// begin to restore it at 4 s, each blend taking a further 0.25 s.
Routine AudioManager::Duck(float duration, float delay) {
    co_await Seconds(delay);
    if (m_mainAudioMixer) {
        m_mainAudioMixer->TransitionToSnapshot("DuckMusic", kDuckBlendSeconds);
    }
    co_await Seconds(duration);
    if (m_mainAudioMixer) {
        m_mainAudioMixer->TransitionToSnapshot("Default", kDuckBlendSeconds);
    }
}

void AudioManager::SetVoiceReverb(bool on) {
    AudioSource* voice = m_voiceAudioSource.get();
    if (!voice || !voice->mixer) {
        return;
    }
    // The voice group's own reverb is the room's; a dry room pins it off.
    const int group = voice->mixer->FindGroup(voice->group.empty() ? "Master" : voice->group);
    // Negative results mean there is no such group or no reverb for it. They must be ruled out
    // before the cast to size_t below, which would turn them into a huge index.
    if (group < 0 || voice->mixer->ReverbGroup(group) < 0) {
        return;
    }
    const std::string& name =
        voice->mixer->groups()[static_cast<size_t>(voice->mixer->ReverbGroup(group))].name;
    // Turning the reverb on only removes the override, so the mixer's own setting applies again;
    // turning it off pins the parameter at 0.
    if (on) {
        voice->mixer->ClearParameter(name, "reverb");
    } else {
        voice->mixer->SetParameter(name, "reverb", 0);
    }
}

// ---- Music ---------------------------------------------------------------------------------

void AudioManager::PlayBackgroundSound(const std::string& path, float crossFadeTime) {
    PlayBackgroundSound(path, 0, crossFadeTime, 0, crossFadeTime);
}

void AudioManager::PlayBackgroundSound(const std::string& path, float crossFadeTime, float delay) {
    PlayBackgroundSound(path, delay, crossFadeTime, delay, crossFadeTime);
}

void AudioManager::PlayBackgroundSound(const std::string& path, float delayOut, float fadeTimeOut,
                                       float delayIn, float fadeTimeIn) {
    // The same path is ignored only with an empty queue. With a change in progress it is accepted,
    // because the track named as current is then on its way out.
    if (m_transitionBuffer.empty() && m_currentBackgroundTrack == path) {
        return;
    }
    BackgroundTransition transition(path, delayOut, fadeTimeOut, delayIn, fadeTimeIn);
    if (ShouldAddTransition(transition)) {
        StartRoutine(LoadAndQueue(std::move(transition)));
    }
}

Routine AudioManager::LoadAndQueue(BackgroundTransition transition) {
    // The clip is read on the next frame: a long track keeps only its encoded bytes and is decoded
    // while it plays, so the request itself never stalls the frame it is made in.
    co_await NextFrame();
    std::shared_ptr<AudioClip> clip = Resources::TryLoad<AudioClip>(transition.Path);
    // A missing clip is logged but the request is still queued, so the old track fades out all the
    // same.
    if (!clip) {
        log::Warning("AudioManager::PlayBackgroundSound - No music at '{}'", transition.Path);
    }
    // Requests that have not started are replaced by the newest, while one already under way stays
    // in front. The queue therefore never holds more than two entries, and the last request wins.
    std::erase_if(m_transitionBuffer, [](const BackgroundTransition& t) {
        return t.State == BackgroundTranisionState::NotStarted;
    });
    transition.Clip = std::move(clip);
    m_transitionBuffer.push_back(std::move(transition));
}

void AudioManager::OnFrame() {
    if (m_transitionBuffer.empty()) {
        return;
    }
    AudioSource* primary = PrimaryBackgroundSource();
    AudioSource* secondary = SecondaryBackgroundSource();
    if (!primary || !secondary) {
        log::Error("AudioManager::OnFrame - Music needs both of its sources");
        m_transitionBuffer.clear();
        return;
    }
    const VolumeProperties volume = CreateVolumeProperties();
    BackgroundTransition& first = m_transitionBuffer.front();
    // A second entry in the queue is the signal to cancel the first.
    first.Update(*primary, *secondary, m_transitionBuffer.size() > 1, volume,
                 world().time().deltaTime);
    if (first.State == BackgroundTranisionState::Finished) {
        // The path is copied before the erase, which makes the reference to the front entry
        // invalid.
        m_currentBackgroundTrack = first.Path;
        m_transitionBuffer.erase(m_transitionBuffer.begin());
        // This must come before the index flips: primary is still the source that has just faded
        // out, and its clip is the one to release.
        DeleteClip(primary->clip);
        m_backgroundSoundIndex = (m_backgroundSoundIndex + 1) % 2;
    } else if (first.State == BackgroundTranisionState::Cancelled) {
        // Both sources are stopped here, so the roles return to their starting order and the
        // waiting request begins on A in the next frame. Clearing the track name lets any path be
        // requested anew.
        m_backgroundSoundIndex = 1;
        m_currentBackgroundTrack.clear();
        primary->Stop();
        secondary->Stop();
        DeleteClip(primary->clip);
        DeleteClip(secondary->clip);
        m_transitionBuffer.erase(m_transitionBuffer.begin());
    }
}

void AudioManager::DeleteClip(std::shared_ptr<AudioClip> clip) {
    if (clip) {
        StartRoutine(DeleteClipLater(std::move(clip)));
    }
}

Routine AudioManager::DeleteClipLater(std::shared_ptr<AudioClip> clip) {
    co_await Seconds(kClipReleaseDelay);
    // The same track may have been asked for again meanwhile, and then shares this clip: it stays
    // loaded as long as a music source plays it or a request waits to.
    for (const Ref<AudioSource>& music : {m_backgroundSoundA, m_backgroundSoundB}) {
        if (music && music->clip == clip && music->isPlaying()) {
            co_return;
        }
    }
    for (const BackgroundTransition& t : m_transitionBuffer) {
        if (t.Clip == clip) {
            co_return;
        }
    }
    for (const Ref<AudioSource>& music : {m_backgroundSoundA, m_backgroundSoundB}) {
        if (music && music->clip == clip) {
            music->clip.reset();
        }
    }
    // The path is copied because the clip may be destroyed by the reset. This routine gives up its
    // own reference before asking for the unload.
    const std::string path = clip->path();
    clip.reset();
    Resources::Unload<AudioClip>(path);
}

void AudioManager::FadeOutBackgroundSound(float fadeTime) {
    // The queue is emptied first, or OnFrame would go on setting the same volumes that the tweens
    // below lower.
    m_transitionBuffer.clear();
    m_currentBackgroundTrack.clear();
    for (const Ref<AudioSource>& music : {m_backgroundSoundA, m_backgroundSoundB}) {
        if (!music) {
            continue;
        }
        // The callbacks outlive this loop, so they hold their own copy of the reference and check
        // it on each call, as the source may be destroyed before the fade ends.
        Ref<AudioSource> source = music;
        Tweens::TweenValue(
            music->volume, 0, 0, fadeTime, Tweens::EasingMode::outQuad,
            [source](float value) {
                if (AudioSource* s = source.get()) {
                    s->volume = value;
                }
            },
            [source] {
                if (AudioSource* s = source.get()) {
                    s->Stop();
                }
            },
            this);
    }
}

float AudioManager::VolumeBackgroundMusic() const {
    return AudioProperties::Instance().MusicVolume();
}

void AudioManager::SetVolumeBackgroundMusic(float value) {
    AudioProperties::Instance().SetMusicVolume(value);
}

// Accepts every request, so the test for the current track in PlayBackgroundSound is the only
// filter.
bool AudioManager::ShouldAddTransition(const BackgroundTransition& /*transition*/) const {
    return true;
}

AudioManager::VolumeProperties AudioManager::CreateVolumeProperties() const {
    return VolumeProperties{VolumeMaster, AudioProperties::Instance().MusicVolume()};
}

std::string AudioManager::FormatUrl(const std::string& path) {
    return "file://" + (std::filesystem::path(Resources::Root()) / path).string();
}

} // namespace nuppi
