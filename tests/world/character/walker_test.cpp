// The walker: arrival at points beside and behind her at every frame rate the game meets, the
// order and contents of its four events, the refusals, snapping to the floor, the turn rates and
// the detour round furniture.
#include "character_fixture.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

class WalkerTest : public CharacterTestBase {
protected:
    NavigatorBehaviour& MakeWalker(Vec3 at = {0, 0, 0}, float yaw = 0) {
        SceneObject& o = world.CreateObject("Walker");
        o.SetPosition(at);
        o.SetEulerAngles({0, yaw, 0});
        walker = &o.AddComponent<NavigatorBehaviour>();
        recorder = &world.CreateObject("Recorder").AddComponent<WalkRecorder>();
        recorder->Watch(*walker);
        Frame(); // the walker starts and finds the obstacle check
        return *walker;
    }
    Vec3 Position() const { return walker->object().position(); }

    NavigatorBehaviour* walker = nullptr;
    WalkRecorder* recorder = nullptr;
};

// A point close beside or behind her lies inside her turning circle (radius about 0.19 at her
// fast turn): moving along her facing while turning would circle it for ever. She must arrive, and
// where she is asked to, from 20 to 240 frames a second.
struct ArrivalCase {
    float fps;
    Vec3 target; // she stands at the origin facing +z
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.fps << " fps to (" << c.target.x << ", " << c.target.z << ")";
}

class WalkerArrival : public WalkerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(WalkerArrival, ReachesPointInsideHerTurningCircle) {
    AddObstacleCheck();
    NavigatorBehaviour& n = MakeWalker();
    const ArrivalCase& c = GetParam();
    float dt = 1.f / c.fps;
    n.Move(c.target, true);
    ASSERT_TRUE(n.Moving());
    bool arrived = RunUntil([&] { return !n.Moving(); }, 3.f, dt);
    ASSERT_TRUE(arrived) << "still walking round the point after 3 s";
    ASSERT_FALSE(recorder->entries.empty());
    EXPECT_EQ(recorder->entries.back().what, "Arrived");
    Vec3 flat = Position() - c.target;
    flat.y = 0;
    EXPECT_LE(glm::length(flat), n.speedWalking * dt + 1e-4f);
}

std::vector<ArrivalCase> ArrivalCases() {
    std::vector<ArrivalCase> cases;
    for (float fps : {20.f, 30.f, 60.f, 144.f, 240.f}) {
        for (Vec3 t :
             {Vec3{0.06f, 0, 0}, Vec3{-0.1f, 0, 0}, Vec3{0.2f, 0, 0.02f}, Vec3{0.33f, 0, 0},
              Vec3{-0.25f, 0, -0.1f}, Vec3{0, 0, -0.3f}, Vec3{0.3f, 0, 0.3f}, Vec3{2, 0, -1}}) {
            cases.push_back({fps, t});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, WalkerArrival, ::testing::ValuesIn(ArrivalCases()));

TEST_F(WalkerTest, WalksAPathAtHerWalkingSpeed) {
    AddObstacleCheck();
    NavigatorBehaviour& n = MakeWalker({0, 0, 0}, 90); // facing +x, along the path
    n.Move(std::vector<Vec3>{{3, 0, 0}, {6, 0, 0}});
    float t = 0;
    while (n.Moving() && t < 5) {
        Frame();
        t += kDt;
    }
    EXPECT_FALSE(n.Moving());
    EXPECT_NEAR(t, 6.f / 3.f, 0.1f);
    EXPECT_NEAR(Position().x, 6.f, 0.06f);
    EXPECT_FLOAT_EQ(n.GetRelativeSpeed(), 1.f);
}

TEST_F(WalkerTest, PointWithinOneFrameIsReachedWithoutMoving) {
    AddObstacleCheck();
    NavigatorBehaviour& n = MakeWalker({1, 0, 0});
    n.Move(Vec3{1.02f, 0, 0}, false);
    Frame();
    EXPECT_FALSE(n.Moving());
    ASSERT_THAT(recorder->names(), ElementsAre("Move", "Arrived"));
    EXPECT_EQ(recorder->entries[1].point, Vec3(1, 0, 0)) << "arrival carries where she stands";
}

TEST_F(WalkerTest, NewWalkWhileWalkingChangesThePathAndStopCancelsOnce) {
    AddObstacleCheck();
    NavigatorBehaviour& n = MakeWalker();
    n.Move(Vec3{5, 0, 0}, true);
    Frames(5);
    n.Move(Vec3{-5, 0, 0}, true);
    Frames(5);
    n.Stop();
    n.Stop();
    ASSERT_THAT(recorder->names(), ElementsAre("Move", "Changed", "Canceled"));
    EXPECT_TRUE(recorder->entries[0].userInput);
    EXPECT_EQ(recorder->entries[2].point, Vec3(-5, 0, 0)) << "the abandoned destination";
    EXPECT_FALSE(recorder->entries[2].userInput);
    EXPECT_FALSE(n.Moving());
    EXPECT_TRUE(n.waypoints().empty());
}

TEST_F(WalkerTest, WithoutAMovementComponentDestinationWalksAreRefused) {
    NavigatorBehaviour& n = MakeWalker();
    n.Move(Vec3{5, 0, 0}, true);
    EXPECT_FALSE(n.Moving());
    EXPECT_TRUE(recorder->entries.empty());
}

TEST_F(WalkerTest, SnapsToTheFloorAsSheWalks) {
    AddObstacleCheck();
    SceneObject& step = world.CreateObject("Step");
    step.SetLayer(Layers::NameToLayer("Floor"));
    step.SetPosition({3, 0.25f, 0});
    step.AddComponent<BoxCollider>().size = {2, 0.5f, 4};
    NavigatorBehaviour& n = MakeWalker({0, 0, 0}, 90);
    n.Move(Vec3{3, 0, 0}, false);
    ASSERT_TRUE(RunUntil([&] { return Position().x > 2.5f; }, 2.f));
    EXPECT_NEAR(Position().y, 0.5f, 1e-3f);
}

// Near the point or facing well away she turns at 900 degrees a second, else at 720.
struct TurnCase {
    Vec3 target;
    float degreesPerSecond;
};

class WalkerTurn : public WalkerTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WalkerTurn, TurnsAtTheRateForDistanceAndAngle) {
    AddObstacleCheck();
    NavigatorBehaviour& n = MakeWalker();
    Quat before = n.object().rotation();
    n.Move(GetParam().target, false);
    Frame();
    EXPECT_NEAR(Angle(before, n.object().rotation()), GetParam().degreesPerSecond * kDt, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rates, WalkerTurn,
                         ::testing::Values(TurnCase{{10, 0, 0.5f}, 720.f}, // far, 87 degrees
                                           TurnCase{{2, 0, 0.1f}, 900.f},  // within 3
                                           TurnCase{{-6, 0, -8}, 900.f})); // 143 degrees away

TEST_F(WalkerTest, FurnitureAheadTurnsTheWalkIntoADetourInFrontOfIt) {
    AddObstacleCheck();
    BoxCollider& bed = AddFurniture("Bed", {3, 0.6f, 0}, {2, 1.2f, 1.6f});
    NavigatorBehaviour& n = MakeWalker({0, 0, 0}, 90);
    n.Move(Vec3{7, 0, 0}, true);
    // From rest: the caller's walk, then the detour's (same destination, not the finger's).
    ASSERT_THAT(recorder->names(), ElementsAre("Move", "Move"));
    EXPECT_TRUE(recorder->entries[0].userInput);
    EXPECT_FALSE(recorder->entries[1].userInput);
    EXPECT_EQ(recorder->entries[1].point, Vec3(7, 0, 0));
    EXPECT_TRUE(n.Moving());
    EXPECT_EQ(n.currentObstacle.get(), &bed);
    ASSERT_EQ(n.waypoints().size(), 3u);
    EXPECT_NEAR(n.waypoints()[0].z, 0.8f + 1.f, 1e-4f) << "1 in front of the bed";
    EXPECT_NEAR(n.waypoints()[1].x, 3 + 1 + 1.f, 1e-4f) << "its far corner";
    // She never walks into the bed and gets there.
    Bounds box = bed.bounds();
    bool touched = false;
    bool arrived = RunUntil(
        [&] {
            Vec3 p = Position();
            touched |= p.x > box.min.x && p.x < box.max.x && p.z > box.min.z && p.z < box.max.z;
            return !n.Moving();
        },
        6.f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(touched);
    EXPECT_NEAR(Position().x, 7.f, 0.06f);
}

TEST_F(WalkerTest, DestinationBehindTheFurnitureEndsInFrontOfItAtTheDestinationsX) {
    AddObstacleCheck();
    AddFurniture("Bed", {3, 0.6f, 0}, {2, 1.2f, 1.6f});
    NavigatorBehaviour& n = MakeWalker({1.3f, 0, 0}, 90); // near enough for the ray to reach
    n.Move(Vec3{3.5f, 0, -0.2f}, true);
    ASSERT_EQ(n.waypoints().size(), 3u);
    EXPECT_EQ(n.waypoints()[1], n.waypoints()[2]);
    EXPECT_NEAR(n.waypoints()[2].x, 3.5f, 1e-4f);
    EXPECT_NEAR(n.waypoints()[2].z, 1.8f, 1e-4f);
}

TEST_F(WalkerTest, FurnitureMetMidWalkStartsOneDetourFromTheStep) {
    AddObstacleCheck();
    NavigatorBehaviour& n = MakeWalker({0, 0, 0}, 90);
    n.Move(Vec3{12, 0, 0}, false); // the bed is beyond the ray's reach (0.35 of the way)
    AddFurniture("Bed", {6, 0.6f, 0}, {2, 1.2f, 1.6f});
    ASSERT_TRUE(RunUntil([&] { return recorder->entries.size() > 1; }, 3.f));
    EXPECT_THAT(recorder->names(), ElementsAre("Move", "Changed"));
    // While the detour is walked the same bed is met again, but starts nothing more.
    Frames(30);
    EXPECT_THAT(recorder->names(), ElementsAre("Move", "Changed"));
}

} // namespace
} // namespace nuppi::test
