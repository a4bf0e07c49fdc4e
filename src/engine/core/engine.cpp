/*
 * Brings the engine's services up in dependency order, runs frames on them, and takes them down
 * again. Start finds the resources, opens the window and graphics, creates the world, then
 * registers asset types and attaches each system to that world. Step pumps window events and
 * advances the world by one frame; Run repeats it on the real clock until quit is requested. The
 * world exists only from a successful Start until Shutdown, so Step, Run and world() must stay
 * between those two.
 */
#include "engine/core/engine.h"

#include "engine/animation/animation_system.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/reach.h"
#include "engine/physics/physics.h"
#include "engine/platform/device.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/render/render_assets.h"
#include "engine/ui/event_system.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace nuppi {

Engine::Engine() = default;

Engine::~Engine() {
    Shutdown();
}

std::string Engine::DefaultResourceDir() {
    // The environment variable wins and is returned unchecked here; Start tests that the folder
    // exists.
    if (const char* env = std::getenv("NUPPI_RESOURCES")) {
        return env;
    }
    // Installed, the resources sit beside the program's folder (bin/../share/nuppis-world), so
    // the game runs from anywhere; in the build tree they are the source tree's.
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed =
            std::filesystem::path(base) / ".." / "share" / "nuppis-world" / "resources";
        // SDL allocated the string; the path above already holds its own copy, so it can be freed
        // before the test.
        SDL_free(base);
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing, which
        // leads to the build's default below.
        if (std::filesystem::is_directory(installed, ec)) {
            return std::filesystem::weakly_canonical(installed, ec).string();
        }
    }
    return NUPPI_DEFAULT_RESOURCES;
}

bool Engine::Start(const EngineOptions& o, std::string& error) {
    std::string res = o.resourceDir.empty() ? DefaultResourceDir() : o.resourceDir;
    if (!std::filesystem::is_directory(res)) {
        error = "the game's resources are missing (looked in '" + res + "')";
        return false;
    }
    Resources::SetRoot(res);
    log::Info("Engine - resources in '{}'", res);
    if (o.offscreen) {
        // Must be set before Window::Open, since SDL reads the variable when its video starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    Window::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    if (!Window::Open(wo, error)) {
        return false;
    }
    if (!o.offscreen && Window::offscreen()) {
        // Without a display SDL quietly draws off screen; a player would see nothing.
        Window::Close();
        error = "no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)";
        return false;
    }
    if (!Graphics::Init(error)) {
        // The failure paths close the window themselves: m_started is still false here, so
        // Shutdown would return without doing anything.
        Window::Close();
        return false;
    }
    // The device's screen follows the window, so that what is sized by the screen (the shelf's
    // canvas and pictures, gesture thresholds) sees the size that is drawn.
    auto resized = [](int w, int h) {
        Graphics::SetScreenSize(w, h);
        device::SetScreen(w, h, device::ScreenDpi());
    };
    // Off screen the requested size is used, not the window's. The handler is called once by hand,
    // so graphics and device have a size before the first resize arrives.
    Vec2 s = Window::offscreen() ? Vec2(o.width, o.height) : Window::size();
    resized(static_cast<int>(s.x), static_cast<int>(s.y));
    Window::onResize = resized;
    m_world = std::make_unique<World>();
    uint64_t seed =
        o.seed ? o.seed
               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A nonzero seed is used as given, so a run can be repeated; 0 takes the steady clock's tick
    // count.
    m_world->random().Seed(seed);
    Model::Register();
    RegisterRenderAssets();
    // The game's own testers, registered with its components before this, are kept.
    RegisterPhysicsReach();
    ui::RegisterReach();
    RegisterAudio();
    AudioSettings as;
    // Any value other than 1 or 2 selects the speakers.
    as.output = o.audio == 1   ? AudioOutput::Loopback
                : o.audio == 2 ? AudioOutput::Silent
                               : AudioOutput::Speakers;
    AudioSystem::Instance().Open(as);
    AttachAudio(*m_world);
    AnimationSystem::Register();
    SceneFiles::Install(*m_world);
    AnimationSystem::Install(*m_world);
    m_world->AddPhase(FramePhase::Input, [](float dt) { Input::BeginFrame(dt); });
    m_world->AddPhase(FramePhase::Input,
                      [w = m_world.get()](float) { NativeBridge::DeliverMessages(*w); });
    Graphics::Install(*m_world);
    ui::Install(*m_world);
    Graphics::SetDrawEveryFrame(o.drawEveryFrame);
    World* w = m_world.get();
    Window::onQuit = [w] { w->RequestQuit(); };
    m_started = true;
    return true;
}

void Engine::Step(float dt) {
    Window::PumpEvents();
    m_world->Frame(dt);
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    // Taken just before the loop, so the first dt is close to zero. Later ones span the whole
    // previous frame, with no upper limit: a two-second stall gives a dt of about 2.
    auto last = Clock::now();
    while (!m_world->quitRequested()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(dt);
    }
}

void Engine::Shutdown() {
    if (!m_started) {
        return;
    }
    // Cleared first, so an explicit Shutdown followed by the destructor tears down only once.
    m_started = false;
    // The world goes while audio, graphics and the window are still open, so whatever its objects
    // release on destruction still finds them.
    m_world.reset();
    AudioSystem::Instance().Close();
    Graphics::Shutdown();
    Window::Close();
}

} // namespace nuppi
