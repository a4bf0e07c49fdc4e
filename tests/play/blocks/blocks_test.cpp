// Building with blocks on a small module made in code: the building plane's geometry and the
// pointer's projection onto it, the throw's rules, spawning without repeats, Nuppi's reactions
// (one shrug in five seconds, a cheer every fifth good stack), the stack test and its cut-offs,
// the hop back to the pick-up point, the wrecking ball while the game is paused, and the contact
// shadows of a block lying on the floor.
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/game_layers.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "play/blocks/building_block.h"
#include "play/blocks/building_blocks_controller.h"
#include "play/blocks/register.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::test {
namespace {

// Each Frame advances the world by this fixed step, so timings are simulated seconds and do not
// depend on how fast the test machine runs.
constexpr float kDt = 1.f / 60.f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kRadius = 12.f;
// The eye stands on the vertical axis of the building capsule, 12 back from the world origin, so
// the curved building plane passes through x 0, z 0. Moving the eye or the capsule alone breaks
// the distances in the tests below.
const Vec3 kEye{0, 3.4f, -kRadius};

// The fixture assembles camera, capsule, floor and module by hand, and leaves the module inactive
// until a test calls Open. The tests then call the pointer handlers and stack tests directly with
// made-up touches, step the world, and judge the result from public state and from the captured
// log lines. Run must give the blocks time to settle before a stack test or a pick-up.
class BlocksTest : public ::testing::Test {
protected:
    // Order matters here: the layers must be in use before NameToLayer is asked, and the component
    // types and resource root must be set before the cube template is loaded.
    void SetUp() override {
        log::SetConsole(false);
        Input::Reset();
        Graphics::SetScreenSize(kWidth, kHeight);
        device::SetScreen(kWidth, kHeight, 96);
        test::UseGameLayers();
        RegisterPhysicsComponents();
        ComponentRegistry::Instance().Add<MeshRenderer>();
        RegisterBlocksComponents();
        Resources::SetRoot(std::string(NUPPI_TEST_DATA) + "/blocks");
        SceneFiles::Install(world);
        m_sink = log::AddSink([this](LogLevel level, std::string_view text) {
            lines.emplace_back(text);
            // Every line is kept for Count, but only warnings and worse become problems. The
            // off-screen message is left out because blocks may wander away in the normal course
            // of play.
            if (level != LogLevel::Info && text.find("wandered off screen") == std::string::npos) {
                problems.emplace_back(text);
            }
        });
        world.CreateScene("Blocks");
        PhysicsWorld::Of(world).SetGravity(Vec3(0, -15, 0));

        SceneObject& eye = world.CreateObject("BlocksCamera");
        eye.SetPosition(kEye);
        eye.SetEulerAngles(Vec3(6, 0, 0));
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 34;
        SceneObject& plane = world.CreateObject("BuildingPlane");
        plane.SetLayer(Layers::NameToLayer("Ignore Raycast"));
        plane.SetPosition(Vec3(0, 0, -kRadius));
        auto& capsule = plane.AddComponent<CapsuleCollider>();
        // Blocks are built right on this surface, so it has to be a trigger; a solid capsule would
        // push them about.
        capsule.isTrigger = true;
        capsule.radius = kRadius;
        capsule.height = 80;
        SceneObject& floor = world.CreateObject("Floor");
        floor.SetLayer(Layers::NameToLayer("Floor"));
        floor.SetPosition(Vec3(0, -0.5f, 0));
        // The box is 1 high and centred at -0.5, which puts the floor's top at y 0. A cube one
        // unit high therefore rests at y 0.5, and a second one on it at y 1.5.
        floor.AddComponent<BoxCollider>().size = Vec3(80, 1, 80);

        module = &world.CreateObject("Module");
        // Kept inactive while the references are filled in, so the controller does not start with
        // empty ones; Open switches it on.
        module->SetActive(false);
        SceneObject& spawn = world.CreateObject("SpawnPoint", module);
        // In front of the plane but behind the camera: off screen, so it never holds back a spawn.
        spawn.SetLocalPosition(Vec3(0, 0.5f, -14));
        controller = &module->AddComponent<BuildingBlocksController>();
        controller->buildingBlocksCamera = Ref<Camera>(*camera);
        controller->buildingPlnaneCollider = Ref<CapsuleCollider>(capsule);
        controller->buldingBlocksLayerMask = static_cast<int>(Layers::GetMask({"BuildingBlocks"}));
        controller->newBlockSpawnRef = Ref<SceneObject>(spawn);
        cube = Resources::Load<Template>("Templates/Cube");
        EXPECT_TRUE(cube);
    }
    void TearDown() override {
        log::RemoveSink(m_sink);
        Input::Reset();
        log::SetConsole(true);
    }

    // Opens the module with `templates` copies of the cube (none: no blocks at the start).
    void Open(int templates) {
        // All entries share the one template, so blocks differ only by their index in this list.
        // With 0 nothing can spawn, which keeps the scene empty for the geometry and reaction
        // tests.
        controller->blockTemplates.assign(static_cast<size_t>(templates), cube);
        module->SetActive(true);
        Frame();
    }
    void Frame() { world.Frame(kDt); }
    void Run(float seconds) {
        // Rounds to the nearest frame, so that a float error in the division does not lose one:
        // 0.3 s gives 18 frames.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Frame();
        }
    }
    // A cube put at a local position of the module, started and settled.
    BuildingBlock& CubeAt(const Vec3& position) {
        BuildingBlock* b = controller->SpawnNewBlock(0, position, Vec3(0));
        EXPECT_NE(b, nullptr);
        Frame();
        return *b;
    }
    // Counts the log lines that contain the text, whatever their level; a line that holds it twice
    // still counts once.
    int Count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    Vec2 ScreenOf(const Vec3& p) const { return Vec2(camera->WorldToScreenPoint(p)); }

    World world;
    Camera* camera = nullptr;
    SceneObject* module = nullptr;
    BuildingBlocksController* controller = nullptr;
    std::shared_ptr<Template> cube;
    std::vector<std::string> lines;
    std::vector<std::string> problems;

private:
    int m_sink = 0;
};

TEST_F(BlocksTest, PlaneBandsAreMeasuredHorizontallyFromTheCamera) {
    Open(0);
    EXPECT_FLOAT_EQ(controller->buildingPlaneRadius, kRadius);
    struct Case {
        Vec3 p;
        bool in, front, behind;
    };
    // In each case exactly one of the three answers is true. The distances from the axis are 12.9
    // (in), 10.8 (in front), 13.2 (behind) and 11.5 (in), so the band's inner edge lies between
    // 10.8 and 11.5 and its outer edge between 12.9 and 13.2. At height 40 a distance in three
    // dimensions would be about 38 and would fail.
    const Case cases[] = {
        {{0, 0.5f, 0}, true, false, false},    // on the plane
        {{0, 40, 0}, true, false, false},      // height does not count
        {{0, 0, 0.9f}, true, false, false},    // just inside the band behind
        {{0, 0, -1.2f}, false, true, false},   // nearer than the band
        {{0, 0, 1.2f}, false, false, true},    // beyond it
        {{11.5f, 0, -12}, true, false, false}, // beside the camera at the radius
        {{0, 0, -12}, false, true, false},     // under the camera
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << "," << c.p.z);
        EXPECT_EQ(controller->IsInBuildingPlane(c.p), c.in);
        EXPECT_EQ(controller->IsInFrontOfBuildingPlane(c.p), c.front);
        EXPECT_EQ(controller->IsBehindBuildingPlane(c.p), c.behind);
    }
}

TEST_F(BlocksTest, PointerProjectsOntoThePlaneWhereItsRayLeavesIt) {
    Open(0);
    // The eye is inside the capsule, so the wanted point is where the ray goes out. Checking both
    // the radius and the way back to the same pixel rules out a point on the wrong side or off the
    // ray.
    for (Vec2 screen : {Vec2(640, 360), Vec2(100, 500), Vec2(1200, 200)}) {
        Vec3 p = controller->GetIntersectionWithCollider(screen);
        EXPECT_NEAR(controller->PlaneDistance(p), kRadius, 0.01f);
        // The projection lies on the pointer's own ray, in front of the camera.
        Vec2 back = ScreenOf(p);
        EXPECT_NEAR(back.x, screen.x, 0.5f);
        EXPECT_NEAR(back.y, screen.y, 0.5f);
    }
    Ray r{Vec3(1, 2, 3), Vec3(0, 0, 1)};
    Ray inverted = BuildingBlocksController::InvertRay(r);
    // The origin moves 100 along the ray, from z 3 to z 103, and the direction turns round. The
    // same line is then travelled from far outside the capsule, meeting the far wall first.
    EXPECT_EQ(inverted.origin, Vec3(1, 2, 103));
    EXPECT_EQ(inverted.direction, Vec3(0, 0, -1));
}

TEST_F(BlocksTest, ThrowsAreFastNotAlongDepthHalvedAndCapped) {
    struct Case {
        Vec3 finger;
        bool isThrow;
        Vec3 velocity;
    };
    // ThrowVelocity halves and caps even what IsThrow refuses: (4, 0, 0) still gives 2 and (0, 0,
    // 20) gives 10. The two must therefore be asked separately. The last case halves 100 to 50 and
    // is then cut to 30.
    const Case cases[] = {
        {{4, 0, 0}, false, {2, 0, 0}},   // |v|² = 16: too slow
        {{6, 0, 0}, true, {3, 0, 0}},    // sideways, halved
        {{0, 0, 20}, false, {0, 0, 10}}, // mostly along depth: never a throw
        {{2, 8, 0}, true, {1, 4, 16}},   // mostly rising: sent into the scene
        {{100, 0, 0}, true, {30, 0, 0}}, // capped at 30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y << "," << c.finger.z);
        EXPECT_EQ(BuildingBlock::IsThrow(c.finger), c.isThrow);
        Vec3 v = BuildingBlock::ThrowVelocity(c.finger);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    }
}

TEST_F(BlocksTest, StartsWithTwoBlocksAndNeverSpawnsTheSameShapeTwiceRunning) {
    Open(9);
    // The two that stand ready, then the first random one.
    ASSERT_EQ(controller->Blocks().size(), 3u);
    EXPECT_NEAR(controller->Blocks()[0]->object().localPosition().x, -1.77f, 1e-4f);
    int last = controller->lastSpawnedBlockIndex;
    EXPECT_GE(last, 0);
    // Nine templates, each equally likely, would pass sixty spawns without a repeat less than once
    // in a thousand runs, so the loop does show that repeats are excluded.
    for (int i = 0; i < 60; ++i) {
        controller->SpawnNewBlock();
        EXPECT_NE(controller->lastSpawnedBlockIndex, last);
        last = controller->lastSpawnedBlockIndex;
    }
    // Consecutive blocks take consecutive colours; each its own transparent twin.
    controller->blockMaterials = {std::make_shared<Material>(), std::make_shared<Material>()};
    controller->blockTransparentMaterials = {std::make_shared<Material>(),
                                             std::make_shared<Material>()};
    // From seed 0 the first call gives entry 1, and the next wraps round the list of two to entry
    // 0.
    controller->seed = 0;
    EXPECT_EQ(controller->GetNextMaterial(), controller->blockMaterials[1]);
    EXPECT_NE(controller->GetTransparentMaterial(), controller->blockTransparentMaterials[1]);
    EXPECT_EQ(controller->GetNextMaterial(), controller->blockMaterials[0]);
}

TEST_F(BlocksTest, ShrugsAtMostOnceInFiveSecondsAndCheersEveryFifthStack) {
    Open(0);
    // Starts beyond the five-second wait, so that the first shrug is not held back by it.
    Run(5.5f);
    controller->NuppiNegativeReaction();
    const float first = controller->lastNegativeReactionTime;
    EXPECT_GT(first, 5.f);
    Run(1.f);
    controller->NuppiNegativeReaction();
    EXPECT_EQ(controller->lastNegativeReactionTime, first);
    // The second call came about 1 s after the first and was refused without moving the stored
    // time. This one comes 5.5 s after the first but only 4.5 s after the refused one, so it
    // passes only if refusals do not restart the wait.
    Run(4.5f);
    controller->NuppiNegativeReaction();
    EXPECT_GT(controller->lastNegativeReactionTime, first);

    for (int i = 1; i <= 15; ++i) {
        controller->NuppiPositiveReaction();
        // Whole-number division gives the expected cheers: 0 up to the fourth stack, 1 from the
        // fifth, 2 from the tenth and 3 at the fifteenth.
        EXPECT_EQ(Count("Cheeeeeeeer!!!!!!!! Cheer"), i / 5) << i;
    }
    EXPECT_TRUE(problems.empty());
}

TEST_F(BlocksTest, AStillStackIsAcceptedOnceAndAddsABlock) {
    Open(1);
    BuildingBlock& base = CubeAt(Vec3(0, 0.5f, 0));
    BuildingBlock& top = CubeAt(Vec3(0, 1.5f, 0));
    Run(1.f);
    const size_t before = controller->Blocks().size();
    // Two releases in a row: only the newer test reports.
    base.StartStackTest();
    top.StartStackTest();
    // Long enough for both tests to have reported, had the older one not been dropped; a second
    // report would also add a second block.
    Run(4.5f);
    EXPECT_EQ(Count("Stack Successfull"), 1);
    EXPECT_EQ(Count("Cheeeeeeeer"), 0);
    EXPECT_EQ(controller->positiveReactionCounter, 1); // the top block stands above 1
    EXPECT_EQ(controller->Blocks().size(), before + 1);
    EXPECT_TRUE(problems.empty());
}

TEST_F(BlocksTest, ABlockOnTheFloorNeverSmilesButStillAddsABlock) {
    Open(1);
    BuildingBlock& block = CubeAt(Vec3(0.5f, 0.5f, 0));
    Run(1.f);
    block.StartStackTest();
    Run(4.5f);
    EXPECT_EQ(Count("Stack Successfull"), 1);
    // The stack is accepted, but the block's centre is only about 0.5 up, below the height of 1
    // that earns a smile.
    EXPECT_EQ(controller->positiveReactionCounter, 0);
}

TEST_F(BlocksTest, ABlockBehindThePlaneFadesCannotBeTakenAndIsReplaced) {
    Open(1);
    const size_t before = controller->Blocks().size();
    // At z 3 the block is about 15 from the axis, well beyond the band's outer edge.
    BuildingBlock& block = CubeAt(Vec3(0.3f, 0.6f, 3));
    // The block is destroyed during the long run below, after which the plain reference must not
    // be used; this one can still be asked whether the object is there.
    Ref<BuildingBlock> fading(block);
    EXPECT_TRUE(controller->IsBehindBuildingPlane(block.object().position()));
    Run(0.3f);
    EXPECT_FALSE(block.interactable);
    EXPECT_EQ(block.state(), BuildingBlock::State::Fading);
    InputManager::MyTouch touch(1);
    touch.position = ScreenOf(block.object().position());
    block.OnPointerDown(touch);
    // A block that is held becomes kinematic, so staying non-kinematic shows that the touch was
    // refused.
    EXPECT_FALSE(block.IsKinematic());
    Run(4.f);
    EXPECT_EQ(Count("wandered off screen!!! Destroying..."), 1);
    // Gone, and another in its place (the spawn point is off screen, so nothing holds it back).
    EXPECT_FALSE(fading.get());
    // The count was taken before the cube was added, so one more means either the cube or its
    // replacement. Only together with the empty reference above does it prove the replacement.
    EXPECT_EQ(controller->Blocks().size(), before + 1);
}

TEST_F(BlocksTest, ABlockDroppedOutsideThePlaneHopsBackAlongAnArc) {
    Open(1);
    BuildingBlock& block = CubeAt(Vec3(0, 0.5f, 0));
    Run(1.f);
    // Taken after settling, because the hop must end where the block really lay when it was picked
    // up.
    const Vec3 start = block.object().position();
    InputManager::MyTouch touch(1);
    touch.position = ScreenOf(start);
    block.OnPointerDown(touch);
    EXPECT_TRUE(block.IsKinematic());
    // Low on the screen the pointer meets the plane under the floor: the block floats off it.
    touch.position = Vec2(kWidth * 0.8f, 20);
    // The block is dragged over many frames to give it time to follow the finger out of the plane
    // before it is let go.
    for (int i = 0; i < 40; ++i) {
        block.OnPointerDrag(touch);
        Frame();
    }
    EXPECT_FALSE(block.isInBuildingPlane);
    const Vec3 released = block.object().position();
    block.OnPointerUp(touch);
    EXPECT_EQ(block.state(), BuildingBlock::State::SnappingBack);
    float highest = -1e9f;
    float t = 0;
    while (block.IsKinematic() && t < 1.f) {
        Frame();
        t += kDt;
        highest = std::max(highest, block.object().position().y);
    }
    // Two frames of slack cover the frame-sized steps at the start and end of the hop.
    EXPECT_LE(t, BuildingBlock::kSnapMaxTime + 2 * kDt);
    EXPECT_FALSE(block.IsKinematic());
    EXPECT_NEAR(glm::distance(block.object().position(), start), 0.f, 0.05f);
    // A straight path could never rise above the higher of its two ends, so the extra 0.1 proves
    // the arc.
    EXPECT_GT(highest, std::max(start.y, released.y) + 0.1f);
}

TEST_F(BlocksTest, ABlockLiftedFromAStackAndLetGoOffThePlaneIsDroppedWhereItIs) {
    Open(1);
    CubeAt(Vec3(0, 0.5f, 0));
    BuildingBlock& top = CubeAt(Vec3(0, 1.5f, 0));
    Run(1.5f);
    // The contact with the cube below has to be known before the touch, since it is noted when the
    // drag begins and decides what the release does.
    ASSERT_FALSE(top.buildingBlocksInContact.empty());
    InputManager::MyTouch touch(1);
    touch.position = ScreenOf(top.object().position());
    top.OnPointerDown(touch);
    EXPECT_TRUE(top.wasInContactOnDragBegin);
    touch.position = Vec2(kWidth * 0.8f, 20);
    for (int i = 0; i < 40; ++i) {
        top.OnPointerDrag(touch);
        Frame();
    }
    ASSERT_FALSE(top.isInBuildingPlane);
    const Vec3 released = top.object().position();
    top.OnPointerUp(touch);
    // No hop back to the stack: it falls from where the finger left it.
    EXPECT_NE(top.state(), BuildingBlock::State::SnappingBack);
    EXPECT_FALSE(top.IsKinematic());
    Run(0.3f);
    // The stack stands near x 0, far to the side of the release point, so a hop back would show as
    // a large sideways move.
    EXPECT_LT(std::abs(top.object().position().x - released.x), 0.3f);
}

TEST_F(BlocksTest, TheWreckingBallKeepsItsSpeedWhileTheGameIsPaused) {
    Open(0);
    SceneObject& ball = world.CreateObject("Ball", module);
    ball.SetPosition(Vec3(0, 40, 0));
    auto& body = ball.AddComponent<Rigidbody>();
    body.useGravity = false;
    ball.AddComponent<SphereCollider>().radius = 0.6f;
    SceneObject& area = world.CreateObject("BallArea", module);
    area.AddComponent<SphereCollider>().isTrigger = true;
    auto& wrecking = area.AddComponent<WreckingBallController>();
    wrecking.wreckingBallTransform = Ref<SceneObject>(ball);
    // One frame with the ball still active lets the components start before it is hidden, as it is
    // until a touch brings it out.
    Frame();
    ball.SetActive(false);

    InputManager::MyTouch touch(1);
    touch.position = Vec2(400, 300);
    wrecking.OnPointerDown(touch);
    EXPECT_TRUE(ball.activeInHierarchy());
    touch.position = Vec2(600, 300);
    Frame();
    wrecking.OnPointerDrag(touch);
    const Vec3 moving = body.velocity();
    EXPECT_GT(glm::length(moving), 1.f);
    EXPECT_GE(ball.position().y, WreckingBallController::kMinHeight);

    // With the time scale at 0 no game time passes between the two drags, so a speed worked out by
    // dividing by it would be infinite or not a number; the finite check below catches that.
    world.time().timeScale = 0;
    Frame();
    touch.position = Vec2(700, 300);
    wrecking.OnPointerDrag(touch);
    const Vec3 paused = body.velocity();
    EXPECT_TRUE(std::isfinite(paused.x) && std::isfinite(paused.y) && std::isfinite(paused.z));
    world.time().timeScale = 1;
    wrecking.OnPointerUp(touch);
    EXPECT_FALSE(ball.activeInHierarchy());
    // Letting go hides the ball and also puts it back at its starting place, ready for the next
    // touch.
    EXPECT_EQ(ball.position(), Vec3(0, 40, 0));
    EXPECT_TRUE(problems.empty());
}

TEST_F(BlocksTest, ABlockOnTheFloorKeepsOneFadeAndOneWatchPerShadow) {
    Open(1);
    BuildingBlock& block = CubeAt(Vec3(0, 0.5f, 0));
    auto* shadow = block.shadowRenderers.front().get();
    ASSERT_NE(shadow, nullptr);
    shadow->SetSharedMaterial(std::make_shared<Material>());
    // The shadow starts fully clear on a material of its own, so the fade can be followed from 0
    // to 1.
    shadow->material()->color.a = 0;
    for (int i = 0; i < 30; ++i) {
        // Waking the body each frame keeps it from falling asleep, so the floor contact stays live
        // and has thirty chances to start another routine. The limit of two is one fade and one
        // watch.
        block.rgdBody->WakeUp();
        Frame();
        EXPECT_LE(block.ShadowRoutinesRunning(), 2);
    }
    EXPECT_TRUE(shadow->enabled());
    Run(1.f);
    EXPECT_FLOAT_EQ(shadow->material()->color.a, 1.f);
    // Lifted off the floor, its shadow goes.
    block.object().SetPosition(block.object().position() + Vec3(0, 2, 0));
    InputManager::MyTouch touch(1);
    touch.position = ScreenOf(block.object().position());
    block.OnPointerDown(touch);
    Frame();
    Frame();
    EXPECT_FALSE(shadow->enabled());
    // The watch must end along with the shadow; if it stayed behind, routines would pile up each
    // time the block is put down and lifted.
    EXPECT_EQ(block.ShadowRoutinesRunning(), 0);
}

} // namespace
} // namespace nuppi::test
