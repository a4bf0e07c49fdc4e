// Touches, the mouse and keys, as the game sees them each frame.
//
// Each finger reports Began, Moved, Stationary (every frame it rests), Ended and Cancelled, in a
// stable order (by first contact). The mouse acts as touch 0 when no real touch is down, so the
// game never sees both. A finger that goes down and up between two frames still reports Began
// in one frame and Ended in the next.
#pragma once

#include "engine/math/math.h"

#include <vector>

namespace nuppi {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};      // pixels, origin bottom left
    Vec2 deltaPosition{0}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;
    int tapCount = 1;
};

// Escape is also a phone's back key; Digit0 is the 0 key of the main row and of the keypad.
enum class Key { Escape, Space, Return, Left, Right, Up, Down, Digit0, Other, Count };

class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // The mouse, mirrored from touch 0 (button 0 is the finger).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static bool anyKeyDown();
    // Whether multiple fingers are reported (always on).
    static bool multiTouchEnabled() { return true; }

    // --- Fed by the platform layer or the play driver, between frames ---
    // A source: 0 mouse, 1 a real touch screen. Mouse fingers are ignored while touches are down.
    static void FingerDown(int source, long long id, const Vec2& pos);
    static void FingerMove(int source, long long id, const Vec2& pos);
    static void FingerUp(int source, long long id, const Vec2& pos);
    static void FingerCancel(int source, long long id);
    static void CancelAll();
    static void KeyDown(Key k);
    static void KeyUp(Key k);
    // Turns the queued events into this frame's state; called at the start of each frame.
    static void BeginFrame(float deltaTime);
    static void Reset();
};

} // namespace nuppi
