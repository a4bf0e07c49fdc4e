// nuppi-play: the play driver. Runs the real game without a window at a fixed step (1/60 s, or
// 1/fps with --fps) and acts on it only through touches and keys, as a script says. The game's
// log goes to standard error. Exit status: 0 when every command held and no error was logged, 1
// with the failing line, 2 for a script that cannot be read.
#include "app/game.h"
#include "driver.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/gallery.h"
#include "engine/platform/worker.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    using namespace nuppi;
    CLI::App app{"Plays the game from a script"};
    GameOptions o;
    std::string size = "1280x720", script, audio;
    uint64_t seed = 1;
    int fps = 60;
    app.add_option("--data-dir", o.dataDir, "saved state (default: a new temporary folder)");
    app.add_option("--size", size, "screen size WxH");
    app.add_option("--seed", seed, "seed of all randomness");
    app.add_option("--fps", fps, "frames a second: the fixed step is 1/fps s")
        ->check(CLI::Range(1, 1000));
    app.add_option("--audio", audio, "write the mixed sound to this WAV file");
    std::vector<std::string> mute;
    bool noLimiter = false;
    app.add_option("--mute", mute,
                   "with --audio: silence the sounds of these kinds (music, voices, effects)")
        ->delimiter(',')
        ->check(CLI::IsMember({"music", "voices", "effects"}));
    app.add_flag("--no-limiter", noLimiter,
                 "with --audio: record the mix without the speakers' output limiter");
    app.add_option("script", script, "the script, or - for standard input")->required();
    CLI11_PARSE(app, argc, argv);
    if (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
        o.height <= 0) {
        std::fprintf(stderr, "nuppi-play: --size wants WxH\n");
        return 2;
    }
    std::vector<play::Command> commands;
    try {
        commands = play::ReadScript(script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nuppi-play: %s\n", e.what());
        return 2;
    }
    if (o.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "nuppi-play-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "nuppi-play: cannot make a temporary data folder\n");
            return 1;
        }
        o.dataDir = tmpl;
    }
    o.offscreen = true;
    o.drawEveryFrame = false;
    o.seed = seed;
    o.audio = audio.empty() ? 2 : 1;
    if (!audio.empty()) {
        // What each voice plays is logged, and the kinds asked for are silenced by their folders.
        AudioSystem& sound = AudioSystem::Instance();
        sound.SetTrace(true);
        sound.SetLoopbackAsSpeakers(true, !noLimiter);
        std::vector<std::string> folders;
        for (const std::string& kind : mute) {
            folders.push_back(kind == "music"    ? "Music/"
                              : kind == "voices" ? "VoiceOvers/"
                                                 : "Sounds/");
        }
        sound.SetMuted(std::move(folders));
    }
    // Jobs end where they start, so that thread timing never changes a run.
    SetWorkInline(true);
    Game game;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    if (!game.Start(o, error)) {
        std::fprintf(stderr, "nuppi-play: %s\n", error.c_str());
        return 1;
    }
    // Pictures a script saves stay in its data folder, never in the user's own gallery.
    gallery::SetFolder(std::filesystem::path(o.dataDir) / "Gallery");
    // A store page or web page the game opens is only logged ("device::OpenUrl - opening ..."),
    // never shown in a browser, and the play looks for that line.
    device::SetOpenUrlHook([](const std::string&) {});
    play::Driver driver(game, seed, fps);
    driver.SetStartMs(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count());
    if (!audio.empty()) {
        try {
            driver.RecordAudio(audio);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "nuppi-play: %s\n", e.what());
            return 1;
        }
    }
    int status = driver.Run(commands);
    std::fflush(stdout);
    // A script that just ends is a kill: nothing more is saved.
    std::_Exit(status);
}
