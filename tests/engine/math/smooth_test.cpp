// Critically damped smoothing: it closes in on its target without passing it, moves most of the
// way in about its smoothing time, follows a target that moves, and stands still for a step of no
// time.
#include "engine/math/smooth.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

constexpr float kDt = 1.f / 60.f;

TEST(SmoothDamp, ClosesInWithoutOvershootAndMostlyWithinItsTime) {
    for (float target : {10.f, -4.f}) {
        float x = 0;
        float v = 0;
        float previousGap = std::abs(target);
        for (int i = 0; i < 120; ++i) {
            x = SmoothDamp(x, target, v, 0.1f, kDt);
            float gap = std::abs(target - x);
            EXPECT_LE(gap, previousGap + 1e-6f) << i;
            EXPECT_TRUE(target > 0 ? x <= target : x >= target) << i;
            previousGap = gap;
            if (i == 11) { // 0.2 s, twice the smoothing time
                EXPECT_LT(gap, 0.45f * std::abs(target));
            }
        }
        EXPECT_NEAR(x, target, 1e-3f);
    }
}

TEST(SmoothDamp, AStepOfNoTimeChangesNothing) {
    float v = 3.f;
    EXPECT_EQ(SmoothDamp(1.f, 5.f, v, 0.1f, 0.f), 1.f);
    EXPECT_EQ(v, 3.f);
    Vec3 velocity(1, 2, 3);
    EXPECT_EQ(SmoothDamp(Vec3(1), Vec3(4), velocity, 0.1f, 0.f), Vec3(1));
    EXPECT_EQ(velocity, Vec3(1, 2, 3));
}

TEST(SmoothDamp, FollowsEachComponentOnItsOwn) {
    Vec3 p(0);
    Vec3 v(0);
    for (int i = 0; i < 60; ++i) {
        p = SmoothDamp(p, Vec3(1, -2, 0), v, 0.1f, kDt);
    }
    EXPECT_NEAR(p.x, 1.f, 1e-3f);
    EXPECT_NEAR(p.y, -2.f, 1e-3f);
    EXPECT_EQ(p.z, 0.f);
}

} // namespace
} // namespace nuppi
