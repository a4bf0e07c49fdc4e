// What the game-state tests share: a settings store on a file of its own (so a restart loses what
// was not saved, as a stop does), the game's own resources, a world that a restart replaces, and
// the log lines written meanwhile.
#pragma once

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"
#include "foundation/config/game_configuration_manager.h"
#include "state/items/inventory_manager.h"
#include "state/items/items_definitions.h"
#include "state/time/time_controller.h"
#include "state/unlocks/unlock_manager.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace nuppi {

class StateTest : public ::testing::Test {
protected:
    StateTest() {
        log::SetConsole(false);
        m_logSink = log::AddSink([this](LogLevel level, std::string_view text) {
            logged.push_back({level, std::string(text)});
        });
        m_folder = std::filesystem::temp_directory_path() /
                   fmt::format("nuppi-state-{}-{}", ::getpid(),
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_previousRoot = Resources::Root();
        Resources::SetRoot(NUPPI_RESOURCES);
        SettingsStore::OpenCurrent(m_folder);
        NewWorld();
    }
    ~StateTest() override {
        world.reset();
        ItemsDefinitions::Reset();
        Resources::UnloadUnused();
        Resources::SetRoot(m_previousRoot);
        SettingsStore::OpenCurrent(m_folder).DeleteAll();
        log::RemoveSink(m_logSink);
        log::SetConsole(true);
        std::filesystem::remove_all(m_folder);
    }

    SettingsStore& store() { return SettingsStore::Current(); }

    // The game stops (unsaved changes are lost) and starts again.
    void Restart() {
        world.reset();
        ItemsDefinitions::Reset();
        SettingsStore::OpenCurrent(m_folder);
        NewWorld();
    }

    // The start-up order of the state managers.
    void StartManagers() {
        InventoryManager::Instance().Initialize();
        UnlockManager::Instance().Initialize();
        GameConfigurationManager::Instance().Initialize();
        TimeController::Instance().Initialize();
    }

    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) {
            world->Frame(dt);
        }
    }

    int Count(std::string_view part) const {
        int n = 0;
        for (const auto& line : logged) {
            n += line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> logged;
    std::unique_ptr<World> world;

private:
    void NewWorld() {
        world = std::make_unique<World>();
        world->CreateScene("NuppisDay");
    }

    int m_logSink = 0;
    std::filesystem::path m_folder;
    std::string m_previousRoot;
};

} // namespace nuppi
