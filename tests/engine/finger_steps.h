// One finger's steps for fixtures that drive touches through the engine's input: each step reports
// the finger and runs one frame of the fixture (Derived::Frame()).
#pragma once

#include "engine/input/input.h"

namespace nuppi {

template <class Derived>
struct FingerSteps {
    void Down(const Vec2& p, long long id = 1) {
        Input::FingerDown(1, id, p);
        Step();
    }
    void Move(const Vec2& p, long long id = 1) {
        Input::FingerMove(1, id, p);
        Step();
    }
    void Up(const Vec2& p, long long id = 1) {
        Input::FingerUp(1, id, p);
        Step();
    }
    void Cancel(long long id = 1) {
        Input::FingerCancel(1, id);
        Step();
    }

private:
    void Step() { static_cast<Derived*>(this)->Frame(); }
};

} // namespace nuppi
