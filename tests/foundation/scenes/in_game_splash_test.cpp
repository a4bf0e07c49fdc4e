// The splash's logo groups: held, faded, skipped by a tap, and the scene after it loaded.
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "foundation/foundation_fixture.h"
#include "foundation/scenes/in_game_splash.h"

namespace nuppi {
namespace {

class SplashTest : public FoundationTest {
protected:
    SplashTest() {
        Input::Reset();
        m_previousMemory = device::GraphicsMemoryMb();
        m_previousQuality = device::QualityLevel();
        world.SetBuildOrder({"Splash", "Title"});
        world.SetSceneBuilder([](World&, Scene&) { return true; });
        world.LoadSceneNow("Splash");
    }
    ~SplashTest() override {
        Input::Reset();
        device::SetGraphicsMemoryMb(m_previousMemory);
        device::SetQualityLevel(m_previousQuality);
    }

    // A splash of two groups, started.
    InGameSplash& Start(int groups = 2) {
        SceneObject& root = world.CreateObject("Splash");
        InGameSplash& splash = root.AddComponent<InGameSplash>();
        for (int i = 0; i < groups; ++i) {
            ui::CanvasGroup& g = world.CreateObject("Group" + std::to_string(i), &root)
                                     .AddComponent<ui::CanvasGroup>();
            splash.splashGroups.emplace_back(g);
        }
        world.Frame(kDt);
        return splash;
    }
    static ui::CanvasGroup& Group(InGameSplash& s, int i) { return *s.splashGroups[i].get(); }
    void Tap() {
        Input::FingerDown(1, 7, {10, 10});
        InputFrame();
        Input::FingerUp(1, 7, {10, 10});
        InputFrame();
        InputFrame();
    }
    // A frame that takes in the input queued before it, as the game's loop does.
    void InputFrame() {
        Input::BeginFrame(kDt);
        world.Frame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    std::string Active() const { return world.activeScene()->name(); }

    int m_previousMemory = 0;
    int m_previousQuality = 0;
};

TEST_F(SplashTest, ShowsOnlyTheFirstGroupAtStart) {
    InGameSplash& s = Start(3);
    EXPECT_TRUE(Group(s, 0).object().activeSelf());
    EXPECT_FLOAT_EQ(Group(s, 0).alpha, 1.f);
    for (int i : {1, 2}) {
        EXPECT_FALSE(Group(s, i).object().activeSelf());
        EXPECT_FLOAT_EQ(Group(s, i).alpha, 0.f);
    }
}

TEST_F(SplashTest, HoldsEachGroupThenFadesItAndLoadsTheNextScene) {
    InGameSplash& s = Start();
    Seconds(3.9f);
    EXPECT_FLOAT_EQ(Group(s, 0).alpha, 1.f);
    // Halfway through its 1.5 s fade the group is at the blend of 1 and -0.2.
    Seconds(0.1f + 0.75f);
    EXPECT_NEAR(Group(s, 0).alpha, 0.4f, 0.03f);
    Seconds(0.8f);
    EXPECT_FALSE(Group(s, 0).object().activeSelf());
    EXPECT_EQ(s.pointer, 1);
    EXPECT_TRUE(Group(s, 1).object().activeSelf());
    EXPECT_FLOAT_EQ(Group(s, 1).alpha, 1.f);
    // The second group gets its own four seconds and fade; then the title loads.
    Seconds(5.4f);
    EXPECT_EQ(Active(), "Splash");
    Seconds(0.2f);
    EXPECT_EQ(Active(), "Title");
}

TEST_F(SplashTest, ATapFadesTheGroupAtOnceAndTheNextGetsAFreshHold) {
    InGameSplash& s = Start();
    Seconds(1.f);
    Tap();
    Seconds(1.5f);
    EXPECT_EQ(s.pointer, 1);
    // The old four seconds no longer count: the second group is held for its own.
    Seconds(3.9f);
    EXPECT_FLOAT_EQ(Group(s, 1).alpha, 1.f);
    Seconds(0.3f);
    EXPECT_LT(Group(s, 1).alpha, 1.f);
}

TEST_F(SplashTest, ATapDuringAFadeRestartsItFromTheAlphaReached) {
    InGameSplash& s = Start();
    Seconds(4.f + 0.75f);
    const float reached = Group(s, 0).alpha;
    ASSERT_NEAR(reached, 0.4f, 0.03f);
    Tap();
    // The rest takes reached x 1.5 s (0.6 s), not a whole fade.
    Seconds(0.7f);
    EXPECT_EQ(s.pointer, 1);
}

TEST_F(SplashTest, KeysSkipToo) {
    InGameSplash& s = Start();
    Input::KeyDown(Key::Space);
    InputFrame();
    Input::KeyUp(Key::Space);
    InputFrame();
    Seconds(1.6f);
    EXPECT_EQ(s.pointer, 1);
}

struct MemoryCase {
    int megabytes;
    bool lowered;
};

class SplashMemoryTest : public SplashTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(SplashMemoryTest, LowGraphicsMemoryLowersTheQualityBeforeTheTitle) {
    device::SetGraphicsMemoryMb(GetParam().megabytes);
    device::SetQualityLevel(3);
    Start(1);
    Tap();
    Seconds(1.6f);
    EXPECT_EQ(Active(), "Title");
    EXPECT_EQ(device::QualityLevel(), GetParam().lowered ? InGameSplash::kLowQualityLevel : 3);
}

INSTANTIATE_TEST_SUITE_P(Memory, SplashMemoryTest,
                         ::testing::Values(MemoryCase{479, true}, MemoryCase{480, false},
                                           MemoryCase{2048, false}));

} // namespace
} // namespace nuppi
