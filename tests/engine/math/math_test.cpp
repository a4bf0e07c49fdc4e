#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsThroughQuaternions) {
    const Vec3 cases[] = {{0, 0, 0},      {30, 0, 0},   {0, 45, 0},   {0, 0, 60},
                          {10, 200, 300}, {80, 90, 10}, {350, 10, 20}};
    for (const Vec3& e : cases) {
        Quat q = FromEuler(e);
        Quat back = FromEuler(ToEuler(q));
        EXPECT_LT(Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Euler, AppliesZThenXThenY) {
    // Yaw 90 turns forward (+z) into +x; pitch 90 turns forward into -y (nose down).
    ExpectNear(FromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    ExpectNear(FromEuler({90, 0, 0}) * kForward, {0, -1, 0});
    // Roll first, then yaw: the rolled right axis ends up pointing at -z after a yaw of 90.
    ExpectNear(FromEuler({0, 90, 90}) * kRight, {0, 1, 0});
}

TEST(Interpolation, ClampsAndStops) {
    EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, 2.f), 10.f);
    EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, -1.f), 0.f);
    EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 5.f), 1.f);
    ExpectNear(MoveTowards(Vec3(0), Vec3(1, 0, 0), 5.f), {1, 0, 0});
    ExpectNear(MoveTowards(Vec3(0), Vec3(10, 0, 0), 2.f), {2, 0, 0});
}

TEST(LookRotation, SurvivesDegenerateInput) {
    Quat q = LookRotation(Vec3(0));
    EXPECT_FLOAT_EQ(q.w, 1.f);
    ExpectNear(LookRotation({0, 1, 0}) * kForward, {0, 1, 0});
    ExpectNear(LookRotation({1, 0, 0}) * kForward, {1, 0, 0});
}

TEST(Decompose, ZeroScaleIsSafe) {
    Mat4 m = Compose({1, 2, 3}, FromEuler({0, 30, 0}), {0, 2, 0});
    Vec3 p, s;
    Quat r;
    Decompose(m, p, r, s);
    ExpectNear(p, {1, 2, 3});
    EXPECT_NEAR(s.y, 2.f, 1e-4);
    EXPECT_FALSE(std::isnan(r.w));
}

TEST(Interpolation, NlerpTurnsTheShortWayAndStopsAtItsEnds) {
    Quat a = FromEuler({0, 10, 0});
    // The same goal written as its negative still blends the short way through 50 degrees.
    Quat b = -FromEuler({0, 90, 0});
    EXPECT_NEAR(Angle(Nlerp(a, b, 0.5f), FromEuler({0, 50, 0})), 0.f, 0.5f);
    EXPECT_NEAR(Angle(Nlerp(a, b, 2.f), FromEuler({0, 90, 0})), 0.f, 0.05f);
    EXPECT_NEAR(Angle(Nlerp(a, b, -1.f), a), 0.f, 0.05f);
}

} // namespace
} // namespace nuppi
