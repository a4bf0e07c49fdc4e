// The game: the engine started with every component type registered, the settings store opened
// in the data folder, the scenes in build order, and the application notifications (pause, quit,
// termination) wired to saving. The window build (nuppi) and the play driver (nuppi-play) share it.
#pragma once

#include "engine/core/engine.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nuppi {

struct GameOptions {
    std::string dataDir;     // empty: the per-user data folder
    std::string resourceDir; // empty: the built-in resources
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false;
    bool drawEveryFrame = true;
    uint64_t seed = 0;
    int audio = 0;    // as EngineOptions::audio
    std::string link; // a deep link the game was opened with
};

const char* GameVersion();

class Game {
public:
    bool Start(const GameOptions& options, std::string& error);
    Engine& engine() { return m_engine; }
    World& world() { return m_engine.world(); }
    // One frame, then saving if the process was asked to end.
    void Step(float dt);
    // The window's loop, until the game quits. While the game is paused or its window has lost
    // focus, nothing advances or draws and the loop sleeps between looks at the window's events.
    void Run();
    // The application going to the background (true) and back.
    void Pause(bool paused);
    bool paused() const { return m_paused; }
    // The window losing (false) and regaining its focus.
    void Focus(bool focused);
    bool focused() const { return m_focused; }
    // An orderly exit: the quit notification, then the store saved.
    void Quit();
    bool quitting() const { return m_quitting; }
    const GameOptions& options() const { return m_options; }

    // What the play driver asks of the game beyond the engine: the game's own fields of its
    // `look` line (room, day, period, Nuppi's state, whether world input is free), walking to a
    // room as a child would, and objects the monkey must never touch (the quit dialog's yes).
    std::function<void(nlohmann::json& look)> lookFields;
    std::function<bool(const std::string& room, std::string& error)> goToRoom;
    // The play driver's frame of a given length, when one drives the game: hooks that run frames of
    // their own (the walk of goToRoom) run them through it, so that its recording and counts see
    // every frame.
    std::function<void(float dt)> playFrame;
    std::vector<std::string> monkeyAvoids;

private:
    Engine m_engine;
    GameOptions m_options;
    bool m_quitting = false;
    bool m_paused = false;
    bool m_focused = true;
    // The window showed again while nothing draws: its picture is drawn once more.
    bool m_exposed = false;
    // The scene last seen active, and the frames left before the resources that only the scene
    // before it held are dropped.
    const Scene* m_lastScene = nullptr;
    std::string m_lastSceneName;
    int m_dropResourcesIn = 0;
    void DropResourcesOfReplacedScenes();
};

// Registers every component type that scene files may name.
void RegisterComponents();
// Reads the game's settings that scenes depend on (layer names); after the engine has started.
void ReadGameSettings();

} // namespace nuppi
