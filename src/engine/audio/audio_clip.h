// A sound loaded from a file (".ogg", ".opus", ".wav"). Short sounds are decoded whole when they
// load; long ones (music) keep only their encoded bytes and are decoded in small chunks while they
// play, so a music request never decodes minutes of audio in one go. A file that is not a sound is
// a ResourceError that names it.
#pragma once

#include "engine/assets/resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class AudioClip : public Asset {
public:
    // Sounds longer than this are streamed while they play instead of being decoded at load.
    static constexpr double kStreamLongerThan = 10.0;

    // Decodes a sound from the bytes of a file; `file` names it in errors.
    static std::shared_ptr<AudioClip> FromFileBytes(const std::string& file, std::string bytes);
    // Reads and decodes a file (the resource loader).
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file);
    // A clip from samples in -1..1, interleaved by channel (generated sounds, tests).
    static std::shared_ptr<AudioClip>
    FromSamples(std::string name, const std::vector<float>& samples, int channels, int frequency);

    // Seconds, sample frames, frames per second, channels (1 or 2).
    double length() const { return static_cast<double>(m_frames) / m_frequency; }
    int64_t frames() const { return m_frames; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    bool streamed() const { return m_pcm.empty() && !m_encoded.empty(); }

    // The decoded samples of a clip that is not streamed, 16-bit interleaved.
    const std::vector<int16_t>& pcm() const { return m_pcm; }

    // Reads a clip from its start: the decoded samples or, for a streamed clip, its own decoder.
    class Reader {
    public:
        explicit Reader(std::shared_ptr<const AudioClip> clip);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        // Fills up to `frames` frames of interleaved samples; fewer only at the end of the clip.
        int64_t Read(int16_t* out, int64_t frames);
        // Back to the first frame.
        void Rewind();

    private:
        struct Decoder;
        std::shared_ptr<const AudioClip> m_clip;
        std::unique_ptr<Decoder> m_decoder;
        int64_t m_position = 0;
    };

private:
    friend class Reader;
    int64_t m_frames = 0;
    int m_frequency = 48000;
    int m_channels = 1;
    std::vector<int16_t> m_pcm;
    std::string m_encoded; // the file's bytes, kept for streaming
};

} // namespace nuppi
