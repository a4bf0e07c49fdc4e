// A test suite over the whole game as it ships: one started game per suite (the engine is one per
// process), off screen and silent, and the errors logged in each test.
#pragma once

#include "app/game.h"
#include "engine/core/log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace nuppi::test {

class GameTest : public ::testing::Test {
protected:
    // Starts the game on a data folder of the suite's own name.
    static void StartGame(const std::string& dataFolder) {
        GameOptions o;
        o.offscreen = true;
        o.drawEveryFrame = false;
        o.audio = 2;
        o.width = 320;
        o.height = 180;
        o.dataDir = (std::filesystem::temp_directory_path() / dataFolder).string();
        std::string err;
        s_game = std::make_unique<Game>();
        ASSERT_TRUE(s_game->Start(o, err)) << err;
    }
    static void TearDownTestSuite() { s_game.reset(); }
    void SetUp() override {
        m_sink = log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Error) {
                errors.emplace_back(t);
            }
        });
    }
    void TearDown() override { log::RemoveSink(m_sink); }
    std::string Errors() const {
        std::string s;
        for (const auto& e : errors) {
            s += e + "\n";
        }
        return s;
    }

    static inline std::unique_ptr<Game> s_game;
    std::vector<std::string> errors;

private:
    int m_sink = 0;
};

} // namespace nuppi::test
