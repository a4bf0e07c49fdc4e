// Loading sounds: each file format, streaming of long ones, and files that are not sounds.
#include "audio_test_support.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/wav_writer.h"

#include <filesystem>
#include <fstream>

// libvorbis (through libsndfile 1.2.0) leaks its stream header when it gives up on a cut-off Ogg
// file; that is the library's, and a damaged file is exactly what these tests feed it.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its name and drops a leak whose stack holds a
    // matching function, so leaks from elsewhere are still reported.
    return "leak:vorbis_info_init\n";
}

namespace nuppi {
namespace {

using namespace nuppi::test;
namespace fs = std::filesystem;

const fs::path kData = fs::path(NUPPI_TEST_DATA) / "audio";

// Samples are interleaved, so the walk starts at the channel's own index and strides by the
// channel count: channel 1 of a stereo clip reads 1, 3, 5. That visits one sample per frame, which
// is why the sum is divided by frames and not by the size of the buffer. A streamed clip has an
// empty buffer here and would read as silence.
double PcmRms(const AudioClip& clip, int channel) {
    double sum = 0;
    const auto& pcm = clip.pcm();
    for (size_t i = static_cast<size_t>(channel); i < pcm.size();
         i += static_cast<size_t>(clip.channels())) {
        double s = pcm[i] / 32768.0;
        sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(clip.frames()));
}

TEST(AudioClip, DecodesEachFormat) {
    struct Case {
        const char* file;
        int channels, frequency;
        double length;
    };
    // Each holds a 375 Hz sine at half of full scale.
    const Case cases[] = {
        {"tone.ogg", 1, 48000, 1.0},
        {"tone.opus", 1, 48000, 1.0},
        {"stereo.wav", 2, 44100, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto clip = AudioClip::LoadFile((kData / c.file).string());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_NEAR(clip->length(), c.length, 0.01);
        EXPECT_FALSE(clip->streamed());
        for (int ch = 0; ch < c.channels; ++ch) {
            // A sine of amplitude 0.5 has an RMS of about 0.354. Checking the channels one by one
            // catches a decoder that fills just the first.
            EXPECT_NEAR(PcmRms(*clip, ch), 0.5 / std::sqrt(2.0), 0.02);
        }
    }
}

// Gives a test its own resource root with a Sounds folder, so "Sounds/Door" resolves to a file the
// test has just put there.
class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = m_temp.path();
        fs::create_directories(m_dir / "Sounds");
        RegisterAudio();
        Resources::SetRoot(m_dir.string());
    }
    // The root is static and outlives the test, so it is set back or later tests would look for
    // their files in this folder.
    void TearDown() override { Resources::SetRoot("."); }
    fs::path Write(const std::string& name, const std::string& bytes) {
        fs::path p = m_dir / "Sounds" / name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the path is returned. Binary mode keeps newline bytes as they are.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    TempFolder m_temp;
    fs::path m_dir;
};

TEST_F(AudioClipFiles, AMalformedSoundIsAnErrorNamingTheFile) {
    const std::string ogg = Read(kData / "tone.ogg");
    // Closing the writer without writing a sample leaves a sound of no frames.
    WavWriter(m_dir / "Sounds" / "Empty.wav", kRate, 1).Close();
    // Sixty samples over six channels make ten whole frames, so it is the channel count that has
    // to be refused.
    WriteWav((m_dir / "Sounds" / "Surround.wav").string(), std::vector<float>(60, 0.f), kRate, 6);
    struct Case {
        const char* name;
        std::string bytes; // written unless empty
    };
    // Nothing.opus is built from a count and a character to hold one zero byte. From the literal
    // "\0" the string would be empty, and an empty string here means that the file is already on
    // disk.
    const Case cases[] = {
        {"Text.ogg", "this is not a sound at all"},
        {"Cut.ogg", ogg.substr(0, 600)},
        {"Nothing.opus", std::string(1, '\0')},
        {"Header.wav", "RIFF\x24\x00\x00\x00WAVEfmt "},
        {"Empty.wav", ""},
        {"Surround.wav", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) {
            Write(c.name, c.bytes);
        }
        const fs::path file = m_dir / "Sounds" / c.name;
        try {
            AudioClip::LoadFile(file.string());
            // Reached when no exception was thrown. An exception other than ResourceError is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        // Through the resources: nothing, and one error that names the file.
        LogCapture log;
        std::string path = std::string("Sounds/") + c.name;
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr);
        // The capture is made anew for this case, so the count is its own. The assertion also
        // guards the index on the next line.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.name), std::string::npos) << log.errors[0];
    }
}

TEST_F(AudioClipFiles, TheResourcesFindClipsByPathWithoutExtension) {
    fs::copy_file(kData / "tone.opus", m_dir / "Sounds" / "Chime.opus");
    fs::copy_file(kData / "stereo.wav", m_dir / "Sounds" / "Door.wav");
    auto chime = Resources::Load<AudioClip>("Sounds/Chime");
    auto door = Resources::Load<AudioClip>("Sounds/Door");
    ASSERT_TRUE(chime && door);
    EXPECT_EQ(chime->path(), "Sounds/Chime");
    EXPECT_EQ(door->channels(), 2);
    // Comparing the pointers shows that the second load gave the same clip and did not decode
    // another.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Door"), door) << "cached while held";
}

TEST_F(AudioClipFiles, ALongSoundIsStreamedAndReadsBackWhole) {
    const auto frames = static_cast<int64_t>((AudioClip::kStreamLongerThan + 1) * kRate);
    std::vector<float> ramp;
    for (int64_t i = 0; i < frames; ++i) {
        // A sawtooth from -0.5 to 0.499 that repeats after 1000 samples. Neighbours differ by
        // 0.001, ten times the tolerance used below, so a read that slips by a single sample is
        // noticed.
        ramp.push_back(static_cast<float>(i % 1000) / 1000.f - 0.5f);
    }
    WriteWav((m_dir / "Sounds" / "Music.wav").string(), ramp, kRate, 1);
    auto music = AudioClip::LoadFile((m_dir / "Sounds" / "Music.wav").string());
    ASSERT_TRUE(music->streamed());
    EXPECT_TRUE(music->pcm().empty()) << "nothing decoded up front";
    EXPECT_EQ(music->frames(), frames);
    // Read in odd-sized pieces, then again after a rewind: the same samples both times.
    AudioClip::Reader reader(music);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int16_t> all;
        // The size shares no factor with the 1000-sample ramp, so the pieces start at ever
        // different points of it.
        std::vector<int16_t> piece(7919);
        // A read of 0 marks the end. The last piece is shorter than the buffer, so just its first
        // n samples are kept. The clip is mono, which makes frames and samples the same count.
        while (int64_t n = reader.Read(piece.data(), static_cast<int64_t>(piece.size()))) {
            all.insert(all.end(), piece.begin(), piece.begin() + n);
        }
        ASSERT_EQ(static_cast<int64_t>(all.size()), frames);
        for (int64_t i : {int64_t{0}, int64_t{999}, frames / 2, frames - 1}) {
            EXPECT_NEAR(all[static_cast<size_t>(i)] / 32768.0, ramp[static_cast<size_t>(i)], 1e-4);
        }
        // Without this the second pass would begin at the end and read nothing.
        reader.Rewind();
    }
}

// Three samples cannot fill frames of two channels, no samples make no sound, and a rate of 100 is
// refused although its single mono sample is a whole frame.
TEST(AudioClip, SamplesMustMakeWholeFrames) {
    EXPECT_THROW(AudioClip::FromSamples("odd", {0.1f, 0.2f, 0.3f}, 2, kRate), ResourceError);
    EXPECT_THROW(AudioClip::FromSamples("none", {}, 1, kRate), ResourceError);
    EXPECT_THROW(AudioClip::FromSamples("rate", {0.f}, 1, 100), ResourceError);
}

} // namespace
} // namespace nuppi
