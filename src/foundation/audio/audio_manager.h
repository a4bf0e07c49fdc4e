// The scene's audio service: sound effects on the callers' own sources at the scene's effect and
// master volumes with a fixed distance rolloff, the three voice channels (Nuppi, the other
// characters, the narrator), and the background music, which cross-fades between two sources
// through a queue of requests advanced every frame. It also ducks the music through the mixer for
// a while and switches the reverb of Nuppi's voice with the room she is in.
//
// All its timing is game time, so music changes, delayed lines and ducking stand still while the
// parents' menu or a dialog holds the game; the music sources ignore the global audio pause.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "foundation/localisation/voice_overs.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Scene;
enum class LoadMode;

class AudioManager : public Component {
    NUPPI_COMPONENT(AudioManager, Component)
public:
    enum class BackgroundTranisionState {
        NotStarted = 0,
        Running = 1,
        Cancelling = 2,
        Finished = 3,
        Cancelled = 4
    };

    // The volumes one step of a music change plays at.
    struct VolumeProperties {
        float MasterVolume = 1;
        float BackgroundVolume = 1;
    };

    // One music request: the old track fades out after its delay while the new one fades in after
    // its own; a newer request cancels it by fading both to silence.
    class BackgroundTransition {
    public:
        // Length of a cancellation fade, seconds.
        static constexpr float CancellationTime = 1.0f;

        BackgroundTransition(std::string path, float crossFadeTime);
        BackgroundTransition(std::string path, float delayOut, float fadeTimeOut, float delayIn,
                             float fadeTimeIn);

        // Advances the change by one frame of `dt` seconds.
        void Update(AudioSource& primary, AudioSource& secondary, bool cancel,
                    VolumeProperties volume, float dt);

        std::string Path;
        float DelayOut = 0;
        float FadeOutTime = 0;
        float FadeOutElapsed = 0;
        float DelayIn = 0;
        float FadeInTime = 0;
        float FadeInElapsed = 0;
        BackgroundTranisionState State = BackgroundTranisionState::NotStarted;
        std::shared_ptr<AudioClip> Clip;
        float cancelElapsed = 0;
        float cancelPrimary = 0;
        float cancelSecondary = 0;

    private:
        void DoCancellation(AudioSource& primary, AudioSource& secondary, float v, float dt);
        void DoUpdate(AudioSource& primary, AudioSource& secondary, float v, float dt);
        bool m_fadeOutDone = false;
        bool m_fadeInDone = false;
    };

    float VolumeMaster = 1;
    float VolumeSoundEffects = 1;
    float VolumeBackgroundSounds = 1;
    float RolloffSoundMinDistance = 20;
    float RolloffSoundMaxDistance = 45;

    void Fields(FieldVisitor& v) override;

    // The registered service of the current scene (the first one created in it), or nullptr.
    static AudioManager* GetInstance();

    // Effects on the caller's source.
    void PlaySound(AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop);
    void PlaySound(AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop,
                   bool stopCurrentAudio);
    void PlaySound(AudioSource* source, std::shared_ptr<AudioClip> clip, bool loop,
                   bool stopCurrentAudio, float volume);
    void Play(AudioSource* source, bool is3D);
    void StopSound(AudioSource* source);

    // Voice lines. The reference forms give the line's length in seconds, 0 when nothing played.
    void PlayVoice(std::shared_ptr<AudioClip> clip, float delay, VoiceOverCharacterSource speaker);
    float PlayVoice(const VoiceOverItemReference& iRef);
    float PlayVoice(const std::vector<VoiceOverItemReference>& refs);
    // An idle remark: nothing while Nuppi or the narrator is speaking.
    float PlayAmbient(const std::vector<VoiceOverItemReference>& refs);
    void StopVoice(VoiceOverCharacterSource speaker);
    // Whether a speaker is saying something: its channel, or any other source of the scene that
    // plays through the same group (a figure's own voice). Without a speaker, whether anyone is.
    bool Speaking(VoiceOverCharacterSource speaker) const;
    bool Speaking() const;

    // Lowers the music through the mixer for `duration` seconds after `delay`.
    void DuckBackgroundAudio(float duration, float delay);
    // Switches the reverb on Nuppi's voice; the room manager calls it as each room change ends.
    void SetVoiceReverb(bool on);

    // Music requests by resource path; a request for the current track while nothing is queued is
    // ignored.
    void PlayBackgroundSound(const std::string& path, float crossFadeTime);
    void PlayBackgroundSound(const std::string& path, float crossFadeTime, float delay);
    void PlayBackgroundSound(const std::string& path, float delayOut, float fadeTimeOut,
                             float delayIn, float fadeTimeIn);
    // Drops every music request and fades both music sources out, stopping them at the end.
    void FadeOutBackgroundSound(float fadeTime);

    float VolumeBackgroundMusic() const;
    void SetVolumeBackgroundMusic(float value);

    bool ShouldAddTransition(const BackgroundTransition& transition) const;
    VolumeProperties CreateVolumeProperties() const;
    // Where a file of the read-only game data lies, as a URL.
    static std::string FormatUrl(const std::string& path);

    // What the queue and the sources stand at (tests, tools).
    const std::vector<BackgroundTransition>& TransitionBuffer() const { return m_transitionBuffer; }
    const std::string& currentBackgroundTrack() const { return m_currentBackgroundTrack; }
    AudioSource* PrimaryBackgroundSource() const;
    AudioSource* SecondaryBackgroundSource() const;
    // The game's mixer, as the scene gives it (nullptr without one).
    const std::shared_ptr<AudioMixer>& mainAudioMixer() const { return m_mainAudioMixer; }

    // Gives the game's mixer to a source that has none of its own, so that it plays through the
    // group it names (its mixer's root when it names none). The service does it for every source
    // of the scenes loaded with it or after it, and for each source it plays an effect on.
    void RouteThroughMixer(AudioSource& source) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    AudioSource* VoiceChannel(VoiceOverCharacterSource speaker) const;
    void OnMusicVolumeChanged(float value);
    void RouteLoadedSources(Scene* scene, LoadMode mode);
    void Enqueue(BackgroundTransition transition);
    Routine LoadAndQueue(BackgroundTransition transition);
    Routine PlayVoiceDelayed(std::shared_ptr<AudioClip> clip, float delay,
                             VoiceOverCharacterSource speaker);
    Routine Duck(float duration, float delay);
    void DeleteClip(std::shared_ptr<AudioClip> clip);
    Routine DeleteClipLater(std::shared_ptr<AudioClip> clip);

    static inline Ref<AudioManager> _instance;

    Ref<AudioSource> m_backgroundSoundA;
    Ref<AudioSource> m_backgroundSoundB;
    std::shared_ptr<AudioMixer> m_mainAudioMixer;
    int m_backgroundSoundIndex = 1;
    Ref<AudioSource> m_voiceAudioSource;
    Ref<AudioSource> m_narratorAudioSource;
    Ref<AudioSource> m_secondaryAudioSource;
    std::vector<BackgroundTransition> m_transitionBuffer;
    std::string m_currentBackgroundTrack;
};

} // namespace nuppi
