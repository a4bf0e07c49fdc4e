/*
 * Streams interleaved float samples into a 16-bit PCM WAV file through libsndfile. The constructor
 * opens the file or throws, Write appends whole frames, and Close finishes the file and reports
 * errors that the destructor would swallow. WriteWav runs that sequence for one buffer.
 */
#include "engine/audio/wav_writer.h"

#include <fmt/format.h>
#include <sndfile.h>
#include <stdexcept>

namespace nuppi {

struct WavWriter::File {
    SNDFILE* sf = nullptr;
};

WavWriter::WavWriter(const std::string& file, int frequency, int channels)
    : m_file(file), m_channels(channels), m_sf(std::make_unique<File>()) {
    SF_INFO info{};
    info.samplerate = frequency;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    m_sf->sf = sf_open(file.c_str(), SFM_WRITE, &info);
    // With no handle yet, sf_strerror takes nullptr and describes the failed open.
    if (!m_sf->sf) {
        throw std::runtime_error(
            fmt::format("{}: cannot write the sound file ({})", file, sf_strerror(nullptr)));
    }
    // Out-of-range samples are clipped, not wrapped around.
    sf_command(m_sf->sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

WavWriter::~WavWriter() {
    if (m_sf && m_sf->sf) {
        sf_close(m_sf->sf);
    }
}

void WavWriter::Write(const std::vector<float>& samples) {
    if (!m_sf->sf) {
        throw std::runtime_error(fmt::format("{}: written after it was closed", m_file));
    }
    // Frames hold one sample per channel: 960 floats in stereo make 480 frames. A trailing partial
    // frame is dropped by the division.
    const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(m_channels));
    if (sf_writef_float(m_sf->sf, samples.data(), frames) != frames) {
        throw std::runtime_error(
            fmt::format("{}: writing the sound failed ({})", m_file, sf_strerror(m_sf->sf)));
    }
}

void WavWriter::Close() {
    if (m_sf && m_sf->sf) {
        int error = sf_close(m_sf->sf);
        // Cleared before the error check, so neither a second Close nor the destructor closes the
        // handle again, even after a throw.
        m_sf->sf = nullptr;
        if (error != SF_ERR_NO_ERROR) {
            throw std::runtime_error(fmt::format("{}: finishing the sound file failed ({})", m_file,
                                                 sf_error_number(error)));
        }
    }
}

void WriteWav(const std::string& file, const std::vector<float>& samples, int frequency,
              int channels) {
    WavWriter writer(file, frequency, channels);
    writer.Write(samples);
    writer.Close();
}

} // namespace nuppi
