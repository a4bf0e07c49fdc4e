#include "app/game.h"

#include "app/house_look.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/termination.h"
#include "engine/platform/window.h"
#include "engine/platform/worker.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "online/native/native_services.h"

#include <chrono>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <yaml-cpp/yaml.h>

namespace nuppi {

const char* GameVersion() {
    return "0.1.0";
}

namespace {

// The shortest frame of the window's loop (60 a second), and how long a paused game sleeps
// between looks at its window's events.
constexpr std::chrono::microseconds kFrameInterval{16'667};
constexpr int kHiddenWaitMs = 250;
// Blocks of at least this many bytes are mapped on their own (the C library's first default).
constexpr int kOwnMapFrom = 128 * 1024;
// Free memory at the top of the heap is given back to the system only beyond this much.
constexpr int kKeepFreeUpTo = 64 * 1024 * 1024;

// The scenes in build order, from "Settings/Scenes".
std::vector<std::string> ReadBuildOrder() {
    std::vector<std::string> order;
    auto text = Resources::TryLoad<TextAsset>("Settings/Scenes.yaml");
    if (!text) {
        return order;
    }
    try {
        for (const auto& n : YAML::Load(text->text)["scenes"]) {
            order.push_back(n.as<std::string>());
        }
    } catch (const YAML::Exception& e) {
        log::Error("Game::Start - Settings/Scenes.yaml: {}", e.what());
    }
    return order;
}

} // namespace

// Layer names from "Settings/Layers".
void ReadGameSettings() {
    auto text = Resources::TryLoad<TextAsset>("Settings/Layers.yaml");
    if (!text) {
        return;
    }
    try {
        Layers::SetNames(YAML::Load(text->text)["layers"].as<std::vector<std::string>>());
    } catch (const YAML::Exception& e) {
        log::Error("Game::Start - Settings/Layers.yaml: {}", e.what());
    }
}

bool Game::Start(const GameOptions& o, std::string& error) {
    m_options = o;
#if defined(__GLIBC__)
    // The C library raises the size from which it maps a block of its own each time such a block
    // is freed, until pictures, vertex arrays and the rasteriser's buffers all come from the heap,
    // where a freed block between live ones is never given back. A fixed size keeps them in maps
    // that go back whole when freed (the orchard held still peaked 13 MB lower).
    mallopt(M_MMAP_THRESHOLD, kOwnMapFrom);
    // Fixing that size also fixes how much free memory the heap's top may hold before it is given
    // back, at the default 128 KB, where the library would otherwise have raised it too. Each
    // frame the rasteriser frees and takes again more than that, so the heap shrank and grew
    // every frame, and every page taken again was faulted in and cleared: a third of the main
    // thread's drawing time. Kept up to this much, the same pages serve frame after frame.
    mallopt(M_TRIM_THRESHOLD, kKeepFreeUpTo);
#endif
    InstallTerminationHandler();
    if (!o.dataDir.empty()) {
        files::SetDataDir(o.dataDir);
    }
    try {
        files::CreateFolder(files::DataDir());
    } catch (const std::exception& e) {
        error = std::string("the data folder cannot be made: ") + e.what();
        return false;
    }
    EngineOptions eo;
    eo.resourceDir = o.resourceDir;
    eo.width = o.width;
    eo.height = o.height;
    eo.fullscreen = o.fullscreen;
    eo.offscreen = o.offscreen;
    eo.drawEveryFrame = o.drawEveryFrame;
    eo.seed = o.seed;
    eo.audio = o.audio;
    RegisterComponents();
    if (!m_engine.Start(eo, error)) {
        return false;
    }
    SettingsStore::OpenCurrent(files::DataDir());
    World& w = world();
    w.AddPhase(FramePhase::EndOfFrame, [](float) { RunMainThreadCalls(); });
    w.AddPhase(FramePhase::EndOfFrame, [this](float) { DropResourcesOfReplacedScenes(); });
    // Pictures read from files are held by the GPU once drawn; their own copy is given back.
    w.AddPhase(FramePhase::EndOfFrame, [](float) { Texture::ReleaseUploadedPixels(); });
    Window::onPause = [this](bool p) { Pause(p); };
    Window::onFocus = [this](bool f) { Focus(f); };
    Window::onExposed = [this] { m_exposed = true; };
    Window::onQuit = [this] { Quit(); };
    ReadGameSettings();
    auto order = ReadBuildOrder();
    w.SetBuildOrder(order);
    if (order.empty()) {
        error = "the game's scene list (Settings/Scenes.yaml) is missing or empty";
        return false;
    }
    InstallHouseLook(*this);
    // A link the game was opened with reaches the deep links as a native one would.
    DeepLinksNativeHandler::SetLaunchLink(o.link);
    if (!w.LoadSceneNow(order.front())) {
        error = "the first scene '" + order.front() + "' could not be loaded";
        return false;
    }
    return true;
}

// A scene loaded in single mode replaces the ones before it. Two frames on, once their objects
// are freed, the resources that only they held are dropped, so that an activity's scene does not
// sit on top of the house's pictures and models (the house loads them again behind the cover).
void Game::DropResourcesOfReplacedScenes() {
    const Scene* scene = world().activeScene();
    const std::string name = scene != nullptr ? scene->name() : "";
    if (scene != m_lastScene || name != m_lastSceneName) {
        m_lastScene = scene;
        m_lastSceneName = name;
        m_dropResourcesIn = 2;
    }
    if (m_dropResourcesIn > 0) {
        --m_dropResourcesIn;
        if (m_dropResourcesIn == 0) {
            Resources::UnloadUnused();
        }
    }
}

void Game::Step(float dt) {
    if (m_quitting) {
        return;
    }
    m_engine.Step(dt);
    if (TerminationRequested() || world().quitRequested()) {
        Quit();
    }
}

void Game::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!m_quitting) {
        if (m_paused || !m_focused || Window::minimised()) {
            // In the background, minimised or behind another window the game is paused: nothing
            // advances or draws, and the loop sleeps until the window's next event instead of
            // spinning. Time away is not game time.
            Window::WaitForEvents(kHiddenWaitMs);
            Window::PumpEvents();
            if (TerminationRequested() || world().quitRequested()) {
                Quit();
            }
            if (m_exposed && !Window::minimised()) {
                // Uncovered while paused: the same picture again, nothing advanced.
                m_exposed = false;
                Graphics::DrawNow(world());
            }
            last = Clock::now();
            continue;
        }
        m_exposed = false;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(dt);
        // Where the display sets no pace (no vertical sync), a quick frame sleeps out the rest of
        // its interval rather than drawing the same picture again at once.
        auto spent = Clock::now() - now;
        if (spent < kFrameInterval) {
            std::this_thread::sleep_for(kFrameInterval - spent);
        }
    }
}

void Game::Pause(bool paused) {
    if (paused == m_paused) {
        return;
    }
    m_paused = paused;
    world().SendPause(paused);
    if (paused) {
        SettingsStore::Current().Save();
    }
}

void Game::Focus(bool focused) {
    if (focused == m_focused) {
        return;
    }
    m_focused = focused;
    world().SendFocus(focused);
}

void Game::Quit() {
    if (m_quitting) {
        return;
    }
    m_quitting = true;
    world().SendQuit();
    SettingsStore::Current().Save();
}

} // namespace nuppi
