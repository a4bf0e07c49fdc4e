// Where a finger reaches: one tester and one lister per order, the lower order asked first, and a
// point found only where the frontmost tester really hands back the object.
#include "engine/input/reach.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

constexpr int kFront = 50;
constexpr int kBack = 100;

class ReachTest : public ::testing::Test {
protected:
    void SetUp() override { Reach::Clear(); }
    void TearDown() override { Reach::Clear(); }
    World world;
    SceneObject& toy = world.CreateObject("Toy");
    SceneObject& wall = world.CreateObject("Wall");
    // The toy fills the left half of a 100 x 100 screen.
    void ListToy(int order) {
        Reach::AddLister(order, [this](std::vector<Reach::Candidate>& out) {
            out.push_back({&toy, Vec4(0, 0, 50, 100)});
        });
    }
};

TEST_F(ReachTest, AnInvisibleWallInFrontHidesWhatTheFrontTesterDoesNotHandBack) {
    ListToy(kBack);
    // Only the plain test: a wall covering the whole view is hit everywhere.
    Reach::AddTester(kBack, [this](const Vec2&) { return &wall; });
    Vec2 p;
    EXPECT_FALSE(Reach::FindPoint(toy, p));
    // A front tester that sees past the wall to the toy on its half of the screen.
    Reach::AddTester(kFront, [this](const Vec2& q) { return q.x < 50 ? &toy : nullptr; });
    ASSERT_TRUE(Reach::FindPoint(toy, p));
    EXPECT_LT(p.x, 50);
    ASSERT_EQ(Reach::Reachable().size(), 1u);
    EXPECT_EQ(Reach::HitAt({75, 50}), &wall);
}

TEST_F(ReachTest, RegisteringAgainAtAnOrderReplacesItAndKeepsTheOthers) {
    ListToy(kBack);
    Reach::AddTester(kFront, [this](const Vec2&) { return &toy; });
    // A module that registers again (an engine started anew) replaces only its own.
    Reach::AddTester(kBack, [this](const Vec2&) { return &wall; });
    Reach::AddTester(kBack, [](const Vec2&) -> SceneObject* { return nullptr; });
    ListToy(kBack);
    EXPECT_EQ(Reach::HitAt({10, 10}), &toy);
    EXPECT_EQ(Reach::Reachable().size(), 1u);
}

} // namespace
} // namespace nuppi
