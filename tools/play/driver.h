// The play driver: runs the real game at a fixed step (1/60 s unless told otherwise) and acts on
// it only through touches and keys, as a script says.
#pragma once

#include "app/game.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "script.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nuppi::play {

class Driver {
public:
    // Steps the game at a fixed 1/fps s (60 frames a second unless told otherwise).
    Driver(Game& game, uint64_t seed, int fps = 60);
    // Records the mixed sound of every frame into a WAV file.
    void RecordAudio(const std::string& file);
    ~Driver();
    // How long the game's start took (the first scene built), reported with the frames.
    void SetStartMs(double ms) { m_startMs = ms; }
    // 0 when every command held and no unallowed error was logged; 1 otherwise.
    int Run(const std::vector<Command>& script);

private:
    struct LogLine {
        LogLevel level;
        std::string text;
    };
    bool Exec(const Command& c, std::string& failure);
    void Frame();
    // One frame of the given length (the game's own walks run theirs at their step).
    void Frame(float dt);
    void Frames(float seconds);
    bool Target(const std::string& t, Vec2& point, std::string& failure);
    // The look fields; `targets` only when asked for, since it is costly.
    nlohmann::json Look(bool withTargets = true);
    bool LookField(const std::string& field, std::string& value);
    // Whether the animator on the active object OBJECT (a name or path) plays STATE on its first
    // layer, or is fading into it; `seen` gets what it plays, for the failure.
    bool AnimatorPlays(const std::string& object, const std::string& state, std::string& seen);
    bool Shot(const std::string& file, std::string& failure);
    bool Monkey(float seconds, std::string& failure);
    bool Bench(int frames, std::string& failure);
    // The slowest frames of logic since launch or the last `frames`, then a fresh count.
    void PrintFrames();
    // The process's memory and the world's live objects, components and cached resources.
    void PrintMemory();
    bool Allowed(const std::string& text) const;

    Game& m_game;
    Random m_rng;
    std::vector<LogLine> m_log;
    std::vector<std::string> m_allowed;
    int m_sink = 0;
    bool m_quit = false;
    Vec2 m_screen{1280, 720};
    float m_step;
    std::unique_ptr<WavWriter> m_wav;
    struct FrameTime {
        double ms;
        int frame;
        std::string scene;
    };
    // The slowest frames since the last `frames` (a few, slowest first), and how many ran.
    std::vector<FrameTime> m_slowest;
    int m_frameCount = 0;
    int m_framesCounted = 0;
    double m_startMs = -1;
};

} // namespace nuppi::play
