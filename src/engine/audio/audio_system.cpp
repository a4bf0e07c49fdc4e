/*
 * Plays clips as voices through OpenAL Soft, to the speakers, into memory on demand, or on a clock
 * alone when there is no device. Play creates a voice, and pumping then carries it from waiting to
 * started to ended: a scheduled start is padded with silence, the source's queue is kept filled,
 * and a finished voice is erased. UpdateVoices turns settings, listener and mixer into device
 * values with Compute and sends them with Push. With speakers a worker thread pumps as well, so
 * one mutex guards the shared state; with the loopback, Mix pumps between blocks. Schedules are
 * counted in device frames and positions in clip frames, and Rate converts between the two.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace nuppi {
namespace {

// Voices are handed to the device this long before they must sound, padded with silence up to
// their exact first sample; streamed and looping clips are kept queued this far ahead.
constexpr double kLookaheadSeconds = 0.5;
// Frames decoded per streaming chunk.
constexpr int64_t kChunkFrames = 8192;
// The loopback mixes in blocks of at most this many frames, refilling queues between them.
constexpr int64_t kRenderBlock = 1024;
// How often the speaker output's worker refills queues and starts scheduled voices.
constexpr auto kPumpInterval = std::chrono::milliseconds(5);
// OpenAL Soft's stereo panning puts a centred mono source at this gain on each channel. Plain
// (non-positional) mono voices are lifted by its inverse so that they play as loud as a stereo
// clip of the same level.
constexpr float kCentrePanGain = 0.595662f;
// Voice gains above this are held (a group may be raised above 0 dB).
constexpr float kMaxGain = 8.f;
// Pitch is held inside this range.
constexpr float kLowestPitch = 0.05f;
constexpr float kHighestPitch = 8.f;
// A scheduled start may be retried this often when the device mixed while it was being set up.
constexpr int kStartAttempts = 4;

// Samples are 16-bit throughout, and any channel count other than 2 is treated as mono.
ALenum FormatOf(const AudioClip& clip) {
    return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// One entry of a voice's copy of its source's queue, in the same order as OpenAL holds it. The
// kind settles who owns the buffer: a Pad is deleted once played, a Chunk goes back to the voice's
// spares, and a Clip buffer is shared through clipBuffers, so a voice must not delete it.
struct Queued {
    ALuint buffer = 0;
    int64_t frames = 0;
    enum class Kind { Pad, Clip, Chunk } kind = Kind::Clip;
};

} // namespace

// Gain at distance d. Up to minDistance it is 1. Linear with 1 and 11 gives 1 - 5/10 = 0.5 at d =
// 6 and 0 from 11 on. Inverse with 2 and 10 gives 2/4 = 0.5 at d = 4, and holds 2/10 = 0.2 for
// everything beyond 10.
float RolloffGain(Rolloff rolloff, float d, float minDistance, float maxDistance) {
    // The floor keeps the inverse law from dividing zero by zero, and maxDistance is raised to at
    // least minDistance so that the two cannot cross.
    minDistance = std::max(minDistance, 1e-3f);
    maxDistance = std::max(maxDistance, minDistance);
    if (d <= minDistance) {
        return 1.f;
    }
    if (rolloff == Rolloff::Linear) {
        // With equal distances there is no slope to divide by, so the linear law drops straight to
        // silence past minDistance.
        if (d >= maxDistance || maxDistance <= minDistance) {
            return 0.f;
        }
        return 1.f - (d - minDistance) / (maxDistance - minDistance);
    }
    // Inverse distance, which stops fading beyond the maximum distance.
    return minDistance / std::min(d, maxDistance);
}

// Gain left to the low frequencies by a first-order high-pass, measured at the reference
// frequency. A cutoff equal to the reference gives 1/sqrt(2), about 0.707; three times the
// reference gives 1/sqrt(10), about 0.316.
float HighPassLowGain(float cutoffHz) {
    // Written as a negation so that a NaN cutoff also means no filtering.
    if (!(cutoffHz > 0)) {
        return 1.f;
    }
    const float ratio = cutoffHz / kHighPassReferenceHz;
    return 1.f / std::sqrt(1.f + ratio * ratio);
}

// One playing or scheduled clip. It goes from Waiting to Started to Ended, and lives either on a
// device source or, with virtualOnly, on arithmetic over the clock. It holds the clip strongly,
// which keeps the shared clip buffer valid while it is queued.
struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    std::string owner; // for the trace
    bool muted = false;
    VoiceParams params;
    enum class State { Waiting, Started, Ended } state = State::Waiting;
    int64_t startAt = 0; // device frame of the clip's first frame
    // The two pauses are kept apart so that lifting the global one leaves a voice paused by its
    // user still paused.
    bool userPaused = false;
    bool globalPaused = false;
    // Device frame at which a waiting voice was paused; SetPaused uses it to push the start back.
    int64_t pausedAt = 0;

    // Without a device source the voice is timed on the clock alone.
    bool virtualOnly = false;
    // Kept fractional, since a rate such as 0.91875 clip frames per device frame would otherwise
    // lose a little at each pump.
    double virtualPosition = 0; // clip frames played
    int64_t virtualClock = 0;

    ALuint source = 0;
    ALuint filter = 0;
    std::deque<Queued> queue;
    // Clip-rate frames of buffers already played and taken off the queue, the pad included.
    // OpenAL's offset counts from the first buffer still queued, so Position needs this sum.
    int64_t unqueuedFrames = 0;
    int64_t padFrames = 0;
    // Set when nothing more will be queued. A stopped source counts as finished only with this
    // set; otherwise it merely ran dry.
    bool exhausted = false;
    std::unique_ptr<AudioClip::Reader> reader;
    // Buffers of played chunks, refilled by later chunks instead of creating new ones.
    std::vector<ALuint> spareChunks;

    // What the device is told, worked out on the main thread.
    struct Output {
        float gain = 1;
        float pitch = 1;
        Vec3 direction{0, 0, 1};
        float lowGain = 1;
        ALuint reverbSlot = 0;
    } out;

    bool paused() const { return userPaused || globalPaused; }
    // Clip frames per device frame.
    double Rate(int deviceRate) const {
        // A 44100 Hz clip on a 48000 Hz device at pitch 1 gives 0.91875; at pitch 2 it gives
        // 1.8375. The clamp matches the one in Compute, so the arithmetic agrees with what the
        // source is told.
        return static_cast<double>(clip->frequency()) / deviceRate *
               std::clamp(params.pitch, kLowestPitch, kHighestPitch);
    }
};

struct AudioSystem::Impl {
    // Guards everything in Impl against the worker. The Impl methods expect the caller to hold it,
    // except Close, which takes it itself. It is not recursive, so code under the lock must not
    // call a public method that locks.
    mutable std::mutex mutex;
    AudioOutput output = AudioOutput::Silent;
    int frequency = 48000;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool efx = false;
    int64_t rendered = 0;   // loopback clock
    int64_t frameClock = 0; // the clock as this frame sees it
    std::chrono::steady_clock::time_point silentStart = std::chrono::steady_clock::now();
    VoiceId nextId = 1;
    // References to voices stay valid while others are added or erased, as a map does not move its
    // nodes.
    std::map<VoiceId, Voice> voices;
    Vec3 listenerPosition{0};
    Quat listenerRotation{1, 0, 0, 0};
    bool warnedSources = false;

    // The trace's lines, gathered under the lock and logged outside it (a log sink may play).
    bool trace = false;
    std::vector<std::string> traceLines;
    std::vector<std::string> muted;
    // A voice starting at `clock`; ending there, with what ended it (empty: it finished).
    void TraceStart(const Voice& v, int64_t clock);
    void TraceEnd(const Voice& v, int64_t clock, std::string_view why);

    // The clip is held weakly, so this cache does not keep it in memory. It also shows when the
    // address used as the key has outlived its clip.
    struct ClipBuffer {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;
    };
    std::map<const AudioClip*, ClipBuffer> clipBuffers;

    struct ReverbSlot {
        std::weak_ptr<AudioMixer> mixer;
        ALuint slot = 0;
        ALuint effect = 0;
        // Both start at -1, outside the range OpenAL accepts, so the first use of a slot sends
        // level and decay.
        float level = -1;
        float decay = -1;
    };
    std::map<std::pair<const AudioMixer*, int>, ReverbSlot> reverbs;

    std::thread worker;
    std::condition_variable wake;
    bool stopWorker = false;

    // True for speakers and loopback alike; false means voices are timed on the clock alone.
    bool onDevice() const { return context != nullptr; }
    int64_t Clock() const;
    void Pump(int64_t clock);
    void PumpVoice(Voice& v, int64_t clock);
    bool StartOnDevice(Voice& v, int64_t clock);
    void Refill(Voice& v);
    // Works out what a voice's settings, the listener and the mixer make of it (main thread:
    // mixers are not shared with the worker) and sends that to its source (any thread).
    void Compute(Voice& v, double now);
    void Push(Voice& v);
    void Release(Voice& v);
    void Rewind(Voice& v);
    ALuint ClipBufferOf(const std::shared_ptr<AudioClip>& clip);
    ALuint ReverbSlotOf(const std::shared_ptr<AudioMixer>& mixer, int group, double now);
    void SetPaused(Voice& v, bool user, bool global, int64_t clock);
    double Position(const Voice& v) const;
    void Close();
};

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() : m_impl(std::make_unique<Impl>()) {}

AudioSystem::~AudioSystem() {
    // Joins the worker, which uses Impl by reference, before Impl is destroyed.
    Close();
}

// --- The device ---

void AudioSystem::Open(const AudioSettings& settings) {
    // Reopening drops all voices and device objects first. This happens before taking the lock,
    // because Close locks the same mutex.
    Close();
    Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    // The library's own chatter would reach standard error; our log says what matters.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    m.rendered = 0;
    m.frameClock = 0;
    m.silentStart = std::chrono::steady_clock::now();
    m.frequency = settings.frequency;
    // Stays Silent until a context exists, so a failed open leaves the clock running on steady
    // time. A failing loopback throws, while failing speakers only warn and the game carries on
    // silently.
    m.output = AudioOutput::Silent;
    m_stepCarry = 0;
    m_opened = true;

    if (settings.output == AudioOutput::Loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            throw std::runtime_error("the sound library cannot mix into memory (no loopback)");
        }
        m.device = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!m.device || !alcIsRenderFormatSupportedSOFT(m.device, settings.frequency,
                                                         ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            if (m.device) {
                alcCloseDevice(m.device);
                m.device = nullptr;
            }
            throw std::runtime_error(
                fmt::format("cannot mix into memory at {} Hz stereo", settings.frequency));
        }
        // No head-related filters: they would change levels and timing. The limiter is the
        // speakers' own, so that a recording holds what they would play.
        const ALCint limiter = m_speakerStage && m_limiter ? ALC_TRUE : ALC_FALSE;
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_FLOAT_SOFT,
                                ALC_FREQUENCY,
                                settings.frequency,
                                ALC_HRTF_SOFT,
                                ALC_FALSE,
                                ALC_OUTPUT_LIMITER_SOFT,
                                limiter,
                                0};
        m.context = alcCreateContext(m.device, attrs);
        if (!m.context) {
            alcCloseDevice(m.device);
            m.device = nullptr;
            throw std::runtime_error("cannot start mixing into memory");
        }
        m.output = AudioOutput::Loopback;
    } else if (settings.output == AudioOutput::Speakers) {
        m.device = alcOpenDevice(settings.device.empty() ? nullptr : settings.device.c_str());
        if (m.device) {
            // The library's output limiter holds the rare moments when many sounds meet (a
            // parcel's reveal over music and a voice) below full scale instead of clipping.
            const ALCint attrs[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
            m.context = alcCreateContext(m.device, attrs);
            if (!m.context) {
                alcCloseDevice(m.device);
                m.device = nullptr;
            }
        }
        if (!m.context) {
            log::Warning("No sound device{}; the game runs silent",
                         settings.device.empty() ? "" : fmt::format(" \"{}\"", settings.device));
        } else {
            ALCint rate = 0;
            alcGetIntegerv(m.device, ALC_FREQUENCY, 1, &rate);
            // The device may run at another rate than the one asked for. Starts are counted in its
            // frames, so its own rate is the one to keep.
            m.frequency = rate > 0 ? rate : settings.frequency;
            m.output = AudioOutput::Speakers;
        }
    }
    m_output = m.output;
    m_frequency = m.frequency;
    if (!m.context) {
        return;
    }
    // The context is current for the whole process, so the worker's OpenAL calls reach it too.
    alcMakeContextCurrent(m.context);
    alDopplerFactor(0.f);
    if (m.output == AudioOutput::Speakers || m_speakerStage) {
        // Turns decibels into a linear factor: -6 dB, for example, would be 10^(-0.3), about
        // 0.501. The loopback gets it only as a stand for the speakers, so other recordings keep
        // their full level.
        alListenerf(AL_GAIN, std::pow(10.f, kOutputHeadroomDecibels / 20.f));
    }
    m.efx = alcIsExtensionPresent(m.device, "ALC_EXT_EFX") == ALC_TRUE;
    if (m.output == AudioOutput::Speakers) {
        m.stopWorker = false;
        m.worker = std::thread([&m] {
            // The lock is held while pumping and given up during the wait, which is when the main
            // thread gets its turn.
            std::unique_lock wl(m.mutex);
            while (!m.stopWorker) {
                m.Pump(m.Clock());
                m.wake.wait_for(wl, kPumpInterval);
            }
        });
    }
}

void AudioSystem::Close() {
    m_impl->Close();
    m_output = AudioOutput::Silent;
    m_opened = false;
    m_paused = false;
}

void AudioSystem::Impl::Close() {
    // The worker must be joined without holding the mutex, since it needs the mutex to wake and
    // see the flag. The flag itself is set under the lock so that it cannot slip in between the
    // worker's check and its wait.
    if (worker.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopWorker = true;
        }
        wake.notify_all();
        worker.join();
    }
    std::lock_guard lock(mutex);
    if (context) {
        // Sources go first: OpenAL refuses to delete buffers and effect slots that a source still
        // uses.
        for (auto& [id, v] : voices) {
            Release(v);
        }
        for (auto& [key, r] : reverbs) {
            alDeleteAuxiliaryEffectSlots(1, &r.slot);
            alDeleteEffects(1, &r.effect);
        }
        for (auto& [key, b] : clipBuffers) {
            alDeleteBuffers(1, &b.buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
    voices.clear();
    reverbs.clear();
    clipBuffers.clear();
    context = nullptr;
    device = nullptr;
    output = AudioOutput::Silent;
    // Restarts the silent clock at zero, in step with the two counters below.
    silentStart = std::chrono::steady_clock::now();
    frameClock = 0;
    rendered = 0;
}

// The present time in device frames, read live. The loopback counts the frames it has mixed; the
// speakers' device clock comes in nanoseconds, so 500000000 ns at 48000 Hz is frame 24000; silent
// output measures steady time since silentStart.
int64_t AudioSystem::Impl::Clock() const {
    switch (output) {
    case AudioOutput::Loopback:
        return rendered;
    case AudioOutput::Speakers: {
        ALCint64SOFT ns = 0;
        alcGetInteger64vSOFT(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
        return static_cast<int64_t>(std::llround(static_cast<double>(ns) * frequency / 1e9));
    }
    case AudioOutput::Silent:
        break;
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - silentStart;
    return static_cast<int64_t>(elapsed.count() * frequency);
}

double AudioSystem::dspTime() const {
    return static_cast<double>(dspSamples()) / m_frequency;
}

int64_t AudioSystem::dspSamples() const {
    std::lock_guard lock(m_impl->mutex);
    // Returns the frame's snapshot and not the live clock, so that all schedules worked out within
    // one frame start from the same time.
    return m_impl->frameClock;
}

void AudioSystem::BeginFrame() {
    std::lock_guard lock(m_impl->mutex);
    // The loopback's snapshot moves in Mix instead, where its time actually advances.
    if (m_impl->output != AudioOutput::Loopback) {
        m_impl->frameClock = m_impl->Clock();
    }
}

// Mixes interleaved stereo floats and moves the loopback clock by the same number of frames. A
// request for 2500 frames runs as 1024, 1024 and 452. Zero or fewer frames give an empty result
// but still pump.
std::vector<float> AudioSystem::Mix(int64_t frames) {
    Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    if (m.output != AudioOutput::Loopback) {
        throw std::logic_error("only the loopback output renders on demand");
    }
    std::vector<float> out(static_cast<size_t>(std::max<int64_t>(frames, 0) * kChannels));
    int64_t done = 0;
    while (done < frames) {
        // Scheduled starts and refills happen between blocks, exactly as the clock stands.
        m.Pump(m.rendered);
        int64_t n = std::min(kRenderBlock, frames - done);
        alcRenderSamplesSOFT(m.device, out.data() + done * kChannels, static_cast<ALCsizei>(n));
        done += n;
        m.rendered += n;
    }
    // One more pump at the final time retires voices that ended in the last block, so that Exists
    // and voiceCount are right on return.
    m.Pump(m.rendered);
    m.frameClock = m.rendered;
    return out;
}

std::vector<float> AudioSystem::Render(int64_t frames) {
    std::vector<float> out = Mix(frames);
    // Flushed only after Mix has released the lock, which FlushTrace takes again.
    FlushTrace();
    return out;
}

std::vector<float> AudioSystem::RenderStep(double seconds) {
    // The fraction of a frame left over is carried to the next step, so steps do not drift from
    // real time. At 48000 Hz, steps of 1/144 s need 333.33 frames and come out as 333, 333 and
    // 334.
    m_stepCarry += seconds * m_frequency;
    // A hair of tolerance, so that 60 steps of 1/60 s give 48000 samples and not 47999.
    auto frames = static_cast<int64_t>(std::floor(m_stepCarry + 1e-6));
    m_stepCarry -= static_cast<double>(frames);
    return Render(frames);
}

// --- Voices ---

ALuint AudioSystem::Impl::ClipBufferOf(const std::shared_ptr<AudioClip>& clip) {
    auto it = clipBuffers.find(clip.get());
    if (it != clipBuffers.end()) {
        if (!it->second.clip.expired()) {
            return it->second.buffer;
        }
        // Another clip now lives at that address; the old buffer is no longer queued anywhere.
        alDeleteBuffers(1, &it->second.buffer);
        clipBuffers.erase(it);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& pcm = clip->pcm();
    // OpenAL copies the samples here, so the buffer does not depend on the clip's memory
    // afterwards.
    alBufferData(buffer, FormatOf(*clip), pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    clipBuffers[clip.get()] = {clip, buffer};
    return buffer;
}

// Frees all the device objects a voice owns, and does nothing for a voice that has none. The
// source is stopped and detached first, because buffers still queued on it cannot be deleted.
// Shared clip buffers are left to clipBuffers.
void AudioSystem::Impl::Release(Voice& v) {
    if (v.source) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        v.source = 0;
    }
    for (const Queued& q : v.queue) {
        if (q.kind != Queued::Kind::Clip) {
            alDeleteBuffers(1, &q.buffer);
        }
    }
    v.queue.clear();
    if (!v.spareChunks.empty()) {
        alDeleteBuffers(static_cast<ALsizei>(v.spareChunks.size()), v.spareChunks.data());
        v.spareChunks.clear();
    }
    if (v.filter) {
        alDeleteFilters(1, &v.filter);
        v.filter = 0;
    }
}

// Empties a stopped source's queue, so that the voice can be set up afresh.
void AudioSystem::Impl::Rewind(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    for (const Queued& q : v.queue) {
        if (q.kind == Queued::Kind::Chunk) {
            v.spareChunks.push_back(q.buffer);
        } else if (q.kind == Queued::Kind::Pad) {
            alDeleteBuffers(1, &q.buffer);
        }
    }
    v.queue.clear();
    v.unqueuedFrames = 0;
    v.padFrames = 0;
    v.exhausted = false;
}

// Takes played buffers off the source and queues more until about half a second lies ahead.
// Everything is counted in clip frames. The local queue must change in step with OpenAL's, or
// Position and the ownership of buffers go wrong.
void AudioSystem::Impl::Refill(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !v.queue.empty(); --processed) {
        Queued q = v.queue.front();
        ALuint b = q.buffer;
        alSourceUnqueueBuffers(v.source, 1, &b);
        v.queue.pop_front();
        v.unqueuedFrames += q.frames;
        if (q.kind == Queued::Kind::Pad) {
            alDeleteBuffers(1, &q.buffer);
        } else if (q.kind == Queued::Kind::Chunk) {
            v.spareChunks.push_back(q.buffer);
        }
    }
    const AudioClip& clip = *v.clip;
    // A higher pitch eats frames faster, so the goal grows with it: 22050 frames for a 44100 Hz
    // clip at pitch 1, and 44100 at pitch 2. Lower pitches keep the goal of pitch 1.
    const auto lookahead = static_cast<int64_t>(kLookaheadSeconds * clip.frequency() *
                                                std::clamp(v.params.pitch, 1.f, kHighestPitch));
    int64_t queued = 0;
    for (const Queued& q : v.queue) {
        queued += q.frames;
    }
    ALint offset = 0;
    // Read after the played buffers are gone, as it counts from the head of the remaining queue.
    // With 24576 frames queued and an offset of 5000, 19576 lie ahead; that is short of 22050, so
    // one more chunk is added.
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
    int64_t ahead = queued - offset;
    std::vector<int16_t> chunk;
    while (!v.exhausted && ahead < lookahead) {
        // A clip held in memory is queued whole, as often as needed. A looping clip of 4410 frames
        // at 44100 Hz goes in five times to reach 22050; one that does not loop goes in once and
        // exhausts the voice.
        if (!clip.streamed()) {
            ALuint b = ClipBufferOf(v.clip);
            alSourceQueueBuffers(v.source, 1, &b);
            v.queue.push_back({b, clip.frames(), Queued::Kind::Clip});
            ahead += clip.frames();
            v.exhausted = !v.params.loop;
            continue;
        }
        chunk.resize(static_cast<size_t>(kChunkFrames * clip.channels()));
        int64_t n = v.reader->Read(chunk.data(), kChunkFrames);
        // A loop joins inside one chunk, so its seam is as seamless as the clip itself.
        while (n < kChunkFrames && v.params.loop) {
            v.reader->Rewind();
            n += v.reader->Read(chunk.data() + n * clip.channels(), kChunkFrames - n);
        }
        // Only a clip that does not loop can come up short here. If its length is an exact
        // multiple of the chunk, say 16384 frames, the end shows one read later, when n is 0 and
        // there is nothing to queue.
        if (n < kChunkFrames) {
            v.exhausted = true;
        }
        if (n == 0) {
            break;
        }
        ALuint b = 0;
        if (!v.spareChunks.empty()) {
            b = v.spareChunks.back();
            v.spareChunks.pop_back();
        } else {
            alGenBuffers(1, &b);
        }
        alBufferData(b, FormatOf(clip), chunk.data(),
                     static_cast<ALsizei>(n * clip.channels() * sizeof(int16_t)), clip.frequency());
        alSourceQueueBuffers(v.source, 1, &b);
        v.queue.push_back({b, n, Queued::Kind::Chunk});
        ahead += n;
    }
}

// Gives a voice a source and starts it so that the clip's first frame falls on startAt. Returns
// false only when no source could be had, and PumpVoice then times the voice on the clock. The
// voice's Output must have been computed already.
bool AudioSystem::Impl::StartOnDevice(Voice& v, int64_t clock) {
    // Clears any earlier error, so that the check below judges only the creation of the source.
    alGetError();
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
        v.source = 0;
        if (!warnedSources) {
            log::Warning("More sounds at once than the device can mix; the extra ones are silent");
            warnedSources = true;
        }
        return false;
    }
    // The position is relative to the listener and OpenAL's own fading is off, because Compute has
    // already worked distance into the gain. The position then only pans.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.f);
    // The default ceiling is 1, which would cut off voices lifted for centre panning or raised by
    // a group.
    alSourcef(v.source, AL_MAX_GAIN, kMaxGain);
    // Loops are made by queueing the clip again. OpenAL's looping would repeat the whole queue,
    // with the silent pad in it.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    // Stereo clips go straight to the left and right outputs, without being panned as virtual
    // speakers.
    alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, v.clip->channels() == 2 ? AL_TRUE : AL_FALSE);
    // Sent before playing, so that the very first samples have the right gain, pitch and
    // direction.
    Push(v);
    const double rate = v.Rate(frequency);
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        // A start already past gives 0, and the clip then plays from its first frame at once.
        const int64_t wait = std::max<int64_t>(0, v.startAt - clock);
        Rewind(v);
        // The silence is played at the clip's rate and pitch, so its length is in clip frames. A
        // wait of 4800 device frames at 48000 Hz before a 44100 Hz clip at pitch 1 takes 4410
        // frames, which is 0.1 s either way.
        v.padFrames = std::llround(static_cast<double>(wait) * rate);
        if (v.clip->streamed()) {
            // A new reader for each attempt, since the one before may already have read from the
            // stream.
            v.reader = std::make_unique<AudioClip::Reader>(v.clip);
        }
        if (v.padFrames > 0) {
            std::vector<int16_t> silence(static_cast<size_t>(v.padFrames * v.clip->channels()));
            ALuint pad = 0;
            alGenBuffers(1, &pad);
            alBufferData(pad, FormatOf(*v.clip), silence.data(),
                         static_cast<ALsizei>(silence.size() * sizeof(int16_t)),
                         v.clip->frequency());
            alSourceQueueBuffers(v.source, 1, &pad);
            v.queue.push_back({pad, v.padFrames, Queued::Kind::Pad});
        }
        // The pad counts towards the lookahead. With half a second of silence queued, no clip data
        // may be added yet; later pumps bring it in as the pad runs down.
        Refill(v);
        alSourcePlay(v.source);
        if (wait == 0 || output == AudioOutput::Loopback) {
            // The loopback only mixes when asked, so the voice starts exactly on `clock`.
            return true;
        }
        // Where the device really started the voice: its offset and the clock, read together.
        ALint64SOFT offsetClock[2] = {0, 0};
        alGetSourcei64vSOFT(v.source, AL_SAMPLE_OFFSET_CLOCK_SOFT, offsetClock);
        // The offset comes as a 32.32 fixed-point number, so dividing by 2^32 gives frames with
        // their fraction.
        const double offset = static_cast<double>(offsetClock[0]) / 4294967296.0;
        const double now = static_cast<double>(offsetClock[1]) * frequency / 1e9;
        // Dividing the offset by the rate gives the device frames played, and taking that from the
        // present time gives the frame where the source began. Within half a frame of the planned
        // clock it is accepted. It is also accepted once the pad is used up, since a restart would
        // then be heard.
        if (std::abs(now - offset / rate - static_cast<double>(clock)) < 0.5 ||
            offset >= static_cast<double>(v.padFrames)) {
            return true;
        }
        // The device mixed in between; the voice has only played silence, so set it up again.
        clock = Clock();
    }
    return true;
}

// The frames of the clip played so far, across loops.
double AudioSystem::Impl::Position(const Voice& v) const {
    if (v.state != Voice::State::Started) {
        return 0;
    }
    if (v.virtualOnly) {
        return v.virtualPosition;
    }
    ALint offset = 0;
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A stopped source reports offset 0, so a finished voice is given the clip's length instead.
    if (state == AL_STOPPED && v.exhausted) {
        return static_cast<double>(v.clip->frames());
    }
    // With a pad of 4800 and one chunk of 8192 already unqueued, an offset of 100 gives 12992 +
    // 100 - 4800 = 8292 clip frames. During the pad the sum is negative and is held at 0.
    return std::max<double>(0, static_cast<double>(v.unqueuedFrames + offset - v.padFrames));
}

// Moves one voice on to the given clock: starts it when due, refills it, or counts its time, and
// marks it Ended when done. It does not erase the voice; Pump does. A paused voice is left
// untouched, and SetPaused makes up for the gap.
void AudioSystem::Impl::PumpVoice(Voice& v, int64_t clock) {
    if (v.state == Voice::State::Ended || v.paused()) {
        return;
    }
    const double rate = v.Rate(frequency);
    if (v.state == Voice::State::Waiting) {
        const auto lookahead = static_cast<int64_t>(kLookaheadSeconds * frequency);
        if (onDevice() && !v.virtualOnly) {
            // Starts further off than the lookahead wait for a later pump, so that pads stay short
            // and a source is not taken up early.
            if (v.startAt - clock > lookahead) {
                return;
            }
            v.state = Voice::State::Started;
            if (StartOnDevice(v, clock)) {
                return;
            }
            v.virtualOnly = true;
            // No source was free, so the voice goes back to waiting and is timed on the clock from
            // here on.
            v.state = Voice::State::Waiting;
        }
        if (clock < v.startAt) {
            return;
        }
        v.state = Voice::State::Started;
        v.virtualOnly = true;
        v.virtualPosition = 0;
        // Counts from the planned start and not from this pump. With startAt 1000 seen at clock
        // 1240 and a rate of 1, the voice is already 240 frames in.
        v.virtualClock = v.startAt;
    }
    if (v.virtualOnly) {
        v.virtualPosition += static_cast<double>(clock - v.virtualClock) * rate;
        v.virtualClock = clock;
        const auto frames = static_cast<double>(v.clip->frames());
        if (v.virtualPosition >= frames) {
            if (v.params.loop) {
                // Keeps the overshoot, so the loop holds its time: 50000 in a clip of 48000 frames
                // becomes 2000.
                v.virtualPosition = std::fmod(v.virtualPosition, frames);
            } else {
                v.state = Voice::State::Ended;
            }
        }
        return;
    }
    Refill(v);
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        if (v.exhausted) {
            v.state = Voice::State::Ended;
        } else {
            // The queue ran dry (a stall); carry on from where the stream is.
            Refill(v);
            alSourcePlay(v.source);
        }
    }
}

// Advances all voices and erases those that ended. The end is traced before the release, while the
// voice still has its source.
void AudioSystem::Impl::Pump(int64_t clock) {
    for (auto it = voices.begin(); it != voices.end();) {
        PumpVoice(it->second, clock);
        if (it->second.state == Voice::State::Ended) {
            TraceEnd(it->second, clock, {});
            Release(it->second);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds or creates the reverb of one mixer group, shared by the voices sent to it, and brings it
// up to date. The device is told only about values that changed since the last call.
ALuint AudioSystem::Impl::ReverbSlotOf(const std::shared_ptr<AudioMixer>& mixer, int group,
                                       double now) {
    auto key = std::make_pair(mixer.get(), group);
    auto it = reverbs.find(key);
    if (it != reverbs.end() && it->second.mixer.expired()) {
        alDeleteAuxiliaryEffectSlots(1, &it->second.slot);
        alDeleteEffects(1, &it->second.effect);
        reverbs.erase(it);
        it = reverbs.end();
    }
    if (it == reverbs.end()) {
        ReverbSlot r;
        r.mixer = mixer;
        alGenAuxiliaryEffectSlots(1, &r.slot);
        alGenEffects(1, &r.effect);
        alEffecti(r.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        it = reverbs.emplace(key, r).first;
    }
    ReverbSlot& r = it->second;
    MixerValues values = mixer->Values(group, now);
    if (values.reverbDecay != r.decay) {
        alEffectf(r.effect, AL_REVERB_DECAY_TIME, values.reverbDecay);
        // A slot copies its effect when the effect is set, so set it again after each change.
        alAuxiliaryEffectSloti(r.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(r.effect));
        r.decay = values.reverbDecay;
    }
    if (values.reverb != r.level) {
        alAuxiliaryEffectSlotf(r.slot, AL_EFFECTSLOT_GAIN, values.reverb);
        r.level = values.reverb;
    }
    return r.slot;
}

// Fills in v.out without touching the voice's source; only Push does that. A blend of 0 means a
// plain sound and 1 a fully placed one, with gain and direction moving between the two.
void AudioSystem::Impl::Compute(Voice& v, double now) {
    const VoiceParams& p = v.params;
    Voice::Output& o = v.out;
    const float blend = std::clamp(p.spatialBlend, 0.f, 1.f);
    // Into the listener's frame: +x right, +y up, +z ahead.
    Vec3 rel = glm::inverse(listenerRotation) * (p.position - listenerPosition);
    float distance = glm::length(rel);
    float gain = std::clamp(p.volume, 0.f, 1.f);
    // The blend decides how much distance counts: a rolloff gain of 0.5 at a blend of 0.5 gives
    // 0.75, and at a blend of 0 distance has no effect.
    gain *= 1.f + (RolloffGain(p.rolloff, distance, p.minDistance, p.maxDistance) - 1.f) * blend;
    if (v.clip->channels() == 1) {
        // The lift fades out as the voice becomes positional: about 1.679 at blend 0, 1.339 at 0.5
        // and 1 at blend 1.
        gain *= 1.f + (1.f / kCentrePanGain - 1.f) * (1.f - blend);
    }
    o.lowGain = HighPassLowGain(p.highPassCutoff);
    o.reverbSlot = 0;
    if (p.mixer && p.group >= 0 && p.group < static_cast<int>(p.mixer->groups().size())) {
        gain *= p.mixer->Gain(p.group, now);
        o.lowGain *= std::clamp(p.mixer->LowGain(p.group, now), 0.f, 1.f);
        int reverbGroup = p.mixer->ReverbGroup(p.group);
        if (reverbGroup >= 0 && efx && onDevice()) {
            o.reverbSlot = ReverbSlotOf(p.mixer, reverbGroup, now);
        }
    }
    // A muted voice still runs at gain 0, so its timing and its end stay as they would be if
    // heard.
    o.gain = v.muted ? 0.f : std::min(gain, kMaxGain);
    o.pitch = std::clamp(p.pitch, kLowestPitch, kHighestPitch);
    // Only the direction pans; a plain voice sits straight ahead.
    Vec3 dir = distance > 1e-4f ? rel / distance : Vec3(0, 0, 1);
    // A sound directly to the right at a blend of 0.5 becomes (0.5, 0, 0.5), which is 45 degrees
    // to the right once normalised.
    dir = dir * blend + Vec3(0, 0, 1) * (1.f - blend);
    // A sound directly behind at a blend of 0.5 cancels out to zero length, which cannot be
    // normalised, so it is put straight ahead.
    o.direction = glm::length(dir) < 1e-4f ? Vec3(0, 0, 1) : glm::normalize(dir);
}

void AudioSystem::Impl::Push(Voice& v) {
    // Waiting and virtual voices have no source. Their Output is kept, and StartOnDevice sends it
    // if a source is made.
    if (!v.source) {
        return;
    }
    const Voice::Output& o = v.out;
    alSourcef(v.source, AL_GAIN, o.gain);
    alSourcef(v.source, AL_PITCH, o.pitch);
    // OpenAL looks down -z.
    alSource3f(v.source, AL_POSITION, o.direction.x, o.direction.y, -o.direction.z);
    if (!efx) {
        return;
    }
    // Once a voice has a filter it goes on being updated, so that the low end can return to full
    // gain.
    if (o.lowGain < 1.f || v.filter) {
        if (!v.filter) {
            alGenFilters(1, &v.filter);
            alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
        }
        alFilterf(v.filter, AL_HIGHPASS_GAIN, 1.f);
        alFilterf(v.filter, AL_HIGHPASS_GAINLF, o.lowGain);
        // A source copies the filter's settings when it is attached, so it must be attached again
        // after each change.
        alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
    }
    // A null slot disconnects the send, which is how a voice leaves a reverb it was using.
    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER,
               o.reverbSlot ? static_cast<ALint>(o.reverbSlot) : AL_EFFECTSLOT_NULL, 0,
               AL_FILTER_NULL);
}

// Sets both pause flags and acts only when their combination changes. Pausing by the user during a
// global pause just records the flag.
void AudioSystem::Impl::SetPaused(Voice& v, bool user, bool global, int64_t clock) {
    const bool was = v.paused();
    const bool now = user || global;
    // This must come before the flags are set, because PumpVoice skips a paused voice.
    if (now && !was && v.virtualOnly && v.state == Voice::State::Started) {
        // Count the time played up to the pause.
        PumpVoice(v, clock);
    }
    v.userPaused = user;
    v.globalPaused = global;
    if (was == now) {
        return;
    }
    if (now) {
        if (v.state == Voice::State::Waiting) {
            v.pausedAt = clock;
        } else if (v.source) {
            alSourcePause(v.source);
        }
        return;
    }
    if (v.state == Voice::State::Waiting) {
        // A start still to come moves on by the time it spent paused.
        v.startAt += clock - v.pausedAt;
    } else if (v.virtualOnly) {
        // Counting goes on from now, which leaves the paused time out of the position.
        v.virtualClock = clock;
    } else if (v.source) {
        // Playing a paused source resumes it where it stood, with any silence still left in its
        // pad.
        alSourcePlay(v.source);
    }
}

// Starts a clip now, when startDspTime is negative, or at that time in seconds: 2.5 at 48000 Hz is
// frame 120000. Returns 0 for no clip; ids begin at 1, so 0 does not name a voice.
VoiceId AudioSystem::Play(std::shared_ptr<AudioClip> clip, const VoiceParams& params,
                          double startDspTime, std::string owner) {
    if (!clip) {
        return 0;
    }
    Impl& m = *m_impl;
    VoiceId id = 0;
    {
        std::lock_guard lock(m.mutex);
        const int64_t clock = m.Clock();
        id = m.nextId++;
        Voice& v = m.voices[id];
        v.id = id;
        v.clip = std::move(clip);
        v.owner = std::move(owner);
        v.params = params;
        v.startAt = startDspTime < 0
                        ? clock
                        : std::llround(startDspTime * static_cast<double>(m.frequency));
        const std::string& path = v.clip->path();
        // Decided once, at the start. A later SetMuted affects only voices played after it.
        v.muted = std::any_of(m.muted.begin(), m.muted.end(),
                              [&](const std::string& p) { return path.starts_with(p); });
        if (m_paused && !params.ignorePause) {
            // A voice born during a global pause is still Waiting, so this records the time and
            // its start moves on when the pause ends.
            m.SetPaused(v, false, true, clock);
        }
        // Comes before the two calls below: the trace prints the computed gain, and a source
        // started by PumpVoice takes its first settings from it.
        m.Compute(v, static_cast<double>(m.frameClock) / m.frequency);
        m.TraceStart(v, std::max(clock, v.startAt));
        // Pumped at once, so that an immediate sound need not wait for the next update or the
        // worker.
        m.PumpVoice(v, clock);
    }
    FlushTrace();
    return id;
}

void AudioSystem::SetParams(VoiceId voice, const VoiceParams& params) {
    Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) {
        return;
    }
    Voice& v = it->second;
    const bool pitchChanged = v.params.pitch != params.pitch;
    const bool exemptChanged = v.params.ignorePause != params.ignorePause;
    if (pitchChanged && v.virtualOnly && v.state == Voice::State::Started && !v.paused()) {
        // Time played at the old pitch is counted at the old pitch.
        m.PumpVoice(v, m.Clock());
    }
    // Only stored here; gain, pitch and direction reach the source at the next UpdateVoices.
    v.params = params;
    if (exemptChanged) {
        m.SetPaused(v, v.userPaused, m_paused && !params.ignorePause, m.Clock());
    }
}

void AudioSystem::Stop(VoiceId voice, std::string_view why) {
    Impl& m = *m_impl;
    {
        std::lock_guard lock(m.mutex);
        auto it = m.voices.find(voice);
        if (it == m.voices.end()) {
            return;
        }
        if (it->second.state != Voice::State::Ended) {
            // Traced before the release, because the played time is read from the source.
            m.TraceEnd(it->second, m.Clock(), why);
        }
        m.Release(it->second);
        m.voices.erase(it);
    }
    FlushTrace();
}

void AudioSystem::SetTrace(bool on) {
    std::lock_guard lock(m_impl->mutex);
    m_trace = on;
    m_impl->trace = on;
}

void AudioSystem::SetMuted(std::vector<std::string> clipPathPrefixes) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->muted = std::move(clipPathPrefixes);
}

void AudioSystem::Impl::TraceStart(const Voice& v, int64_t clock) {
    if (!trace) {
        return;
    }
    const float gain = v.out.gain;
    // A gain of 0.5 prints as -6.0 dB. Zero is named apart, as its logarithm is minus infinity.
    const std::string level = v.muted    ? "muted"
                              : gain > 0 ? fmt::format("gain {:.1f} dB", 20 * std::log10(gain))
                                         : "gain 0";
    traceLines.push_back(
        fmt::format("Sound {:.3f} start {}{}{} {}{}{}", static_cast<double>(clock) / frequency,
                    v.clip->path(), v.owner.empty() ? "" : " on ", v.owner, level,
                    v.params.loop ? " loop" : "", v.clip->channels() == 2 ? " stereo" : ""));
}

void AudioSystem::Impl::TraceEnd(const Voice& v, int64_t clock, std::string_view why) {
    if (!trace) {
        return;
    }
    const double length = v.clip->length();
    // A voice that finished has played its clip to the end.
    double played = why.empty() && !v.params.loop ? length : Position(v) / v.clip->frequency();
    if (v.params.loop && length > 0) {
        // For a loop only the place within the current round is shown: 5 s into a clip of 2 s
        // prints as 1.
        played = std::fmod(played, length);
    }
    traceLines.push_back(fmt::format("Sound {:.3f} end {}{}{} after {:.2f} of {:.2f} s{}{}",
                                     static_cast<double>(clock) / frequency, v.clip->path(),
                                     v.owner.empty() ? "" : " on ", v.owner, played, length,
                                     why.empty() ? "" : ": ", why));
}

// Takes the lock itself, so callers must have released theirs, as the inner scopes in Play and
// Stop do. Lines gathered by the worker wait here for the next flush. The swap keeps the lock
// short and lets a log sink call back in.
void AudioSystem::FlushTrace() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_impl->mutex);
        lines.swap(m_impl->traceLines);
    }
    for (const std::string& line : lines) {
        log::Info("{}", line);
    }
}

void AudioSystem::SetVoicePaused(VoiceId voice, bool paused) {
    Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    auto it = m.voices.find(voice);
    if (it != m.voices.end()) {
        m.SetPaused(it->second, paused, it->second.globalPaused, m.Clock());
    }
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    const Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    auto it = m.voices.find(voice);
    // A voice still waiting for its scheduled start counts as playing.
    return it != m.voices.end() && it->second.state != Voice::State::Ended && !it->second.paused();
}

bool AudioSystem::Exists(VoiceId voice) const {
    const Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    auto it = m.voices.find(voice);
    // PumpVoice can end a voice outside Pump, from Play or SetPaused for example. Such a voice
    // stays in the map until the next pump, so its state has to be checked as well.
    return it != m.voices.end() && it->second.state != Voice::State::Ended;
}

double AudioSystem::Time(VoiceId voice) const {
    const Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) {
        return 0;
    }
    const Voice& v = it->second;
    const auto frames = static_cast<double>(v.clip->frames());
    double position = m.Position(v);
    // Position runs on across loops for a device voice, so it is wrapped here: 50000 in a loop of
    // 48000 frames is 2000. Without a loop it is held at the clip's end.
    position = v.params.loop ? std::fmod(position, frames) : std::min(position, frames);
    return position / v.clip->frequency();
}

int AudioSystem::voiceCount() const {
    std::lock_guard lock(m_impl->mutex);
    return static_cast<int>(m_impl->voices.size());
}

void AudioSystem::SetListener(const Vec3& position, const Quat& rotation) {
    std::lock_guard lock(m_impl->mutex);
    // Voices take up the new listener at the next UpdateVoices, or in Play for a new voice.
    m_impl->listenerPosition = position;
    m_impl->listenerRotation = rotation;
}

void AudioSystem::SetPaused(bool paused) {
    Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    if (m_paused == paused) {
        return;
    }
    m_paused = paused;
    // Read once for all voices, so that those scheduled together are shifted by the same amount
    // and stay in step.
    const int64_t clock = m.Clock();
    for (auto& [id, v] : m.voices) {
        m.SetPaused(v, v.userPaused, paused && !v.params.ignorePause, clock);
    }
}

void AudioSystem::Update() {
    // The voice work is a separate method so that its lock is gone before the trace is flushed.
    UpdateVoices();
    FlushTrace();
}

// Must run on the main thread, because Compute reads the mixers. Settings are sent before pumping,
// so that a voice starting in this pump begins with current values.
void AudioSystem::UpdateVoices() {
    Impl& m = *m_impl;
    std::lock_guard lock(m.mutex);
    const int64_t clock = m.Clock();
    if (m.output != AudioOutput::Loopback) {
        m.frameClock = clock;
    }
    const double now = static_cast<double>(m.frameClock) / m.frequency;
    for (auto& [id, v] : m.voices) {
        m.Compute(v, now);
        m.Push(v);
    }
    m.Pump(clock);
    // Buffers of clips nothing holds any more, and reverbs of mixers that are gone.
    for (auto it = m.clipBuffers.begin(); it != m.clipBuffers.end();) {
        // Each voice holds its clip, so an expired one cannot be queued on any source and its
        // buffer can be deleted.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m.clipBuffers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m.reverbs.begin(); it != m.reverbs.end();) {
        if (it->second.mixer.expired()) {
            alDeleteAuxiliaryEffectSlots(1, &it->second.slot);
            alDeleteEffects(1, &it->second.effect);
            it = m.reverbs.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace nuppi
