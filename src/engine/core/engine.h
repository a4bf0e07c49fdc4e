// Starts the engine's services for one run: resources, the window (or an off-screen one), the
// renderer, scene files and models, and drives the frame loop. The game and the tools (the play
// driver, the model viewer) share it.
#pragma once

#include "engine/scene/world.h"

#include <memory>
#include <string>

namespace nuppi {

struct EngineOptions {
    std::string resourceDir; // empty: the build's resources folder
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false; // draw without a display (tools, tests)
    bool drawEveryFrame = true;
    uint64_t seed = 0; // 0: from the clock
    // Sound: 0 the sound card (silent with one warning when there is none), 1 mixed into memory
    // on request (recordings, tests), 2 silent.
    int audio = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    // False with one clear message when the display, OpenGL ES 3 or the resources are missing.
    bool Start(const EngineOptions& options, std::string& error);
    World& world() { return *m_world; }
    // One frame of the given length (the play driver steps at a fixed 1/60 s).
    void Step(float dt);
    // Runs on the real clock until quit is requested.
    void Run();
    void Shutdown();
    static std::string DefaultResourceDir();

private:
    std::unique_ptr<World> m_world;
    bool m_started = false;
};

} // namespace nuppi
