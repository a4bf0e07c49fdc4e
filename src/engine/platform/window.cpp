/*
 * Owns the game's single SDL window with its OpenGL ES context and turns SDL events into input and
 * callbacks. Open must succeed before anything is drawn; the main loop can then sleep in
 * WaitForEvents, handle what came in PumpEvents and show the frame with Present. Mouse and touch
 * both end as fingers in drawable pixels with the origin at the bottom left. Minimising and going
 * to the background are tracked apart but reported as one pause. The state is global and unlocked,
 * so these calls belong on one thread.
 */
#include "engine/platform/window.h"

#include "engine/core/leak_check.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace nuppi {

// Each callback may be left empty; PumpEvents tests it before the call and runs it in the middle
// of its event loop.
std::function<void(bool)> Window::onPause;
std::function<void(bool)> Window::onFocus;
std::function<void()> Window::onQuit;
std::function<void()> Window::onExposed;
std::function<void(int, int)> Window::onResize;

namespace {

SDL_Window* g_window = nullptr;
// In the background (the system's app lifecycle), as apart from minimised.
bool g_background = false;
SDL_GLContext g_context = nullptr;
bool g_minimised = false;

Key ToKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    // The back button of a phone or tablet acts as Escape.
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_0:
    case SDLK_KP_0:
        return Key::Digit0;
    default:
        return Key::Other;
    }
}

// On a high-density display the drawable is larger than the window. With a window of 800x600 and a
// drawable of 1600x1200, the point (100, 50) from the top left becomes (200, 1100) from the bottom
// left.
Vec2 ToPixels(int x, int y) {
    // Window coordinates to drawable pixels, origin bottom left.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(g_window, &ww, &wh);
    SDL_GL_GetDrawableSize(g_window, &dw, &dh);
    // The lower bound of 1 avoids dividing by zero when the window has no extent.
    float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
}

} // namespace

// On failure it fills the error text, takes down what it had built and leaves g_window null, so
// isOpen stays false.
bool Window::Open(const Options& o, std::string& error) {
    LeakCheckPause driverAllocations;
    // Keeps SDL from also reporting a mouse as touch and a touch as mouse; otherwise one press
    // would arrive as two fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Asks SDL not to have the X11 compositor switched off while the window is open.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    // The attributes must be set before the window is created, because its pixel format is chosen
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (o.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    g_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
    if (!g_window) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (!g_context) {
        error = std::string("OpenGL ES 3.0 is not available (") + SDL_GetError() + ")";
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(g_window, g_context);
    // Acts on the current context, so it follows MakeCurrent. On a display the swap waits for the
    // refresh; offscreen there is none to wait for, and frames run unthrottled.
    SDL_GL_SetSwapInterval(offscreen() ? 0 : 1);
    return true;
}

// The context goes before the window it was made for. The pointers are cleared so that isOpen,
// size and Present see a closed window.
void Window::Close() {
    if (g_context) {
        SDL_GL_DeleteContext(g_context);
        g_context = nullptr;
    }
    if (g_window) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() {
    return g_window != nullptr;
}

bool Window::offscreen() {
    // The name is null while no video driver is running, which counts as not offscreen.
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::strcmp(d, "offscreen") == 0;
}

// In drawable pixels, not window coordinates; zero by zero while no window is open.
Vec2 Window::size() {
    int w = 0, h = 0;
    if (g_window) {
        SDL_GL_GetDrawableSize(g_window, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::minimised() {
    return g_minimised;
}

// Returns as soon as an event is waiting or the time is up, and leaves the event in the queue for
// PumpEvents.
void Window::WaitForEvents(int milliseconds) {
    if (!g_window) {
        return;
    }
    // These video drivers sleep until an event comes. SDL has the others (offscreen among them)
    // look a thousand times a second, so they look every 25 ms instead.
    const char* d = SDL_GetCurrentVideoDriver();
    const std::string driver = d ? d : "";
    if (driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa") {
        // Passing null makes SDL wait without removing the event.
        SDL_WaitEventTimeout(nullptr, milliseconds);
        return;
    }
    constexpr Uint64 kLookMs = 25;
    // A negative time counts as zero, which gives one look and then a return.
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, milliseconds));
    for (;;) {
        // SDL_HasEvents only inspects the queue, so the pump has to fill it first.
        SDL_PumpEvents();
        const Uint64 now = SDL_GetTicks64();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || now >= end) {
            return;
        }
        // The last sleep is shortened to the time left: a wait of 60 ms looks at about 0, 25, 50
        // and 60 ms. The test above guarantees that now is below end, so the unsigned difference
        // cannot wrap.
        SDL_Delay(static_cast<Uint32>(std::min(kLookMs, end - now)));
    }
}

void Window::Present() {
    if (g_window) {
        SDL_GL_SwapWindow(g_window);
    }
}

// Empties the queue on each call. Input and callbacks run in the order in which the events came.
void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (onQuit) {
                onQuit();
            }
            break;
        // The system sending the app to the background and bringing it back (phones, tablets):
        // paused as when minimised.
        case SDL_APP_WILLENTERBACKGROUND:
            // The two flags together give one pause and one resume. If the window is minimised and
            // then sent to the background, only the minimising calls onPause(true); coming to the
            // foreground calls nothing while it is still minimised, and the restore then calls
            // onPause(false).
            if (!g_background) {
                g_background = true;
                // Fingers still down are dropped, as their lifting may never be reported while the
                // app is away.
                Input::CancelAll();
                if (onPause && !g_minimised) {
                    onPause(true);
                }
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (g_background) {
                g_background = false;
                if (onPause && !g_minimised) {
                    onPause(false);
                }
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!g_minimised) {
                    g_minimised = true;
                    Input::CancelAll();
                    if (onPause && !g_background) {
                        onPause(true);
                    }
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // SHOWN also comes when the window first appears; without this test that would
                // report a resume with no pause before it.
                if (g_minimised) {
                    g_minimised = false;
                    if (onPause && !g_background) {
                        onPause(false);
                    }
                }
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                if (onExposed) {
                    onExposed();
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (onFocus) {
                    onFocus(true);
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A finger or button held as the focus goes is never seen lifting.
                Input::CancelAll();
                if (onFocus) {
                    onFocus(false);
                }
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (onResize) {
                    // The event carries window coordinates, so the size in drawable pixels is
                    // asked for instead.
                    Vec2 s = size();
                    onResize(static_cast<int>(s.x), static_cast<int>(s.y));
                }
                break;
            default:
                break;
            }
            break;
        // The left button is a finger; the right one is a second finger at the same spot, so
        // that a drag with both held is a two-finger swipe (the parents' gate asks for one).
        case SDL_MOUSEBUTTONDOWN:
            // The first argument keeps mouse fingers (0) apart from touch fingers (1), so a touch
            // whose id is 0 or 1 is not confused with a button. Mouse events that SDL made from a
            // touch are ignored.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Input::FingerDown(0, 0, ToPixels(e.button.x, e.button.y));
            } else if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
                Input::FingerDown(0, 1, ToPixels(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // The state is a mask of all held buttons. With both down, one motion event moves both
            // fingers, which is why the second test is not an else.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) {
                Input::FingerMove(0, 0, ToPixels(e.motion.x, e.motion.y));
            }
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_RMASK)) {
                Input::FingerMove(0, 1, ToPixels(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Input::FingerUp(0, 0, ToPixels(e.button.x, e.button.y));
            } else if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT) {
                Input::FingerUp(0, 1, ToPixels(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 s = size();
            // Touch positions run from 0 to 1 with y going down. On a drawable of 1000x2000, a
            // touch at (0.25, 0.1) becomes (250, 1800).
            Vec2 p{e.tfinger.x * s.x, (1.f - e.tfinger.y) * s.y};
            long long id = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                Input::FingerDown(1, id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::FingerMove(1, id, p);
            } else {
                Input::FingerUp(1, id, p);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key makes the system repeat the event; only the first press counts.
            if (!e.key.repeat) {
                Input::KeyDown(ToKey(e.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            Input::KeyUp(ToKey(e.key.keysym.sym));
            break;
        default:
            break;
        }
    }
}

} // namespace nuppi
