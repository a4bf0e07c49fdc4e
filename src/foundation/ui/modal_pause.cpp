/*
 * Lets several owners hold the game at once without undoing each other's work. Each owner has one
 * entry saying which of game time, audio, gestures and input it wants held. Acquire and Release
 * edit that list through Change, which compares what was wanted before and after and calls Apply
 * only for aspects that flipped. The first hold on an aspect records the value it found, and the
 * end of the last one puts it back.
 */
#include "foundation/ui/modal_pause.h"

#include "engine/audio/audio_listener.h"
#include "engine/scene/world.h"

#include <array>
#include <vector>

namespace nuppi {

// One set of callbacks for the whole process, kept when the world changes, unlike the holds.
WorldInputLinks& WorldInputLinks::Current() {
    static WorldInputLinks links;
    return links;
}

struct ModalPause::State {
    World* world = nullptr;
    // At most one entry per owner, because Acquire removes the old one first.
    std::vector<Entry> holds;
    // What each aspect was when its first hold came.
    std::array<bool, kAspects> found{};
    std::array<float, 1> foundTimeScale{1};
};

// Every access goes through here, so holds and found values from a previous world are dropped
// before they can be applied to the new one.
ModalPause::State& ModalPause::state() {
    static State s;
    World* now = World::CurrentOrNull();
    if (s.world != now) {
        // A new world starts with nothing held.
        s = State{};
        s.world = now;
    }
    return s;
}

bool ModalPause::Wants(const Hold& h, int aspect) {
    switch (aspect) {
    case kTime:
        return h.stopTime;
    case kAudio:
        return h.pauseAudio;
    case kGestures:
        return h.gesturesOff;
    default:
        return h.suspendInput;
    }
}

// Must be called only when an aspect flips. Holding time twice in a row would record the 0 set by
// the first call, and releasing would then leave the game stopped.
void ModalPause::Apply(int aspect, bool held) {
    State& s = state();
    WorldInputLinks& links = WorldInputLinks::Current();
    switch (aspect) {
    case kTime:
        if (s.world == nullptr) {
            return;
        }
        if (held) {
            s.foundTimeScale[0] = s.world->time().timeScale;
            s.world->time().timeScale = 0;
        } else {
            s.world->time().timeScale = s.foundTimeScale[0];
        }
        return;
    case kAudio:
        if (held) {
            // Audio that was already paused is recorded as such and stays paused after the
            // release.
            s.found[kAudio] = AudioListener::pause();
            AudioListener::SetPause(true);
        } else {
            AudioListener::SetPause(s.found[kAudio]);
        }
        return;
    case kGestures:
        // Both callbacks are required, since the old state must be read before it can be restored.
        if (!links.gesturesEnabled || !links.setGesturesEnabled) {
            return;
        }
        if (held) {
            s.found[kGestures] = links.gesturesEnabled();
            links.setGesturesEnabled(false);
        } else {
            links.setGesturesEnabled(s.found[kGestures]);
        }
        return;
    default:
        if (!links.inputSuspended || !links.setInputSuspended) {
            return;
        }
        if (held) {
            s.found[kInput] = links.inputSuspended();
            links.setInputSuspended(true);
        } else {
            links.setInputSuspended(s.found[kInput]);
        }
        return;
    }
}

void ModalPause::Change(const std::function<void(std::vector<Entry>&)>& edit) {
    State& s = state();
    auto wanted = [&] {
        std::array<bool, kAspects> w{};
        for (const auto& e : s.holds) {
            for (int a = 0; a < kAspects; ++a) {
                w[a] = w[a] || Wants(e.hold, a);
            }
        }
        return w;
    };
    // Taken before dead owners are removed, so that whatever they held shows up as a difference
    // and is given back.
    std::array<bool, kAspects> before = wanted();
    edit(s.holds);
    // An owner destroyed without letting go holds nothing back any more.
    std::erase_if(s.holds, [](const Entry& e) {
        std::shared_ptr<Handle> h = e.owner.lock();
        return !h || h->target == nullptr;
    });
    std::array<bool, kAspects> after = wanted();
    for (int a = 0; a < kAspects; ++a) {
        // If the menu holds time, audio and gestures and a dialog adds all four aspects, only
        // input changes; closing the dialog gives back only input.
        if (before[a] != after[a]) {
            Apply(a, after[a]);
        }
    }
}

void ModalPause::Acquire(const Object& owner, const Hold& hold) {
    Change([&](std::vector<Entry>& holds) {
        // Replacing the entry within one edit means an aspect wanted both before and after is
        // never briefly released.
        std::erase_if(holds, [&](const Entry& e) { return e.key == &owner; });
        holds.push_back({owner.handle(), &owner, hold});
    });
}

// An owner without a hold is fine: nothing is removed for it, though dead owners are still
// cleared.
void ModalPause::Release(const Object& owner) {
    Change([&](std::vector<Entry>& holds) {
        std::erase_if(holds, [&](const Entry& e) { return e.key == &owner; });
    });
}

bool ModalPause::Holds(const Object& owner) {
    for (const auto& e : state().holds) {
        if (e.key == &owner) {
            return true;
        }
    }
    return false;
}

// May include owners destroyed since the last Acquire or Release, as only Change removes them.
int ModalPause::Count() {
    return static_cast<int>(state().holds.size());
}

} // namespace nuppi
