// The game's window and its OpenGL ES 3.0 context, and the platform's events: touches, the mouse
// (as touch 0), the back key (Escape), minimising or going to the background (the pause
// notification), focus, uncovering and closing (quit).
// Under SDL's "offscreen" video driver it needs no display.
#pragma once

#include "engine/math/math.h"

#include <functional>
#include <string>

namespace nuppi {

class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool resizable = true;
        std::string title = "Nuppi's World";
    };
    // Opens the window and its context; false with a clear message when there is no display or
    // no OpenGL ES 3.
    static bool Open(const Options& options, std::string& error);
    static void Close();
    static bool isOpen();
    // Reads pending events into Input and the callbacks below.
    static void PumpEvents();
    // Sleeps until an event is waiting or the time has passed, without taking one.
    static void WaitForEvents(int milliseconds);
    static void Present();
    // Drawable size in pixels.
    static Vec2 size();
    // Whether SDL is drawing off screen (no display).
    static bool offscreen();
    // Whether the window is minimised (the game is then paused).
    static bool minimised();

    static std::function<void(bool paused)> onPause;
    static std::function<void(bool focused)> onFocus;
    static std::function<void()> onQuit;
    // The window's picture was uncovered or damaged and wants drawing again.
    static std::function<void()> onExposed;
    static std::function<void(int w, int h)> onResize;
};

} // namespace nuppi
