// The mixer: its file, snapshot blends, and groups' levels and effects heard in the mix.
#include "audio_test_support.h"
#include "engine/audio/audio_mixer.h"

namespace nuppi {
namespace {

using namespace nuppi::test;

// A snapshot lists just the values that differ from the groups' own. Effects gives a lowGain of 1
// and Voices a reverb of 0 although neither is heard, because a snapshot may move a low cut or a
// reverb only on a group that declares one.
const char* kMixer = R"({
  "groups": [
    {"name": "Master"},
    {"name": "Music", "parent": "Master"},
    {"name": "Effects", "parent": "Master", "volume": -6, "lowGain": 1},
    {"name": "Voices", "parent": "Master", "reverb": 0, "reverbDecay": 2},
    {"name": "Narrator", "parent": "Voices"}
  ],
  "snapshots": [
    {"name": "Default"},
    {"name": "DuckMusic", "groups": {"Music": {"volume": -20}}},
    {"name": "Paused", "groups": {"Master": {"volume": -10}, "Effects": {"lowGain": 0.1},
                                  "Voices": {"reverb": 1}}}
  ],
  "start": "Default"
})";

// Parses a mixer of its own for the caller, so a snapshot or a pinned value set in one test does
// not reach the next.
std::shared_ptr<AudioMixer> Mixer() {
    return AudioMixer::Parse("Audio/Main.mixer", kMixer);
}

TEST(AudioMixer, GainsMultiplyDownTheTree) {
    auto mixer = Mixer();
    const int narrator = mixer->FindGroup("Narrator");
    // The narrator has no reverb itself, so the search goes up the tree and finds the one on
    // Voices. For Music no group on the way to the root has one, and the answer is -1.
    EXPECT_EQ(mixer->ReverbGroup(narrator), mixer->FindGroup("Voices"));
    EXPECT_EQ(mixer->ReverbGroup(mixer->FindGroup("Music")), -1);
    EXPECT_NEAR(mixer->Gain(mixer->FindGroup("Effects"), 0), 0.501, 1e-3);
    mixer->TransitionToSnapshot("Paused", 0, 0);
    // Decibels add where gains multiply: -16 dB is 0.1585. The narrator and Voices are both at 0
    // dB, so the Master's -10 dB alone gives 0.3162 below.
    EXPECT_NEAR(mixer->Gain(mixer->FindGroup("Effects"), 0), 0.1585, 1e-3) << "-10 dB and -6 dB";
    EXPECT_NEAR(mixer->Gain(narrator, 0), 0.3162, 1e-3);
    EXPECT_FLOAT_EQ(mixer->LowGain(mixer->FindGroup("Effects"), 0), 0.1f);
    EXPECT_FLOAT_EQ(mixer->LowGain(narrator, 0), 1.f);
}

TEST(AudioMixer, ASnapshotBlendMovesSmoothlyAndAnInterruptionStartsWhereItIs) {
    auto mixer = Mixer();
    const int music = mixer->FindGroup("Music");
    // The arguments are the length of the blend and the time at which it starts. The test hands in
    // its own times, so no audio has to run.
    mixer->TransitionToSnapshot("DuckMusic", 1.f, 10.0);
    // The name is that of the target from the moment the blend begins.
    EXPECT_EQ(mixer->snapshot(), "DuckMusic");
    EXPECT_FLOAT_EQ(mixer->Values(music, 10.0).volume, 0.f);
    // The blend is linear in decibels, so a quarter of the way from 0 to -20 dB is -5 dB.
    EXPECT_FLOAT_EQ(mixer->Values(music, 10.25).volume, -5.f);
    EXPECT_FLOAT_EQ(mixer->Values(music, 10.5).volume, -10.f);
    EXPECT_TRUE(mixer->Transitioning(10.5));
    // Back to Default half-way: from -10 dB, not from -20 dB or 0 dB.
    mixer->TransitionToSnapshot("Default", 0.5f, 10.5);
    EXPECT_FLOAT_EQ(mixer->Values(music, 10.5).volume, -10.f);
    // Half of the 0.5 s blend from -10 dB to 0 dB. Starting from the old target of -20 dB would
    // give -10 here.
    EXPECT_FLOAT_EQ(mixer->Values(music, 10.75).volume, -5.f);
    EXPECT_FLOAT_EQ(mixer->Values(music, 20.0).volume, 0.f);
    EXPECT_FALSE(mixer->Transitioning(20.0));
}

// The snapshot is applied under the pinned value and not lost: clearing the pin brings out the 1
// that Paused asked for.
TEST(AudioMixer, APinnedParameterOverridesSnapshotsUntilCleared) {
    auto mixer = Mixer();
    const int voices = mixer->FindGroup("Voices");
    mixer->SetParameter("Voices", "reverb", 0.7f);
    mixer->TransitionToSnapshot("Paused", 0, 0);
    EXPECT_FLOAT_EQ(mixer->Values(voices, 1).reverb, 0.7f);
    mixer->ClearParameter("Voices", "reverb");
    EXPECT_FLOAT_EQ(mixer->Values(voices, 1).reverb, 1.f);
    LogCapture log;
    mixer->SetParameter("Nowhere", "volume", 0);
    mixer->SetParameter("Voices", "loudness", 0);
    mixer->TransitionToSnapshot("Nonexistent", 1, 0);
    // An unknown group, an unknown parameter and an unknown snapshot are logged, one error apiece,
    // and do not throw as a malformed file does.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(mixer->snapshot(), "Paused") << "an unknown snapshot changes nothing";
}

TEST(AudioMixer, AMalformedFileIsAnErrorNamingIt) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text is small and breaks one rule. A parent has to be defined before its children,
    // which also means that the groups cannot form a circle.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"groups": []})", "needs a list of groups"},
        {R"({"groups": [{"name": "A"}, {"name": "B"}]})", "needs a parent"},
        {R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "not defined before"},
        {R"({"groups": [{"name": "A"}, {"name": "A", "parent": "A"}]})", "defined twice"},
        {R"({"groups": [{"name": "A", "volume": "loud"}]})", "must be a number"},
        {R"({"groups": [{"name": "A", "gain": 1}]})", "unknown parameter"},
        {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "groups": {"B": {}}}]})",
         "unknown group"},
        {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "groups": {"A": {"reverb": 1}}}]})",
         "has no reverb"},
        {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "groups": {"A": {"lowGain": 0}}}]})",
         "has no low cut"},
        {R"({"groups": [{"name": "A"}], "start": "Missing"})", "not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AudioMixer::Parse("Audio/Broken.mixer", c.text);
            ADD_FAILURE() << "parsed";
        } catch (const ResourceError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only there, so this asks for a message
            // that begins with the name of the file.
            EXPECT_EQ(what.rfind("Audio/Broken.mixer: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

using MixedGroups = LoopbackTest;

// A group index has meaning only within the mixer that gave it, so the two are set together. The
// voice loops and so lasts as long as the caller measures.
VoiceParams Through(const std::shared_ptr<AudioMixer>& mixer, const char* group) {
    VoiceParams p;
    p.loop = true;
    p.mixer = mixer;
    p.group = mixer->FindGroup(group);
    return p;
}

TEST_F(MixedGroups, ASnapshotBlendMovesAGroupsLevelOverTime) {
    auto mixer = Mixer();
    audio().Play(Tone(375, 0.5f, 1.0), Through(mixer, "Music"));
    const double full = Rms(RenderFrames(0.1), 0, 800, 4800);
    // No time is passed here, unlike in the tests above, so the blend has to move along with the
    // sound that is rendered.
    mixer->TransitionToSnapshot("DuckMusic", 1.f);
    std::vector<double> levels;
    for (int i = 0; i < 6; ++i) {
        auto out = RenderFrames(0.25);
        levels.push_back(Rms(out, 0, 0, static_cast<int64_t>(out.size() / 2)));
    }
    // The blend of 1 s covers the first four quarters. It falls 5 dB in each, a factor of about
    // 0.56, which is well clear of the 0.9 asked for.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_LT(levels[i], levels[i - 1] * 0.9) << "still falling in quarter " << i;
    }
    // -20 dB once the blend is over, and no further.
    EXPECT_NEAR(levels[4] / full, 0.1, 0.005);
    EXPECT_NEAR(levels[5] / full, 0.1, 0.005);
}

// The snapshot also turns the whole mix down by 10 dB, a factor of 0.3162, so both bounds carry
// that factor to leave just the work of the low cut.
TEST_F(MixedGroups, ALowCutTakesTheBassOutAndLeavesTheTreble) {
    auto mixer = Mixer();
    auto level = [&](double hz) {
        VoiceId v = audio().Play(Tone(hz, 0.5f, 1.0), Through(mixer, "Effects"));
        auto out = RenderFrames(0.5);
        // Stopped before the next call so that two tones are never measured together. The window
        // begins 0.25 s in, past the change from one to the other.
        audio().Stop(v);
        return Rms(out, 0, kRate / 4, kRate / 2);
    };
    const double bass = level(60);
    const double treble = level(5000);
    mixer->TransitionToSnapshot("Paused", 0);
    // Besides the Master's -10 dB: the bass falls far more, the treble not at all.
    EXPECT_LT(level(60), bass * 0.3162 * 0.05);
    EXPECT_NEAR(level(5000), treble * 0.3162, treble * 0.02);
}

TEST_F(MixedGroups, AGroupsReverbLeavesATailAfterTheSound) {
    auto mixer = Mixer();
    // The sound is over after 0.1 s and the window runs from 0.3 to 0.5 s, so what is measured
    // there can only be reverb. The voice goes through Narrator, whose reverb is the one on its
    // parent Voices.
    auto tail = [&] {
        VoiceParams p = Through(mixer, "Narrator");
        p.loop = false;
        audio().Play(Tone(375, 0.5f, 0.1), p);
        auto out = RenderFrames(0.6);
        return Rms(out, 0, kRate * 3 / 10, kRate / 2);
    };
    EXPECT_LT(tail(), 1e-5) << "a dry group is silent after its sound";
    mixer->TransitionToSnapshot("Paused", 0);
    EXPECT_GT(tail(), 1e-3) << "a wet group rings on";
}

} // namespace
} // namespace nuppi
