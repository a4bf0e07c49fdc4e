// Curves, channel sampling, the simple clip player, and controller files: what they accept and
// how they refuse what is wrong.
#include "animation_fixtures.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/field_io.h"

#include <cmath>
#include <limits>

namespace nuppi::test {
namespace {

// One row of the table: the curve sampled at t must give expected, and what names the row in a
// failure.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
};

// Works on its own copy and returns it, so a wrapped curve can be written inline in the table.
AnimationCurve Wrapped(AnimationCurve c, AnimationCurve::Wrap pre, AnimationCurve::Wrap post) {
    c.preWrap = pre;
    c.postWrap = post;
    return c;
}

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, GivesTheValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-4f) << c.what;
}

using W = AnimationCurve::Wrap;
const float kInf = std::numeric_limits<float>::infinity();

// A key is time, value, in slope, out slope. The span 0 to 2 rising to 10 makes wrapping easy to
// follow: looping takes 2.5 to 0.5 and -0.5 to 1.5, giving 2.5 and 7.5. Ping-pong mirrors 2.5 to
// 1.5, and 4.5 is half a second into the next round trip of 4. In the overshoot row the out slope
// of 4 adds 0.125 * 4 to the midpoint 0.5, which makes 1.0.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluation,
    ::testing::Values(
        CurveCase{"no keys", AnimationCurve(), 3, 0},
        CurveCase{"one key", AnimationCurve({{1, 4, 0, 0}}), -2, 4},
        CurveCase{"linear midway", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        CurveCase{"linear end", AnimationCurve::Linear(0, 0, 2, 10), 2, 10},
        CurveCase{"clamped after", AnimationCurve::Linear(0, 0, 2, 10), 7, 10},
        CurveCase{"clamped before", AnimationCurve::Linear(0, 0, 2, 10), -1, 0},
        CurveCase{"ease midway", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Flat slopes at both ends: 3s^2 - 2s^3.
        CurveCase{"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
        CurveCase{"steep out slope overshoots", AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}}), 0.5f,
                  1.0f},
        CurveCase{"infinite slope holds a step", AnimationCurve({{0, 1, 0, kInf}, {1, 5, 0, 0}}),
                  0.9f, 1},
        CurveCase{"loop after", Wrapped(AnimationCurve::Linear(0, 0, 2, 10), W::Clamp, W::Loop),
                  2.5f, 2.5f},
        CurveCase{"loop before", Wrapped(AnimationCurve::Linear(0, 0, 2, 10), W::Loop, W::Clamp),
                  -0.5f, 7.5f},
        CurveCase{"ping-pong back",
                  Wrapped(AnimationCurve::Linear(0, 0, 2, 10), W::Clamp, W::PingPong), 2.5f, 7.5f},
        CurveCase{"ping-pong forth again",
                  Wrapped(AnimationCurve::Linear(0, 0, 2, 10), W::Clamp, W::PingPong), 4.5f, 2.5f},
        CurveCase{"three keys, second span",
                  AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 0}, {3, 1, 0, 0}}), 2, 1}));

// Carries a curve, as a component in a scene file would.
class CurveHolder : public Component {
    NUPPI_COMPONENT(CurveHolder, Component)
public:
    AnimationCurve curve;
    // Both WriteFields and ReadFields reach the curve through this visit, so the test below covers
    // the two directions with one declaration.
    void Fields(FieldVisitor& v) override { v("curve", curve); }
};

// Takes a curve through field values and into a second component, then compares the copy with what
// was put in.
TEST(AnimationCurveField, ReadsKeysAndWrapFromFieldsAndWritesThemBack) {
    World world;
    auto& holder = world.CreateObject("Water").AddComponent<CurveHolder>();
    // The keys are given out of time order on purpose: the one at 0 comes second and must be first
    // in the copy.
    holder.curve = Wrapped(AnimationCurve({{1, 5, 0, 0}, {0, 1, 2, 3}}), W::Clamp, W::Loop);
    FieldValue written = WriteFields(holder);
    auto& copy = world.CreateObject("Copy").AddComponent<CurveHolder>();
    FieldReadContext ctx;
    int errors = 0;
    // Counts the reader's complaints; their position and text don't matter here.
    ctx.error = [&](int, const std::string&) { ++errors; };
    ReadFields(copy, written, ctx);
    EXPECT_EQ(errors, 0);
    // Fatal, because the lines below index into the keys.
    ASSERT_EQ(copy.curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(copy.curve.keys[0].time, 0) << "kept in time order";
    EXPECT_FLOAT_EQ(copy.curve.keys[0].outTangent, 3);
    EXPECT_EQ(copy.curve.postWrap, W::Loop);
    // Time 1.5 lies past the last key and loops to 0.5. There the value is 0.5 * 1 + 0.125 * 3 +
    // 0.5 * 5 = 3.375, so it depends on the out slope and on the wrap mode; a clamped copy would
    // give 5.
    EXPECT_FLOAT_EQ(copy.curve.Evaluate(1.5f), holder.curve.Evaluate(1.5f));
}

// --- Channel sampling ---

struct ChannelCase {
    const char* what;
    Model::Channel channel;
    float t;
    // Must have as many entries as the channel has components: its size also sets the size of the
    // output buffer, which SampleChannel gets as a bare pointer.
    std::vector<float> expected;
};

// Here components is the width of one value, not of one key: a cubic weight channel has components
// 1 but three floats per key.
Model::Channel Make(Model::Channel::Path path, Model::Channel::Interpolation interp,
                    std::vector<float> times, std::vector<float> values, int components) {
    Model::Channel c;
    c.path = path;
    c.interpolation = interp;
    c.times = std::move(times);
    c.values = std::move(values);
    c.components = components;
    return c;
}

using P = Model::Channel::Path;
using I = Model::Channel::Interpolation;

class ChannelSampling : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelSampling, GivesTheValue) {
    const ChannelCase& c = GetParam();
    // Prefilled with a value that no row expects, so a component that the sampler leaves unwritten
    // shows up as a failure.
    std::vector<float> out(c.expected.size(), -99.f);
    SampleChannel(c.channel, c.t, out.data());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], c.expected[i], 1e-4f) << c.what << " [" << i << "]";
    }
}

// The sine and cosine of 45 degrees. As x, y, z, w, the rotation (0, kHalf, 0, kHalf) is therefore
// a quarter turn about y.
const float kHalf = std::sqrt(0.5f);

// The cubic rows can be checked by hand. With flat tangents, a quarter of the way gives 3/16 -
// 2/64 = 0.15625. With an out-tangent of 1 on the first key, the midpoint is 0.5 + 0.125 = 0.625.
// The weights row moves from (0, 1) to (1, 0), so both shapes must advance together, to 0.25 and
// 0.75.
INSTANTIATE_TEST_SUITE_P(
    Table, ChannelSampling,
    ::testing::Values(
        ChannelCase{
            "linear", Make(P::Translation, I::Linear, {0, 2}, {0, 0, 0, 4, 2, 0}, 3), 1, {2, 1, 0}},
        ChannelCase{"before the first key",
                    Make(P::Translation, I::Linear, {1, 2}, {1, 1, 1, 4, 2, 0}, 3),
                    0,
                    {1, 1, 1}},
        ChannelCase{"after the last key",
                    Make(P::Translation, I::Linear, {0, 2}, {0, 0, 0, 4, 2, 0}, 3),
                    5,
                    {4, 2, 0}},
        ChannelCase{"step holds the earlier key",
                    Make(P::Scale, I::Step, {0, 1}, {1, 1, 1, 3, 3, 3}, 3),
                    0.99f,
                    {1, 1, 1}},
        // Rotations blend on the sphere: halfway through a quarter turn is an eighth turn.
        ChannelCase{"rotation slerps",
                    Make(P::Rotation, I::Linear, {0, 1}, {0, 0, 0, 1, 0, kHalf, 0, kHalf}, 4),
                    0.5f,
                    {0, std::sin(kPi / 8), 0, std::cos(kPi / 8)}},
        // Cubic keys hold in-tangent, value, out-tangent; flat tangents ease in and out.
        ChannelCase{"cubic with flat tangents",
                    Make(P::Weights, I::CubicSpline, {0, 1}, {0, 0, 0, 0, 1, 0}, 1),
                    0.25f,
                    {0.15625f}},
        ChannelCase{"cubic follows its tangents",
                    Make(P::Weights, I::CubicSpline, {0, 1}, {0, 0, 1, 0, 1, 0}, 1),
                    0.5f,
                    {0.625f}},
        ChannelCase{"weights, two keys of two",
                    Make(P::Weights, I::Linear, {0, 1}, {0, 1, 1, 0}, 2),
                    0.25f,
                    {0.25f, 0.75f}}));

// --- The simple clip player ---

class AnimationPlayerTest : public AnimationTest {
protected:
    // Adds a player to the rig's root with three clips, listed as model path and clip name; Play
    // then takes the clip name alone.
    Animation& Player(Animation::WrapMode mode) {
        auto& p = rig->AddComponent<Animation>();
        p.clips = {"Models/Rig#Ramp", "Models/Rig#High", "Models/Rig#Low"};
        // Off, so that a clip starts when the test calls Play and Run's seconds count from there.
        p.playAutomatically = false;
        p.wrapMode = mode;
        return p;
    }
};

TEST_F(AnimationPlayerTest, OnceStopsAtTheEndAndKeepsTheLastPose) {
    Animation& p = Player(Animation::WrapMode::Once);
    ASSERT_TRUE(p.Play("Ramp"));
    Run(1);
    EXPECT_TRUE(p.IsPlaying("Ramp"));
    // Ramp climbs 5 a second, about 0.083 a frame, so this tolerance also notices a clock that is
    // one frame early or late.
    EXPECT_NEAR(body->localPosition().y, 5.f, 0.01f);
    // 2.5 seconds in total, past the two-second end of the clip.
    Run(1.5f);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_FLOAT_EQ(body->localPosition().y, 10.f) << "a door that opened stays open";
}

// The height Body must have, and whether the player must still report playing, once Ramp has run
// for the given seconds.
struct WrapCase {
    Animation::WrapMode mode;
    float seconds;
    float height;
    bool playing;
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second such base would be ambiguous.
class AnimationWrap : public AnimationPlayerTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrap, PlacesTheBody) {
    const WrapCase& c = GetParam();
    Animation& p = Player(c.mode);
    p.Play("Ramp");
    Run(c.seconds);
    EXPECT_NEAR(body->localPosition().y, c.height, 0.01f);
    EXPECT_EQ(p.IsPlaying(), c.playing);
}

// At 2.5 s Ramp is half a second past its end: a loop is at 2.5 on a new climb, while ping-pong
// has come back down to 7.5. ClampForever and Once both rest at 10 and differ only in whether the
// player still counts as playing.
INSTANTIATE_TEST_SUITE_P(Modes, AnimationWrap,
                         ::testing::Values(WrapCase{Animation::WrapMode::Loop, 2.5f, 2.5f, true},
                                           WrapCase{Animation::WrapMode::PingPong, 2.5f, 7.5f,
                                                    true},
                                           WrapCase{Animation::WrapMode::ClampForever, 3, 10, true},
                                           WrapCase{Animation::WrapMode::Once, 3, 10, false}));

// Low holds Body at 0 and High holds it at 2, so the height is twice High's weight.
TEST_F(AnimationPlayerTest, CrossFadeBlendsAndThenStopsTheOldClip) {
    Animation& p = Player(Animation::WrapMode::Loop);
    p.Play("Low");
    Run(0.1f);
    ASSERT_TRUE(p.CrossFade("High", 0.5f));
    Run(0.25f);
    // Halfway through the fade the weights are equal, giving 1. One frame of the fade is worth
    // about 0.067, more than the tolerance.
    EXPECT_NEAR(body->localPosition().y, 1.f, 0.05f);
    Run(0.5f);
    EXPECT_FALSE(p.IsPlaying("Low"));
    EXPECT_TRUE(p.IsPlaying("High"));
    // Compared closely, as any weight left on Low would pull the height below 2.
    EXPECT_FLOAT_EQ(body->localPosition().y, 2.f);
}

TEST_F(AnimationPlayerTest, StopHoldsThePoseAndUnknownClipsAreRefused) {
    // Made before the player, so errors from its setup are counted as well.
    LogCounter counter;
    Animation& p = Player(Animation::WrapMode::Loop);
    p.Play("Ramp");
    Run(0.5f);
    p.Stop();
    // Ramp loops and would have moved on in the next half second, so an equal height shows that
    // the clock stopped and the pose was not reset.
    float y = body->localPosition().y;
    Run(0.5f);
    EXPECT_FLOAT_EQ(body->localPosition().y, y);
    EXPECT_FALSE(p.Play("Nope"));
    // An unknown name is answered by the false return alone and must not be logged as an error.
    EXPECT_EQ(counter.errors, 0);
    EXPECT_FLOAT_EQ(p.GetLength("Ramp"), 2);
}

// Play isn't called and playAutomatically keeps its default; setting clip before the first frame
// has to be enough.
TEST_F(AnimationPlayerTest, PlaysItsDefaultClipWhenItStarts) {
    auto& p = rig->AddComponent<Animation>();
    p.clips = {"Models/Rig#Ramp"};
    p.clip = "Ramp";
    p.wrapMode = Animation::WrapMode::Loop;
    Run(0.5f);
    EXPECT_TRUE(p.IsPlaying("Ramp"));
    // Half a second of Ramp is 2.5; the looser bound leaves room for a few frames spent on
    // starting.
    EXPECT_GT(body->localPosition().y, 2.f);
}

// --- Controller files ---

struct BadController {
    // The line counts from 1 within yaml, and message is a fragment that the error text must
    // contain.
    const char* what;
    const char* yaml;
    int line;
    const char* message;
};

// Needs the rig fixture although no scene is played: rows that name Models/Rig must find a real
// model, so that the clip or event is the fault reported.
class ControllerErrors : public AnimationTest,
                         public ::testing::WithParamInterface<BadController> {};

TEST_P(ControllerErrors, NameFileLineAndFault) {
    const BadController& c = GetParam();
    try {
        AnimatorController::Parse(c.yaml, "AnimationController/Bad.yaml");
        // Reached only if Parse accepts the text. An exception of another type isn't caught below,
        // and GoogleTest reports it as a failure.
        FAIL() << c.what << ": accepted";
    } catch (const ResourceError& e) {
        std::string m = e.what();
        // The path passed to Parse must come back with the line after it, as in Bad.yaml:4:, so an
        // author can go straight to the place.
        EXPECT_NE(m.find(fmt::format("AnimationController/Bad.yaml:{}:", c.line)),
                  std::string::npos)
            << c.what << ": " << m;
        EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ControllerErrors,
    ::testing::Values(
        BadController{"no layers", "parameters: []\n", 1, "at least one layer"},
        BadController{"misspelt field", "layers:\n  - name: Base\n    stats: []\n", 3,
                      "unknown field 'stats'"},
        BadController{"missing model",
                      "layers:\n  - name: Base\n    states:\n      - { name: A, clip: "
                      "\"Models/None#Walk\" }\n",
                      4, "missing or unreadable model 'Models/None'"},
        BadController{"missing clip",
                      "layers:\n  - name: Base\n    states:\n      - { name: A, clip: "
                      "\"Models/Rig#Dance\" }\n",
                      4, "no clip 'Dance'"},
        BadController{"clip without model",
                      "layers:\n  - name: Base\n    states:\n"
                      "      - { name: A, clip: Walk }\n",
                      4, "model path#clip name"},
        BadController{"unknown target state",
                      "layers:\n  - name: Base\n    states: [{ name: A }]\n    transitions:\n"
                      "      - { from: A, to: B, exitTime: 1 }\n",
                      5, "no state 'B'"},
        BadController{"unknown condition parameter",
                      "layers:\n  - name: Base\n    states: [{ name: A }, { name: B }]\n"
                      "    transitions:\n      - { from: A, to: B, when: [Go] }\n",
                      5, "unknown parameter 'Go'"},
        BadController{"number without comparison",
                      "parameters: [{ name: N, type: int }]\nlayers:\n  - name: Base\n"
                      "    states: [{ name: A }, { name: B }]\n    transitions:\n"
                      "      - { from: A, to: B, when: [N] }\n",
                      6, "needs a comparison"},
        BadController{"transition that can never fire",
                      "layers:\n  - name: Base\n    states: [{ name: A }, { name: B }]\n"
                      "    transitions:\n      - { from: A, to: B }\n",
                      5, "conditions"},
        BadController{"unknown parameter type",
                      "parameters:\n  - { name: X, type: vector }\nlayers: []\n", 2,
                      "unknown parameter type"},
        BadController{"event past its clip",
                      "layers:\n  - name: Base\n    states:\n      - name: A\n"
                      "        clip: \"Models/Rig#Ramp\"\n        events: [{ time: 3, function: F "
                      "}]\n",
                      6, "outside its clip"}));

// A missing file must come back as null with exactly one logged error, not as an exception as in
// Parse.
TEST_F(AnimationTest, MissingControllerIsNullAndAnError) {
    LogCounter counter;
    EXPECT_EQ(Resources::Load<AnimatorController>("AnimationController/Nowhere"), nullptr);
    EXPECT_EQ(counter.errors, 1);
}

// The real cast: every channel of Nuppi's clips binds to her mounted model by name.
TEST(NuppiClips, BindToHerMountedModel) {
    // Uses the shipped resources in place of the temporary rig, so a change to the model or its
    // clips can fail this test without a change of code.
    Resources::SetRoot(NUPPI_RESOURCES);
    Model::Register();
    World world;
    world.CreateScene("Cast");
    auto model = Resources::Load<Model>("Models/Characters/Nuppi");
    ASSERT_NE(model, nullptr);
    SceneObject& nuppi = world.CreateObject("Nuppi");
    // Must come before the binding below, which looks for its targets among the objects under
    // nuppi.
    model->Mount(nuppi);
    // Shared by the seven clips, so the count after the loop covers the targets gathered from all
    // of them.
    PoseTargets targets;
    for (const char* name : {"Idle", "Walk", "Yawn", "Giggle", "Shrug", "Nod", "Blink"}) {
        const Model::Clip* clip = model->FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        BoundClip bound(model, *clip, nuppi, targets);
        // Counts channels that found no target. Renaming a node in the model but not in its clips,
        // or the reverse, would raise it above zero.
        EXPECT_EQ(bound.unbound(), 0) << name;
        EXPECT_GT(bound.length(), 0.2f) << name;
    }
    EXPECT_GT(targets.weightCount(), 0u) << "blinking drives her face's shape keys";
}

} // namespace
} // namespace nuppi::test
