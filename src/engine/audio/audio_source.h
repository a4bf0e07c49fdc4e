// A sound in the scene: plays a clip from its object's position (or as plain stereo), through a
// mixer group, once or looping, now, after a delay or at an exact time on the audio clock, plus
// any number of overlapping one-shots. Its settings are fields that scene files set and that
// game code may change at any time; they reach the voices once per frame.
//
// Delays and scheduled times run on the audio clock, not game time: a time scale of 0 stops no
// sound. A source without a clip may be played; it then does nothing.
#pragma once

#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioMixer;

class AudioSource : public Component {
    NUPPI_COMPONENT(AudioSource, Component)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // 0: plain stereo; 1: placed at the object and faded by distance.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloff = Rolloff::Logarithmic;
    // The output: a group of a mixer, by name; no mixer plays straight to the output and no
    // group name means the mixer's root.
    std::shared_ptr<AudioMixer> mixer;
    std::string group;
    // Starts the clip whenever the source is switched on (first created, or enabled again).
    bool playOnCreate = false;
    // Keeps playing under the global pause.
    bool ignorePause = false;

    void Fields(FieldVisitor& v) override;

    // Starts the clip from its beginning, cutting off what the source was playing.
    void Play();
    // As Play, after `seconds` on the audio clock. Two calls in one frame are measured from the
    // same instant, so a second clip delayed by the first one's length follows it seamlessly.
    void PlayDelayed(float seconds);
    // As Play, at `dspTime` on the audio clock (AudioSystem::dspTime).
    void PlayScheduled(double dspTime);
    // Plays another clip once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Ends everything the source plays, one-shots included.
    void Stop();
    // Holds everything the source plays where it is, until UnPause.
    void Pause();
    void UnPause();

    // Whether the clip or a one-shot is scheduled or sounding (not while paused).
    bool isPlaying() const;
    // Seconds into the clip (within the current loop); 0 when it is not playing.
    double time() const;

    // Sends every source's settings and position to its voices; called once per frame.
    static void SyncAll();
    // Whether a source of `world` playing through `group` sounds. Only switched-on sources can,
    // so this looks at them alone rather than at every object of the world.
    static bool AnyPlaying(const World& world, const std::string& group);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceParams Params(float volumeScale) const;
    void Start(double dspTime);
    void Sync();
    // Ends everything the source plays; `why` goes to the audio trace.
    void StopAll(std::string_view why);
    // The source's path for the audio trace (empty when the trace is off).
    std::string Owner() const;

    VoiceId m_voice = 0;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> m_oneShots;
    bool m_paused = false;
    mutable std::string m_groupChecked; // the group name last found missing, logged once
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::Rolloff, "Logarithmic", "Linear")
