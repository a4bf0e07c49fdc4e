// Rigid bodies: falling, landing, switching between kinematic and dynamic, forces, drag,
// frozen axes, sleep, and stacks that come to rest.
#include "physics_fixture.h"

namespace nuppi::testing {
namespace {

using RigidbodyTest = PhysicsTest;

// Drops, throws, freezes and stacks bodies in a stepped world, then checks where they end up and
// what their listeners heard. Each scene is built first and then advanced, by Run for a span of
// seconds or by world.Frame for a single frame. Changed fields and positions are checked after
// further frames, while impulses, WakeUp and Sleep must show at once. Heights need care: a block
// made at height y has its bottom there, so its position reads y + 0.5. The last test builds
// worlds of its own so that two runs can be compared.
TEST_F(RigidbodyTest, AFallingBlockLandsAndReportsItsImpactSpeed) {
    constexpr float kDrop = 5;
    auto& floorHeard = Floor().object().AddComponent<Recorder>();
    Rigidbody& block = Block("Block", {0, kDrop, 0});
    auto& heard = block.object().AddComponent<Recorder>();
    Run(2);

    EXPECT_NEAR(block.object().position().y, 0.5f, 0.02f);
    ASSERT_EQ(heard.collisions.size(), 1u);
    // No exit means that the block did not bounce clear of the floor after landing. The fall takes
    // about 1.01 s of the two seconds, so there is time for a bounce to show.
    EXPECT_EQ(heard.Count("collision exit Floor"), 0);
    const Collision& c = heard.collisions[0];
    EXPECT_EQ(c.collider->name(), "Floor");
    EXPECT_EQ(c.rigidbody, nullptr);
    // A fall of h from rest ends at √(2gh), here √(2 × 9.81 × 5) = 9.90. The 10% margin allows for
    // speed being gained in whole steps.
    float impact = std::sqrt(2 * 9.81f * kDrop);
    EXPECT_NEAR(glm::length(c.relativeVelocity), impact, impact * 0.1f);
    EXPECT_LT(c.relativeVelocity.y, 0) << "the block moved down onto the floor";
    ASSERT_FALSE(c.contacts.empty());
    for (auto& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.f, 1e-3f) << "normals point from the floor to the block";
        // Found after the step that sank the block in by up to one step's fall (0.17).
        EXPECT_NEAR(p.point.y, 0.f, 0.1f);
        EXPECT_EQ(p.thisCollider, c.thisCollider);
    }

    // The floor hears the same landing from its own side: the other body is now the block, and
    // both the velocity and the normal point the opposite way.
    ASSERT_EQ(floorHeard.collisions.size(), 1u);
    const Collision& f = floorHeard.collisions[0];
    EXPECT_EQ(f.rigidbody, &block);
    EXPECT_GT(f.relativeVelocity.y, 0);
    EXPECT_NEAR(f.contacts.at(0).normal.y, -1.f, 1e-3f);
}

// A fixed collider whose own fields change takes its new shape and place at the next step, though
// its object never moved.
TEST_F(RigidbodyTest, AFixedColliderFollowsItsFieldsWithoutItsObjectMoving) {
    BoxCollider& floor = Floor();
    Rigidbody& block = Block("Block", {0, 3, 0});
    Run(0.1f);
    floor.center = {0, -2, 0}; // its top drops to y = -2 while the block falls
    Run(2);
    // The floor's top at -2 plus half the block's height gives -1.5.
    EXPECT_NEAR(block.object().position().y, -1.5f, 0.05f);
    floor.size = {40, 3, 40}; // grows 1 up and down: its top at y = -1, under the block's bottom
    // The block is lifted because it rests with its bottom at -2, inside the space the grown floor
    // now fills up to -1. Dropped from 1, it comes to rest at -1 + 0.5 = -0.5.
    block.object().SetPosition({0, 1, 0});
    Run(1.5f);
    EXPECT_NEAR(block.object().position().y, -0.5f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsUntilSwitchedToDynamic) {
    Rigidbody& block = Block("Block", {0, 5, 0});
    block.isKinematic = true;
    Run(1);
    EXPECT_FLOAT_EQ(block.object().position().y, 5.5f);
    EXPECT_TRUE(block.IsSleeping()) << "a kinematic body left alone rests";

    // Released and thrown in the same frame: both count.
    block.isKinematic = false;
    block.SetVelocity({3, 0, 0});
    Run(0.5f);
    // Half a second of free fall covers 0.5 × 9.81 × 0.25 = 1.23. Moving in steps of 1/60 s adds
    // about 0.04 to that, well inside the 0.1 margin. Sideways, 3 × 0.5 = 1.5.
    Vec3 p = block.object().position();
    EXPECT_NEAR(p.y, 5.5f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(p.x, 1.5f, 0.05f);

    block.isKinematic = true;
    // One frame lets the switch take hold before the position is noted. After that the position is
    // compared exactly, since a held body must not creep at all.
    world.Frame(kDt);
    Vec3 held = block.object().position();
    Run(0.5f);
    EXPECT_EQ(block.object().position(), held);
    EXPECT_EQ(block.velocity(), Vec3(0));
}

// The first frame sets the ball moving, so the later SetPosition has to replace its place without
// resetting its speed. With gravity off, z is the one direction in which it travels.
TEST_F(RigidbodyTest, CodeMovingADynamicBodyPutsItThereKeepingItsVelocity) {
    Rigidbody& ball = Block("Ball", {0, 20, 0});
    ball.useGravity = false;
    ball.SetVelocity({0, 0, 2});
    world.Frame(kDt);
    ball.object().SetPosition({5, 5, 5});
    world.Frame(kDt);
    EXPECT_NEAR(ball.object().position().x, 5.f, 1e-4f);
    // The step after the move starts from the new place: 5 + 2/60 = 5.033.
    EXPECT_NEAR(ball.object().position().z, 5.f + 2 * kDt, 1e-4f);
    EXPECT_NEAR(ball.velocity().z, 2.f, 1e-4f);
}

// The target is the object's position and not its bottom: the pusher starts at y = 0.5 and must
// read 1 afterwards. The whole distance of 3 along z is covered in a single step.
TEST_F(RigidbodyTest, MovePositionTakesAKinematicBodyThereAtTheNextStep) {
    Rigidbody& pusher = Block("Pusher", {0, 0, 0});
    pusher.isKinematic = true;
    pusher.MovePosition({0, 1, 3});
    world.Frame(kDt);
    EXPECT_NEAR(pusher.object().position().z, 3.f, 1e-4f);
    EXPECT_NEAR(pusher.object().position().y, 1.f, 1e-4f);
}

// One row per force mode. Modes that change the velocity at once are read straight after the call;
// those that act over time need a step before there is anything to read, which afterOneStep asks
// for.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool afterOneStep;
    float expectedSpeed; // for (4, 0, 0) on a body of mass 2
};

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off so that the speed along x comes from the force alone and y must stay at zero. The
// mass of 2 differs from 1 so that modes which divide by mass give other results than those which
// ignore it.
TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
    const ForceCase& c = GetParam();
    Rigidbody& body = Block("Body", {0, 0, 0});
    body.mass = 2;
    body.useGravity = false;
    world.Frame(kDt);
    body.AddForce({4, 0, 0}, c.mode);
    if (c.afterOneStep) {
        world.Frame(kDt);
    }
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.f, 1e-6f);
}

// With a push of 4 and a mass of 2, an impulse gives 4/2 = 2 and a velocity change gives 4. Over
// one step of 1/60 s, a force gives 2/60 = 0.033 and an acceleration 4/60 = 0.067.
const ForceCase kForceCases[] = {
    {"ImpulseDividesByMass", ForceMode::Impulse, false, 2.f},
    {"VelocityChangeIgnoresMass", ForceMode::VelocityChange, false, 4.f},
    {"ForceActsOverOneStep", ForceMode::Force, true, 2.f / 60.f},
    {"AccelerationIgnoresMass", ForceMode::Acceleration, true, 4.f / 60.f},
};

// GoogleTest builds each test's full name from this, so the names in the table must be unique and
// hold only letters and digits.
std::string CaseName(const ::testing::TestParamInfo<ForceCase>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes, ::testing::ValuesIn(kForceCases), CaseName);

// The bodies start 10 apart along z and both move along x, so they never meet and drag is the only
// difference between them. The damped one is checked by bounds: it must lose nearly all its speed
// without stopping dead or turning back.
TEST_F(RigidbodyTest, DragSlowsABodyAndNoDragKeepsItGoing) {
    Rigidbody& damped = Block("Damped", {0, 0, 0});
    Rigidbody& free = Block("Free", {0, 0, 10});
    for (Rigidbody* b : {&damped, &free}) {
        b->useGravity = false;
        b->SetVelocity({10, 0, 0});
    }
    damped.drag = 10;
    Run(0.5f);
    EXPECT_LT(damped.velocity().x, 0.5f);
    EXPECT_GT(damped.velocity().x, 0.f);
    EXPECT_NEAR(free.velocity().x, 10.f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesNeitherMoveNorTurn) {
    Rigidbody& body = Block("Body", {0, 0, 0});
    body.useGravity = false;
    body.constraints = kFreezePositionX | kFreezeRotation;
    world.Frame(kDt);
    body.SetVelocity({5, 0, 5});
    // As a velocity change this would set the body spinning at once if its rotation were free.
    // Likewise the speed of 5 along x must be lost, while the same speed along z carries it 5
    // units in the second.
    body.AddTorque({0, 10, 0}, ForceMode::VelocityChange);
    Run(1);
    EXPECT_NEAR(body.object().position().x, 0.f, 1e-5f);
    EXPECT_NEAR(body.object().position().z, 5.f, 0.05f);
    EXPECT_LT(Angle(body.object().rotation(), Quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(RigidbodyTest, GravityIsSettableAndTimeScaleZeroStopsEverything) {
    Rigidbody& body = Block("Body", {0, 0, 0});
    Physics::SetGravity({0, -15, 0});
    EXPECT_EQ(Physics::gravity(), Vec3(0, -15, 0));
    world.time().timeScale = 0;
    Run(1);
    EXPECT_FLOAT_EQ(body.object().position().y, 0.5f);
    // No time may pile up while the scale is zero, or the steps owed would all run in a burst once
    // it returns to 1.
    EXPECT_EQ(physics().pendingTime(), 0.f);

    world.time().timeScale = 1;
    Run(1);
    // Sixty steps of 1/60 s at 15 units/s²: 15 x (1/60)² x (1 + 2 + ... + 60).
    EXPECT_NEAR(body.object().position().y, 0.5f - 15.f / 3600.f * 1830.f, 0.02f);
}

// Resting on the floor for 1.5 s must be enough to fall asleep. The calls after that run no frame
// in between, so each has to change the state by itself.
TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Floor();
    Rigidbody& block = Block("Block", {0, 0, 0});
    Run(1.5f);
    EXPECT_TRUE(block.IsSleeping());
    block.WakeUp();
    EXPECT_FALSE(block.IsSleeping());
    block.Sleep();
    EXPECT_TRUE(block.IsSleeping());
    block.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(block.IsSleeping());
}

TEST_F(RigidbodyTest, AStackOfFiveBlocksComesToSleepWithinThreeSeconds) {
    constexpr int kBlocks = 5;
    constexpr float kGap = 0.02f; // dropped a little apart, as released by a finger
    Floor();
    std::vector<Rigidbody*> blocks;
    std::vector<Recorder*> heard;
    for (int i = 0; i < kBlocks; ++i) {
        // Each block starts 0.02 above the one below, so the fifth has its bottom at 4 × 1.02 =
        // 4.08 and has to sink by 0.08 as the gaps close.
        blocks.push_back(&Block("Block" + std::to_string(i), {0, i * (1 + kGap), 0}));
        heard.push_back(&blocks.back()->object().AddComponent<Recorder>());
    }
    auto allAsleep = [&] {
        return std::all_of(blocks.begin(), blocks.end(),
                           [](Rigidbody* b) { return b->IsSleeping(); });
    };
    int frames = 0;
    // The frame limit of 180 makes a stack that never settles fail the check below instead of
    // looping forever.
    while (!allAsleep() && frames < 3 * 60) {
        world.Frame(kDt);
        ++frames;
    }
    EXPECT_TRUE(allAsleep()) << "still awake after 3 s";
    RecordProperty("frames_to_sleep", frames);
    for (int i = 0; i < kBlocks; ++i) {
        Vec3 p = blocks[static_cast<size_t>(i)]->object().position();
        EXPECT_NEAR(p.x, 0.f, 0.02f);
        EXPECT_NEAR(p.z, 0.f, 0.02f);
        EXPECT_NEAR(p.y, 0.5f + i, 0.05f);
    }
    // Asleep, they still touch: no contact ends.
    for (auto* h : heard) {
        h->events.clear();
    }
    Run(1);
    for (auto* h : heard) {
        for (auto& e : h->events) {
            EXPECT_EQ(e.find("collision exit"), std::string::npos) << e;
        }
    }
    EXPECT_TRUE(allAsleep());
}

// The root has a body but no collider, so its shape comes from the two children: one box around
// the root's position and one directly on top. Resting on the floor puts the root at 0.5 and the
// upper box at 1.5.
TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheBodyAndReportToIt) {
    Floor();
    SceneObject& root = Object("Block", {0, 3, 0});
    auto& body = root.AddComponent<Rigidbody>();
    auto& heard = root.AddComponent<Recorder>();
    SceneObject& bottom = world.CreateObject("Bottom", &root);
    bottom.AddComponent<BoxCollider>();
    SceneObject& top = world.CreateObject("Top", &root);
    top.SetLocalPosition({0, 1, 0});
    top.AddComponent<BoxCollider>();
    Run(2);
    EXPECT_NEAR(root.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(top.position().y, 1.5f, 0.03f);
    // The two boxes touch each other all the time, but as parts of one body they make no
    // collision; the floor's is the only one heard.
    ASSERT_EQ(heard.collisions.size(), 1u);
    EXPECT_EQ(&heard.collisions[0].thisCollider->object(), &bottom);
    RaycastHit hit;
    // The ray comes from above and so meets the upper box first. The hit names the child's
    // collider but the root's body.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(&hit.collider->object(), &top);
    EXPECT_EQ(hit.rigidbody(), &body);
}

TEST_F(RigidbodyTest, ABodyRestsOnAMeshFloor) {
    auto& floor = Object("MeshFloor", {0, 0, 0}).AddComponent<MeshCollider>();
    // Both triangles are wound so that their normals point up, towards the block. Their shared
    // edge runs through the origin, right under the block, so it lands on both at once and must
    // still report a single enter.
    floor.SetTriangles({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                       {0, 2, 1, 0, 3, 2});
    Rigidbody& block = Block("Block", {0, 2, 0});
    auto& heard = block.object().AddComponent<Recorder>();
    Run(2);
    EXPECT_NEAR(block.object().position().y, 0.5f, 0.03f);
    EXPECT_EQ(heard.Count("collision enter MeshFloor"), 1);
}

// Fixed colliders are not looked at each step; one that code moves is met where it now is.
TEST_F(RigidbodyTest, AFixedColliderMovedByCodeIsMetWhereItNowIs) {
    Floor();
    BoxCollider& shelf = Box("Shelf", {10, 0.5f, 0}, {4, 1, 4});
    Rigidbody& block = Block("Block", {0, 3, 0});
    auto& heard = block.object().AddComponent<Recorder>();
    // These few steps let the shelf be known at its first place, 10 units away, before it moves.
    // The block has hardly fallen by then, so the shelf arrives well below it.
    Run(0.05f);
    shelf.object().SetPosition({0, 0.5f, 0}); // under the falling block, top at 1
    Run(2);
    EXPECT_NEAR(block.object().position().y, 1.5f, 0.03f);
    EXPECT_EQ(heard.Count("collision enter Shelf"), 1);
    EXPECT_EQ(heard.Count("collision enter Floor"), 0);
}

// Colliders come and go around one that code then moves: it is still met where it now is, and a
// switched-off one stops nothing.
TEST_F(RigidbodyTest, ColliderComingAndGoingLeavesTheOthersInStep) {
    // The shelf is created between colliders that are later removed, switched off or added to, so
    // it has to keep its identity while the set around it changes.
    Floor();
    BoxCollider& gone = Box("Gone", {-10, 0.5f, 0}, {4, 1, 4});
    BoxCollider& off = Box("Off", {0, 0.25f, 0}, {4, 0.5f, 4});
    BoxCollider& shelf = Box("Shelf", {10, 0.5f, 0}, {4, 1, 4});
    Box("After", {-20, 0.5f, 0}, {4, 1, 4});
    Rigidbody& block = Block("Block", {0, 3, 0});
    auto& heard = block.object().AddComponent<Recorder>();
    Run(0.05f);
    world.DestroyImmediate(gone.object());
    off.SetEnabled(false);
    Box("Late", {-30, 0.5f, 0}, {4, 1, 4});
    // Steps run between the changes and the shelf's move, so that the changes are already taken in
    // when it moves. The block has fallen for only about 0.1 s and is still far above the shelf's
    // new top at 1.
    Run(0.05f);
    shelf.object().SetPosition({0, 0.5f, 0});
    Run(2);
    EXPECT_NEAR(block.object().position().y, 1.5f, 0.03f);
    EXPECT_EQ(heard.Count("collision enter Shelf"), 1);
    EXPECT_EQ(heard.Count("collision enter Off"), 0);
}

// A sleeping body that code lifts wakes and falls back; one woken by a push moves.
TEST_F(RigidbodyTest, ASleepingBodyMovedOrPushedMovesAgain) {
    Floor();
    Rigidbody& block = Block("Block", {0, 0, 0});
    Run(1.5f);
    ASSERT_TRUE(block.IsSleeping());
    block.object().SetPosition({0, 3, 0});
    Run(0.1f);
    EXPECT_FALSE(block.IsSleeping());
    EXPECT_LT(block.object().position().y, 3.f) << "falling again";
    Run(2);
    EXPECT_NEAR(block.object().position().y, 0.5f, 0.03f);
    ASSERT_TRUE(block.IsSleeping());
    // At 4 units a second the block would slide 0.8 in 0.2 s without friction. The check asks for
    // just 0.3, which leaves room for friction to slow it.
    block.AddForce({4, 0, 0}, ForceMode::VelocityChange);
    Run(0.2f);
    EXPECT_GT(block.object().position().x, 0.3f);
}

// A fixed collider put under a body becomes part of it at the next step, and one taken out of
// it stays where it was left.
TEST_F(RigidbodyTest, ACollidersBodyFollowsItsParent) {
    Floor();
    Rigidbody& body = Block("Body", {0, 2, 0});
    // The box spans y = 1 to 2 and the body's bottom is at 2, so the body rests at 2.5 without
    // falling.
    BoxCollider& loose = Box("Loose", {0, 1.5f, 0}); // holding the body up
    Run(0.5f);
    ASSERT_NEAR(body.object().position().y, 2.5f, 0.03f);
    // The box keeps its place in the world and now hangs below the body as part of it. The pair
    // drops by 1 until the box meets the floor, at 0.5 for the box and 1.5 for the body.
    loose.object().SetParent(&body.object());
    Run(2);
    EXPECT_NEAR(loose.object().position().y, 0.5f, 0.03f) << "it fell with the body";
    EXPECT_NEAR(body.object().position().y, 1.5f, 0.03f);
    EXPECT_EQ(loose.attachedRigidbody(), &body);

    loose.object().SetParent(nullptr);
    // Once detached, the box is a fixed collider again with its top at 1. The body lands there at
    // 1.5; if the box had gone along or vanished, it would reach the floor at 0.5.
    body.object().SetPosition({0, 3, 0});
    Run(1);
    EXPECT_NEAR(loose.object().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.object().position().y, 1.5f, 0.03f) << "it lands on the loose block";
}

// The same scene run twice ends in the same place, to the bit.
TEST_F(RigidbodyTest, TheSameSceneRunsTheSameWay) {
    auto run = [](std::vector<Vec3>& out) {
        // Each run builds and drops its own world, so the second starts afresh. The blocks are
        // shifted and tilted so that they strike corners and edges, where small differences in the
        // order of solving would show.
        World w;
        auto& floor = w.CreateObject("Floor").AddComponent<BoxCollider>();
        floor.object().SetPosition({0, -0.5f, 0});
        floor.size = {40, 1, 40};
        for (int i = 0; i < 4; ++i) {
            SceneObject& o = w.CreateObject("B" + std::to_string(i));
            o.SetPosition({0.3f * i, 1.f + 1.2f * i, 0.1f * i});
            o.SetEulerAngles({10.f * i, 25.f * i, 5});
            o.AddComponent<BoxCollider>();
            o.AddComponent<Rigidbody>();
        }
        for (int f = 0; f < 120; ++f) {
            w.Frame(1.f / 60.f);
        }
        w.ForEachObject(false, [&](SceneObject& o) {
            out.push_back(o.position());
            return true;
        });
    };
    std::vector<Vec3> first, second;
    run(first);
    run(second);
    // The vectors are compared with no tolerance, as any difference between the runs means the
    // outcome depends on something besides the scene.
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace nuppi::testing
