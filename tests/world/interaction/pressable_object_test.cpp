// Pressable objects: their own events before their children, the replay at the end of a
// reaction, the trigger flags, the gates on the character's state, the room and time, the
// stepping states, the picture frame and the reset list.
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "interaction_fixture.h"
#include "world/interaction/gate_sources.h"
#include "world/interaction/picture_frame.h"
#include "world/interaction/pressable_gates.h"
#include "world/interaction/pressable_with_state.h"
#include "world/interaction/reset_controller.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The state is a plain field, so a test drives the gate by writing it; the gate sees it through
// CharacterStateSource.
class FakeCharacter : public Component, public CharacterStateSource {
public:
    int GetState() const override { return state; }
    int state = 2;
};

// Answers null until a test assigns `current`, which stands for being in no room.
class FakeRooms : public Component, public CurrentEnvironmentSource {
public:
    SceneObject* CurrentEnvironmentObject() const override { return current.get(); }
    Ref<SceneObject> current;
};

using PressableTest = InteractionTest;

TEST_F(PressableTest, AnObjectReactsBeforeItsChildrenAndReplaysWhenItsReactionEnds) {
    auto& parent = Make("Parent");
    auto& one = Make("One");
    auto& two = Make("Two");
    auto& next = Make("Next");
    // The empty reference between One and Two must be skipped without ending the walk, so Two
    // still has to hear every event.
    parent.m_children = {Ref<PressableObject>(one), Ref<PressableObject>(),
                         Ref<PressableObject>(two)};
    parent.m_eventEndChildren = {Ref<PressableObject>(next)};
    Tap(parent);
    parent.HoverEnter();
    parent.HoverExit();
    // Each event runs through the parent and all its children before the next one starts, and
    // hover takes the same path as the tap.
    EXPECT_THAT(journal,
                ElementsAre("Parent.Pressed", "One.Pressed", "Two.Pressed", "Parent.Released",
                            "One.Released", "Two.Released", "Parent.Clicked", "One.Clicked",
                            "Two.Clicked", "Parent.HoverEnter", "One.HoverEnter", "Two.HoverEnter",
                            "Parent.HoverExit", "One.HoverExit", "Two.HoverExit"));
    journal.clear();
    parent.FinishEvent();
    // The replay gives Next a whole tap, but with the click before the release, whereas a finger's
    // tap releases first and clicks afterwards.
    EXPECT_THAT(journal, ElementsAre("Next.Pressed", "Next.Clicked", "Next.Released"));
}

TEST_F(PressableTest, ChildrenAddedOrDestroyedAreFollowedAndResetReachesThem) {
    auto& parent = Make("Parent");
    auto& child = Make("Child");
    auto& gone = Make("Gone");
    parent.AddChild(child);
    ASSERT_EQ(parent.m_children.size(), 1u);
    parent.AddChild(gone);
    parent.m_eventEndChildren = {Ref<PressableObject>(gone)};
    // Gone sits in both lists when it is destroyed. The lists keep their entries, so Reset and
    // FinishEvent each have to pass over a dead reference.
    world.DestroyImmediate(gone.object());
    parent.Reset();
    parent.FinishEvent();
    EXPECT_THAT(journal, ElementsAre("Parent.Reset", "Child.Reset"));
}

TEST_F(PressableTest, TheReplayRunsThroughADelayedCallByName) {
    auto& p = Make("Oven");
    auto& next = Make("Next");
    p.m_eventEndChildren = {Ref<PressableObject>(next)};
    // Twenty frames must fall short of the 0.5 s delay and forty must reach it, so these counts
    // depend on the fixture's frame length.
    p.CallLater("FinishEvent", 0.5f, &PressableObject::FinishEvent);
    Frames(20);
    EXPECT_THAT(journal, IsEmpty());
    Frames(20);
    EXPECT_THAT(journal, ElementsAre("Next.Pressed", "Next.Clicked", "Next.Released"));
}

struct FlagCase {
    bool onPressed, onReleased, onClicked;
    std::vector<std::string> expected;
};

// A child hears just those events its parent reacts to: with only the press flag on, Kid gets the
// press of the tap but neither its release nor its click. With every flag off the whole tap is
// silent.
TEST_F(PressableTest, TheTriggerFlagsChooseWhatACustomPressableReactsTo) {
    for (const FlagCase& c :
         {FlagCase{true, false, false, {"Toy.Pressed", "Kid.Pressed"}},
          FlagCase{
              false, true, true, {"Toy.Released", "Kid.Released", "Toy.Clicked", "Kid.Clicked"}},
          FlagCase{false, false, false, {}}}) {
        journal.clear();
        auto& toy = Make<CustomPressableObject>("Toy");
        toy.AddChild(Make("Kid"));
        toy.triggerOnPressed = c.onPressed;
        toy.triggerOnReleased = c.onReleased;
        toy.triggerOnClicked = c.onClicked;
        Tap(toy);
        EXPECT_EQ(journal, c.expected);
        world.DestroyImmediate(toy.object());
    }
    // Built outside the world to read the defaults before anything sets them: only the press flag
    // starts on. Other tests here lean on that when they expect a single entry from a tap.
    CustomPressableObject fresh;
    EXPECT_TRUE(fresh.triggerOnPressed);
    EXPECT_FALSE(fresh.triggerOnReleased);
    EXPECT_FALSE(fresh.triggerOnClicked);
}

TEST_F(PressableTest, TheCharacterStateGateReactsOnlyInTheListedStates) {
    auto& nuppi = world.CreateObject("Nuppi").AddComponent<FakeCharacter>();
    auto& bed = Make<PressableObjectRequireCharacterState>("Bed");
    bed.m_validStates = {2, 4};
    // Presses are on by default, so with clicks added an accepted tap writes two entries,
    // Bed.Pressed and Bed.Clicked. That is where the 2 below comes from, while a refused tap
    // writes none.
    bed.triggerOnClicked = true;
    Frame();
    struct Case {
        int state;
        bool reacts;
    };
    for (const Case& c : {Case{2, true}, Case{4, true}, Case{0, false}, Case{10, false}}) {
        nuppi.state = c.state;
        journal.clear();
        Tap(bed);
        EXPECT_EQ(journal.size(), c.reacts ? 2u : 0u) << "state " << c.state;
    }
    // An empty list means no state is valid, not that any state is: state 2 passed a moment ago
    // and now fails.
    bed.m_validStates.clear();
    nuppi.state = 2;
    EXPECT_FALSE(bed.IsValidState());
}

TEST_F(PressableTest, TheRoomGateReactsOnlyInItsRoomsAndWarnsWithoutARoomManager) {
    auto& lonely = Make<PressableObjectRequireEnvironment>("Lonely");
    Frame();
    // Without a source of rooms the gate stays shut, and the missing source is reported once, not
    // on both the frame and the check.
    EXPECT_FALSE(lonely.IsValidState());
    EXPECT_EQ(warnings.size(), 1u);

    auto& rooms = world.CreateObject("Rooms").AddComponent<FakeRooms>();
    SceneObject& kitchen = world.CreateObject("Kitchen");
    SceneObject& hall = world.CreateObject("Hall");
    // This gate is made only after the room source exists; Lonely, which started without one, is
    // not used again.
    auto& oven = Make<PressableObjectRequireEnvironment>("Oven");
    oven.m_environments = {Ref<SceneObject>(kitchen)};
    Frame();
    rooms.current = Ref<SceneObject>(hall);
    journal.clear();
    Tap(oven);
    EXPECT_THAT(journal, IsEmpty());
    rooms.current = Ref<SceneObject>(kitchen);
    Tap(oven);
    EXPECT_THAT(journal, ElementsAre("Oven.Pressed"));
}

TEST_F(PressableTest, TheIntervalGateAcceptsOncePerIntervalOfGameTime) {
    auto& tap = Make<PressableObjectInterval>("Tap");
    tap.triggerOnReleased = true;
    Frame();
    // Runs frames until game time reaches the mark, so marks must be given in rising order. The
    // small tolerance keeps rounding in the summed time from costing one frame too many.
    auto at = [&](double seconds) {
        while (world.time().time + 1e-9 < seconds) {
            Frame();
        }
    };
    std::vector<std::string> seen;
    for (double t : {5.0, 6.0, 8.0}) {
        at(t);
        journal.clear();
        // Calls the press alone, because releases are switched on as well and a full tap would
        // bring a second event into the journal.
        tap.Pressed();
        seen.push_back(journal.empty() ? "refused" : "accepted");
    }
    // The press at 6.0 comes 1 s after the accepted one and is refused; the press at 8.0 comes 3 s
    // after it and is accepted.
    EXPECT_THAT(seen, ElementsAre("accepted", "refused", "accepted"));
    // A release checks the interval but does not restart it.
    journal.clear();
    tap.Released();
    EXPECT_THAT(journal, IsEmpty());
    // The last accepted press was at 8.0, so 3.1 s have passed. Both releases get through at the
    // same moment, and so does the press that follows them.
    at(11.1);
    tap.Released();
    tap.Released();
    EXPECT_THAT(journal, ElementsAre("Tap.Released", "Tap.Released"));
    // With presses and clicks both on, a tap's press restarts the interval and its click is
    // refused; hover always passes.
    tap.triggerOnClicked = true;
    journal.clear();
    tap.Pressed();
    tap.Clicked();
    tap.HoverEnter();
    EXPECT_THAT(journal, ElementsAre("Tap.Pressed", "Tap.HoverEnter"));
}

TEST_F(PressableTest, AStatefulPressableStepsWrapsAndPressesItselfBackToZero) {
    auto& lamp = Make<PressableWithState>("Lamp");
    lamp.totalStates = 3;
    std::vector<int> states;
    // The lambda holds `states` by reference, so the vector has to outlive the lamp's last state
    // change in this test.
    lamp.OnChangeState.Attach(recorder, [&states](int s) { states.push_back(s); });
    lamp.Pressed();
    lamp.Pressed();
    EXPECT_EQ(lamp.currentState, 2);
    journal.clear();
    // Reset gets back to zero by pressing, so anything listening to presses hears it: from state 2
    // of 3 a single press wraps round to 0.
    lamp.Reset();
    EXPECT_THAT(journal, ElementsAre("Lamp.Reset", "Lamp.Pressed"));
    EXPECT_EQ(lamp.currentState, 0);
    lamp.SetState(2);
    EXPECT_EQ(lamp.currentState, 2);
    // Two presses give 1 and 2, the reset gives 0, and SetState(2) walks there through 1 instead
    // of jumping, so listeners see every step.
    EXPECT_THAT(states, ElementsAre(1, 2, 0, 1, 2));
    // A state it can never reach is refused, not pressed for ever.
    lamp.SetState(3);
    // Valid states run from 0 to totalStates - 1, here 0 to 2. Each refusal leaves the state alone
    // and adds one warning.
    lamp.SetState(-1);
    EXPECT_EQ(lamp.currentState, 2);
    EXPECT_EQ(warnings.size(), 2u);
    lamp.IncrementState();
    EXPECT_EQ(lamp.currentState, 0);
}

TEST_F(PressableTest, APictureFrameShowsTheNextPictureOnEachPress) {
    SceneObject& o = world.CreateObject("Frame");
    // The object stays inactive until its renderer and pictures are in place, so that the frame
    // already shows picture 0 on activation, before any press.
    o.SetActive(false);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(std::make_shared<Material>());
    auto& frame = o.AddComponent<PictureFrame>();
    for (int i = 0; i < 3; ++i) {
        // The width carries the picture's number: picture i is i + 1 wide, and `shown` takes the 1
        // off again.
        frame.m_textures.push_back(std::make_shared<Texture>(1 + i, 1));
    }
    frame.m_meshRenderer = Ref<MeshRenderer>(renderer);
    o.SetActive(true);
    auto shown = [&] { return renderer.material()->GetTexture("Base")->width() - 1; };
    EXPECT_EQ(shown(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        frame.Pressed();
        seen.push_back(shown());
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 0, 1));
    frame.SetTexture(7); // past the end: the first picture
    EXPECT_EQ(shown(), 0);

    // With neither pictures nor a renderer a press still reacts like any other, and the index
    // stays at 0 instead of stepping through an empty list.
    auto& bare = Make<PictureFrame>("Bare");
    bare.Pressed();
    EXPECT_THAT(journal, ElementsAre("Bare.Pressed"));
    EXPECT_EQ(bare.m_index, 0);
}

TEST_F(PressableTest, TheResetListResetsWhatStillExists) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto& list = world.CreateObject("Resets").AddComponent<ResetController>();
    list.m_objects = {Ref<PressableObject>(a), Ref<PressableObject>(b)};
    // The destroyed object comes first in the list, so B is reset only if the walk carries on past
    // a dead reference.
    world.DestroyImmediate(a.object());
    list.DayEnd(3);
    EXPECT_THAT(journal, ElementsAre("B.Reset"));
}

} // namespace
} // namespace nuppi::test
