// The narrator's chains of lines: back to back with their pauses, a newer chain or a single line
// ending older chains at their next line, a stop, delays that cancel nothing, and lines that are
// none or cannot be loaded.
#include "../interaction/interaction_fixture.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/narrator/narrator_manager.h"

#include <fmt/format.h>
#include <map>

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

// A narrator whose speakers write "t=1.25 say a" into a journal; lines last as the table says.
class RecordingNarrator : public NarratorManager {
    NUPPI_COMPONENT(RecordingNarrator, NarratorManager)
public:
    Journal* journal = nullptr;
    std::map<std::string, float> lengths;

protected:
    float PlayLine(const Line& line) override {
        journal->push_back(fmt::format("t={:.2f} say {}", world().time().time, line.Reference));
        auto it = lengths.find(line.Reference);
        return it == lengths.end() ? 0.f : it->second;
    }
    void StopSpeaker(VoiceOverCharacterSource speaker) override {
        journal->push_back(fmt::format("stop {}", static_cast<int>(speaker)));
    }
};

class NarratorTest : public InteractionTest {
protected:
    // Frames of 1/64 s add up exactly, so times print without rounding noise.
    static constexpr float kStep = 1.f / 64.f;

    void SetUp() override {
        InteractionTest::SetUp();
        narrator = &world.CreateObject("Narrator").AddComponent<RecordingNarrator>();
        narrator->journal = &journal;
        narrator->lengths = {{"a", 1.f}, {"b", 1.f}, {"c", 0.5f}, {"x", 2.f}};
        world.Frame(kStep);
        journal.clear();
        start = world.time().time;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            world.Frame(kStep);
        }
    }
    static NarratorManager::Line L(const char* name) { return {name}; }
    RecordingNarrator* narrator = nullptr;
    double start = 0;
};

// Times in the journal count from the fixture's first frame (1/64 s).
TEST_F(NarratorTest, AChainPlaysItsLinesBackToBackWithAPauseAfterEach) {
    narrator->StartDialog(L("a"), L("b"), L("c"));
    Run(4);
    EXPECT_THAT(journal, ElementsAre("t=0.02 say a", "t=1.27 say b", "t=2.52 say c"));
}

TEST_F(NarratorTest, ANewerChainStartsAtOnceAndTheOlderEndsBeforeItsNextLine) {
    narrator->StartDialog(L("a"), L("b"));
    Run(0.5f);
    narrator->StartDialog(L("c"));
    Run(4);
    EXPECT_THAT(journal, ElementsAre("t=0.02 say a", "t=0.52 say c"));
}

TEST_F(NarratorTest, ASingleLineCutsInAndTheChainSaysNoMore) {
    narrator->StartDialog(L("a"), L("b"), L("c"));
    Run(0.5f);
    narrator->PlayVoice(L("x"));
    Run(5);
    EXPECT_THAT(journal, ElementsAre("t=0.02 say a", "t=0.52 say x"));
}

TEST_F(NarratorTest, StopSilencesEverySpeakerButNotAChainStillWaitingOnItsDelay) {
    narrator->StartDialog(L("a"), L("b"));
    narrator->StartDialog(1.f, L("c"));
    Run(0.5f);
    narrator->StopDialog();
    Run(4);
    EXPECT_THAT(journal, ElementsAre("t=0.02 say a", "stop 0", "stop 2", "stop 1", "t=1.02 say c"));
}

TEST_F(NarratorTest, ADelayedChainDoesNotEndOlderChainsUntilItsDelayIsOver) {
    narrator->StartDialog(L("a"), L("b"));
    narrator->StartDialog(3.f, L("c"));
    Run(5);
    EXPECT_THAT(journal, ElementsAre("t=0.02 say a", "t=1.27 say b", "t=3.02 say c"));
}

TEST_F(NarratorTest, LinesThatAreNoneAreSkippedAndUnloadableOnesCostOnlyThePause) {
    narrator->StartDialog(L("NONE"), L("missing"), L("c"));
    Run(2);
    EXPECT_THAT(journal, ElementsAre("t=0.02 say missing", "t=0.27 say c"));
}

} // namespace
} // namespace nuppi::test

namespace nuppi::test {
namespace {

// The scooter commentary: Nuppi gets on, and the child keeps steering her.
class ScooterCommentTest : public NarratorTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        SceneObject& o = world.CreateObject("Nuppi");
        clips = &o.AddComponent<CharacterBehaviourAudioClips>();
        clips->Toys.Scooter = VoiceSet({{"ride1"}, {"ride2"}, {"ride3"}});
        clips->Toys.ScooterHurry = VoiceSet({{"hurry"}});
        nuppi = &o.AddComponent<CharacterBehaviour>();
        narrator = &world.CreateObject("Narrator").AddComponent<RecordingNarrator>();
        narrator->journal = &journal;
        world.Frame(kStep);
        journal.clear();
    }
    // Steering reports every half second for `seconds`.
    void Steer(float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            nuppi->OnChangedPath.Raise(nuppi->object(), Vec3(0), true);
            Run(0.5f);
        }
    }
    CharacterBehaviourAudioClips* clips = nullptr;
    CharacterBehaviour* nuppi = nullptr;
};

TEST_F(ScooterCommentTest, CommentsKeepTheirDistancesAndTheUrgingLineComesLate) {
    // Not riding: steering says nothing.
    Steer(5);
    EXPECT_TRUE(journal.empty());
    nuppi->SetRidingScooter(true);
    nuppi->JumpedOnScooter.Raise();
    const double start = world.time().time;
    Steer(60);
    ASSERT_GE(journal.size(), 3u);
    double last = start;
    for (size_t i = 0; i < journal.size(); ++i) {
        const double t = std::stod(journal[i].substr(2));
        // The first comment waits 4 s; each later one 5 to 8 s (within a report's half second).
        EXPECT_GE(t - last, i == 0 ? 4.0 : 5.0) << journal[i];
        EXPECT_LE(t - last, i == 0 ? 4.6 : 8.6) << journal[i];
        last = t;
        // The tracker sums draws of 0 to 1: 2.2 is reached at the third comment at the earliest.
        if (i < 2) {
            EXPECT_EQ(journal[i].find("hurry"), std::string::npos) << journal[i];
        }
    }
    // The scooter lines come in turn.
    std::vector<std::string> rides;
    for (const std::string& line : journal) {
        if (line.find("ride") != std::string::npos) {
            rides.push_back(line.substr(line.find("ride")));
        }
    }
    ASSERT_GE(rides.size(), 2u);
    EXPECT_EQ(rides[0], "ride1");
    EXPECT_EQ(rides[1], "ride2");
}

} // namespace
} // namespace nuppi::test
