// The animator: transitions on every kind of parameter, triggers, cross-fades, layers and masks,
// clip events at any speed, scrubbing, speed parameters, controller swaps, inactive animators and
// the place of animation in the frame.
#include "animation_fixtures.h"

#include <fmt/format.h>

namespace nuppi::test {
namespace {

// Two states on the rig: Low (everything at height 0) and High (at 2).
std::string LowHigh(const std::string& when, float duration = 0) {
    // The text goes through fmt, so each literal brace is doubled and only the two single pairs
    // take arguments. The condition text lands inside a YAML list: "Go, Count == 1" becomes two
    // conditions that must both hold, and one that starts with an exclamation mark has to bring
    // its own quotes, because YAML reads a bare one as a tag.
    return fmt::format(R"(
parameters:
  - {{ name: Go, type: trigger }}
  - {{ name: Flag, type: bool }}
  - {{ name: Held, type: bool, default: true }}
  - {{ name: Count, type: int }}
  - {{ name: Level, type: float }}
layers:
  - name: Base
    states:
      - {{ name: Low, clip: "Models/Rig#Low", loop: true }}
      - {{ name: High, clip: "Models/Rig#High", loop: true }}
    transitions:
      - {{ from: Low, to: High, when: [{}], duration: {} }}
)",
                       when, duration);
}

// One row of the table below: the condition text for the transition, the call that changes a
// parameter, and whether that call should take the layer from Low to High.
struct ConditionCase {
    const char* when;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(Animator&);
    bool moves;
};

class Conditions : public AnimationTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, MoveOnlyWhenTheyHold) {
    const ConditionCase& c = GetParam();
    Animator& a = Animate(LowHigh(c.when));
    // The condition has to be false with the parameters at their defaults, or the check on Low
    // below stops the case. That is why Held defaults to true: '!Held' must not hold before the
    // setter runs.
    Run(0.1f);
    ASSERT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
    c.set(a);
    Run(0.1f);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, c.moves ? "High" : "Low") << c.when;
    // The pose is checked as well as the state name. With a duration of 0 there is no blend, so
    // the height is exactly 2 or exactly 0.
    EXPECT_FLOAT_EQ(body->localPosition().y, c.moves ? 2.f : 0.f);
}

// The rows sit close to the limits where they can: 3 passes "Count > 2" and 2 does not, so the
// comparison is strict. The row that sets Flag while the transition waits for Go shows that one
// parameter does not stand in for another.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Conditions,
    ::testing::Values(
        ConditionCase{"Go", [](Animator& a) { a.SetTrigger("Go"); }, true},
        ConditionCase{"Go", [](Animator& a) { a.SetBool("Flag", true); }, false},
        ConditionCase{"Flag", [](Animator& a) { a.SetBool("Flag", true); }, true},
        ConditionCase{"'!Held'", [](Animator& a) { a.SetBool("Held", false); }, true},
        ConditionCase{"'!Held'", [](Animator& a) { a.SetBool("Held", true); }, false},
        ConditionCase{"Count > 2", [](Animator& a) { a.SetInteger("Count", 3); }, true},
        ConditionCase{"Count > 2", [](Animator& a) { a.SetInteger("Count", 2); }, false},
        ConditionCase{"Count < 0", [](Animator& a) { a.SetInteger("Count", -1); }, true},
        ConditionCase{"Count == 4", [](Animator& a) { a.SetInteger("Count", 4); }, true},
        ConditionCase{"Count == 4", [](Animator& a) { a.SetInteger("Count", 5); }, false},
        ConditionCase{"Count != 0", [](Animator& a) { a.SetInteger("Count", 7); }, true},
        ConditionCase{"Count != 0", [](Animator& a) { a.SetInteger("Count", 0); }, false},
        ConditionCase{"Level > 0.5", [](Animator& a) { a.SetFloat("Level", 0.75f); }, true},
        ConditionCase{"Level < -1", [](Animator& a) { a.SetFloat("Level", -0.5f); }, false},
        ConditionCase{"Level < -1", [](Animator& a) { a.SetFloat("Level", -1.5f); }, true},
        // The wrong kind of setter changes nothing.
        ConditionCase{"Count > 2", [](Animator& a) { a.SetFloat("Count", 9); }, false}));

TEST_F(AnimationTest, TriggerStaysSetUntilATransitionUsesIt) {
    Animator& a = Animate(LowHigh("Go, Count == 1"));
    a.SetTrigger("Go");
    // Half a second of frames tests the transition many times while Count is still 0. A trigger
    // cleared by testing it, and not by the transition taking it, would be lost here.
    Run(0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
    EXPECT_TRUE(a.GetBool("Go")) << "kept while the other condition fails";
    a.SetInteger("Count", 1);
    // One frame is enough: both conditions now hold, the transition is taken at once and the
    // trigger is cleared in the same step.
    Run(kDt);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("High"));
    EXPECT_FALSE(a.GetBool("Go")) << "used up by the transition";
}

TEST_F(AnimationTest, ResetTriggerWithdrawsIt) {
    Animator& a = Animate(LowHigh("Go, Count == 1"));
    a.SetTrigger("Go");
    a.ResetTrigger("Go");
    // Count is made to fit so that the withdrawn trigger is the one thing left holding the
    // transition back. Without this line the test would pass even if ResetTrigger did nothing.
    a.SetInteger("Count", 1);
    Run(0.2f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
}

// Low is at 0 and High at 2, so a half-second fade should read 1 after a quarter of a second. The
// steps are a frame to start the fade, 0.25 s to its middle and 0.3 s to get past its end.
TEST_F(AnimationTest, CrossFadeBlendsThePosesHalfwayAtHalfTime) {
    Animator& a = Animate(LowHigh("Go", 0.5f));
    Run(0.1f);
    a.SetTrigger("Go");
    Run(kDt); // the transition starts
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetNextStateInfo(0).IsName("High"));
    EXPECT_NEAR(body->localPosition().y, 0.f, 0.1f) << "no jump at the start of the fade";
    Run(0.25f);
    // The narrow tolerance matters. One frame of a linear fade is worth about 0.067 here, so the
    // frame that starts the transition must not also count towards its time.
    EXPECT_NEAR(body->localPosition().y, 1.f, 0.01f);
    EXPECT_NEAR(arm->localPosition().y, 1.f, 0.01f);
    Run(0.3f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("High"));
    EXPECT_FLOAT_EQ(body->localPosition().y, 2.f);
}

// The second fade begins while the first is half done. Blending from the full High pose would jump
// to 2 and blending from Low would drop to 0, and both are far outside the 0.1 allowed around the
// height reached.
TEST_F(AnimationTest, CrossFadeCallInterruptingAFadeStartsFromThePoseReached) {
    Animator& a = Animate(R"(
layers:
  - name: Base
    states:
      - { name: Low, clip: "Models/Rig#Low", loop: true }
      - { name: High, clip: "Models/Rig#High", loop: true }
      - { name: Arms, clip: "Models/Rig#ArmsUp", loop: true }
)");
    // With no default named, the layer starts in the first state listed, which is Low.
    Run(0.1f);
    a.CrossFade("High", 0.5f);
    Run(0.25f); // body halfway up
    float reached = body->localPosition().y;
    ASSERT_NEAR(reached, 1.f, 0.05f);
    a.CrossFade("Low", 0.5f);
    Run(kDt);
    EXPECT_NEAR(body->localPosition().y, reached, 0.1f) << "no pop on interruption";
    // 0.6 s outlasts the 0.5 s fade, so what remains must be the pure Low pose with nothing left
    // of the interrupted one.
    Run(0.6f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.f);
}

// The base layer holds everything at 2 and ArmsUp lifts the arm to 5. At full weight the masked
// layer replaces the arm's height, and at half weight the arm ends at 2 + (5 - 2) * 0.5 = 3.5.
TEST_F(AnimationTest, MaskedLayerMovesOnlyItsNodesByItsWeight) {
    Animator& a = Animate(R"(
layers:
  - name: Base
    states: [{ name: High, clip: "Models/Rig#High", loop: true }]
  - name: Arms
    mask: [Arm]
    states: [{ name: Up, clip: "Models/Rig#ArmsUp", loop: true }]
)");
    // The layer names no weight, so it starts at full weight.
    Run(0.1f);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 5.f);
    EXPECT_FLOAT_EQ(leg->localPosition().y, 2.f) << "the leg is outside the mask";
    EXPECT_FLOAT_EQ(body->localPosition().y, 2.f);
    a.SetLayerWeight(a.GetLayerIndex("Arms"), 0.5f);
    Run(kDt);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 3.5f);
    EXPECT_EQ(a.GetCurrentStateInfo(1).name, "Up");
}

// Ramp lasts two seconds and the transition has no condition, so exit time alone decides. At 1.9 s
// the normalized time is 1.9 / 2 = 0.95, still short of 1, and another 0.2 s takes it past the
// end.
TEST_F(AnimationTest, ExitTimeMovesOnAtTheEndOfAClipThatPlaysOnce) {
    Animator& a = Animate(R"(
layers:
  - name: Base
    default: Ramp
    states:
      - { name: Ramp, clip: "Models/Rig#Ramp" }
      - { name: Low, clip: "Models/Rig#Low", loop: true }
    transitions:
      - { from: Ramp, to: Low, exitTime: 1, duration: 0 }
)");
    Run(1.9f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Ramp"));
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.95f, 0.01f);
    Run(0.2f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
}

// State stays at 4 for the whole half second, so the Any transition to High holds on each frame.
// If it could also leave High for High, the state would restart every frame and its normalized
// time would stay near 0 where 0.5 is expected.
TEST_F(AnimationTest, AnyStateTransitionLeavesEveryStateButItsOwn) {
    Animator& a = Animate(R"(
parameters: [{ name: State, type: int }]
layers:
  - name: Base
    states:
      - { name: Low, clip: "Models/Rig#Low", loop: true }
      - { name: High, clip: "Models/Rig#High", loop: true }
    transitions:
      - { from: Any, to: High, when: ["State == 4"], duration: 0 }
      - { from: Any, to: Low, when: ["State == 2"], duration: 0 }
)");
    a.SetInteger("State", 4);
    Run(0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("High"));
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.5f, 0.03f) << "not restarted";
    a.SetInteger("State", 2);
    Run(kDt);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
}

// Records every clip event it is sent.
class EventLog : public Component, public AnimationEventReceiver {
    NUPPI_COMPONENT(EventLog, Component)
public:
    // Copies in the order they arrive, so tests can look at order and parameters after the run.
    std::vector<AnimationEvent> events;
    void OnAnimationEvent(const AnimationEvent& e) override { events.push_back(e); }
};

// The events are listed as C, A, B though their times run A, B, C, so firing in order means going
// by time and not by place in the list. Mult defaults to 1, which gives normal speed until a test
// changes it.
constexpr const char* kEventController = R"(
parameters: [{ name: Mult, type: float, default: 1 }]
layers:
  - name: Base
    states:
      - name: Ramp
        clip: "Models/Rig#Ramp"
        loop: true
        speedParameter: Mult
        events:
          - { time: 1.5, function: C }
          - { time: 0, function: A }
          - { time: 0.5, function: B, string: hop, int: 3, float: 0.25 }
)";

// What the events of three passes of the two-second clip must be, in order.
std::vector<std::string> ThreePasses() {
    return {"A", "B", "C", "A", "B", "C", "A", "B", "C"};
}

// Cuts the log down to function names, so that order and count are compared in one step and a
// failure prints both lists.
std::vector<std::string> Names(const EventLog& log) {
    std::vector<std::string> out;
    for (const auto& e : log.events) {
        out.push_back(e.functionName);
    }
    return out;
}

TEST_F(AnimationTest, ClipEventsFireOnceEachInOrderAcrossLoops) {
    auto& log = rig->AddComponent<EventLog>();
    Animate(kEventController);
    Run(5.9f); // three passes of two seconds, short of the fourth's A
    EXPECT_EQ(Names(log), ThreePasses());
    ASSERT_GE(log.events.size(), 2u);
    // The second event is B, the one event in the controller that carries parameters.
    const AnimationEvent& b = log.events[1];
    EXPECT_EQ(b.stringParameter, "hop");
    EXPECT_EQ(b.intParameter, 3);
    EXPECT_FLOAT_EQ(b.floatParameter, 0.25f);
    EXPECT_EQ(b.stateName, "Ramp");
}

TEST_F(AnimationTest, ClipEventsAreNotSkippedAtAHundredTimesSpeed) {
    auto& log = rig->AddComponent<EventLog>();
    Animator& a = Animate(kEventController);
    a.SetFloat("Mult", 100);
    // Each frame covers 1.67 s of a 2 s clip: several events, and loop wraps, per frame.
    Run(3 * kDt);
    // 3.54 frames at 100 times speed make 5.9 s of clip time. A whole fourth frame would reach
    // about 6.67 s and add the A at 6 s, so the last step is passed straight to the world as a
    // fraction of a frame.
    world.Frame(0.54f * kDt); // to 5.9 s of clip time in all
    EXPECT_EQ(Names(log), ThreePasses());
}

// The event sits exactly on the clip's last moment, at 2 s. The run lasts twice that, so a state
// resting at its end must neither miss the event nor send it again on later frames.
TEST_F(AnimationTest, EventAtTheEndOfAClipThatPlaysOnceFiresOnce) {
    auto& log = rig->AddComponent<EventLog>();
    Animate(R"(
layers:
  - name: Base
    states:
      - name: Ramp
        clip: "Models/Rig#Ramp"
        events: [{ time: 2, function: Landed }]
)");
    Run(4);
    EXPECT_EQ(Names(log), std::vector<std::string>{"Landed"});
}

TEST_F(AnimationTest, ConditionsFindTheirParametersByNameWhereNoPlaceIsKnown) {
    // As a controller put together in code has them: no places found on reading.
    auto controller = Controller("Built", LowHigh("Count > 2"));
    // Count is the fourth parameter in LowHigh, so reading the text stores index 3 in the
    // condition.
    auto& condition = controller->layers[0].transitions[0].conditions[0];
    EXPECT_EQ(condition.parameterIndex, 3) << "found on reading";
    // -1 means that no index is known, which leaves the name as the way to the parameter. It is
    // set before the animator gets the controller, and that is why this test adds the Animator by
    // hand.
    condition.parameterIndex = -1;
    auto& a = rig->AddComponent<Animator>();
    a.SetController(controller);
    Run(0.1f);
    a.SetInteger("Count", 3);
    Run(0.1f);
    EXPECT_EQ(a.GetCurrentStateInfo(0).name, "High");
}

// The parameter is a fraction of the clip and not seconds. Ramp climbs from 0 to 10, so 0.25 gives
// 2.5 and 0.8 gives 8, however much time has passed.
TEST_F(AnimationTest, TimeParameterScrubsTheState) {
    Animator& a = Animate(R"(
parameters: [{ name: Scrub, type: float }]
layers:
  - name: Base
    states: [{ name: Ramp, clip: "Models/Rig#Ramp", timeParameter: Scrub }]
)");
    a.SetFloat("Scrub", 0.25f);
    Run(1);
    EXPECT_FLOAT_EQ(body->localPosition().y, 2.5f) << "time does not run on its own";
    a.SetFloat("Scrub", 0.8f);
    Run(kDt);
    EXPECT_FLOAT_EQ(body->localPosition().y, 8.f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.8f);
}

// The state's speed 0.5 times Mult 2 gives 1, so half a second of running covers half a second of
// clip, or 2.5 units. Doubling the animator's own speed makes the next 0.25 s count as 0.5 s and
// adds another 2.5.
TEST_F(AnimationTest, SpeedParameterAndAnimatorSpeedMultiply) {
    Animator& a = Animate(R"(
parameters: [{ name: Mult, type: float, default: 2 }]
layers:
  - name: Base
    states: [{ name: Ramp, clip: "Models/Rig#Ramp", speed: 0.5, speedParameter: Mult }]
)");
    Run(0.5f);
    EXPECT_NEAR(body->localPosition().y, 2.5f, 1e-3f); // 0.5 s of clip at 5 a second
    EXPECT_NEAR(a.GetCurrentStateInfo(0).length, 2.f, 1e-4f);
    a.speed = 2;
    Run(0.25f);
    EXPECT_NEAR(body->localPosition().y, 5.f, 1e-3f);
}

TEST_F(AnimationTest, TimeScaleZeroHoldsUnlessOnUnscaledTime) {
    Animator& a = Animate(R"(
layers:
  - name: Base
    states: [{ name: Ramp, clip: "Models/Rig#Ramp" }]
)");
    Run(0.5f);
    float y = body->localPosition().y;
    world.time().timeScale = 0;
    // Frames still run here, but their scaled time is zero, so the pose must hold exactly.
    Run(0.5f);
    EXPECT_FLOAT_EQ(body->localPosition().y, y);
    // Unscaled time goes on at timeScale 0: half a second at 5 units a second adds 2.5. The time
    // spent held is not made up for.
    a.unscaledTime = true;
    Run(0.5f);
    EXPECT_NEAR(body->localPosition().y, y + 2.5f, 1e-3f);
}

// A value carries over when both controllers have a parameter of the same name and kind. State
// keeps its 7, Shared turns from float to bool and loses its 3, and OnlyFirst is gone.
TEST_F(AnimationTest, SwappingControllersKeepsSharedParametersAndBlends) {
    Animator& a = Animate(R"(
parameters:
  - { name: State, type: int }
  - { name: Shared, type: float, default: 1 }
  - { name: OnlyFirst, type: bool }
layers:
  - name: Base
    states: [{ name: High, clip: "Models/Rig#High", loop: true }]
)");
    a.SetInteger("State", 7);
    a.SetFloat("Shared", 3);
    Run(0.2f);
    a.SetController(Controller("Second", R"(
parameters:
  - { name: State, type: int }
  - { name: Shared, type: bool }
layers:
  - name: Base
    states: [{ name: Low, clip: "Models/Rig#Low", loop: true }]
)"));
    // These reads come before the next frame, so the values must be settled by SetController
    // itself.
    EXPECT_EQ(a.GetInteger("State"), 7);
    EXPECT_FALSE(a.GetBool("Shared")) << "a parameter of another kind starts from its default";
    EXPECT_FALSE(a.HasParameter("OnlyFirst"));
    Run(kDt);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
    // One frame after the swap the state is already Low, whose own height is 0. A body still above
    // 1.5 shows the old pose being blended out.
    EXPECT_GT(body->localPosition().y, 1.5f) << "the new controller fades in from the old pose";
    Run(0.5f);
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.f);
}

// A trigger the old controller never used up (it pointed at the state already playing) does not
// fire in the next one.
TEST_F(AnimationTest, ATriggerLeftSetDoesNotCarryIntoTheNextController) {
    Animator& a = Animate(LowHigh("Go"));
    a.SetTrigger("Go");
    // No frame runs between setting the trigger and the swap, so the first controller has no
    // chance to use it up. The second starts in Low and would go to High on its first step if the
    // trigger came along.
    a.SetController(Controller("Second", R"(
parameters:
  - { name: Go, type: trigger }
layers:
  - name: Base
    default: Low
    states:
      - { name: Low, clip: "Models/Rig#Low", loop: true }
      - { name: High, clip: "Models/Rig#High", loop: true }
    transitions:
      - { from: Any, to: High, when: [Go] }
)"));
    Run(0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
    a.SetTrigger("Go"); // set for this controller, it does fire
    Run(0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("High"));
}

// Calls made while the object is inactive or the component is disabled are dropped, not kept for
// later. The values are therefore read after switching back on, when a delayed call would show.
TEST_F(AnimationTest, InactiveAnimatorIgnoresCallsAndUnknownNamesWarnOnce) {
    Animator& a = Animate(LowHigh("Go"));
    LogCounter counter;
    rig->SetActive(false);
    a.SetInteger("Count", 5);
    a.SetTrigger("Go");
    a.Play("High");
    rig->SetActive(true);
    EXPECT_EQ(a.GetInteger("Count"), 0);
    EXPECT_FALSE(a.GetBool("Go"));
    a.SetEnabled(false);
    a.SetFloat("Level", 2);
    a.SetEnabled(true);
    EXPECT_FLOAT_EQ(a.GetFloat("Level"), 0);
    Run(0.1f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));

    // Counting from here leaves out whatever was logged above. Three rounds with two unknown names
    // make six calls, but just two warnings.
    int before = counter.warnings;
    for (int i = 0; i < 3; ++i) {
        a.SetTrigger("Nope");
        a.Play("Nowhere");
    }
    EXPECT_EQ(counter.warnings - before, 2) << "one warning per unknown name";
    EXPECT_EQ(counter.errors, 0);
    // Reading a parameter that does not exist gives 0.
    EXPECT_EQ(a.GetInteger("Nope"), 0);
}

// Turns the arm in AfterFrame, as a head look-at would.
class ArmBender : public Component {
    NUPPI_COMPONENT(ArmBender, Component)
public:
    Ref<SceneObject> arm;

protected:
    // This runs after the animation has written its pose and before drawing, so the height of -3
    // replaces the animated one for this frame alone.
    void AfterFrame() override { arm->SetLocalPosition({0, -3, 0}); }
};

TEST_F(AnimationTest, BonesSetInAfterFrameAreWhatIsDrawn) {
    Animate(LowHigh("Go"));
    rig->AddComponent<ArmBender>().arm = arm;
    float drawn = 0;
    // The callback writes to a local by reference, so frames may run only while this test's locals
    // are alive.
    world.AddPhase(FramePhase::Draw, [&](float) { drawn = arm->position().y; });
    Run(0.2f);
    EXPECT_FLOAT_EQ(drawn, -3.f);
    // And the animation takes the bone back the next frame.
    float animated = 0;
    // ArmBender left the arm at -3 in the last frame. Reading 0 here means the animator has
    // already written its pose by the time this callback runs within the phase.
    world.AddPhase(FramePhase::Animate, [&](float) { animated = arm->localPosition().y; });
    Run(kDt);
    EXPECT_FLOAT_EQ(animated, 0.f);
}

// Weights run from 0 to 100. Half a second in, the two keys stand at 50 and 25, and after 1.5 s
// the first has reached 100 and stays there, because the state does not loop.
TEST_F(AnimationTest, ShapeKeyChannelsDriveWeightsOutOfAHundred) {
    Animate(R"(
layers:
  - name: Base
    states: [{ name: Smile, clip: "Models/Rig#Smile" }]
)");
    Run(0.5f);
    EXPECT_NEAR(shapes->shapeWeights[0], 50.f, 0.5f);
    EXPECT_NEAR(shapes->shapeWeights[1], 25.f, 0.5f);
    Run(1);
    EXPECT_FLOAT_EQ(shapes->shapeWeights[0], 100.f);
}

TEST_F(AnimationTest, PlayStartsAStateAtATimeOnAnyLayer) {
    Animator& a = Animate(R"(
layers:
  - name: Base
    states:
      - { name: Low, clip: "Models/Rig#Low", loop: true }
      - { name: Ramp, clip: "Models/Rig#Ramp" }
)");
    // Layer -1 leaves it to the animator to find the layer that has the state. The 0.5 is a
    // fraction of the clip: half of Ramp is height 5, while half a second would give 2.5.
    a.Play("Ramp", -1, 0.5f);
    // The state is current before any frame has run, with no fade.
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Ramp"));
    EXPECT_FALSE(a.IsInTransition(0));
    Run(kDt);
    EXPECT_NEAR(body->localPosition().y, 5.f, 0.1f);
    EXPECT_FALSE(a.GetNextStateInfo(0).IsName("Ramp"));
}

TEST_F(AnimationTest, ControllerFromASceneFieldRunsWithoutBeingCalled) {
    auto& a = rig->AddComponent<Animator>();
    // The field is filled in directly, without SetController, so the animator has to take up the
    // controller by itself when frames run.
    a.controller = Controller("Field", LowHigh("Go"));
    Run(0.1f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Low"));
    a.SetTrigger("Go");
    Run(kDt);
    EXPECT_FLOAT_EQ(body->localPosition().y, 2.f);
}

} // namespace
} // namespace nuppi::test
