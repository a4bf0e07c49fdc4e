// The activity overlay and the activity managers' ambient loop: what the buttons run, when they
// answer, how they fade, and how the loop fades in and out.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/analytics/analytics_manager.h"
#include "routine/activity/activity_manager.h"
#include "routine/activity/activity_ui.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_object.h"

namespace nuppi::test {
namespace {

// Builds the overlay on the UI fixture's canvas, with cancel directly under its root and next
// inside a panel, and wires both before the root is activated. The tests press the buttons
// directly, let frames pass, and read the active flags, interactable and image alpha. The
// analytics event is seen only through the log: a sink counts the lines that name it in `sent`. A
// second fixture does the same for an activity manager's ambient source, reading its volume and
// whether it plays.
class ActivityFrameTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        log::SetConsole(false);
        m_sink = log::AddSink([this](LogLevel, std::string_view t) {
            sent += t.find("SendActivityEvent") != std::string_view::npos ? 1 : 0;
        });
        AnalyticsManager::Instance().Initialize();
        SceneObject& root = world.CreateObject("ActivityUI", canvasObject);
        // Stays inactive until the three references below are set, so activation finds them filled
        // in.
        root.SetActive(false);
        overlay = &root.AddComponent<ActivityUI>();
        cancel = &Button("Cancel", &root, {700, 500});
        SceneObject& panel = Box("NextPanel", &root, {700, 300}, {100, 100});
        next = &Button("Next", &panel, {50, 50});
        overlay->m_buttonCancel = Ref<ui::Button>(*cancel);
        overlay->m_buttonNext = Ref<ui::Button>(*next);
        // The parent reference is the overlay's own root, so DeactivateUI and ActivateUI show
        // directly on overlay->object().
        overlay->m_actibityUIParent = Ref<SceneObject>(root);
        root.SetActive(true);
        Frame();
    }
    void TearDown() override {
        // The sink's lambda captures this fixture, so it has to go first; a later log line would
        // otherwise write to a counter that no longer exists.
        log::RemoveSink(m_sink);
        log::SetConsole(true);
        UiTest::TearDown();
    }
    ui::Button& Button(const std::string& name, SceneObject* parent, Vec2 at) {
        SceneObject& o = Box(name, parent, at, {100, 100});
        o.AddComponent<ui::Image>();
        return o.AddComponent<ui::Button>();
    }
    // Counts 60 frames to the second and rounds to the nearest whole frame: 0.6 s runs 36 frames,
    // 0.2 s runs 12.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) {
            Frame();
        }
    }
    // A drag under way, held by the scene's drag engine until Release.
    DragManager& StartDrag() {
        SceneObject& engine = world.CreateObject("Drag");
        engine.SetActive(false);
        auto& drag = engine.AddComponent<DragManager>();
        drag.m_dragPivot = Ref<SceneObject>(world.CreateObject("DragPivot"));
        engine.SetActive(true);
        auto& toy = world.CreateObject("Toy").AddComponent<DraggableObject>();
        // The new engine and toy get one frame before the drag begins.
        Frame();
        drag.DragObject(toy);
        return drag;
    }
    // Reads the fade from the button's own image, also for next, although it is next's panel that
    // gets deactivated.
    float Alpha(ui::Button& b) { return b.object().GetComponent<ui::Image>()->color.a; }
    // Next is switched on and off through its parent panel, so its active state is checked here
    // and not on the button.
    SceneObject& Panel() { return *next->object().parent(); }

    ActivityUI* overlay = nullptr;
    ui::Button* cancel = nullptr;
    ui::Button* next = nullptr;
    int sent = 0;

private:
    int m_sink = 0;
};

TEST_F(ActivityFrameTest, BothButtonsStartHiddenAndUnpressable) {
    Seconds(0.6f);
    EXPECT_FALSE(cancel->object().activeSelf());
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FALSE(cancel->interactable);
    EXPECT_FALSE(next->interactable);
    EXPECT_EQ(ActivityUI::GetInstance(), overlay);
}

TEST_F(ActivityFrameTest, CancelRunsTheKeptCallbackEachTimeAndReportsTheExit) {
    int exits = 0;
    // Opens the activity whose exit the press reports. Starting one adds nothing to `sent`: the
    // drag test also starts one and still reads 0 before its first effective press.
    AnalyticsManager::Instance().BathStartActivity();
    overlay->ShowUI([&] { ++exits; });
    overlay->ShowButtonCancel(true);
    EXPECT_TRUE(cancel->object().activeSelf());
    // Pressable within the same call, before a single frame of the fade has run.
    EXPECT_TRUE(cancel->interactable);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(*cancel), 1.f);
    cancel->Press();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(sent, 1);
    // The callback stays until the next ShowUI; the closed event is not sent twice.
    cancel->Press();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(sent, 1);
    int others = 0;
    // A new ShowUI replaces the kept callback instead of adding to it: exits stays at 2 while
    // others goes to 1.
    overlay->ShowUI([&] { ++others; });
    cancel->Press();
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(others, 1);
}

TEST_F(ActivityFrameTest, NeitherButtonAnswersWhileSomethingIsDragged) {
    int exits = 0;
    int nexts = 0;
    AnalyticsManager::Instance().BathStartActivity();
    overlay->ShowUI([&] { ++exits; });
    overlay->ShowButtonCancel(true);
    overlay->SetButtonNextAction([&] { ++nexts; });
    overlay->ShowButtonNext(true);
    // Both buttons are fully shown before the drag starts, so only the drag can explain presses
    // that do nothing.
    Seconds(0.6f);
    DragManager& drag = StartDrag();
    ASSERT_TRUE(drag.IsDragging());
    cancel->Press();
    next->Press();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(sent, 0);
    drag.Release();
    Frame();
    ASSERT_FALSE(drag.IsDragging());
    cancel->Press();
    next->Press();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(nexts, 1);
    // The blocked presses used nothing up: both callbacks and the exit event were still waiting
    // for the first press after the drag.
    EXPECT_EQ(sent, 1);
}

TEST_F(ActivityFrameTest, OnlyTheLastNextActionRuns) {
    int first = 0;
    int second = 0;
    overlay->SetButtonNextAction([&] { ++first; });
    overlay->SetButtonNextAction([&] { ++second; });
    overlay->ShowButtonNext(true);
    next->Press();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ActivityFrameTest, HidingStopsPressesAtOnceAndDeactivatesAfterTheFade) {
    overlay->ShowButtonNext(true);
    EXPECT_TRUE(Panel().activeSelf());
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Alpha(*next), 1.f);
    overlay->ShowButtonNext(false);
    EXPECT_FALSE(next->interactable);
    EXPECT_TRUE(Panel().activeSelf());
    // 15 frames into the fade the alpha lies strictly between its ends; the 21 frames that follow
    // make 36, enough for the panel to go.
    Seconds(0.25f);
    EXPECT_GT(Alpha(*next), 0.f);
    EXPECT_LT(Alpha(*next), 1.f);
    Seconds(0.35f);
    EXPECT_FALSE(Panel().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(*next), 0.f);
}

TEST_F(ActivityFrameTest, TheLastOfAQuickHideAndShowDecides) {
    overlay->ShowButtonCancel(true);
    Seconds(0.6f);
    overlay->ShowButtonCancel(false);
    // 12 frames into the fade out. If the end of that fade still took effect after the new show,
    // the button would be inactive at the check 0.6 s later.
    Seconds(0.2f);
    overlay->ShowButtonCancel(true);
    Seconds(0.6f);
    EXPECT_TRUE(cancel->object().activeSelf());
    EXPECT_TRUE(cancel->interactable);
    // Hiding a button that is already gone finds nothing to fade and leaves it gone.
    overlay->ShowButtonCancel(false);
    Seconds(0.6f);
    overlay->ShowButtonCancel(false);
    Seconds(0.6f);
    EXPECT_FALSE(cancel->object().activeSelf());
}

TEST_F(ActivityFrameTest, TheWholeOverlayGoesOffAndOnAtOnce) {
    overlay->DeactivateUI();
    EXPECT_FALSE(overlay->object().activeSelf());
    overlay->ActivateUI();
    EXPECT_TRUE(overlay->object().activeSelf());
}

// Holds a manager and a separate looping source, joined before the manager's object is activated.
class AmbientLoopTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& o = world.CreateObject("Activity");
        o.SetActive(false);
        source = &world.CreateObject("Ambience").AddComponent<AudioSource>();
        // Ten seconds of one-channel sound outlast the six seconds of the longest test here.
        source->clip =
            AudioClip::FromSamples("hum", std::vector<float>(48000 * 10, 0.1f), 1, 48000);
        source->loop = true;
        // A start volume other than 0, so the 0 read at the start of the first test has to come
        // from the manager.
        source->volume = 0.8f;
        manager = &o.AddComponent<ActivityManager>();
        manager->m_ambientAudioSource = Ref<AudioSource>(*source);
        o.SetActive(true);
        Frame();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) {
            Frame();
        }
    }
    AudioSource* source = nullptr;
    ActivityManager* manager = nullptr;
};

TEST_F(AmbientLoopTest, TheLoopStartsSilentFadesInAfterItsDelayAndStopsAfterFadingOut) {
    EXPECT_FLOAT_EQ(source->volume, 0.f);
    EXPECT_FALSE(source->isPlaying());
    // Two seconds of delay, then two of fading: silent at 1.9 s, partly up at 3.0 s, full at 4.2
    // s.
    manager->FadeInAmbientAudio(2.f, 2.f);
    Seconds(1.9f);
    EXPECT_FALSE(source->isPlaying());
    Seconds(1.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->volume, 0.f);
    EXPECT_LT(source->volume, 1.f);
    Seconds(1.2f);
    // The fade ends at full volume, not at the 0.8 the source was given.
    EXPECT_FLOAT_EQ(source->volume, 1.f);
    manager->FadeOutAmbientAudio(1.6f);
    Seconds(0.8f);
    EXPECT_TRUE(source->isPlaying());
    // Still playing while it fades out, so a fade-in now changes nothing.
    manager->FadeInAmbientAudio(0.f, 2.f);
    // This brings the time since the fade out began to 1.8 s, past its 1.6 s. Had the fade in
    // taken hold, the source would still be playing.
    Seconds(1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.f);
}

TEST_F(AmbientLoopTest, WithoutALoopNothingHappens) {
    // Only the manager loses its reference; the fixture's own pointer still shows that nobody
    // started the source.
    manager->m_ambientAudioSource = {};
    manager->FadeInAmbientAudio(0.f, 1.f);
    manager->FadeOutAmbientAudio(1.f);
    Seconds(1.2f);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
} // namespace nuppi::test
