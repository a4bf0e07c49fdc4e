// The narrator's chains of lines: back to back with their pauses, a newer chain or a single line
// ending older chains at their next line, a stop, delays that cancel nothing, and lines that are
// none or cannot be loaded.
#include "../interaction/interaction_fixture.h"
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
