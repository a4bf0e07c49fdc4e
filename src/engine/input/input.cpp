/*
 * Turns mouse, touch and key events into a state that stays constant for a whole frame. The Finger
 * and Key functions only queue what happened; BeginFrame, called once per frame, drains the queue
 * into the finger list, then rebuilds the touches, the mouse mirrored from touch 0 and the key
 * edges. The getters read that result, so an event becomes visible at the next BeginFrame and not
 * before. Everything lives in one State without a lock.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <deque>

namespace nuppi {
namespace {

struct Event {
    enum class Kind { Down, Move, Up, Cancel } kind;
    // BeginFrame treats 0 as the mouse and 1 as the touch screen. Source and id together identify
    // a finger.
    int source;
    long long id;
    Vec2 pos;
};

struct Finger {
    int source = 0;
    long long id = 0;
    // The small number shown to callers, unlike id, which comes from the event.
    int fingerId = 0;
    Vec2 position{0};
    Vec2 lastPosition{0};
    bool began = false;
    bool ended = false;
    bool cancelled = false;
    bool moved = false;
    // Set when the finger lifted in the same gap in which it went down: ends next frame.
    bool pendingUp = false;
    Vec2 upPosition{0};
};

struct State {
    std::deque<Event> queue;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    // keys holds what is down now; down and up are true for one frame; the queued pair gathers
    // events until the next BeginFrame.
    std::array<bool, static_cast<size_t>(Key::Count)> keys{}, down{}, up{}, queuedDown{},
        queuedUp{};
    bool mouseDown = false, mouseWasDown = false;
    Vec2 mouse{0};
};

State& S() {
    static State s;
    return s;
}

// Returns the lowest unused number: with 0 and 2 taken it gives 1. Fingers that ended or were
// cancelled this frame keep theirs until the next BeginFrame removes them.
int FreeFingerId(const State& s) {
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.fingers.begin(), s.fingers.end(),
                                [&](const Finger& f) { return f.fingerId == id; });
        if (!used) {
            return id;
        }
    }
}

// Finished fingers are skipped, so when a held finger lifts and the same id goes down again within
// one frame, the new Down makes a separate finger.
Finger* FindFinger(State& s, int source, long long id) {
    for (auto& f : s.fingers) {
        if (f.source == source && f.id == id && !f.ended && !f.cancelled) {
            return &f;
        }
    }
    return nullptr;
}

bool TouchScreenActive(const State& s) {
    return std::any_of(s.fingers.begin(), s.fingers.end(),
                       [](const Finger& f) { return f.source == 1 && !f.ended && !f.cancelled; });
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// Throws std::out_of_range for an index outside 0 to touchCount() - 1.
const Touch& Input::GetTouch(int i) {
    return S().touches.at(static_cast<size_t>(i));
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetMouseButton(int b) {
    return b == 0 && S().mouseDown;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().mouseDown && !S().mouseWasDown;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && !S().mouseDown && S().mouseWasDown;
}
Vec2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetKey(Key k) {
    return S().keys[static_cast<size_t>(k)];
}
bool Input::GetKeyDown(Key k) {
    return S().down[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(Key k) {
    return S().up[static_cast<size_t>(k)];
}
bool Input::anyKeyDown() {
    return std::any_of(S().down.begin(), S().down.end(), [](bool b) { return b; });
}

void Input::FingerDown(int source, long long id, const Vec2& pos) {
    S().queue.push_back({Event::Kind::Down, source, id, pos});
}
void Input::FingerMove(int source, long long id, const Vec2& pos) {
    S().queue.push_back({Event::Kind::Move, source, id, pos});
}
void Input::FingerUp(int source, long long id, const Vec2& pos) {
    S().queue.push_back({Event::Kind::Up, source, id, pos});
}
void Input::FingerCancel(int source, long long id) {
    S().queue.push_back({Event::Kind::Cancel, source, id, {}});
}
void Input::CancelAll() {
    for (auto& f : S().fingers) {
        if (!f.ended && !f.cancelled) {
            // Queued like any other event, so the cancellation shows at the next BeginFrame, after
            // the events already waiting.
            S().queue.push_back({Event::Kind::Cancel, f.source, f.id, {}});
        }
    }
}
void Input::KeyDown(Key k) {
    S().queuedDown[static_cast<size_t>(k)] = true;
}
void Input::KeyUp(Key k) {
    S().queuedUp[static_cast<size_t>(k)] = true;
}

void Input::BeginFrame(float dt) {
    State& s = S();
    // Forget fingers that ended last frame; the rest rest unless they move.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended || f.cancelled; });
    for (auto& f : s.fingers) {
        f.began = false;
        f.moved = false;
        // Set before the queue is drained, so the delta covers the whole frame: moves from x 10 to
        // 14 and then 20 report one delta of 10.
        f.lastPosition = f.position;
        if (f.pendingUp) {
            f.pendingUp = false;
            // Applied after lastPosition was stored, so the Ended touch still reports the distance
            // to where the finger lifted.
            f.position = f.upPosition;
            f.ended = true;
        }
    }
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        s.queue.pop_front();
        Finger* f = FindFinger(s, e.source, e.id);
        switch (e.kind) {
        case Event::Kind::Down: {
            // A second Down for a finger that is still live is ignored.
            if (f) {
                break;
            }
            if (e.source == 0 && TouchScreenActive(s)) {
                break; // the mouse never joins real touches
            }
            if (e.source == 1) {
                // A real touch takes over from the mouse.
                for (auto& m : s.fingers) {
                    if (m.source == 0 && !m.ended) {
                        m.cancelled = true;
                    }
                }
            }
            Finger n;
            n.source = e.source;
            n.id = e.id;
            n.fingerId = FreeFingerId(s);
            n.position = n.lastPosition = e.pos;
            n.began = true;
            s.fingers.push_back(n);
            break;
        }
        case Event::Kind::Move:
            // Once the lift is pending, later moves are dropped.
            if (f && !f->pendingUp) {
                f->position = e.pos;
                f->moved = true;
            }
            break;
        case Event::Kind::Up:
            if (f) {
                if (f->began) {
                    f->pendingUp = true; // report Began now, Ended next frame
                    f->upPosition = e.pos;
                } else {
                    f->position = e.pos;
                    f->ended = true;
                }
            }
            break;
        case Event::Kind::Cancel:
            if (f) {
                f->cancelled = true;
            }
            break;
        }
    }
    s.touches.clear();
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastPosition;
        t.deltaTime = dt;
        // The order decides when several flags are set: a finger that goes down and moves in one
        // frame reports Began, with the movement in its delta.
        t.phase = f.began       ? TouchPhase::Began
                  : f.cancelled ? TouchPhase::Canceled
                  : f.ended     ? TouchPhase::Ended
                  : f.moved     ? TouchPhase::Moved
                                : TouchPhase::Stationary;
        s.touches.push_back(t);
    }
    // The mouse mirrors touch 0.
    s.mouseWasDown = s.mouseDown;
    // Stays false unless touch 0 is present and still down. The position is left alone, so it
    // keeps its last value after the touch is gone.
    s.mouseDown = false;
    for (auto& t : s.touches) {
        if (t.fingerId == 0) {
            s.mouse = t.position;
            s.mouseDown = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        }
    }
    for (size_t k = 0; k < s.keys.size(); ++k) {
        // A repeated KeyDown for a held key gives no new down edge. A key pressed and released
        // between two frames gets both edges in the same frame, and since the release is applied
        // last it ends up not held.
        s.down[k] = s.queuedDown[k] && !s.keys[k];
        s.up[k] = s.queuedUp[k] && (s.keys[k] || s.queuedDown[k]);
        if (s.queuedDown[k]) {
            s.keys[k] = true;
        }
        if (s.queuedUp[k]) {
            s.keys[k] = false;
        }
        s.queuedDown[k] = s.queuedUp[k] = false;
    }
}

void Input::Reset() {
    // Also discards queued events, so nothing received before the reset reaches the next frame.
    S() = State{};
}

} // namespace nuppi
