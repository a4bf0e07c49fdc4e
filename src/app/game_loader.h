// The start-up component: the first one created in the process initialises the persistent
// managers, once, in the game's fixed order and within that frame; every later one (another scene
// that carries it, the same scene loaded again) does nothing.
//
// A manager whose initialisation fails is logged and passed over, and start-up goes on: each
// manager keeps playable values of its own until it is initialised.
#pragma once

#include "engine/scene/component.h"

namespace nuppi {

class GameLoader : public Component {
    NUPPI_COMPONENT(GameLoader, Component)
public:
    // Whether the start-up order has run in this process.
    static bool initialized() { return s_initialized; }
    // A fresh process state: test programs start the game many times in one process.
    static void ResetForNewProcess() { s_initialized = false; }

    // The managers in their fixed order, each made (Instance) and then initialised.
    static void InitializeSingletonsNow();

protected:
    void OnCreate() override;

private:
    Routine InitializeSingletons();
    static inline bool s_initialized = false;
};

// Registers GameLoader for scene files; called with the app's other registrations.
void RegisterGameLoader();

} // namespace nuppi
