// The frame loop's record of one started routine (internal to the scene core).
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace nuppi {

class World;
class Component;

class RoutineTask {
public:
    enum class Wait { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Job };

    ~RoutineTask();
    // Runs the routine to its next suspension. Finished or stopped routines are freed.
    void Resume();
    bool finished() const { return done || stopped; }
    void Destroy();

    World* world = nullptr;
    std::weak_ptr<Handle> owner;
    const Component* ownerPtr = nullptr;
    std::string ownerName;
    Routine::Handle root;
    Routine::Handle current;

    Wait wait = Wait::None;
    uint64_t pass = 0; // the frame-loop pass in which it last suspended
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<std::atomic<bool>> jobDone;

    bool done = false;
    bool stopped = false;
    bool running = false;
    bool failed = false;
};

// The pass counter of the frame loop; each routine pass resumes only what suspended before it.
uint64_t CurrentRoutinePass();

} // namespace nuppi
