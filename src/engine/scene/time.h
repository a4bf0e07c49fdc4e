// The engine's clocks. All game, real and wall time comes from here, so that a run with the same
// seed and touches is the same run.
#pragma once

#include <chrono>
#include <cstdint>

namespace nuppi {

struct Time {
    // Game time: scaled by timeScale; frame time is 0 at scale 0.
    float deltaTime = 0;
    double time = 0;
    float timeScale = 1;
    // Real time: what the frame loop was given, clamped.
    float unscaledDeltaTime = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    // Fixed physics step.
    float fixedDeltaTime = 1.f / 60.f;
    // A longer frame is clamped to this, so a stall never skips a timed step.
    float maximumDeltaTime = 0.1f;
    uint64_t frameCount = 0;
    // Wall clock at start-up; Now() adds the real time since then.
    std::chrono::system_clock::time_point startWall = std::chrono::system_clock::now();

    std::chrono::system_clock::time_point Now() const {
        return startWall + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(realtimeSinceStartup));
    }
};

} // namespace nuppi
