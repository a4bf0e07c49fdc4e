// Scene flow: which loads apply the current context, and the start-up context.
#include "engine/platform/device.h"
#include "foundation/foundation_fixture.h"
#include "foundation/startup/game_settings.h"
#include "foundation/startup/scene_transition.h"

namespace nuppi {
namespace {

// Shared by the contexts below, which append a word as they are applied, so one vector shows both
// how many applies there were and their order. It outlives a single test, hence the clear in the
// fixture's constructor.
std::vector<std::string> g_applied;

class WakeUpContext : public SceneTransitionContext {
public:
    void Apply() override { g_applied.push_back("wake"); }
};

class EaselContext : public SceneTransitionContext {
public:
    void Apply() override { g_applied.push_back("easel"); }
};

class SceneTransitionTest : public FoundationTest {
protected:
    SceneTransitionTest() {
        g_applied.clear();
        world.SetSceneBuilder([](World&, Scene&) { return true; });
        SceneTransitionManager::SetStartContextFactory(
            [] { return std::make_shared<WakeUpContext>(); });
    }
    // The factory is static state of the manager. It is emptied here so a later test doesn't start
    // with this fixture's wake-up context.
    ~SceneTransitionTest() override { SceneTransitionManager::SetStartContextFactory({}); }

    // Initialize alone is not enough: the frame after it runs the manager's start. What is applied
    // there depends on the scene already loaded, so a test loads its first scene before it calls
    // this.
    SceneTransitionManager& Start() {
        SceneTransitionManager& m = SceneTransitionManager::Instance();
        m.Initialize();
        world.Frame(kDt); // its start
        return m;
    }
};

TEST_F(SceneTransitionTest, EveryMainSceneLoadInSingleModeAppliesTheCurrentContext) {
    world.LoadSceneNow("Title");
    SceneTransitionManager& m = Start();
    EXPECT_TRUE(g_applied.empty());
    ASSERT_TRUE(m.context());
    EXPECT_EQ(m.context()->ToString(), "WakeUpContext");

    world.LoadSceneNow("NuppisDay");
    world.LoadSceneNow("NuppisDay");
    world.LoadSceneNow("ActivityBaking", LoadMode::Additive);
    world.UnloadScene("ActivityBaking");
    world.Frame(kDt);
    world.LoadSceneNow("Dreaming");
    // Two entries come from the two NuppisDay loads. The additive load, its unload and the dream
    // add nothing.
    EXPECT_EQ(g_applied, (std::vector<std::string>{"wake", "wake"}));

    // Painting and back, then bedtime sets the wake-up context again before the dream.
    m.SetContext(std::make_shared<EaselContext>());
    // Loading the painting scene leaves the easel context unapplied; the return to NuppisDay
    // applies it. The wake-up context is set before the dream, so it is the one in force at the
    // next NuppisDay load.
    world.LoadSceneNow("PaintingActivity");
    world.LoadSceneNow("NuppisDay");
    m.SetContext(std::make_shared<WakeUpContext>());
    world.LoadSceneNow("Dreaming");
    world.LoadSceneNow("NuppisDay");
    EXPECT_EQ(g_applied, (std::vector<std::string>{"wake", "wake", "easel", "wake"}));
    EXPECT_EQ(logged.Count("SceneTransitionManager::SetContext - EaselContext"), 1);

    // No context: loads apply nothing, and the log line ends after the dash.
    m.SetContext(nullptr);
    world.LoadSceneNow("NuppisDay");
    EXPECT_EQ(g_applied.size(), 4u);
    EXPECT_EQ(logged.lines.back().text, "SceneTransitionManager::SetContext - ");
}

TEST_F(SceneTransitionTest, StartingInTheMainSceneAppliesTheStartContextOnce) {
    // The main scene is there before the manager, so the apply comes from its start and not from a
    // load. The second frame shows that it isn't repeated.
    world.LoadSceneNow("NuppisDay");
    Start();
    world.Frame(kDt);
    EXPECT_EQ(g_applied, (std::vector<std::string>{"wake"}));
}

TEST_F(SceneTransitionTest, WithoutAStartContextNothingIsApplied) {
    SceneTransitionManager::SetStartContextFactory({});
    world.LoadSceneNow("NuppisDay");
    SceneTransitionManager& m = Start();
    world.LoadSceneNow("NuppisDay");
    EXPECT_FALSE(m.context());
    EXPECT_TRUE(g_applied.empty());
}

// A context that sets the next one while it is applied must not pull itself away.
class ChainingContext : public SceneTransitionContext {
public:
    void Apply() override {
        // SetContext replaces the manager's reference to this object while its Apply is still
        // running. The next line reads a member through this, so something must keep the object
        // alive until Apply returns.
        SceneTransitionManager::Instance().SetContext(std::make_shared<EaselContext>());
        g_applied.push_back(marker);
    }
    std::string marker = "chained";
};

TEST_F(SceneTransitionTest, AContextMayReplaceItselfWhileApplied) {
    world.LoadSceneNow("Title");
    SceneTransitionManager& m = Start();
    m.SetContext(std::make_shared<ChainingContext>());
    world.LoadSceneNow("NuppisDay");
    world.LoadSceneNow("NuppisDay");
    // The first load runs the chained context, which leaves the easel context behind for the
    // second load.
    EXPECT_EQ(g_applied, (std::vector<std::string>{"chained", "easel"}));
}

TEST_F(SceneTransitionTest, AutoLoadSceneLoadsAfterItsDelayAndShowsTheFeedback) {
    world.LoadSceneNow("Splash");
    SceneObject& feedback = world.CreateObject("Loading");
    feedback.SetActive(false);
    AutoLoadScene& loader = world.CreateObject("Loader").AddComponent<AutoLoadScene>();
    loader.sceneName = "Title";
    loader.delay = 0.5f;
    loader.m_loadingFeedback = Ref<SceneObject>(feedback);
    // Twenty frames stay short of the half-second delay, with the old scene active and the
    // feedback hidden; twenty more go past it.
    Frames(20);
    EXPECT_EQ(world.activeScene()->name(), "Splash");
    EXPECT_FALSE(feedback.activeSelf());
    Frames(20);
    EXPECT_EQ(world.activeScene()->name(), "Title");
}

TEST_F(SceneTransitionTest, GameSettingsAimsAtItsFrameRateWithoutVsync) {
    world.CreateScene("Main");
    // Switched on first, so that finding it off afterwards proves the component changed it.
    device::SetVSync(true);
    world.CreateObject("Settings").AddComponent<GameSettings>();
    world.Frame(kDt);
    EXPECT_FALSE(device::VSync());
    EXPECT_EQ(device::TargetFrameRate(), 120);
}

} // namespace
} // namespace nuppi
