// Writes mixed sound to a 16-bit WAV file as it is produced, so that a long recording of the game
// (the play driver's --audio option) never has to be held in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class WavWriter {
public:
    // Creates (or replaces) the file; throws std::runtime_error naming it when it cannot.
    WavWriter(const std::string& file, int frequency, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends interleaved samples in -1..1 (clipped beyond).
    void Write(const std::vector<float>& samples);
    // Finishes the header and closes the file; throws when that fails. The destructor closes
    // quietly.
    void Close();
    const std::string& file() const { return m_file; }

private:
    struct File;
    std::string m_file;
    int m_channels;
    std::unique_ptr<File> m_sf;
};

// Writes one whole buffer of interleaved samples to a WAV file.
void WriteWav(const std::string& file, const std::vector<float>& samples, int frequency,
              int channels);

} // namespace nuppi
