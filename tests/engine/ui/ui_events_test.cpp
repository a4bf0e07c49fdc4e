// Touches as a child makes them: what a finger hits, presses, clicks, drags away, and the change
// events of toggles, sliders and scroll views.
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace nuppi::test {
namespace {

// Writes down every pointer event it takes, with the pointer id and position.
class PointerLog : public Component,
                   public ui::IPointerDownHandler,
                   public ui::IPointerUpHandler,
                   public ui::IPointerClickHandler,
                   public ui::IPointerEnterHandler,
                   public ui::IPointerExitHandler,
                   public ui::IBeginDragHandler,
                   public ui::IDragHandler,
                   public ui::IEndDragHandler {
    NUPPI_COMPONENT(PointerLog, Component)
public:
    std::vector<std::string> events;
    // Gives lines such as "down 0 300,300". The tests use whole coordinates to keep the expected
    // text short and exact.
    void Note(const char* what, const ui::PointerEvent& e) {
        events.push_back(fmt::format("{} {} {},{}", what, e.pointerId, e.position.x, e.position.y));
    }
    void OnPointerDown(const ui::PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const ui::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const ui::PointerEvent& e) override { Note("click", e); }
    void OnPointerEnter(const ui::PointerEvent& e) override { Note("enter", e); }
    void OnPointerExit(const ui::PointerEvent& e) override { Note("exit", e); }
    void OnBeginDrag(const ui::PointerEvent& e) override { Note("begin", e); }
    void OnDrag(const ui::PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(const ui::PointerEvent& e) override { Note("end", e); }
};

// Keeps the order of the hits, since the tests check which target lies on top as well as which
// ones are hit.
std::vector<std::string> Names(const std::vector<ui::Graphic*>& hits) {
    std::vector<std::string> out;
    for (auto* g : hits) {
        out.push_back(g->object().name());
    }
    return out;
}

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(UiTest, HitTestingListsTargetsTopFirstAcrossCanvases) {
    ImageBox("Back", nullptr, {400, 300}, {400, 400});
    ImageBox("Front", nullptr, {400, 300}, {100, 100});
    // Lies exactly over Front and is added after it, yet must not appear in any result.
    ImageBox("Decoration", nullptr, {400, 300}, {100, 100}).raycastTarget = false;
    SceneObject& hidden = Box("Hidden", nullptr, {400, 300}, {100, 100});
    hidden.AddComponent<ui::Image>();
    hidden.SetActive(false);
    SceneObject& over = world.CreateObject("Over");
    // The higher sorting order puts everything on this canvas in front of the fixture's own
    // canvas, so Popup comes before Front.
    over.AddComponent<ui::Canvas>().sortingOrder = 5;
    ImageBox("Popup", &over, {420, 300}, {50, 50});

    // The point lies inside all three: Popup spans 395 to 445 across, Front 350 to 450 and Back
    // 200 to 600. At x = 300 only Back is left.
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({420, 300})),
                ElementsAre("Popup", "Front", "Back"));
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({300, 300})), ElementsAre("Back"));
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({10, 10})), IsEmpty());
    // A canvas that takes no touches is looked through.
    over.GetComponent<ui::Canvas>()->raycasts = false;
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({420, 300})), ElementsAre("Front", "Back"));
}

TEST_F(UiTest, AGroupThatDoesNotBlockLetsTouchesThroughAndOneThatDoesStopsThem) {
    ImageBox("Floor", nullptr, {400, 300}, {800, 600});
    SceneObject& ghost = Box("Ghost", nullptr, {400, 300}, {200, 200});
    // Applies to everything below as well: GhostChild has no group of its own and is looked
    // through.
    ghost.AddComponent<ui::CanvasGroup>().blocksRaycasts = false;
    // Positions count from the parent's corner and give the centre of the box. Ghost begins at x =
    // 300, so this child is centred on 400, right under the touch tested below.
    ImageBox("GhostChild", &ghost, {100, 100}, {100, 100});
    SceneObject& faded = Box("Faded", nullptr, {100, 100}, {100, 100});
    faded.AddComponent<ui::CanvasGroup>().alpha = 0; // invisible, yet it still stops touches
    ImageBox("FadedChild", &faded, {50, 50}, {100, 100});

    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({400, 300})), ElementsAre("Floor"));
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({100, 100})),
                ElementsAre("FadedChild", "Floor"));
    // A group below that starts afresh blocks again.
    SceneObject& inner = Box("Inner", &ghost, {100, 100}, {50, 50});
    auto& g = inner.AddComponent<ui::CanvasGroup>();
    // The inner group now answers for itself instead of taking over Ghost's setting. GhostChild,
    // at the same spot, still lets the touch through.
    g.ignoreParentGroups = true;
    inner.AddComponent<ui::Image>();
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({400, 300})), ElementsAre("Inner", "Floor"));
}

TEST_F(UiTest, AMaskStopsTouchesOnWhatItHides) {
    SceneObject& window = Box("Window", nullptr, {400, 300}, {100, 100});
    window.AddComponent<ui::RectMask>();
    // Reaches from 200 to 600 across, while the window shows only 350 to 450. The touch at 520 is
    // on the image but outside the window, so it hits nothing.
    ImageBox("Wide", &window, {50, 50}, {400, 100});
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({400, 300})), ElementsAre("Wide"));
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({520, 300})), IsEmpty());
}

TEST_F(UiTest, PointerEventsCarryTheFingerAndItsPosition) {
    // The pad takes its own drags, so a release over it after a drag is still a click.
    auto& log =
        ImageBox("Pad", nullptr, {400, 300}, {400, 400}).object().AddComponent<PointerLog>();
    Down({300, 300}, 7); // the first finger: id 0
    // A single move brings both the begin and the first drag event, at the same position.
    Move({340, 300}, 7); // beyond the drag threshold
    Down({450, 310}, 8); // a second finger: id 1
    Up({450, 310}, 8);
    Up({340, 300}, 7);
    // The second finger goes through its whole sequence without disturbing the first one's drag.
    // On release the order is up, click, end of drag, exit; the exit comes last because a lifted
    // finger is no longer over anything.
    EXPECT_THAT(log.events,
                ElementsAre("enter 0 300,300", "down 0 300,300", "begin 0 340,300",
                            "drag 0 340,300", "enter 1 450,310", "down 1 450,310", "up 1 450,310",
                            "click 1 450,310", "exit 1 450,310", "up 0 340,300", "click 0 340,300",
                            "end 0 340,300", "exit 0 340,300"));
}

TEST_F(UiTest, IsPointerOverUITellsWhichFingersLandOnTheInterface) {
    ImageBox("Button", nullptr, {100, 100}, {100, 100});
    Input::FingerDown(1, 1, {100, 100});
    Input::FingerDown(1, 2, {600, 400});
    Frame();
    // The argument is the pointer id, given out in order of touching, and not the finger number
    // passed to Input: finger 1 is pointer 0 and finger 2 is pointer 1.
    EXPECT_TRUE(ui::EventSystem::IsPointerOverUI(0));
    EXPECT_FALSE(ui::EventSystem::IsPointerOverUI(1));
    EXPECT_FALSE(ui::EventSystem::IsPointerOverUI(2)); // no such finger
}

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // Has to run first, because the button is placed on what the base fixture sets up.
        UiTest::SetUp();
        // Covers 140 to 260 across and 160 to 240 in height; the tests below choose points inside
        // and outside these edges.
        image = &ImageBox("Button", nullptr, {200, 200}, {120, 80}, Color(0.2f, 0.6f, 0.4f, 1));
        button = &image->object().AddComponent<ui::Button>();
        button->onClick.Attach(button, [this] { ++clicks; });
    }
    ui::Image* image = nullptr;
    ui::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ATapClicksOnce) {
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // Outside the button, so the count must stay at one.
    Tap({400, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressShowsAtOnceWithoutChangingTheColour) {
    Down({200, 200});
    EXPECT_TRUE(button->pressed());
    // The press darkens the tint, which is kept apart from the colour, so code that reads the
    // colour during a press still gets what it set.
    EXPECT_LT(image->tint().r, 1.f);
    Vec2 squash = button->pressScale();
    // Wider and lower at the same time: the button is squashed, not merely shrunk.
    EXPECT_GT(squash.x, 1.f);
    EXPECT_LT(squash.y, 1.f);
    EXPECT_EQ(image->color, Color(0.2f, 0.6f, 0.4f, 1)); // reads back as set
    Up({200, 200});
    // Gives the release animation time to finish. The tint is then compared exactly, so it has to
    // arrive at white and not just come near it.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(image->tint(), Color::White());
    EXPECT_FLOAT_EQ(button->pressScale().x, 1.f);
}

TEST_F(ButtonTest, DraggingAwayBeforeReleaseDoesNotClick) {
    Drag({200, 200}, {500, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
    // Away and back again before the release still counts.
    Drag({200, 200}, {500, 200}, 5, false);
    Move({210, 200});
    Up({210, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ACancelledTouchDoesNotClick) {
    Down({200, 200});
    // The touch ends without a release, so the press must be dropped here; no later Up would clear
    // it.
    Input::FingerCancel(1, 1);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, ADisabledButtonOrGroupIgnoresTapsButStillStopsThem) {
    auto& group = canvasObject->AddComponent<ui::CanvasGroup>();
    group.interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    // The button is still hit although its group is off, so the tap does not fall through to
    // whatever lies behind it.
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({200, 200})), ElementsAre("Button"));
    group.interactable = true;
    // The group is on again by now, so this checks the button's own switch by itself.
    button->interactable = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, KeepsAnsweringWhileGameTimeStands) {
    world.time().timeScale = 0;
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonDestroyedByItsOwnClickIsSafe) {
    // A second listener on the same click destroys the button that is raising it. The counter
    // attached in SetUp must still have run once.
    button->onClick.Attach(button, [this] { world.Destroy(button->object()); });
    Tap({200, 200});
    // Destroy takes effect at the end of a frame; this one makes sure that the image is gone
    // before the hit test.
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(Names(ui::EventSystem::GraphicRaycast({200, 200})), IsEmpty());
}

// A toggle in a group, with its change events written down by name.
struct Choice {
    ui::Toggle* toggle;
};

class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& list = Box("List", nullptr, {400, 300}, {600, 100});
        group = &list.AddComponent<ui::ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            std::string name(1, static_cast<char>('a' + i));
            auto& img =
                ImageBox(name, &list, {100.f + 200.f * static_cast<float>(i), 50}, {150, 80});
            auto& t = img.object().AddComponent<ui::Toggle>();
            t.SetGroup(group);
            // Attached before the first frame, so the group's opening choice is recorded too and
            // the log begins with "a on".
            t.onValueChanged.Attach(
                &t, [this, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(&t);
        }
        Frame(); // the group starts with its first toggle on
    }
    // The list begins at x = 100, so toggle i, at 100 + 200 * i inside it, is centred on 200 + 200
    // * i on the screen.
    Vec2 Centre(int i) { return {200.f + 200.f * static_cast<float>(i), 300}; }
    ui::ToggleGroup* group = nullptr;
    std::vector<ui::Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, SwitchingReportsTheOldOneOffBeforeTheNewOneOn) {
    EXPECT_THAT(log, ElementsAre("a on"));
    log.clear();
    Tap(Centre(2));
    // With the old one going off first, no listener is told of two toggles being on together.
    EXPECT_THAT(log, ElementsAre("a off", "c on"));
    log.clear();
    toggles[1]->SetIsOn(true); // by code, the same order
    EXPECT_THAT(log, ElementsAre("c off", "b on"));
    EXPECT_FALSE(toggles[2]->isOn());
}

TEST_F(ToggleTest, OnlyRealChangesAreReported) {
    log.clear();
    Tap(Centre(0)); // already on, and the group does not allow none
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(false); // the last one on stays on
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(toggles[0]->isOn());

    // Leaves out the reports but not the group's rule: the first toggle still goes off, just as
    // silently.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
}

TEST_F(ToggleTest, AGroupThatAllowsNoneLetsTheLastOneGo) {
    // Turns off the rule that the last toggle stays on, so a tap on it now clears the group and is
    // reported.
    group->allowSwitchOff = true;
    log.clear();
    Tap(Centre(0));
    EXPECT_THAT(log, ElementsAre("a off"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, ALoneToggleFlipsOnEachTapAndShowsItsMark) {
    SceneObject& box = ImageBox("Music", nullptr, {400, 500}, {100, 60}).object();
    auto& mark = ImageBox("Mark", &box, {50, 30}, {40, 40});
    // The mark is centred on (400, 500), exactly where the taps land. Left out of hit testing, it
    // leaves the box as the target.
    mark.raycastTarget = false;
    auto& t = box.AddComponent<ui::Toggle>();
    // The toggle enables and disables this image with its state. A toggle without a group starts
    // off, so the first tap shows the mark.
    t.graphic = &mark;
    std::vector<bool> seen;
    t.onValueChanged.Attach(&t, [&](bool on) { seen.push_back(on); });
    Tap({400, 500});
    EXPECT_TRUE(mark.enabled());
    Tap({400, 500});
    EXPECT_FALSE(mark.enabled());
    EXPECT_THAT(seen, ElementsAre(true, false));
}

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& track = ImageBox("Slider", nullptr, {400, 300}, {400, 40}).object();
        SceneObject& fill = world.CreateObject("Fill", &track);
        fillRect = &fill.AddComponent<ui::RectTransform>();
        // With no size of its own, the fill is sized by its anchors alone. The slider moves
        // anchorMax.x, so a value of 0.2 fills a fifth of the track.
        fillRect->sizeDelta = {0, 0};
        slider = &track.AddComponent<ui::Slider>();
        slider->fillRect = fillRect;
        slider->onValueChanged.Attach(slider, [this](float v) { values.push_back(v); });
    }
    ui::Slider* slider = nullptr;
    ui::RectTransform* fillRect = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, CodeReportsOnlyRealChangesInsideTheRange) {
    slider->SetValue(0.4f);
    slider->SetValue(0.4f);
    slider->SetValue(3);    // clamped to 1
    slider->SetValue(1.5f); // still 1
    // Not reported, but the fill still has to follow, as the anchor check shows.
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_THAT(values, ElementsAre(0.4f, 1.f));
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.2f);
    // The value stood at 0.2, outside the new range, so it drops to 0.1 and that counts as a real
    // change.
    slider->SetMaxValue(0.1f); // the value follows the range and says so
    EXPECT_THAT(values, ElementsAre(0.4f, 1.f, 0.1f));
    slider->wholeNumbers = true;
    slider->SetMaxValue(10);
    // With whole numbers on, 6.6 is rounded to 7 and not cut to 6. The range was widened first, or
    // the value would be clamped.
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7.f);
}

TEST_F(SliderTest, AFingerSetsTheValueAlongTheTrack) {
    // The track runs from 200 to 600, so x = 300 gives (300 - 200) / 400 = 0.25. The press alone
    // sets the value, before any drag.
    Down({300, 300}); // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    // These give 0.375, 0.5 and, 100 past the end, a value clamped to 1. The finger goes on
    // steering the slider after leaving it.
    for (float x : {350.f, 400.f, 700.f}) {
        Move({x, 310});
    }
    EXPECT_FLOAT_EQ(slider->value(), 1.f); // past the end
    Up({700, 310});
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values[0], 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(values.back(), 1.f);
    // The value is reported once per real change, never repeated.
    for (size_t i = 1; i < values.size(); ++i) {
        // Compares neighbours only: a value may come back later, but not twice in a row.
        EXPECT_NE(values[i], values[i - 1]);
    }
}

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& view = ImageBox("Shelf", nullptr, {400, 300}, {400, 200}).object();
        view.AddComponent<ui::RectMask>();
        scroll = &view.AddComponent<ui::ScrollRect>();
        scroll->vertical = false;
        SceneObject& content = world.CreateObject("Content", &view);
        contentRect = &content.AddComponent<ui::RectTransform>();
        contentRect->anchorMin = {0, 0};
        contentRect->anchorMax = {0, 1};
        // Anchored and pivoted at the left edge, so X() is 0 with the first item at the view's
        // edge and goes negative as the list scrolls on.
        contentRect->pivot = {0, 0.5f};
        contentRect->sizeDelta = {0, 0};
        auto& row = content.AddComponent<ui::HorizontalLayoutGroup>();
        row.spacing = 20;
        // Takes the width from the row's preferred size. Without it the content would keep the
        // zero width set above and there would be nothing to scroll.
        content.AddComponent<ui::ContentSizeFitter>().horizontalFit = ui::FitMode::PreferredSize;
        for (int i = 0; i < 6; ++i) {
            auto& item = ImageBox(fmt::format("Item{}", i), &content, {0, 0}, {180, 180});
            auto& b = item.object().AddComponent<ui::Button>();
            b.onClick.Attach(&b, [this] { ++clicks; });
        }
        scroll->content = contentRect;
        // Layout runs during a frame, so sizes and positions are ready only after this.
        Frame();
    }
    float X() const { return contentRect->anchoredPosition.x; }
    ui::ScrollRect* scroll = nullptr;
    ui::RectTransform* contentRect = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, TheContentIsSizedByItsItems) {
    EXPECT_NEAR(contentRect->size().x, 6 * 180 + 5 * 20, 0.01f);
}

TEST_F(ScrollTest, ADragScrollsAndReleasesTheButtonItStartedOn) {
    Drag({300, 300}, {100, 300}, 10, false);
    // The finger went from 300 to 100, so the content must have moved by the same 200 to the left.
    EXPECT_NEAR(X(), -200, 0.5f); // the content stays under the finger
    Up({100, 300});
    // The scroll view takes the drag over from the button, so lifting the finger is no click. The
    // tap that follows shows that the button itself still works.
    EXPECT_EQ(clicks, 0);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ClampedContentNeverLeavesTheView) {
    scroll->movementType = ui::MovementType::Clamped;
    // Pulls the list to the right while it is already at its start, so it must not move at all.
    Drag({300, 300}, {600, 300});
    EXPECT_FLOAT_EQ(X(), 0);
    Drag({590, 300}, {-600, 300}, 20);
    // The content is 1180 wide and the view 400, so 780 is the furthest it can go. The finger
    // travelled 1190, well beyond that.
    EXPECT_NEAR(X(), -(1180 - 400), 0.5f);
    // Leaves time for any coasting after the release, which must not carry the content past the
    // end either.
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_NEAR(X(), -(1180 - 400), 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentStretchesPastTheEndThenSpringsBack) {
    // Elastic is the movement type the scroll view starts with; the test does not set it.
    Drag({300, 300}, {500, 300}, 10, false);
    float stretched = X();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200); // resists: less than the finger moved
    Up({500, 300});
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(ScrollTest, AFlickCoastsAndSlowsDownEvenWithGameTimeStopped) {
    world.time().timeScale = 0;
    // A short drag that ends with the finger lifted while moving, so the list has speed left to
    // coast on.
    Drag({500, 300}, {300, 300}, 4);
    float released = X();
    Frame();
    float v1 = scroll->velocity().x;
    EXPECT_LT(v1, 0);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_LT(X(), released);            // it went on
    // The velocity is negative, since the content moves left, so a greater value means a slower
    // one.
    EXPECT_GT(scroll->velocity().x, v1); // and slowed down
    // Long enough for the coasting to die out. The velocity must end at exactly zero and not keep
    // creeping towards it.
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0);
    EXPECT_GE(X(), -(1180 - 400) - 0.5f);
}

TEST_F(ScrollTest, ATouchStopsACoastingList) {
    Drag({500, 300}, {300, 300}, 4);
    Frame();
    Down({300, 300});
    // Checked before the finger is lifted or moved: the touch itself stops the list.
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0);
    Up({300, 300});
}

} // namespace
} // namespace nuppi::test
