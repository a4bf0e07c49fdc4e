/*
 * Drives the screen transition manager frame by frame and checks the tint, the alpha and the
 * on/off state of the cover, together with the pictures placed under it. The first fixture builds
 * one cover and one manager by hand; the second builds them in a scene builder, so that fades can
 * be followed through scene loads. Both begin with the start-up reveal, which has to run out
 * before a test can measure a fade of its own. Times are turned into whole frames at sixty to the
 * second, so checks near a deadline leave some room on either side.
 */
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "foundation/components/transition_prefab.h"
#include "foundation/foundation_fixture.h"
#include "foundation/tweens/tween_alpha.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/ui/shell_fixture.h"
#include "foundation/util/transform_extensions.h"

namespace nuppi::test {
namespace {

using Colors = ScreenTransitionManager::TransitionColors;

// One channel is enough to tell some of these apart: green is 0 in red and 1 in yellow, so g == 1
// proves the change from one to the other whatever the alpha.
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);
const Color kYellow(1, 1, 0, 1);
const Color kNavy(0, 0, 0.3f, 1);
const Color kBlack(0, 0, 0, 1);
const Color kCream(1, 0.96f, 0.9f, 1);

class ScreenFadesTest : public ShellTest {
protected:
    // The pictures are switched off before the manager's first frame, and playOnEnable is set by
    // then, so their alpha tween plays when a covering shows them.
    void SetUp() override {
        ShellTest::SetUp();
        cover = &ImageBox("Cover", nullptr, {400, 300}, {800, 600});
        cover->object().SetTag("ScreenCover");
        for (const char* name : {"TransitionNight", "TransitionNight_Alt", "TransitionBath"}) {
            SceneObject& content = Box(name, &cover->object(), {400, 300}, {200, 200});
            content.AddComponent<ui::Image>();
            content.AddComponent<TweenAlpha>().playOnEnable = true;
            content.AddComponent<TransitionPrefab>();
            content.SetActive(false);
        }
        SceneObject& o = world.CreateObject("Fades", canvasObject);
        manager = &o.AddComponent<ScreenTransitionManager>();
        manager->defaultFadeColor = kBlack;
        // The order matters, because a TransitionColors value picks by position: Blue gives the
        // second entry and DarkBlue the fourth.
        manager->transitionColors = {kRed, kBlue, kYellow, kNavy};
        Frame(); // starts the manager
    }
    // Past the start-up reveal, with a clear screen.
    void Settle() { Run(2.2f); }
    // Looks through the cover's direct children and compares whole names, so "TransitionNight"
    // does not match "TransitionNight_Alt". The pointer is borrowed from the cover, and null when
    // no child has the name.
    SceneObject* Content(const char* name) {
        for (const auto& c : cover->object().children()) {
            if (c->name() == name) {
                return c.get();
            }
        }
        return nullptr;
    }

    ui::Image* cover = nullptr;
    ScreenTransitionManager* manager = nullptr;
};

TEST_F(ScreenFadesTest, StartsCoveredRevealsTheFirstSceneAndStaysAcrossLoads) {
    EXPECT_EQ(ScreenTransitionManager::Instance(), manager);
    // SetUp made the manager under the canvas, so it has detached itself by the end of its first
    // frame.
    EXPECT_EQ(manager->object().parent(), nullptr);
    EXPECT_EQ(cover->color, kBlack);
    // The reveal starts with a hold: the cover is still full at 0.4 s, part clear at 1 s and off
    // by 1.7 s. Settle's 2.2 s therefore ends well after it.
    Run(0.4f);
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    Run(0.6f); // half-way through the reveal
    EXPECT_GT(cover->color.a, 0.2f);
    EXPECT_LT(cover->color.a, 0.8f);
    Run(0.7f);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    EXPECT_FALSE(cover->object().activeSelf());
}

TEST_F(ScreenFadesTest, ALaterManagerRemovesItselfAndTheFirstStays) {
    SceneObject& again = world.CreateObject("Fades again");
    again.AddComponent<ScreenTransitionManager>();
    Frames(2);
    EXPECT_EQ(ScreenTransitionManager::Instance(), manager);
    EXPECT_EQ(world.Find("Fades again"), nullptr);
}

// A scene loaded later comes with its own closed cover and its own manager, which removes
// itself: the kept manager reveals that scene and switches its cover off.
TEST_F(ScreenFadesTest, ALaterSceneWithItsOwnCoverIsRevealed) {
    Settle();
    // The old cover is destroyed and a frame is run before the next one takes the tag, so that a
    // single object carries it when the manager looks again.
    world.Destroy(cover->object());
    Frame();
    ui::Image& next = ImageBox("Next cover", nullptr, {400, 300}, {800, 600});
    next.object().SetTag("ScreenCover");
    next.color = kNavy;
    world.CreateObject("Next fades").AddComponent<ScreenTransitionManager>();
    Frames(2);
    EXPECT_EQ(ScreenTransitionManager::Instance(), manager);
    EXPECT_FLOAT_EQ(next.color.a, 1);
    Settle();
    EXPECT_FLOAT_EQ(next.color.a, 0);
    EXPECT_FALSE(next.object().activeSelf());
}

TEST_F(ScreenFadesTest, TimedTransitionRunsItsActionOnceWhenCoveredAndClearsAfter) {
    Settle();
    double start = world.time().time;
    std::vector<double> ran;
    // With no delay and a fade of 1 s, the cover is full and the action runs at 1 s, and the cover
    // goes off at 3 s. The 0.02 s allowed on the action's time is little more than one frame of
    // 1/60 s.
    manager->Transition(
        0, 1, [&] { ran.push_back(world.time().time - start); }, Colors::Blue, "TransitionBath");
    Run(0.5f);
    EXPECT_TRUE(cover->object().activeSelf());
    EXPECT_EQ(cover->color.b, 1); // the blue, part way in
    EXPECT_GT(cover->color.a, 0.3f);
    EXPECT_LT(cover->color.a, 0.7f);
    ASSERT_NE(Content("TransitionBath"), nullptr);
    EXPECT_TRUE(Content("TransitionBath")->activeSelf());
    Run(0.6f);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_NEAR(ran[0], 1.0, 0.02);
    EXPECT_EQ(cover->color, kBlue);
    Run(1.8f); // just before 3 s
    EXPECT_TRUE(cover->object().activeSelf());
    Run(0.15f); // a frame or two after
    EXPECT_FALSE(cover->object().activeSelf());
    EXPECT_FALSE(Content("TransitionBath")->activeSelf());
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ScreenFadesTest, ASecondTransitionReplacesThePendingActionColourAndContent) {
    Settle();
    int first = 0;
    int second = 0;
    // The first action would be due at 0.5 + 1 = 1.5 s and the second at 0.2 + 1.5 = 1.7 s. The
    // counts are read at 1.8 s, past both, so a zero means that the first was dropped and not
    // merely late.
    manager->Transition(0.5f, 1, [&] { ++first; }, Colors::Red, "TransitionBath");
    Run(0.2f);
    manager->Transition(0.5f, 1, [&] { ++second; }, Colors::DarkBlue, "TransitionNight");
    Run(1.6f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(cover->color, kNavy);
    EXPECT_TRUE(Content("TransitionNight")->activeSelf());
}

TEST_F(ScreenFadesTest, TimedStepsWaitWhileTimeStandsStill) {
    Settle();
    int ran = 0;
    // The action is not tied to the end of this short fade: it has still not run at 0.5 s, twice
    // the 0.25 s asked for, and that leaves a pending step for the stopped clock to hold back.
    manager->Transition(0, 0.25f, [&] { ++ran; }, Colors::Blue, "");
    Run(0.5f);
    float reached = cover->color.a;
    world.time().timeScale = 0;
    // Three seconds of frames pass without game time. A step counted in real time would have run
    // the action here.
    Run(3);
    EXPECT_EQ(ran, 0);
    EXPECT_FLOAT_EQ(cover->color.a, reached);
    world.time().timeScale = 1;
    Run(0.6f);
    EXPECT_EQ(ran, 1);
}

TEST_F(ScreenFadesTest, ANewerCoveringRestartsFromClearInItsOwnColour) {
    Settle();
    manager->ScreenFadeOut(kRed, 1, "");
    Run(0.5f);
    manager->ScreenFadeOut(kYellow, 1, "");
    // Two frames of a 1 s fade reach an alpha of about 0.03. Going on from the red's half-way
    // alpha would fail the 0.1 limit, and blending the tints would leave green below 1.
    Frames(2);
    EXPECT_EQ(cover->color.g, 1);
    EXPECT_LT(cover->color.a, 0.1f);
    Run(1.1f);
    EXPECT_EQ(cover->color, kYellow);
}

TEST_F(ScreenFadesTest, UncoveringDuringACoveringFadesFromTheColourReached) {
    Settle();
    manager->ScreenFadeOut(kRed, 1, "");
    Run(0.5f);
    float reached = cover->color.a;
    manager->ScreenFadeIn(1);
    Frames(2);
    // Two frames into a 1 s uncovering the alpha has barely moved from the value reached. A fade
    // that began from a full cover would be near 0.97, above the upper bound.
    EXPECT_LE(cover->color.a, reached);
    EXPECT_GT(cover->color.a, reached * 0.9f);
    Run(1.1f);
    EXPECT_FALSE(cover->object().activeSelf());
}

TEST_F(ScreenFadesTest, ASupersededUncoveringLeavesTheCoverOn) {
    Settle();
    manager->ScreenFadeOut(kRed, 0.2f, "");
    Run(0.3f);
    manager->ScreenFadeIn(1);
    Run(0.3f);
    // The uncovering is replaced 0.3 s into its 1 s. The 1.5 s that follow run past the moment
    // when it would have switched the cover off, so a leftover end step would show.
    manager->ScreenFadeOut(kBlue, 0.2f, "");
    Run(1.5f);
    EXPECT_TRUE(cover->object().activeSelf());
    EXPECT_EQ(cover->color, kBlue);
}

TEST_F(ScreenFadesTest, ContentNamesAreLoggedAndAnUnknownOneShowsTheColourAlone) {
    Settle();
    // Created after the start-up reveal, so the counts concern the two coverings below. An empty
    // name is a valid way to ask for no picture and logs nothing.
    LogCapture logged;
    manager->ScreenFadeOut(kRed, 0.2f, "");
    Run(0.3f);
    EXPECT_TRUE(logged.lines.empty());
    manager->ScreenFadeOut(kRed, 0.2f, "TransitionNowhere");
    Run(0.3f);
    EXPECT_EQ(logged.Count("TransitionNowhere"), 1);
    EXPECT_EQ(cover->color, kRed);
    for (const auto& c : cover->object().children()) {
        EXPECT_FALSE(c->activeSelf()) << c->name();
    }
}

TEST_F(ScreenFadesTest, ShownContentFillsTheCoverAndFadesAwayWhenUncovered) {
    Settle();
    SceneObject& night = *Content("TransitionNight");
    // The picture starts at three times its size, in a 200 x 200 box and with a red tint, so each
    // of the checks after the covering needs a real change to pass.
    night.SetLocalScale(Vec3(3));
    auto* picture = night.GetComponent<ui::Image>();
    picture->color = kRed;
    manager->ScreenFadeOut(kNavy, 1, "TransitionNight");
    Run(1.2f);
    EXPECT_TRUE(night.activeSelf());
    EXPECT_EQ(night.GetComponent<ui::RectTransform>()->sizeDelta, Vec2(0));
    EXPECT_EQ(night.localScale(), Vec3(1));
    // Its own alpha tween plays on showing, tinting it white.
    EXPECT_EQ(picture->color, Color::White());
    manager->ScreenFadeIn(1);
    // The picture goes faster than the cover: in an uncovering of 1 s it is almost clear after
    // 0.53 s and still on, and it is switched off by 0.63 s.
    Run(0.53f);
    EXPECT_LT(picture->color.a, 0.05f);
    EXPECT_TRUE(night.activeSelf());
    Run(0.1f);
    EXPECT_FALSE(night.activeSelf());
}

TEST_F(ScreenFadesTest, AMissingTransitionColourIsAReportedSceneFault) {
    Settle();
    // Two entries remain, red and blue, so DarkBlue, the fourth, has none. The cover stays off,
    // which shows that the missing colour stops the covering instead of being replaced by another.
    manager->transitionColors.resize(2);
    expectErrors = 1;
    manager->Transition(0, 1, nullptr, Colors::DarkBlue, "");
    Run(0.2f);
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(cover->object().activeSelf());
}

TEST_F(ScreenFadesTest, TweenAlphaEndsWhiteWithItsAlphaWhateverTheTint) {
    // The graphic begins red and the tween is started by hand. Its end colour is white with
    // resultantValue as alpha, so the red is lost. The test sets no maskableGraphic, yet the tween
    // ends up holding the image on its own object.
    ui::Image& g = ImageBox("Tinted", nullptr, {10, 10}, {10, 10}, kRed);
    auto& tween = g.object().AddComponent<TweenAlpha>();
    tween.resultantValue = 0.4f;
    tween.tweenDuration = 0.2f;
    tween.Play();
    Run(0.3f);
    EXPECT_EQ(g.color, Color(1, 1, 1, 0.4f));
    EXPECT_EQ(tween.maskableGraphic.get(), &g);
}

TEST_F(ScreenFadesTest, AnInterfaceRectangleAsScreenCornersAndAsAViewport) {
    // 200 x 150 pixels whose bottom-left corner is at (100, 60) of the 800 x 600 screen.
    SceneObject& box = Box("Box", nullptr, {200, 135}, {200, 150});
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    const auto& rect = *box.GetComponent<ui::RectTransform>();
    // The corners run from bottom-left to top-left, top-right and bottom-right. Half the size on
    // either side of the centre gives x from 200 - 100 to 200 + 100 and y from 135 - 75 to 135 +
    // 75.
    std::array<Vec2, 4> c = TransformExtensions::GetScreenCorners(rect, camera);
    EXPECT_EQ(c[0], Vec2(100, 60));
    EXPECT_EQ(c[1], Vec2(100, 210));
    EXPECT_EQ(c[2], Vec2(300, 210));
    EXPECT_EQ(c[3], Vec2(300, 60));
    // The viewport is a corner and a size in fractions of the screen: 100/800, 60/600, 200/800 and
    // 150/600. A far corner in z would be 300/800 = 0.375 instead.
    Vec4 v = TransformExtensions::GetViewport(rect, camera);
    EXPECT_FLOAT_EQ(v.x, 0.125f);
    EXPECT_FLOAT_EQ(v.y, 0.1f);
    EXPECT_FLOAT_EQ(v.z, 0.25f);
    EXPECT_FLOAT_EQ(v.w, 0.25f);
}

// Scenes built as the game's are: each brings its shell, a canvas holding the cover (with a night
// picture) and the fades' manager, and a marker named after the scene.
class SceneFadesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The builder runs for each load, so each scene arrives with a manager of its own beside
        // the one already kept. The cover is built black while the default fade colour is cream,
        // which lets a test see whether the manager has recoloured it.
        world.SetSceneBuilder([](World& w, Scene& scene) {
            w.CreateObject(scene.name() + " marker");
            SceneObject& shell = w.CreateObject("Shell");
            shell.AddComponent<ui::Canvas>();
            SceneObject& cover = w.CreateObject("Cover", &shell);
            auto& rect = cover.AddComponent<ui::RectTransform>();
            rect.anchorMin = Vec2(0);
            rect.anchorMax = Vec2(1);
            cover.AddComponent<ui::Image>().color = kBlack;
            cover.SetTag("ScreenCover");
            SceneObject& night = w.CreateObject("TransitionNight", &cover);
            night.AddComponent<ui::RectTransform>();
            night.AddComponent<ui::Image>();
            night.AddComponent<TweenAlpha>().playOnEnable = true;
            night.AddComponent<TransitionPrefab>();
            night.SetActive(false);
            auto& manager = w.CreateObject("Fades", &shell).AddComponent<ScreenTransitionManager>();
            manager.defaultFadeColor = kCream;
            manager.transitionColors = {kRed, kBlue, kYellow, kNavy};
            return true;
        });
        world.LoadSceneNow("House");
        manager = ScreenTransitionManager::Instance();
        ASSERT_NE(manager, nullptr);
        Run(2.2f); // past the start-up reveal
        ASSERT_NE(manager->ScreenCover(), nullptr);
        ASSERT_FALSE(manager->ScreenCover()->object().activeSelf());
    }
    int Live(const char* name) {
        int n = 0;
        world.ForEachObject(true, [&](SceneObject& o) {
            n += o.name() == name ? 1 : 0;
            return true;
        });
        return n;
    }
    // Asks the manager for its cover on each call, so after a load it gives the new scene's
    // picture. It relies on the builder making the picture the cover's first child.
    SceneObject* Night() {
        ui::Image* cover = manager->ScreenCover();
        return cover ? cover->object().children().front().get() : nullptr;
    }

    ScreenTransitionManager* manager = nullptr;
};

// Bedtime's way into the dream: the night colour and picture stay through the load, untouched,
// and the one uncovering of the transition lifts them; the start-up reveal never runs again.
TEST_F(SceneFadesTest, ACoverHeldByATransitionOutlivesTheSceneItsActionLoads) {
    const double start = world.time().time;
    manager->Transition(
        0, 1, [this] { world.LoadScene("Dream"); }, Colors::DarkBlue, "TransitionNight");
    Run(0.5f);
    ui::Image* before = manager->ScreenCover();
    ASSERT_NE(before, nullptr);
    const float pictureAlpha = Night()->GetComponent<ui::Image>()->color.a;
    Run(0.55f); // the action has run and the load has happened
    ASSERT_NE(world.Find("Dream marker"), nullptr);
    ASSERT_EQ(world.Find("House marker"), nullptr);
    EXPECT_EQ(ScreenTransitionManager::Instance(), manager);
    EXPECT_EQ(Live("Fades"), 1); // the dream's own manager removed itself
    // The cover is fetched again because the load replaced the scene that owned the one in
    // "before".
    ui::Image* cover = manager->ScreenCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->object().activeSelf());
    EXPECT_EQ(cover->color, kNavy);
    // The picture stands as it stood: shown, and not fading in again from nothing.
    ASSERT_TRUE(Night()->activeSelf());
    EXPECT_GE(Night()->GetComponent<ui::Image>()->color.a, pictureAlpha);
    // The loop watches each frame until the cover goes off, for at most 150 frames or 2.5 s; about
    // 2 s remain at this point. An alpha above the lowest seen so far means that a covering has
    // started again, with 1e-4 allowed for rounding.
    float lowest = 1;
    bool rose = false;
    bool wentCream = false;
    for (int frame = 0; frame < 150 && cover->object().activeSelf(); ++frame) {
        Frame();
        const Color c = cover->color;
        // The alpha is set to 1 for the comparison, so a cream tint is noticed at any stage of the
        // fade.
        wentCream = wentCream || Color(c.r, c.g, c.b, 1) == kCream;
        rose = rose || c.a > lowest + 1e-4f;
        lowest = std::min(lowest, c.a);
        if (world.time().time - start < 1.99) { // held until the uncovering at 2 s
            EXPECT_EQ(c, kNavy) << "at " << world.time().time - start;
            EXPECT_TRUE(Night()->activeSelf());
        }
    }
    EXPECT_FALSE(wentCream);
    EXPECT_FALSE(rose);
    EXPECT_FALSE(cover->object().activeSelf());
    Run(1.5f); // nothing comes back later
    EXPECT_FALSE(cover->object().activeSelf());
}

// A load at the very end of the covering: the new cover finishes the fade the old one began.
TEST_F(SceneFadesTest, ACoveringCutByALoadFinishesOnTheNewCover) {
    manager->ScreenFadeOut(kRed, 1, "");
    Run(0.5f);
    world.LoadScene("Dream");
    Frame();
    ui::Image* cover = manager->ScreenCover();
    ASSERT_NE(cover, nullptr);
    // The new cover was built at full alpha, so a value in between shows that it took over the
    // running fade and neither stayed full nor began again from clear.
    EXPECT_GT(cover->color.a, 0.3f);
    EXPECT_LT(cover->color.a, 0.8f);
    Run(0.7f);
    EXPECT_EQ(cover->color, kRed);
    EXPECT_TRUE(cover->object().activeSelf());
}

// A scene loaded while nothing holds the screen is shown behind the default colour and revealed.
TEST_F(SceneFadesTest, ASceneLoadedOnAClearScreenIsRevealedFromTheDefaultColour) {
    world.LoadScene("Dream");
    Frame();
    ui::Image* cover = manager->ScreenCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->object().activeSelf());
    // One frame after the load the cover is already cream at full alpha, so the black it was built
    // with has been replaced before the reveal.
    EXPECT_EQ(cover->color, kCream);
    Run(2.2f);
    EXPECT_FALSE(cover->object().activeSelf());
    EXPECT_EQ(Live("Fades"), 1);
}

} // namespace
} // namespace nuppi::test
