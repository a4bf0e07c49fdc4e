/*
 * Turns encoded bytes or float samples into clips and plays them back through a reader that hides
 * how the clip is stored. Loading opens a libsndfile decoder over the bytes, checks the format,
 * then either keeps the bytes for streaming or replaces them with 16-bit samples. A reader copies
 * from those samples or runs a decoder of its own, so several readers can play one clip
 * independently. Failures to open or decode while loading are thrown as ResourceError.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <sndfile.h>

namespace nuppi {
namespace {

// Frames decoded per call while a clip is decoded whole.
constexpr sf_count_t kDecodeBlock = 16384;
// Rates outside this range are taken for a damaged header rather than a sound.
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

// libsndfile reads the file's bytes from memory through these callbacks, so a clip never depends
// on where its file was or whether it still exists.
struct MemoryFile {
    // Borrowed, not owned: the string must outlive the decoder and stay unchanged while it reads.
    const std::string* bytes = nullptr;
    sf_count_t position = 0;
};

sf_count_t MemLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? size : 0;
    // Clamping keeps the position within the bytes, which MemRead relies on when it subtracts.
    // With 100 bytes, an offset of -10 from the end gives 90, and seeking to 150 stops at 100.
    f->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->position;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(f->bytes->size());
    // A short count, down to 0 at the end, is how libsndfile learns that the data has run out.
    sf_count_t n = std::clamp<sf_count_t>(size - f->position, 0, count);
    std::copy_n(f->bytes->data() + f->position, n, static_cast<char*>(out));
    f->position += n;
    return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

SF_VIRTUAL_IO g_memoryIo{MemLength, MemSeek, MemRead, MemWrite, MemTell};

// An open decoder over bytes in memory.
struct OpenSound {
    MemoryFile file;
    SF_INFO info{};
    SNDFILE* sf = nullptr;

    OpenSound(const std::string& name, const std::string& bytes) {
        file.bytes = &bytes;
        // libsndfile keeps the address of file and passes it to every callback, so this object
        // must stay where it is for as long as the decoder is open; that is why copying is
        // deleted.
        sf = sf_open_virtual(&g_memoryIo, SFM_READ, &info, &file);
        if (!sf) {
            throw ResourceError(
                fmt::format("{}: not a readable sound ({})", name, sf_strerror(nullptr)));
        }
    }
    ~OpenSound() {
        if (sf) {
            sf_close(sf);
        }
    }
    OpenSound(const OpenSound&) = delete;
    OpenSound& operator=(const OpenSound&) = delete;
};

void CheckFormat(const std::string& name, int channels, int rate) {
    if (channels < 1 || channels > 2) {
        throw ResourceError(
            fmt::format("{}: has {} channels; sounds must be mono or stereo", name, channels));
    }
    if (rate < kLowestRate || rate > kHighestRate) {
        throw ResourceError(fmt::format("{}: has an unusable sample rate of {} Hz", name, rate));
    }
}

} // namespace

// Defined here so that the header needs no libsndfile types.
struct AudioClip::Reader::Decoder {
    OpenSound sound;
    Decoder(const std::string& name, const std::string& bytes) : sound(name, bytes) {}
};

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(const std::string& file, std::string bytes) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetPath(file);
    clip->m_encoded = std::move(bytes);
    // Opened over the clip's own copy, since the parameter has been moved from.
    OpenSound sound(file, clip->m_encoded);
    // Must come before the division below, as it rules out a rate of 0.
    CheckFormat(file, sound.info.channels, sound.info.samplerate);
    clip->m_channels = sound.info.channels;
    clip->m_frequency = sound.info.samplerate;
    const double seconds = static_cast<double>(sound.info.frames) / sound.info.samplerate;
    // Exactly ten seconds is still decoded whole: at 48000 Hz, 480000 frames are decoded and
    // 480001 are streamed.
    if (seconds > kStreamLongerThan) {
        // Streamed: the header's length stands; the decoder runs while the clip plays.
        clip->m_frames = sound.info.frames;
        return clip;
    }
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(static_cast<size_t>(kDecodeBlock * clip->m_channels));
    for (;;) {
        sf_count_t n = sf_readf_short(sound.sf, block.data(), kDecodeBlock);
        if (n <= 0) {
            break;
        }
        // The decoder counts frames but the vectors hold samples, so a stereo block of 16384
        // frames adds 32768 values.
        pcm.insert(pcm.end(), block.begin(), block.begin() + n * clip->m_channels);
    }
    // The loop stops in the same way at the end of the sound and on a decoding error; only the
    // decoder's error state tells them apart.
    if (sf_error(sound.sf) != SF_ERR_NO_ERROR) {
        throw ResourceError(fmt::format("{}: damaged sound ({})", file, sf_strerror(sound.sf)));
    }
    if (pcm.empty()) {
        throw ResourceError(fmt::format("{}: the sound has no samples", file));
    }
    // Length comes from what was actually decoded, not from the header: 96000 stereo samples make
    // 48000 frames.
    clip->m_frames = static_cast<int64_t>(pcm.size()) / clip->m_channels;
    clip->m_pcm = std::move(pcm);
    clip->m_encoded.clear();
    clip->m_encoded.shrink_to_fit();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    return FromFileBytes(file, Resources::ReadFile(file));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  const std::vector<float>& samples, int channels,
                                                  int frequency) {
    CheckFormat(name, channels, frequency);
    // The format check above has ensured that channels is 1 or 2, so the remainder is defined.
    // Five samples for two channels are refused, as the last frame would be incomplete.
    if (samples.empty() || samples.size() % static_cast<size_t>(channels) != 0) {
        throw ResourceError(fmt::format("{}: needs whole frames of samples", name));
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetPath(std::move(name));
    clip->m_channels = channels;
    clip->m_frequency = frequency;
    clip->m_frames = static_cast<int64_t>(samples.size()) / channels;
    clip->m_pcm.reserve(samples.size());
    for (float s : samples) {
        // Clamping comes before scaling so that loud input cannot overflow 16 bits: 1.5 becomes
        // 32767, -1 becomes -32767 and 0.5 rounds to 16384.
        clip->m_pcm.push_back(
            static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
    }
    return clip;
}

AudioClip::Reader::Reader(std::shared_ptr<const AudioClip> clip) : m_clip(std::move(clip)) {
    Rewind();
}

// Defaulted here, where Decoder is a complete type, because the unique_ptr needs that to delete
// it. Members are destroyed in reverse order, so the decoder closes before the clip whose bytes it
// reads is released.
AudioClip::Reader::~Reader() = default;

void AudioClip::Reader::Rewind() {
    m_position = 0;
    if (m_clip->streamed()) {
        // Reopening is the one seek every codec does exactly (Opus and Vorbis pre-roll included).
        m_decoder.reset();
        // Throws ResourceError if the bytes cannot be opened, which also applies when a Reader is
        // constructed.
        m_decoder = std::make_unique<Decoder>(m_clip->path(), m_clip->m_encoded);
    }
}

int64_t AudioClip::Reader::Read(int16_t* out, int64_t frames) {
    const int ch = m_clip->m_channels;
    // No decoder means the clip's samples are in memory. With 1000 frames and the position at 900,
    // a request for 256 returns 100 and the next returns 0.
    if (!m_decoder) {
        int64_t n = std::clamp<int64_t>(m_clip->m_frames - m_position, 0, frames);
        std::copy_n(m_clip->m_pcm.data() + m_position * ch, n * ch, out);
        m_position += n;
        return n;
    }
    // A streamed clip ends at its header's length even if the decoder has more (or less).
    int64_t want = std::clamp<int64_t>(m_clip->m_frames - m_position, 0, frames);
    int64_t done = 0;
    // The decoder may deliver less than was asked for, so it is called until the request is met or
    // it gives nothing more.
    while (done < want) {
        sf_count_t n = sf_readf_short(m_decoder->sound.sf, out + done * ch, want - done);
        if (n <= 0) {
            break;
        }
        done += n;
    }
    if (done < want) {
        // A damaged tail is played as silence so that loops keep their length.
        std::fill_n(out + done * ch, (want - done) * ch, int16_t{0});
        // The silent frames count as read: if 100 are wanted and 60 decode, 40 are zeroed and 100
        // returned, so the position still reaches the clip's full length.
        done = want;
    }
    m_position += done;
    return done;
}

} // namespace nuppi
