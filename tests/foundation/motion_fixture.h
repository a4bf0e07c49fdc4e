// A world with one empty scene, stepped a frame at a time, for the motion tests.
#pragma once

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nuppi {

class MotionTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 50.f;

    void SetUp() override {
        log::SetConsole(false);
        world.CreateScene("Test");
    }
    void TearDown() override { log::SetConsole(true); }

    // Runs frames until `seconds` of frame time have passed.
    void Run(float seconds, float dt = kDt) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Frame(dt);
        }
    }
    double Now() const { return world.time().time; }
    SceneObject& Make(const char* name) { return world.CreateObject(name); }

    World world;
};

} // namespace nuppi
