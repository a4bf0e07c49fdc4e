// Helpers for checking mixed sound by its samples: tones, levels and a loopback output per test.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace nuppi::test {

constexpr int kRate = 48000;

// A sine of `hz` at `amplitude`, `frames` long, starting at phase frame `from` (so that two
// pieces cut from one tone join without a step).
inline std::vector<float> Sine(double hz, float amplitude, int64_t frames, int64_t from = 0,
                               int channels = 1) {
    std::vector<float> s;
    for (int64_t i = 0; i < frames; ++i) {
        auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz *
                                                         static_cast<double>(from + i) / kRate));
        for (int c = 0; c < channels; ++c) {
            s.push_back(v);
        }
    }
    return s;
}

inline std::shared_ptr<AudioClip> Tone(double hz, float amplitude, double seconds,
                                       int64_t from = 0) {
    auto frames = static_cast<int64_t>(std::llround(seconds * kRate));
    return AudioClip::FromSamples("tone", Sine(hz, amplitude, frames, from), 1, kRate);
}

// Root mean square of one channel of interleaved stereo, over frames [from, to).
inline double Rms(const std::vector<float>& stereo, int channel, int64_t from, int64_t to) {
    double sum = 0;
    for (int64_t i = from; i < to; ++i) {
        double v = stereo[static_cast<size_t>(i * 2 + channel)];
        sum += v * v;
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The first frame at which either channel is above `threshold`; -1 if none is.
inline int64_t FirstSound(const std::vector<float>& stereo, float threshold = 1e-4f) {
    for (size_t i = 0; i < stereo.size(); ++i) {
        if (std::abs(stereo[i]) > threshold) {
            return static_cast<int64_t>(i / 2);
        }
    }
    return -1;
}

// A fresh folder of this test's own (tests run in parallel), removed with the object.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("nuppi_audio_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts the log lines of each level while it lives.
class LogCapture {
public:
    LogCapture()
        : m_id(log::AddSink([this](LogLevel level, std::string_view text) {
              (level == LogLevel::Warning ? warnings
               : level == LogLevel::Error ? errors
                                          : infos)
                  .emplace_back(text);
          })) {
        log::SetConsole(false);
    }
    ~LogCapture() {
        log::RemoveSink(m_id);
        log::SetConsole(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> infos, warnings, errors;

private:
    int m_id;
};

// Every test gets a fresh loopback output at 48 kHz.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { AudioSystem::Instance().Open({AudioOutput::Loopback, "", kRate}); }
    void TearDown() override { AudioSystem::Instance().Close(); }
    AudioSystem& audio() { return AudioSystem::Instance(); }
    // Renders in steps of one game frame, updating voices between them as the game would.
    std::vector<float> RenderFrames(double seconds, double step = 1.0 / 60) {
        std::vector<float> out;
        auto frames = static_cast<int64_t>(std::llround(seconds * kRate));
        auto perStep = static_cast<int64_t>(std::llround(step * kRate));
        for (int64_t done = 0; done < frames; done += perStep) {
            audio().BeginFrame();
            audio().Update();
            out = Concat(std::move(out), audio().Render(std::min(perStep, frames - done)));
        }
        return out;
    }
};

} // namespace nuppi::test
