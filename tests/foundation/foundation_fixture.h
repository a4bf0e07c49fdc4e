// What the foundation tests share: a world of their own, an empty settings store, and the log
// lines written while a test runs.
#pragma once

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi {

// LogCapture registers a log sink for its lifetime and stores each line it receives.
// FoundationTest pairs one with a World. Member order means capture starts after the world is
// built and ends before it is destroyed, so lines from those two moments are not in it.
class LogCapture {
public:
    LogCapture() {
        m_id = log::AddSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { log::RemoveSink(m_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    int Count(std::string_view part) const {
        int n = 0;
        for (const Line& l : lines) {
            // Counts lines, not occurrences: a line that holds the part twice adds 1.
            n += l.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    int Errors() const {
        int n = 0;
        for (const Line& l : lines) {
            n += l.level == LogLevel::Error ? 1 : 0;
        }
        return n;
    }

private:
    int m_id = 0;
};

class FoundationTest : public ::testing::Test {
protected:
    FoundationTest() {
        log::SetConsole(false);
        // Runs before a derived fixture's constructor, so settings written there or in the test
        // survive.
        SettingsStore::Current().DeleteAll();
    }
    ~FoundationTest() override { log::SetConsole(true); }

    // Frames of game time.
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) {
            world.Frame(dt);
        }
    }

    // Frames(60) therefore advances about one second.
    static constexpr float kDt = 1.f / 60.f;
    World world;
    LogCapture logged;
};

} // namespace nuppi
