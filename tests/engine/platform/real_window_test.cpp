// The real window under an X server answers a real click: the mouse arrives as touch 0 at the
// pixel clicked, origin bottom left. Runs when NUPPI_REAL_WINDOW is set (CTest runs it under
// xvfb-run); elsewhere it is skipped.
#include "engine/input/input.h"
#include "engine/platform/window.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace nuppi {
namespace {

TEST(RealWindow, AClickArrivesAsTouchZeroWhereItWasMade) {
    if (!std::getenv("NUPPI_REAL_WINDOW")) {
        GTEST_SKIP() << "needs an X server; CTest runs it under xvfb-run";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string err;
    Window::Options o;
    o.width = 400;
    o.height = 300;
    o.title = "nuppi-click-test";
    ASSERT_TRUE(Window::Open(o, err)) << err;
    Input::Reset();
    for (int i = 0; i < 20; ++i) {
        Window::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int rc = std::system("xdotool search --sync --name nuppi-click-test "
                         "mousemove --window %1 100 50 click 1 >/dev/null 2>&1");
    ASSERT_EQ(rc, 0) << "xdotool could not click the window";
    bool began = false, ended = false;
    Vec2 where{0};
    for (int i = 0; i < 200 && !ended; ++i) {
        Window::PumpEvents();
        Input::BeginFrame(1.f / 60);
        for (auto& t : Input::touches()) {
            if (t.fingerId == 0 && t.phase == TouchPhase::Began) {
                began = true;
                where = t.position;
            }
            ended |= began && t.phase == TouchPhase::Ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Window::Close();
    EXPECT_TRUE(began);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(where.x, 100.f, 1.5f);
    EXPECT_NEAR(where.y, 300.f - 50.f, 1.5f);
}

} // namespace
} // namespace nuppi
