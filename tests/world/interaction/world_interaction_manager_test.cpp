// The press router: which pressable a press takes, releases and clicks by time and distance,
// suspended input, presses of nothing, the restriction list, hover, presses from code, destroyed
// objects, and the selection that follows presses of selectable objects.
#include "interaction_fixture.h"
#include "world/interaction/selectable_object.h"

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

// Writes the router's and the selection's events into a journal as "router.pressed A".
class RouterRecorder : public Component {
public:
    // The handlers copy what they capture, so they are given a pointer: capturing the reference
    // itself would copy the journal and the entries would be lost to the caller. The journal must
    // outlive the handlers.
    void Watch(WorldInteractionManager& r, Journal& journal) {
        Journal* j = &journal;
        // Writes "-" when the event carries no object.
        auto named = [](const char* what, PressableObject* p) {
            return std::string("router.") + what + " " + (p ? p->object().name() : "-");
        };
        // Only presses and releases store their point; clicks and hover leave `lastPoint` as it
        // was.
        r.OnPressedObject.Attach(this, [=, this](PressableObject* p, Vec3 at) {
            j->push_back(named("pressed", p));
            lastPoint = at;
        });
        r.OnReleasedObject.Attach(this, [=, this](PressableObject* p, Vec3 at) {
            j->push_back(named("released", p));
            lastPoint = at;
        });
        r.OnClickedObject.Attach(
            this, [=](PressableObject* p, Vec3) { j->push_back(named("clicked", p)); });
        r.OnHoverObjectEnter.Attach(
            this, [=](PressableObject* p, Vec3) { j->push_back(named("hoverEnter", p)); });
        r.OnHoverObjectExit.Attach(
            this, [=](PressableObject* p, Vec3) { j->push_back(named("hoverExit", p)); });
        r.OnPressedNothing.Attach(this, [=](Vec2) { j->push_back("router.nothing"); });
    }
    // Nothing guards against null here, so selection events are expected to carry an object in
    // both directions.
    void Watch(SelectionManager& s, Journal& journal) {
        Journal* j = &journal;
        s.OnSelectedObject.Attach(this, [=](SelectableObject* o, Vec3) {
            j->push_back("selected " + o->object().name());
        });
        s.OnDeselectedObject.Attach(this, [=](SelectableObject* o, Vec3) {
            j->push_back("deselected " + o->object().name());
        });
    }
    Vec3 lastPoint{0};
};

class RouterTest : public InteractionTest {
protected:
    // The base fixture comes first and the router before the recorder, because Watch needs a
    // router to attach to.
    void SetUp() override {
        InteractionTest::SetUp();
        BuildRouter();
        events = &world.CreateObject("Events").AddComponent<RouterRecorder>();
        events->Watch(*router, journal);
    }
    // A press, `frames` frames, and a lift at `lift`.
    void Tap(const Vec2& press, const Vec2& lift, int frames = 0) {
        // Within this class the name hides the fixture's Tap that takes a pressable; these taps go
        // through the finger and the router instead of calling the object directly.
        Down(press);
        Frames(frames);
        Up(lift);
    }
    RouterRecorder* events = nullptr;
};

TEST_F(RouterTest, APressTakesTheNearestPressableEvenBehindABareCollider) {
    Pressable("Far", {0, 0, -4});
    auto& nearer = Pressable("Near", {0, 0, 0});
    // Glass lies on the interactive layer in front of both objects, so the ray does meet it, but
    // it has no pressable and must not swallow the press.
    Solid("Glass", {0, 0, 3}, {4, 4, 0.2f}, Layers::NameToLayer("Interactive"));
    Down(ScreenOf({0, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Near.Pressed", "router.pressed Near"));
    EXPECT_EQ(router->pressed(), &nearer);
    // The press point is where the ray met the pressable's collider.
    EXPECT_NEAR(events->lastPoint.z, 0.5f, 1e-3f);
}

TEST_F(RouterTest, OnlyTheInteractionMaskIsPressed) {
    Pressable("Toy", {0, 0, 0});
    // The mask is changed after the router was built and still counts for the next press. Toy is
    // not covered by it, so the press is reported as a press of nothing.
    masks->interactionType = LayerMasksDefinitions::InteractionMask::CharacterAndDoors;
    Down(ScreenOf({0, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("router.nothing"));
}

// One lift: how long the finger is held, where it goes and whether a click should follow the
// release.
struct ClickCase {
    const char* name;
    int framesHeld;
    float liftFraction;   // of the screen height, to the right
    const char* liftOver; // "same", "other" or "nothing"
    bool click;
};

class ClickTest : public RouterTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, AShortLiftClicksNearbyOrOverThePressedObject) {
    const ClickCase& c = GetParam();
    Pressable("A", {0, 0, 0}, {8, 1, 1}); // wide enough to lift over it far to the right
    Pressable("B", {0, 3, 0});
    // A reaches from -4 to 4 in x, so this press is close to one end and leaves room to travel
    // while staying over A.
    Vec2 press = ScreenOf({-3.5f, 0, 0});
    // Towards A's middle, whichever way the screen's x runs through the world.
    Vec2 along = glm::normalize(ScreenOf({0, 0, 0}) - press);
    Vec2 lift = press + along * (c.liftFraction * Height());
    if (std::string(c.liftOver) == "other") {
        // The lift goes straight to the middle of B, so liftFraction plays no part in this case.
        lift = ScreenOf({0, 3, 0});
    } else if (std::string(c.liftOver) == "nothing") {
        // Moves up or down the screen instead of along A, which is only one unit tall, to end over
        // neither object.
        lift = press + Vec2(0, c.liftFraction * Height());
    }
    Tap(press, lift, c.framesHeld);
    // The held frames hover A; only presses, releases and clicks matter here.
    std::erase_if(journal, [](const std::string& e) { return e.find("over") != e.npos; });
    if (c.click) {
        EXPECT_THAT(journal, ElementsAre("A.Pressed", "router.pressed A", "A.Released",
                                         "router.released A", "A.Clicked", "router.clicked A"));
    } else {
        EXPECT_THAT(journal, ElementsAre("A.Pressed", "router.pressed A", "A.Released",
                                         "router.released A"));
    }
    // A lift ends the press whether or not it was a click.
    EXPECT_EQ(router->pressed(), nullptr);
}

// The distance limit is 0.05 of the screen height: 0.03 is within it, and 0.1 is beyond it and
// clicks only if the lift is still over the pressed object. The slow case does not move at all, so
// time alone refuses it.
INSTANTIATE_TEST_SUITE_P(
    Lifts, ClickTest,
    ::testing::Values(ClickCase{"quick_and_near", 4, 0.03f, "same", true},
                      ClickCase{"quick_and_far_over_the_object", 4, 0.1f, "same", true},
                      ClickCase{"quick_and_far_over_another_object", 4, 0.1f, "other", false},
                      ClickCase{"quick_and_far_over_nothing", 4, 0.1f, "nothing", false},
                      ClickCase{"slow", 17, 0.0f, "same", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RouterTest, WhileSuspendedNothingHappensAndThePressOutlivesTheSuspension) {
    Pressable("Toy", {0, 0, 0});
    Vec2 p = ScreenOf({0, 0, 0});
    Down(p);
    // The lift that follows is not seen, so the router goes on holding Toy as pressed.
    router->SetSuspendInput(true);
    Up(p);
    EXPECT_THAT(journal, ElementsAre("Toy.Pressed", "router.pressed Toy"));
    // A full tap during the suspension adds nothing to the journal, not even a press of nothing.
    Down(p);
    Up(p);
    EXPECT_EQ(journal.size(), 2u);
    // Released again, the next lift releases the old press, now too late to be a click.
    router->SetSuspendInput(false);
    // The finger goes down without a frame of its own, and input is suspended before the next
    // frame runs, so the router misses this press but will see the finger's lift.
    Input::FingerDown(1, 1, p);
    router->SetSuspendInput(true);
    Frame(); // this finger's press is not seen
    router->SetSuspendInput(false);
    // Long enough to be too late for a click. The finger also starts to hover Toy in these frames,
    // which is why the lift reports a hover exit first.
    Frames(20);
    journal.clear();
    Up(p);
    EXPECT_THAT(journal, ElementsAre("Toy.HoverExit", "router.hoverExit Toy", "Toy.Released",
                                     "router.released Toy"));
}

TEST_F(RouterTest, APressOfNothingLetsTheLiftReleaseWhatIsUnderTheFinger) {
    auto& toy = Pressable<SelectableObject>("Toy", {0, 0, 0});
    SelectionManager& selection = BuildSelection();
    Vec2 p = ScreenOf({0, 0, 0});
    Tap(p, p);
    ASSERT_EQ(selection.LastPressSelectionObject(), &toy);
    journal.clear();
    // A corner with nothing under it. The press of nothing also clears the selection's last
    // pressed object, which had outlived the finished tap.
    Down({5, 5});
    EXPECT_EQ(selection.LastPressSelectionObject(), nullptr);
    // Moving onto Toy starts a hover; the journal is cleared afterwards so that it holds only what
    // the lift does.
    Move(p);
    journal.clear();
    // No object is held, so the release goes to whatever the lift hits. No click follows, since
    // Toy was not the object pressed.
    Up(p);
    EXPECT_THAT(journal, ElementsAre("Toy.HoverExit", "router.hoverExit Toy", "Toy.Released",
                                     "router.released Toy"));
    EXPECT_NEAR(events->lastPoint.z, 0.5f, 1e-3f); // the hit point, not the object's position
}

TEST_F(RouterTest, ARestrictionLimitsPressesUntilItIsLiftedAndEmptiesTheCallersList) {
    auto& nuppi = Pressable("Nuppi", {-3, 0, 0});
    Pressable("Toy", {3, 0, 0});
    // The router and the caller share this one list. Lifting the restriction clears the list
    // itself, so a caller who wants to restrict again has to fill it anew.
    auto allowed = std::make_shared<WorldInteractionManager::PressableList>();
    allowed->emplace_back(nuppi);
    router->RestrictInput(allowed);
    Tap(ScreenOf({3, 0, 0}), ScreenOf({3, 0, 0}));
    // Toy gets no release either: the restriction also covers the lift that would otherwise
    // release what is under the finger.
    EXPECT_THAT(journal, ElementsAre("router.nothing"));
    Tap(ScreenOf({-3, 0, 0}), ScreenOf({-3, 0, 0}));
    // Entry 0 is the "router.nothing" left by the refused tap on Toy.
    EXPECT_EQ(journal[1], "Nuppi.Pressed");
    router->UnrestrictInput();
    EXPECT_TRUE(allowed->empty());
    journal.clear();
    Down(ScreenOf({3, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Toy.Pressed", "router.pressed Toy"));
}

TEST_F(RouterTest, HoverFollowsTheFingerAcrossObjectsAndTheBareFloor) {
    Pressable("A", {-3, 0, 0});
    Pressable("B", {3, 0, 0});
    Solid("Floor", {0, -3, 0}, {20, 1, 4}, Layers::NameToLayer("Interactive"));
    Down(ScreenOf({-3, 0, 0}));
    // The press alone does not start a hover; it takes a frame with the finger held down.
    Frame(); // held still over A
    Move(ScreenOf({3, 0, 0}));
    Move(ScreenOf({0, -3, 0})); // the floor has no pressable: B stays hovered
    EXPECT_EQ(router->hovered()->object().name(), "B");
    // Leaving every collider does end the hover, unlike the floor, so coming back enters B a
    // second time.
    Move(ScreenOf({0, 8, 0})); // off every collider
    Move(ScreenOf({3, 0, 0}));
    Up(ScreenOf({3, 0, 0}));
    // The lift ends the hover on B before it releases A, the object that was pressed. The finger
    // is far from its press point and not over A, so there is no click.
    EXPECT_THAT(journal,
                ElementsAre("A.Pressed", "router.pressed A", "A.HoverEnter", "router.hoverEnter A",
                            "A.HoverExit", "router.hoverExit A", "B.HoverEnter",
                            "router.hoverEnter B", "B.HoverExit", "router.hoverExit B",
                            "B.HoverEnter", "router.hoverEnter B", "B.HoverExit",
                            "router.hoverExit B", "A.Released", "router.released A"));
}

TEST_F(RouterTest, APressFromCodeReleasesTheOldPressAndSelects) {
    Pressable("A", {-3, 0, 0});
    auto& b = Pressable<SelectableObject>("B", {3, 0, 0});
    SelectionManager& selection = BuildSelection();
    events->Watch(selection, journal);
    Down(ScreenOf({-3, 0, 0}));
    // The old press is released without a click before the new one starts, so at no time are two
    // objects held.
    router->ManualPress(b);
    EXPECT_THAT(journal,
                ElementsAre("A.Pressed", "router.pressed A", "A.Released", "router.released A",
                            "B.Pressed", "router.pressed B", "selected B"));
    // A press from code has no ray and so no hit point; the object's own position is passed
    // instead.
    EXPECT_EQ(events->lastPoint, b.object().position());
    EXPECT_EQ(selection.SelectedObject(), &b);
    // The finger's lift releases B and ends the selection after B's own release.
    journal.clear();
    // The finger has not moved from its place over A, yet its lift belongs to B, because B is now
    // the pressed object. The deselection falls between B's release and its click.
    Up(ScreenOf({-3, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("B.Released", "router.released B", "deselected B", "B.Clicked",
                                     "router.clicked B"));
    // Suspended, a press from code does nothing.
    router->SetSuspendInput(true);
    router->ManualPress(b);
    EXPECT_EQ(router->pressed(), nullptr);
}

TEST_F(RouterTest, ACancelledFingerReleasesWithoutAClickAndANewPressReplacesTheSelection) {
    auto& a = Pressable<SelectableObject>("A", {-3, 0, 0});
    auto& b = Pressable<SelectableObject>("B", {3, 0, 0});
    SelectionManager& selection = BuildSelection();
    events->Watch(selection, journal);
    Down(ScreenOf({-3, 0, 0}));
    // The finger was quick and did not move, so an ordinary lift here would have clicked. A cancel
    // still releases and deselects.
    Cancel();
    EXPECT_THAT(journal, ElementsAre("A.Pressed", "router.pressed A", "selected A", "A.Released",
                                     "router.released A", "deselected A"));
    Frame();
    journal.clear();
    Down(ScreenOf({3, 0, 0}));
    // A press that arrives while another selection stands replaces it without a deselection.
    selection.SelectOnPress(&a, Vec3(0));
    EXPECT_EQ(selection.SelectedObject(), &a);
    // Counts selections made by presses: A, then B, then A again. The selection from code below
    // leaves it at 3.
    EXPECT_EQ(selection.SelectionIndex(), 3);
    EXPECT_THAT(journal, ElementsAre("B.Pressed", "router.pressed B", "selected B", "selected A"));
    // Selecting from code deselects first and leaves the count alone.
    selection.SelectObject(b);
    EXPECT_EQ(journal.back(), "selected B");
    // The entry before the last, to show that the deselection comes ahead of the new selection.
    EXPECT_EQ(journal[journal.size() - 2], "deselected A");
    EXPECT_EQ(selection.SelectionIndex(), 3);
}

TEST_F(RouterTest, ADestroyedPressedObjectGetsNothingMoreAndTheLiftFindsWhatIsThere) {
    auto& toy = Pressable("Toy", {0, 0, 0});
    Pressable("Behind", {0, 0, -3});
    Down(ScreenOf({0, 0, 0}));
    Frame();
    // Toy was in front of Behind, so once it is gone the ray of the lift reaches Behind.
    world.DestroyImmediate(toy.object());
    journal.clear();
    Up(ScreenOf({0, 0, 0}));
    // The lift is handled as if nothing had been pressed: Behind is released but not clicked, and
    // Toy gets neither a release nor a hover exit.
    EXPECT_THAT(journal, ElementsAre("Behind.Released", "router.released Behind"));
}

TEST_F(RouterTest, TheRouterHearsAPressBeforeHandlersAttachedWhenTheSceneStarts) {
    Pressable("Toy", {0, 0, 0});
    // Attached after SetUp has built the router, so it must hear the press only when the router
    // has finished, its own events included.
    handler->OnPressed.Attach(events, [this](Vec2) { journal.push_back("late listener"); });
    Down(ScreenOf({0, 0, 0}));
    EXPECT_THAT(journal, ElementsAre("Toy.Pressed", "router.pressed Toy", "late listener"));
}

TEST_F(RouterTest, ClicksMayTravelFivePercentOfTheScreenHeight) {
    // The limit is in pixels and follows the screen: a height of 1000 would allow 50.
    EXPECT_FLOAT_EQ(WorldInteractionManager::ClickDistanceThreshold, 0.05f * Height());
    // With no restriction set, every object passes, wherever it stands.
    EXPECT_TRUE(router->ValidateRestriction(Pressable("Any", {9, 9, 0})));
    router->UnrestrictInput(); // nothing stored: harmless
    EXPECT_EQ(router->LastPressedObject(), nullptr);
}

} // namespace
} // namespace nuppi::test
