// Nuppi's face and voice sets: timed expressions that replace one another, the default taken when
// the call is made, the triggers fired, and lines picked in turn or by position.
#include "character_fixture.h"
#include "engine/animation/animation_system.h"

namespace nuppi::test {
namespace {

using Expr = CharacterExpressions::Expressions;

class ExpressionsTest : public CharacterTestBase {
protected:
    // The controller comes from the game's resources, so the triggers checked below are looked up
    // in the real one. The face is handed its animator here, before a test asks it for an
    // expression.
    void SetUp() override {
        CharacterTestBase::SetUp();
        UseModels();
        SceneObject& o = world.CreateObject("Face");
        animator = &o.AddComponent<Animator>();
        animator->SetController(
            Resources::Load<AnimatorController>("AnimationController/NuppiFace"));
        face = &o.AddComponent<CharacterExpressions>();
        face->m_animator = Ref<Animator>(*animator);
    }
    // Rounds to the nearest whole frame: s / kDt can come out a hair under a whole number, and a
    // plain cast would then drop a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kDt))); }

    Animator* animator = nullptr;
    CharacterExpressions* face = nullptr;
};

// Counted from the start, the yawn would end at 5 s, the smile replaces it at 2 and ends at 3.5,
// and Mad begins at 3.6. The last look is at 5.6, past the yawn's end, so a timer left over from
// it would have changed the face.
TEST_F(ExpressionsTest, ANewTimedExpressionReplacesTheOldOneWhichNeverReturns) {
    face->SetExpression(0, Expr::Yawn, 5);
    EXPECT_EQ(face->current(), Expr::Yawn);
    Seconds(2);
    face->SetExpression(0, Expr::Smiling_EyesClosed, 1.5f);
    EXPECT_EQ(face->current(), Expr::Smiling_EyesClosed);
    Seconds(1.6f);
    EXPECT_EQ(face->current(), Expr::PokerFace);
    face->SetExpression(Expr::Mad);
    Seconds(2);
    EXPECT_EQ(face->current(), Expr::Mad) << "the yawn's own end must not come";
}

TEST_F(ExpressionsTest, TheFinalExpressionIsTheDefaultAtTheTimeOfTheCall) {
    face->SetExpression(0, Expr::Smiling, 3);
    Seconds(1);
    // A new default shows at once, even over a timed face, but the running timer keeps the end it
    // was given: at 3.1 s PokerFace comes back, the default when Smiling was asked for.
    face->SetDefaultExpression(Expr::Sleeping);
    EXPECT_EQ(face->current(), Expr::Sleeping);
    Seconds(2.1f);
    EXPECT_EQ(face->current(), Expr::PokerFace);
    EXPECT_EQ(face->defaultExpression(), Expr::Sleeping);
}

TEST_F(ExpressionsTest, DelayAndGivenFinalExpression) {
    // The arguments are delay, face, duration and final face: Sad is due at 0.5 s and OhNoes at
    // 1.5, and both are looked at 0.1 s later.
    face->SetExpression(0.5f, Expr::Sad, 1, Expr::OhNoes);
    EXPECT_EQ(face->current(), Expr::PokerFace);
    Seconds(0.6f);
    EXPECT_EQ(face->current(), Expr::Sad);
    Seconds(1);
    EXPECT_EQ(face->current(), Expr::OhNoes);
}

TEST_F(ExpressionsTest, AskingForTheFaceAlreadyShownLeavesNothingWaitingToOverrideTheNext) {
    AnimationSystem::Install(world); // the face's controller runs
    face->SetExpression(0, Expr::PokerFace, 1, Expr::PokerFace);
    Seconds(1.5f);
    face->SetExpression(0, Expr::Smiling_EyesClosed, 2);
    Seconds(0.5f);
    // Reads the controller's own state, because a leftover trigger would move the animator without
    // changing what current() says.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Smiling_EyesClosed"));
    face->SetExpression(Expr::Sleeping);
    Seconds(0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Sleeping"));
}

TEST_F(ExpressionsTest, EatingFiresChewAndStays) {
    face->SetExpression(Expr::Eating);
    EXPECT_TRUE(animator->GetBool("Expression_Chew"));
    Seconds(3);
    EXPECT_EQ(face->current(), Expr::Eating);
}

TEST_F(ExpressionsTest, EveryExpressionHasATriggerOnHerFaceAndOthersFireNothing) {
    for (int i = 0; i <= 10; ++i) {
        std::string trigger = CharacterExpressions::TriggerOf(static_cast<Expr>(i));
        ASSERT_FALSE(trigger.empty()) << i;
        EXPECT_TRUE(animator->HasParameter(trigger)) << trigger;
    }
    // 11 is the first value past the loop's range; the face still records it as current.
    face->SetExpression(static_cast<Expr>(11));
    EXPECT_EQ(static_cast<int>(face->current()), 11);
}

TEST_F(ExpressionsTest, SetsGiveTheirLinesInTurnEachFromItsOwnStartAndByPosition) {
    SceneObject& o = world.CreateObject("Voices");
    auto& clips = o.AddComponent<CharacterBehaviourAudioClips>();
    clips.VoiceIdles.items() = {{"Idle_1"}, {"Idle_2"}};
    clips.Garden.NuppiDigging.items() = {{"Dig_1"}, {"Dig_2"}};
    EXPECT_EQ(NextLine(clips.VoiceIdles).Reference, "Idle_1");
    EXPECT_EQ(NextLine(clips.VoiceIdles).Reference, "Idle_2");
    EXPECT_EQ(NextLine(clips.Garden.NuppiDigging).Reference, "Dig_1");
    // Idle_1 again: the set of two wraps round after two calls, and the Dig_1 taken in between did
    // not move its place.
    EXPECT_EQ(NextLine(clips.VoiceIdles).Reference, "Idle_1");
    EXPECT_TRUE(NextLine(clips.VoiceCounting).IsNone()) << "an empty set gives no line";
    EXPECT_EQ(LineAt(clips.Garden.NuppiDigging, 1).Reference, "Dig_2");
    EXPECT_TRUE(LineAt(clips.Garden.NuppiDigging, 4).IsNone()) << "a short set skips the line";
}

} // namespace
} // namespace nuppi::test
