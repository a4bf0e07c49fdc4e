// The shell's demonstration scene, loaded as the game loads it and answered by touches and keys:
// the back key asks before quitting, the grown-ups' cog opens the menu that holds the game.
#include "engine/assets/scene_file.h"
#include "engine/render/render_assets.h"
#include "engine/ui/toggle.h"
#include "foundation/ui/main_menu.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/ui/shell_fixture.h"

namespace nuppi::test {
namespace {

class ShellDemoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterRenderAssets();
        SceneFiles::Install(world);
        SceneFiles::ResetErrorCount();
        ASSERT_NE(world.LoadSceneNow("ShellDemo"), nullptr);
        EXPECT_EQ(SceneFiles::ErrorCount(), 0);
        Frame();
    }
    SceneObject& Get(const char* path) {
        SceneObject* o = world.activeScene()->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Vec2 Centre(const char* path) {
        Vec2 c[4];
        Get(path).GetComponent<ui::RectTransform>()->GetWorldCorners(c);
        return (c[0] + c[2]) / 2.f;
    }
};

TEST_F(ShellDemoTest, TheBackKeyAsksBeforeQuittingAndTheCrossStays) {
    Run(2.5f); // the start-up reveal has cleared the cover
    EXPECT_FALSE(Get("Shell/Cover").activeSelf());
    SceneObject& exit = Get("Dialogs/Exit");
    EXPECT_FALSE(exit.activeSelf());
    BackKey();
    EXPECT_TRUE(exit.activeSelf());
    Tap(Centre("Dialogs/Exit/Card/Stay"));
    EXPECT_FALSE(exit.activeSelf());
    EXPECT_FALSE(world.quitRequested());
    BackKey();
    Tap(Centre("Dialogs/Exit/Card/Leave"));
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(ShellDemoTest, TheCogOpensTheMenuThatHoldsTheGameUntilTheBackKey) {
    Run(2.5f);
    Tap(Centre("Shell/ParentsButton"));
    SceneObject& menu = Get("Shell/Menu");
    ASSERT_TRUE(menu.activeSelf());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(gestures);
    // Every language is listed once, the current one chosen.
    auto& items = Get("Shell/Menu/Card/List/Items").children();
    EXPECT_GT(items.size(), 2u);
    int on = 0;
    for (const auto& item : items) {
        on += item->GetComponent<ui::Toggle>()->isOn() ? 1 : 0;
    }
    EXPECT_EQ(on, 1);
    BackKey();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(gestures);
    // The back key goes back to asking before quitting.
    BackKey();
    EXPECT_TRUE(Get("Dialogs/Exit").activeSelf());
}

TEST_F(ShellDemoTest, GoingToTheBackgroundBringsTheMenuToTheFront) {
    Run(2.5f);
    world.SendPause(true);
    world.SendPause(false);
    Frame();
    SceneObject& menu = Get("Shell/Menu");
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_EQ(menu.parent()->children().back().get(), &menu);
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(ShellDemoTest, TheMenuCardPopsInFromTheSameScaleEveryTimeOnRealTime) {
    Run(2.5f);
    SceneObject& card = Get("Shell/Menu/Card");
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        Tap(Centre("Shell/ParentsButton"));
        // Time is held, yet the pop-in runs: it overshoots, then settles on its size.
        float peak = 0;
        for (int i = 0; i < 30; ++i) {
            peak = std::max(peak, card.localScale().x);
            Frame();
        }
        EXPECT_GT(peak, 1.02f);
        EXPECT_FLOAT_EQ(card.localScale().x, 1);
        BackKey();
    }
}

} // namespace
} // namespace nuppi::test
