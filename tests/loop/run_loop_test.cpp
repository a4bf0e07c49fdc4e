// The window's own loop, under SDL's offscreen video driver (no display needed): while the game
// is in the background, minimised or behind another window, nothing advances or draws and the
// process takes next to no processor time; back in front, it runs again. The processor time is
// read from /proc/self/stat over each stretch (NUPPI_LOOP_SECONDS, 2 s unless set) and printed,
// with the time from the game's start, and from the process's, to its first picture.
#include "app/game.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace nuppi {
namespace {

// The numeric fields of /proc/self/stat, by their number in proc(5) (3 on; the command's name,
// in parentheses that may hold spaces, comes before them).
std::vector<double> StatFields() {
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::vector<double> fields(3, 0.0);
    std::string field;
    while (rest >> field) {
        fields.push_back(std::strtod(field.c_str(), nullptr));
    }
    return fields;
}

double Field(const std::vector<double>& f, size_t n) {
    return n < f.size() ? f[n] : 0.0;
}

// Seconds of processor time (user and system, every thread) this process has used.
double ProcessorSeconds() {
    const auto f = StatFields();
    return (Field(f, 14) + Field(f, 15)) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Milliseconds since this process was started (to the kernel's clock tick), so that the time to
// the first picture includes loading the program and its libraries.
double SinceProcessStartMs() {
    const double startTicks = Field(StatFields(), 22); // in ticks after boot
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Send(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

struct Stretch {
    const char* name;
    double cores = 0; // processor seconds per second
    int frames = 0;
};

TEST(RunLoop, PausedMinimisedOrBehindAnotherWindowTheLoopSleeps) {
    const char* env = std::getenv("NUPPI_LOOP_SECONDS");
    const double seconds = env ? std::strtod(env, nullptr) : 2.0;
    GameOptions o;
    o.offscreen = true;
    o.audio = 2;
    o.dataDir = (std::filesystem::temp_directory_path() / "nuppi-run-loop-test").string();
    std::filesystem::remove_all(o.dataDir);
    Game game;
    std::string error;
    const auto launch = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.Start(o, error)) << error;
    std::atomic<int> frames{0};
    double firstPictureMs = 0, fromProcessStartMs = 0;
    // The end of a frame comes after its picture is drawn.
    game.world().AddPhase(FramePhase::EndOfFrame, [&](float) {
        if (frames++ == 0) {
            firstPictureMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch)
                    .count();
            fromProcessStartMs = SinceProcessStartMs();
        }
    });

    std::vector<Stretch> stretches;
    std::thread events([&] {
        auto measure = [&](const char* name) {
            // A moment for the loop to take the change in.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const double cpu0 = ProcessorSeconds();
            const int f0 = frames;
            const auto t0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            stretches.push_back({name, (ProcessorSeconds() - cpu0) / wall, frames - f0});
        };
        measure("running");
        Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        measure("behind another window");
        Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
        Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        measure("minimised");
        Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
        Send(SDL_APP_WILLENTERBACKGROUND);
        measure("in the background");
        Send(SDL_APP_DIDENTERFOREGROUND);
        measure("running again");
        Send(SDL_QUIT);
    });
    game.Run();
    events.join();

    ASSERT_EQ(stretches.size(), 5U);
    std::printf("the first picture drawn %.0f ms after the game's start, %.0f ms after the "
                "process's\n",
                firstPictureMs, fromProcessStartMs);
    for (const Stretch& s : stretches) {
        std::printf("%-22s %5.1f%% of a core, %d frames in %.1f s\n", s.name, s.cores * 100,
                    s.frames, seconds);
    }
    for (const Stretch& s : {stretches[0], stretches[4]}) {
        EXPECT_GE(s.frames, 5) << s.name;
    }
    for (const Stretch& s : {stretches[1], stretches[2], stretches[3]}) {
        EXPECT_EQ(s.frames, 0) << s.name;
        EXPECT_LT(s.cores, 0.02) << s.name;
    }
}

} // namespace
} // namespace nuppi
