// The engine's sound output: the device, the clock every timed sound is measured on, and the
// voices that the scene's audio sources play.
//
// Output goes to the default sound device; when there is none the game runs silent after one
// warning and everything else behaves the same (voices report playing, their time advances on a
// steady clock, clips still load). The loopback output mixes into memory only when asked
// (Render), which the tests and the play driver's recording use: there the clock moves exactly by
// the samples rendered, so every result is the same from run to run.
//
// The clock (dspTime) is the mixer's: it counts samples the device has mixed, not game time, so a
// time scale of 0 stops no music and a scheduled start lands on an exact sample. Two starts
// scheduled a clip's length apart join without a gap.
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioMixer;

enum class AudioOutput { Speakers, Loopback, Silent };

struct AudioSettings {
    AudioOutput output = AudioOutput::Speakers;
    // The device to open by name; empty for the system's default.
    std::string device;
    // The mixing rate of the loopback output (a sound card picks its own).
    int frequency = 48000;
};

// How a positional sound fades between its minimum and maximum distance.
enum class Rolloff { Logarithmic, Linear };

// What one voice sounds like; its owner sends it again whenever something changes.
struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // 0: plain stereo, the same wherever it is; 1: placed and faded by distance.
    float spatialBlend = 0;
    Vec3 position{0};
    float minDistance = 1;
    float maxDistance = 500;
    Rolloff rolloff = Rolloff::Logarithmic;
    // The mixer group the voice plays through (none: straight to the output).
    std::shared_ptr<AudioMixer> mixer;
    int group = -1;
    // Keeps playing while the global pause is on (music under the parents' menu).
    bool ignorePause = false;
    // A high-pass of this voice's own, by its cutoff in Hz; 0 lets everything through. It adds
    // to the mixer group's low cut.
    float highPassCutoff = 0;
};

using VoiceId = uint64_t;

class AudioSystem {
public:
    // The one output of the process. Before Open (and after Close) it behaves as a silent output
    // that never warns.
    static AudioSystem& Instance();

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the output (closing one that is open). Throws std::runtime_error when a loopback
    // output cannot be made; a missing sound device is not an error (silent, one warning).
    void Open(const AudioSettings& settings = {});
    void Close();
    AudioOutput output() const { return m_output; }
    bool opened() const { return m_opened; }
    int frequency() const { return m_frequency; }
    static constexpr int kChannels = 2;

    // The mixer's clock in seconds, as it stood at the start of this frame (in loopback: after
    // the last render). All starts scheduled in one frame share it, so they line up exactly.
    double dspTime() const;
    // The same clock in samples.
    int64_t dspSamples() const;

    // Loopback only: mixes `frames` frames and returns them as interleaved stereo in -1..1.
    std::vector<float> Render(int64_t frames);
    // Loopback only: mixes the samples of one fixed step of game time, carrying the fractions
    // of a sample over, so that any number of steps adds up to the exact sample count.
    std::vector<float> RenderStep(double seconds);

    // Called by the frame loop: BeginFrame takes this frame's clock, Update sends the listener,
    // the voices' settings and the mixers' levels to the device and ends finished voices.
    void BeginFrame();
    void Update();

    // The active listener's pose; positional voices are heard from here.
    void SetListener(const Vec3& position, const Quat& rotation);

    // The global pause: every voice that does not ignore it stops where it is (and new ones wait)
    // until it is lifted.
    void SetPaused(bool paused);
    bool paused() const { return m_paused; }

    // Starts a clip: now (startDspTime < 0) or when the clock reaches startDspTime. A start in the
    // past plays at once from the beginning. `owner` names what plays it, for the trace.
    VoiceId Play(std::shared_ptr<AudioClip> clip, const VoiceParams& params,
                 double startDspTime = -1, std::string owner = {});
    void SetParams(VoiceId voice, const VoiceParams& params);
    // Ends a voice; `why` says what ended it, for the trace ("replaced" when its owner starts
    // another clip, "switched off" when the owner goes, "stopped" otherwise).
    void Stop(VoiceId voice, std::string_view why = "stopped");
    void SetVoicePaused(VoiceId voice, bool paused);
    // Scheduled or sounding, and not paused.
    bool IsPlaying(VoiceId voice) const;
    // Still alive: playing, scheduled or paused.
    bool Exists(VoiceId voice) const;
    // Seconds into the clip (within the current loop); 0 before it starts.
    double Time(VoiceId voice) const;
    int voiceCount() const;

    // The trace: when on, the log gets one line as each voice is started and one as it ends,
    // with the audio clock, its clip, its owner and its gain ("Sound 12.345 start Music/Bed_1 on
    // /Audio/MusicA gain -3.0 dB loop", "Sound 14.000 end VoiceOvers/en/Key on /Audio/Voice
    // after 1.20 of 2.31 s: replaced"). The play driver turns it on while it records.
    void SetTrace(bool on);
    bool tracing() const { return m_trace; }
    // Voices whose clip path starts with one of these play at gain 0 and are otherwise
    // untouched, so that one recording of a script can be compared with another that lacks
    // the music, the voices or the effects.
    void SetMuted(std::vector<std::string> clipPathPrefixes);
    // The speakers' output stage: the whole mix is lowered by kOutputHeadroomDecibels, so that a
    // voice's peaks leave room for the music and an effect under them, and then passes through
    // the sound library's output limiter, which holds the rare peaks that still reach full scale.
    // The loopback mixes through the same stage only when asked (from the next Open; off by
    // default, as the tests measure exact levels): the play driver asks, so that a recording is
    // what the speakers would play, and may leave the limiter out to see the mix's own peaks.
    void SetLoopbackAsSpeakers(bool on, bool limiter = true) {
        m_speakerStage = on;
        m_limiter = limiter;
    }
    static constexpr float kOutputHeadroomDecibels = -3.f;

private:
    struct Impl;
    int64_t Clock() const;
    std::vector<float> Mix(int64_t frames);
    void UpdateVoices();
    // Logs the trace's gathered lines, outside the lock.
    void FlushTrace();

    std::unique_ptr<Impl> m_impl;
    AudioOutput m_output = AudioOutput::Silent;
    bool m_opened = false;
    bool m_paused = false;
    bool m_trace = false;
    bool m_speakerStage = false;
    bool m_limiter = true;
    int m_frequency = 48000;
    double m_stepCarry = 0;
};

// The gain of distance `d` for a positional sound (1 up to minDistance).
float RolloffGain(Rolloff rolloff, float d, float minDistance, float maxDistance);

// The device filters the bass as a shelf below a fixed corner (kHighPassReferenceHz); a cutoff is
// given to it as the gain that a first-order high-pass of that cutoff has at the corner: 1 for a
// cutoff of 0, about 0.05 for 5000 Hz. Frequencies well above the corner pass unchanged.
constexpr float kHighPassReferenceHz = 250;
float HighPassLowGain(float cutoffHz);

} // namespace nuppi
