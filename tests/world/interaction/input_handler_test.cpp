// The gesture source: one-finger press, release, click, hold, drag and swipe in their order,
// fingers that begin on the interface, several fingers, cancelled fingers, switching it off, the
// snapped swipe direction and the named layer masks.
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "interaction_fixture.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every gesture of a gesture source into a journal, with its points.
class GestureRecorder : public Component {
public:
    // Attaches one callback to each gesture event, with this component as the owner. The callbacks
    // outlive this call, so they hold the helper by value and the journal by pointer, and the
    // journal must live as long as they can fire. Points are cut to whole pixels, so 105.9 is
    // written as 105. Events for several fingers write the size of the table at that moment.
    void Watch(InputHandler& h, Journal& journal) {
        Journal* j = &journal;
        auto at = [](const char* what, Vec2 p) {
            return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y));
        };
        h.OnPressed.Attach(this, [j, at](Vec2 p) { j->push_back(at("pressed", p)); });
        h.OnReleased.Attach(this, [j, at](Vec2 p) { j->push_back(at("released", p)); });
        h.OnClicked.Attach(this, [j, at](Vec2 p) { j->push_back(at("clicked", p)); });
        h.OnHold.Attach(this, [j, at](Vec2 p) { j->push_back(at("hold", p)); });
        h.OnDragged.Attach(this, [j, at](Vec2 p, Vec2 d) {
            // With an empty word the helper returns " 10,5"; dropping the first character leaves
            // "10,5", so the line reads "dragged 60,55 by 10,5".
            j->push_back(at("dragged", p) + " by " + at("", d).substr(1));
        });
        h.OnSwiped.Attach(this, [j, at](Vec2 a, Vec2 b) {
            j->push_back(at("swiped", a) + " to " + at("", b).substr(1));
        });
        h.OnMultiPressed.Attach(this, [j](InputHandler::TouchTable& t) {
            j->push_back("multi pressed " + std::to_string(t.size()));
        });
        h.OnMultiReleased.Attach(this, [j](InputHandler::TouchTable& t) {
            j->push_back("multi released " + std::to_string(t.size()));
        });
        h.OnMultiMoved.Attach(this, [j](InputHandler::TouchTable& t) {
            j->push_back("multi moved " + std::to_string(t.size()));
        });
    }
};

// Uses the gesture source alone, without BuildRouter: there is no camera and no press router, and
// all positions are plain screen pixels. The journal holds only what the GestureRecorder writes.
class InputHandlerTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        handler = &world.CreateObject("Input").AddComponent<InputHandler>();
        world.CreateObject("Gestures").AddComponent<GestureRecorder>().Watch(*handler, journal);
        Frame();
    }
};

// The release carries the lift point, while the click that follows it carries the press point.
TEST_F(InputHandlerTest, ATapPressesReleasesAndClicksAtThePressPoint) {
    Down({100, 100});
    Up({105, 100}); // 5 px, under 2% of 720
    EXPECT_THAT(journal, ElementsAre("pressed 100,100", "released 105,100", "clicked 100,100"));
    EXPECT_TRUE(handler->touches().empty());
}

// One lift and what it should count as. Both flags may be false, since a lift can be too far for a
// click and yet too short or too slow for a swipe.
struct LiftCase {
    const char* name;
    float distanceFraction; // of the screen height, straight up
    int framesHeld;         // at 1/60 s
    bool click;
    bool swipe;
};

class LiftTest : public InputHandlerTest, public ::testing::WithParamInterface<LiftCase> {};

// The finger stays at its start for the given frames and covers the whole distance in the lift
// frame. The journal is cleared just before, so it holds only what the lift itself caused, and the
// release must come first whichever way the lift is judged.
TEST_P(LiftTest, TheLiftIsAClickOrASwipeByDistanceAndTime) {
    const LiftCase& c = GetParam();
    Vec2 from{200, 100};
    Vec2 to = from + Vec2(0, c.distanceFraction * Height());
    Down(from);
    for (int i = 0; i < c.framesHeld; ++i) {
        Frame();
    }
    journal.clear();
    Up(to);
    bool clicked = std::find_if(journal.begin(), journal.end(), [](const std::string& s) {
                       // Finding the word at position 0 makes this a test of how the line begins;
                       // the coordinates after it do not matter.
                       return s.rfind("clicked", 0) == 0;
                   }) != journal.end();
    bool swiped = std::find_if(journal.begin(), journal.end(), [](const std::string& s) {
                      return s.rfind("swiped", 0) == 0;
                  }) != journal.end();
    EXPECT_EQ(journal.front().rfind("released", 0), 0u);
    EXPECT_EQ(clicked, c.click);
    EXPECT_EQ(swiped, c.swipe);
}

// On a screen 720 high the click limit of 2% is 14.4 pixels: 0.015 is 10.8 and clicks, 0.025 is 18
// and does not. For the swipe, 0.15 (108 pixels) is too short and 0.2 (144 pixels) is enough. As
// for time, 20 held frames are a third of a second and still swipe, while 36 are 0.6 s and do not,
// even at 216 pixels.
INSTANTIATE_TEST_SUITE_P(
    Lifts, LiftTest,
    ::testing::Values(LiftCase{"near", 0.015f, 3, true, false},
                      LiftCase{"just past the click distance", 0.025f, 3, false, false},
                      LiftCase{"fast flick", 0.3f, 20, false, true},
                      LiftCase{"flick at the swipe distance", 0.2f, 20, false, true},
                      LiftCase{"too short for a swipe", 0.15f, 5, false, false},
                      LiftCase{"slow flick", 0.3f, 36, false, false}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "fast flick"
        // becomes "fast_flick".
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(InputHandlerTest, ASwipeCarriesThePressAndLiftPoints) {
    Down({100, 100});
    Up({100, 400});
    EXPECT_THAT(journal,
                ElementsAre("pressed 100,100", "released 100,400", "swiped 100,100 to 100,400"));
}

// A frame gives either a hold or a drag, not both. The second value of a drag is the movement
// since the last frame, not since the press: from 60,55 to 70,65 is 10,10.
TEST_F(InputHandlerTest, AHeldFingerHoldsEachFrameAndAMovingOneDragsByItsMovement) {
    Down({50, 50});
    Frames(2);
    Move({60, 55});
    Move({70, 65});
    EXPECT_THAT(journal, ElementsAre("pressed 50,50", "hold 50,50", "hold 50,50",
                                     "dragged 60,55 by 10,5", "dragged 70,65 by 10,10"));
}

TEST_F(InputHandlerTest, ASecondFingerSilencesTheFirstUntilItLifts) {
    Down({100, 100}, 1);
    journal.clear();
    // The first finger gets no release when the second lands; its gestures just stop.
    Down({300, 300}, 2);
    Move({120, 100}, 1);
    Up({300, 300}, 2);
    // The table has already lost the lifted finger when the event is raised, hence 1 and not 2.
    // The frame of that lift brings no hold for the finger that stays.
    EXPECT_THAT(journal, ElementsAre("multi pressed 2", "multi moved 2", "multi released 1"));
    journal.clear();
    Move({140, 100}, 1);
    Up({140, 100}, 1);
    // The drag is counted from 120, the place reached while two fingers were down, so it does not
    // jump by the full 40 from the press. Those 40 pixels from the press point rule out a click at
    // the lift, and they are too short for a swipe.
    EXPECT_THAT(journal, ElementsAre("dragged 140,100 by 20,0", "released 140,100"));
    EXPECT_TRUE(handler->touches().empty());
}

// The finger never moved, so by distance alone this would be a click; the cancel is what prevents
// it.
TEST_F(InputHandlerTest, ACancelledFingerReleasesWithoutAClickAndTheNextTouchIsAPress) {
    Down({100, 100});
    Cancel();
    EXPECT_THAT(journal, ElementsAre("pressed 100,100", "released 100,100"));
    EXPECT_TRUE(handler->touches().empty());
    Frame();
    journal.clear();
    Down({200, 200});
    EXPECT_THAT(journal, ElementsAre("pressed 200,200"));
    // A size of 1 shows that the cancelled finger left no entry behind, which would have turned
    // this press into one of several fingers.
    EXPECT_EQ(handler->touches().size(), 1u);
}

// The finger that pressed lets go (lifted or cancelled) while a second is down: one release, at
// its own point.
TEST_F(InputHandlerTest, ThePressingFingerEndingUnderASecondFingerReleasesOnce) {
    // Both passes share one world and one handler, so the first has to leave no finger in the
    // table for the second to start clean.
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "lifted");
        journal.clear();
        Down({100, 100}, 1);
        Down({300, 300}, 2);
        if (cancel) {
            Cancel(1);
        } else {
            Up({110, 100}, 1);
        }
        Frame();
        // Only lines that begin with "released " count. Those for several fingers begin with
        // "multi" and are left out.
        int releases = 0;
        for (auto& line : journal) {
            releases += line.rfind("released ", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(releases, 1);
        // A lifted finger is released where it lifted, at 110, and a cancelled one where it was
        // last seen, at 100. Neither may report the second finger's 300,300.
        EXPECT_THAT(journal, ::testing::Contains(cancel ? "released 100,100" : "released 110,100"));
        Up({300, 300}, 2);
        journal.clear();
        Frame();
        EXPECT_TRUE(handler->touches().empty());
    }
}

// A whole touch passes while the handler is off. It must leave nothing behind that would make the
// next finger a second one.
TEST_F(InputHandlerTest, SwitchedOffItRaisesNothingAndTheFirstPressAfterwardsCounts) {
    handler->SetEnabled(false);
    Down({100, 100});
    Up({100, 100});
    EXPECT_THAT(journal, IsEmpty());
    handler->SetEnabled(true);
    Down({150, 100});
    EXPECT_THAT(journal, ElementsAre("pressed 150,100"));
}

// Adds a canvas with one button to the gesture tests. The journal is cleared at the end, so a test
// starts with an empty one.
class InputOverInterfaceTest : public InputHandlerTest {
protected:
    void SetUp() override {
        InputHandlerTest::SetUp();
        ui::RegisterComponents();
        ui::Install(world);
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        button = &world.CreateObject("Button", &canvas);
        auto& rt = button->AddComponent<ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {400, 400};
        rt.sizeDelta = {100, 100};
        button->AddComponent<ui::Image>();
        Frame();
        journal.clear();
    }
    Vec2 OnButton() const {
        // The canvas is scaled to the screen; ask the layout where the button is.
        Vec2 corners[4];
        button->GetComponent<ui::RectTransform>()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (350, 350) and
        // (450, 450) would give (400, 400).
        return (corners[0] + corners[2]) * 0.5f;
    }
    SceneObject* button = nullptr;
};

// In the first part there has been no press in the world yet, so the lift brings a release and no
// click.
TEST_F(InputOverInterfaceTest, AFingerOnTheInterfaceIsNoPressButItsLiftIsAReleaseAndMayClick) {
    Vec2 b = OnButton();
    ASSERT_EQ(handler->GetGraphicGOContainingScreenPos(b), button);
    Down(b);
    Up(b);
    EXPECT_THAT(journal, ElementsAre("released " + std::to_string(int(b.x)) + "," +
                                     std::to_string(int(b.y))));
    // A press in the world, then a lift near it that came down on the button: the click uses
    // the earlier press point.
    journal.clear();
    Vec2 near = b + Vec2(0, 60);
    Down(near);
    Up(near);
    Down(b);
    // Drops the lines of the tap beside the button. What remains to be seen is the lift alone: a
    // release, then a click.
    journal.clear();
    // The finger came down on the button, which sets no new press point, so the lift is measured
    // from the earlier one. It lies 5 pixels from there and clicks, although this finger itself
    // travelled about 60.
    Up(near + Vec2(5, 0));
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1],
              "clicked " + std::to_string(int(near.x)) + "," + std::to_string(int(near.y)));
}

TEST_F(InputOverInterfaceTest, IgnoredInterfaceObjectsAreLookedThrough) {
    // An ignored object is skipped in the lookup, so the same point counts as the world and the
    // touch becomes an ordinary press.
    handler->ignoreGraphicsGOs.push_back(Ref<SceneObject>(*button));
    EXPECT_EQ(handler->GetGraphicGOContainingScreenPos(OnButton()), nullptr);
    Down(OnButton());
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].rfind("pressed", 0), 0u);
}

TEST(SnappedDirection, SnapsToTheDominantAxisAndTiesGoRight) {
    struct Case {
        Vec2 a, b, expected;
    };
    // The direction depends on the difference of the points: from (5, 5) to (5, 9) is (0, 4) and
    // gives up. The tie at (3, -3) and the zero movement both give right, so the result is a unit
    // vector even when nothing moved.
    for (const Case& c : {Case{{0, 0}, {3, -3}, {1, 0}}, Case{{0, 0}, {-1, -2}, {0, -1}},
                          Case{{0, 0}, {-3, 1}, {-1, 0}}, Case{{5, 5}, {5, 9}, {0, 1}},
                          Case{{2, 2}, {2, 2}, {1, 0}}}) {
        EXPECT_EQ(InputHandler::SnappedDirection(c.a, c.b), c.expected)
            << c.b.x - c.a.x << "," << c.b.y - c.a.y;
    }
}

// BuildRouter is not called for these tests, because it adds a LayerMasksDefinitions of its own,
// which would be the first instance.
class LayerMasksTest : public InteractionTest {};

TEST_F(LayerMasksTest, TheInteractionTypeChoosesTheMask) {
    auto& m = world.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
    // Each mask gets a different single bit, so a wrong choice shows up as a wrong value.
    m.interactiveLayerMask = 1u << 10;
    m.interactiveAndCharacterLayerMask = 1u << 11;
    m.characterAndDoorsLayerMask = 1u << 12;
    m.interactiveAndCharacterButNoDoorsLayerMask = 1u << 13;
    using T = LayerMasksDefinitions::InteractionMask;
    EXPECT_EQ(m.interactionType, T::CharacterAndObjects);
    struct Case {
        int type;
        LayerMask mask;
    };
    // Values outside 0 to 3, here 7 and -1, fall back to the same mask as type 1.
    for (const Case& c : {Case{0, 1u << 10}, Case{1, 1u << 11}, Case{2, 1u << 12},
                          Case{3, 1u << 13}, Case{7, 1u << 11}, Case{-1, 1u << 11}}) {
        m.interactionType = static_cast<T>(c.type);
        EXPECT_EQ(m.GetInteractionMask(), c.mask) << "type " << c.type;
    }
}

TEST_F(LayerMasksTest, TheDefaultMasksFollowTheNamedLayers) {
    auto& m = world.CreateObject("Masks").AddComponent<LayerMasksDefinitions>();
    // The layer names must already be in place; the base SetUp registers them. Of the four
    // interaction masks only the last leaves the doors out.
    LayerMask interactive = Layers::GetMask({"Interactive"});
    LayerMask doors = Layers::GetMask({"Doors"});
    LayerMask character = Layers::GetMask({"Characters"});
    EXPECT_EQ(m.interactiveLayerMask, interactive | doors);
    EXPECT_EQ(m.interactiveAndCharacterLayerMask, interactive | doors | character);
    EXPECT_EQ(m.characterAndDoorsLayerMask, character | doors);
    EXPECT_EQ(m.interactiveAndCharacterButNoDoorsLayerMask, interactive | character);
    EXPECT_EQ(m.floorLayerMask, Layers::GetMask({"Floor"}));
}

TEST_F(LayerMasksTest, OnlyTheFirstInstanceRegistersAndALaterOneWarns) {
    EXPECT_EQ(LayerMasksDefinitions::GetInstance(), nullptr);
    auto& first = world.CreateObject("First").AddComponent<LayerMasksDefinitions>();
    auto& second = world.CreateObject("Second").AddComponent<LayerMasksDefinitions>();
    EXPECT_EQ(LayerMasksDefinitions::GetInstance(), &first);
    EXPECT_THAT(warnings, ElementsAre("There are multiple instances of LayerMasksDefinitions "
                                      "initializing. Only the first one will be considered."));
    // The second instance is not registered, but it stays alive as a component.
    EXPECT_FALSE(second.destroyed());
    // Once the first is gone, a new one takes its place.
    world.DestroyImmediate(first.object());
    auto& third = world.CreateObject("Third").AddComponent<LayerMasksDefinitions>();
    EXPECT_EQ(LayerMasksDefinitions::GetInstance(), &third);
}

} // namespace
} // namespace nuppi::test
