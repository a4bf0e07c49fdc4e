// The holds that modal screens (the parents' menu, the dialogs) put on the game behind them:
// game time stopped, sound paused but for the music, the touch gesture source off, presses kept
// from the world. Each aspect is taken from its state when the first screen asks for it and given
// back as it was found when the last one lets go, so closing one screen over another leaves the
// game held, and a lock that some other owner put on world input outlives every dialog.
#pragma once

#include "engine/scene/ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace nuppi {

// How the shell reaches the world's touch input, which lives above the foundation. The world
// fills these in when its gesture source and press router exist; an empty one means there is no
// such thing in the scene, and it is skipped.
struct WorldInputLinks {
    std::function<bool()> gesturesEnabled;
    std::function<void(bool)> setGesturesEnabled;
    std::function<bool()> inputSuspended;
    std::function<void(bool)> setInputSuspended;
    // Whether an object is being dragged now.
    std::function<bool()> isDragging;

    static WorldInputLinks& Current();
    bool IsDragging() const { return isDragging && isDragging(); }
};

class ModalPause {
public:
    struct Hold {
        bool stopTime = false;
        bool pauseAudio = false;
        bool gesturesOff = false;
        bool suspendInput = false;
    };

    // Takes or replaces owner's hold on the game.
    static void Acquire(const Object& owner, const Hold& hold);
    // Lets go of owner's hold; nothing when it has none.
    static void Release(const Object& owner);
    static bool Holds(const Object& owner);
    static int Count();

private:
    enum Aspect { kTime, kAudio, kGestures, kInput, kAspects };
    static bool Wants(const Hold& h, int aspect);
    static void Apply(int aspect, bool held);
    struct Entry {
        std::weak_ptr<Handle> owner;
        const Object* key = nullptr;
        Hold hold;
    };
    static void Change(const std::function<void(std::vector<Entry>&)>& edit);
    struct State;
    static State& state();
};

} // namespace nuppi
