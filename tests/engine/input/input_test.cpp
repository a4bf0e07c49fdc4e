// Touches as the game sees them: phases frame by frame, stable order, quick taps not lost, and
// the mouse never seen together with real touches.
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

constexpr int kMouse = 0;
constexpr int kScreen = 1;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void Frame() { Input::BeginFrame(1.f / 60); }
    std::vector<std::pair<int, TouchPhase>> Seen() {
        std::vector<std::pair<int, TouchPhase>> out;
        for (auto& t : Input::touches()) {
            out.emplace_back(t.fingerId, t.phase);
        }
        return out;
    }
};

using P = TouchPhase;

TEST_F(InputTest, AFingerGoesThroughItsPhasesFrameByFrame) {
    Input::FingerDown(kScreen, 7, {10, 10});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Began}}));
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Stationary}}));
    Input::FingerMove(kScreen, 7, {15, 12});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Moved}}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 2));
    Input::FingerUp(kScreen, 7, {15, 12});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Ended}}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesStillBeginsAndThenEnds) {
    Input::FingerDown(kScreen, 1, {5, 5});
    Input::FingerUp(kScreen, 1, {6, 5});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Began}}));
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Ended}}));
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(6, 5));
}

TEST_F(InputTest, FingersKeepTheirOrderAndNumbersAndCancelledOnesSaySo) {
    Input::FingerDown(kScreen, 100, {1, 1});
    Input::FingerDown(kScreen, 200, {2, 2});
    Frame();
    Input::FingerUp(kScreen, 100, {1, 1});
    Input::FingerDown(kScreen, 300, {3, 3});
    Frame();
    // The first finger ends; the new one takes the free number 2, after the second.
    EXPECT_EQ(Seen(),
              (std::vector<std::pair<int, P>>{{0, P::Ended}, {1, P::Stationary}, {2, P::Began}}));
    Input::FingerCancel(kScreen, 200);
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{1, P::Canceled}, {2, P::Stationary}}));
}

TEST_F(InputTest, TheMouseIsTouchZeroButNeverJoinsRealTouches) {
    Input::FingerDown(kMouse, 0, {50, 60});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Began}}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(50, 60));
    // A real touch takes over: the mouse's touch is cancelled, and new mouse presses are ignored.
    Input::FingerDown(kScreen, 9, {10, 10});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{0, P::Canceled}, {1, P::Began}}));
    Input::FingerDown(kMouse, 0, {70, 70});
    Frame();
    EXPECT_EQ(Seen(), (std::vector<std::pair<int, P>>{{1, P::Stationary}}));
}

TEST_F(InputTest, KeysReportDownAndUpOnce) {
    Input::KeyDown(Key::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Input::KeyUp(Key::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    // Pressed and released between two frames: still one press.
    Input::KeyDown(Key::Escape);
    Input::KeyUp(Key::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

} // namespace
} // namespace nuppi
