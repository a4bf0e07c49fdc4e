// Audio sources and the listener in a running world, heard through the loopback output.
#include "audio_test_support.h"
#include "engine/audio/audio_high_pass_filter.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/world.h"

namespace nuppi {
namespace {

using namespace nuppi::test;

// A world attached to the audio system, with one scene for the tests to fill. Time passes in Run
// alone, so what is set between two runs takes effect at a known sample.
class AudioScene : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        AttachAudio(world);
        world.CreateScene("Test");
    }
    void TearDown() override {
        // The pause is static and would carry over into the next test. Lifting it here covers a
        // test that ends early too.
        AudioListener::SetPause(false);
        LoopbackTest::TearDown();
    }
    // Frames of the world at 1/60 s, each followed by its share of mixed sound.
    std::vector<float> Run(double seconds) {
        std::vector<float> out;
        // Rounding keeps a product that lands just under a whole number from losing a frame: 0.1 s
        // is 6 frames and 0.25 s is 15.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            // The world goes first, so what the components change in a frame is already in the
            // sound rendered for it, 800 stereo frames at 48000 Hz.
            world.Frame(1.f / 60);
            out = Concat(std::move(out), audio().RenderStep(1.0 / 60));
        }
        return out;
    }
    // The world owns the object and its component, so the reference holds until the object is
    // destroyed.
    AudioSource& Source(const char* name, std::shared_ptr<AudioClip> clip) {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.clip = std::move(clip);
        return s;
    }
    World world;
};

TEST_F(AudioScene, OneShotsOverlapEachOtherAndTheClip) {
    auto& s = Source("Toy", Tone(375, 0.2f, 1.0));
    s.Play();
    auto one = Run(0.2);
    // The clip has played 0.2 s, exactly 75 periods of 375 Hz, so it is back at phase zero when
    // the one-shots start and the three add up without cancelling. The one-shots last 0.5 s and so
    // fill the whole 0.2 s measured.
    s.PlayOneShot(Tone(375, 0.2f, 0.5, 0), 1.f);
    s.PlayOneShot(Tone(375, 0.2f, 0.5, 0), 0.5f);
    EXPECT_TRUE(s.isPlaying());
    auto overlapped = Run(0.2);
    // Three tones in phase at 1 + 1 + 0.5 of the one: 2.5 times the level.
    EXPECT_NEAR(Rms(overlapped, 0, 0, 9600) / Rms(one, 0, 0, 9600), 2.5, 0.05);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // The first 1024 frames after the stop are left out of the measurement.
    EXPECT_LT(Rms(Run(0.1), 0, 1024, 4800), 1e-5) << "Stop ends the one-shots too";
}

TEST_F(AudioScene, TwoDelayedPlaysInOneFrameJoinWithoutAGap) {
    auto intro = Tone(375, 0.5f, 0.5);
    auto& a = Source("Intro", intro);
    // The last argument is the frame at which the tone is cut. The intro is 24000 frames, or 187.5
    // periods, so the loop has to begin half-way through a period to carry on the same wave. Its
    // own 48000 frames are 375 whole periods, so its end meets its start.
    auto& b = Source("Loop", Tone(375, 0.5f, 1.0, intro->frames()));
    b.loop = true;
    // One frame first, so that the delays are counted from a clock that has already moved.
    Run(1.0 / 60);
    a.PlayDelayed(0.2f);
    // Both delays count from the same clock reading because no sound is rendered between the two
    // calls. Their difference is then exactly the length of the intro.
    b.PlayDelayed(0.2f + static_cast<float>(intro->length()));
    // Nothing has been rendered since the calls, so the clock still reads what they saw, and the
    // start lies 9600 samples ahead of the first one in the output.
    const int64_t start = audio().dspSamples() + std::llround(0.2 * kRate);
    const int64_t first = audio().dspSamples();
    auto out = Run(2.0);
    const auto expected = Sine(375, 0.5f, static_cast<int64_t>(out.size() / 2));
    double worst = 0;
    // The 86400 frames compared take in the join, 24000 frames after the start, and the seam of
    // the loop at 72000. The output is interleaved stereo, hence the doubled index for the left
    // side.
    for (int64_t i = start - first; i < static_cast<int64_t>(out.size() / 2); ++i) {
        worst = std::max(worst, std::abs(double(out[static_cast<size_t>(i * 2)]) -
                                         expected[static_cast<size_t>(i - (start - first))]));
    }
    // The tone moves by up to 0.025 from one sample to the next, so a slip of a single sample
    // would exceed this limit many times over.
    EXPECT_LT(worst, 1e-3);
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioScene, TimeScaleZeroStopsNoSound) {
    auto& s = Source("Music", Tone(375, 0.5f, 1.0));
    s.PlayDelayed(0.25f);
    // With the time scale at zero the world's scaled time stands still, so the delay has to be
    // counted on the clock of the sound.
    world.time().timeScale = 0;
    auto out = Run(0.5);
    // The sine's sample at the start itself is 0, so the first one above the threshold comes one
    // later, at 12001.
    EXPECT_EQ(FirstSound(out, 1e-3f), std::llround(0.25 * kRate) + 1);
    EXPECT_NEAR(s.time(), 0.25, 0.02);
}

TEST_F(AudioScene, TheStaticPauseHoldsAllButSourcesThatIgnoreIt) {
    auto& music = Source("Music", Tone(375, 0.5f, 1.0));
    auto& voice = Source("Voice", Tone(375, 0.5f, 1.0));
    music.loop = voice.loop = true;
    music.ignorePause = true;
    music.Play();
    voice.Play();
    Run(0.1);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Run(0.2);
    EXPECT_TRUE(music.isPlaying());
    // A source held by the static pause reports that it is not playing, although it keeps its
    // place and goes on afterwards.
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.1, 0.02);
    EXPECT_NEAR(music.time(), 0.3, 0.02);
    AudioListener::SetPause(false);
    Run(0.1);
    EXPECT_NEAR(voice.time(), 0.2, 0.02);
}

TEST_F(AudioScene, TheListenerFollowsItsObject) {
    auto& ears = world.CreateObject("Camera");
    ears.AddComponent<AudioListener>();
    auto& s = Source("Bird", Tone(375, 0.5f, 1.0));
    s.loop = true;
    s.spatialBlend = 1;
    s.minDistance = 1;
    s.maxDistance = 100;
    s.object().SetPosition({0, 0, 2});
    s.Play();
    // The first 0.1 s is left out, both here and after the move, so that the level has settled.
    const double close = Rms(Run(0.25), 0, 4800, 12000);
    // Moving back along z keeps the bird straight ahead, so distance alone changes the level. From
    // 2 to 20 units, with a minimum distance of 1, the gain goes from 1/2 to 1/20.
    ears.SetPosition({0, 0, -18});
    const double away = Rms(Run(0.25), 0, 4800, 12000);
    EXPECT_NEAR(away / close, 0.1, 0.01) << "20 units away instead of 2";
    // A second listener is not heard from while the first is on.
    LogCapture log;
    auto& other = world.CreateObject("Other");
    other.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::active(), ears.GetComponent<AudioListener>());
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(AudioScene, SwitchingASourceOffStopsItAndPlayOnCreateStartsIt) {
    auto& obj = world.CreateObject("Ambience");
    // Switched off before the source is added. On an active object playOnCreate could take effect
    // before the clip and the flags below are set.
    obj.SetActive(false);
    auto& s = obj.AddComponent<AudioSource>();
    s.clip = Tone(375, 0.5f, 1.0);
    s.loop = true;
    s.playOnCreate = true;
    EXPECT_FALSE(s.isPlaying());
    obj.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    Run(0.1);
    obj.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    LogCapture log;
    // On an object that is switched off, Play starts nothing and says so in one warning.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.warnings.size(), 1u);
}

// Groups are matched by name here, as no source has a mixer. The answer follows a source through
// play, switching off and a one-shot.
TEST_F(AudioScene, AGroupSoundsWhileOneOfThisWorldsSourcesPlaysThroughIt) {
    auto& voice = Source("Voice", Tone(375, 0.5f, 1.0));
    voice.group = "Voices";
    auto& music = Source("Music", Tone(375, 0.5f, 1.0));
    music.group = "Music";
    music.Play();
    EXPECT_FALSE(AudioSource::AnyPlaying(world, "Voices"));
    EXPECT_TRUE(AudioSource::AnyPlaying(world, "Music"));
    World other;
    other.CreateScene("Other");
    auto& elsewhere = other.CreateObject("Voice").AddComponent<AudioSource>();
    elsewhere.clip = Tone(375, 0.5f, 1.0);
    elsewhere.group = "Voices";
    elsewhere.Play();
    EXPECT_FALSE(AudioSource::AnyPlaying(world, "Voices")) << "another world's sources";
    voice.Play();
    EXPECT_TRUE(AudioSource::AnyPlaying(world, "Voices"));
    voice.object().SetActive(false);
    EXPECT_FALSE(AudioSource::AnyPlaying(world, "Voices"));
    // Switching the object on again must not restart the clip. That would last 1 s and still be
    // sounding at the last check, 0.3 s on, when the one-shot of 0.2 s has ended.
    voice.object().SetActive(true);
    voice.PlayOneShot(Tone(375, 0.5f, 0.2), 1.f);
    EXPECT_TRUE(AudioSource::AnyPlaying(world, "Voices")) << "a one-shot sounds too";
    Run(0.3);
    EXPECT_FALSE(AudioSource::AnyPlaying(world, "Voices"));
}

// The tones last 1 s and are cut off within 0.1 s, so none reaches its own end and each end line
// carries a reason: the second Play replaces the first, Stop ends that one, and switching the
// object off ends the third.
TEST_F(AudioScene, TheTraceNamesTheSourceAndWhatEndedEachOfItsSounds) {
    auto& s = Source("Narrator", Tone(375, 0.5f, 1.0));
    LogCapture log;
    AudioSystem::Instance().SetTrace(true);
    s.Play();
    Run(0.1);
    s.Play();
    Run(0.1);
    s.Stop();
    s.Play();
    s.object().SetActive(false);
    AudioSystem::Instance().SetTrace(false);
    std::vector<std::string> ends;
    for (const std::string& line : log.infos) {
        EXPECT_NE(line.find(" on Narrator "), std::string::npos) << line;
        if (line.find(" end ") != std::string::npos) {
            // The reason follows the last colon and a space, so the text is taken from two
            // characters after that colon.
            ends.push_back(line.substr(line.rfind(':') + 2));
        }
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"replaced", "stopped", "switched off"}));
}

// A missing clip is an ordinary state, not a mistake: playing it in any of the three ways does
// nothing and logs neither a warning nor an error.
TEST_F(AudioScene, ASourceWithoutAClipPlaysNothing) {
    auto& s = Source("Empty", nullptr);
    LogCapture log;
    s.Play();
    s.PlayDelayed(1);
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    Run(0.1);
    EXPECT_TRUE(log.warnings.empty() && log.errors.empty());
}

TEST_F(AudioScene, VolumeChangesReachThePlayingVoiceAndGroupsRouteIt) {
    // A level of -6.0206 dB is a factor of 0.5, which makes the products below easy to read.
    auto mixer = AudioMixer::Parse("Main.mixer", R"({"groups": [{"name": "Master"},
        {"name": "Music", "parent": "Master", "volume": -6.0206}]})");
    auto& s = Source("Music", Tone(375, 0.5f, 1.0));
    s.loop = true;
    s.Play();
    const double full = Rms(Run(0.2), 0, 2400, 9600);
    s.volume = 0.5f;
    EXPECT_NEAR(Rms(Run(0.2), 0, 2400, 9600) / full, 0.5, 0.01);
    s.mixer = mixer;
    s.group = "Music";
    // With the source at half volume and the group at a half, a quarter of the full level remains.
    s.Play();
    EXPECT_NEAR(Rms(Run(0.2), 0, 2400, 9600) / full, 0.25, 0.01);
    LogCapture log;
    // The group is changed without another Play, so the voice already sounding has to be rerouted.
    // An unknown name falls back to the root at 0 dB, which leaves the source's own 0.5.
    s.group = "Nowhere";
    EXPECT_NEAR(Rms(Run(0.2), 0, 2400, 9600) / full, 0.5, 0.01) << "the root, after an error";
    Run(0.1);
    // The wrong name stayed in place for 18 frames of the world, so an error logged per frame
    // would show here.
    EXPECT_EQ(log.errors.size(), 1u) << "logged once";
}

TEST_F(AudioScene, AHighPassBesideTheSourceThinsTheBassByItsCutoffAndSparesTheTreble) {
    // Levels of a steady tone through a filter of each cutoff; the filter switched off is none.
    auto level = [&](double hz, float cutoff) {
        auto& s = Source("Plane", Tone(hz, 0.5f, 1.0));
        s.loop = true;
        auto& filter = s.object().AddComponent<AudioHighPassFilter>();
        filter.cutoffFrequency = cutoff;
        filter.SetEnabled(cutoff > 0);
        s.Play();
        const double rms = Rms(Run(0.5), 0, kRate / 4, kRate / 2);
        world.Destroy(s.object());
        Run(0.05);
        return rms;
    };
    const double bass = level(kHighPassReferenceHz, 0);
    const double treble = level(6000, 0);
    struct Case {
        float cutoff;
        double bassLeft;
    };
    // The bass figures follow f / sqrt(f² + c²) at 250 Hz: for a cutoff of 1250 that is 250 / 1275
    // = 0.196. The treble does not follow it. The formula would leave 0.77 of a 6000 Hz tone at a
    // cutoff of 5000, but the test wants it within 5% of its full level.
    for (const Case& c : {Case{250, 0.707}, Case{1250, 0.196}, Case{5000, 0.05}}) {
        EXPECT_NEAR(level(kHighPassReferenceHz, c.cutoff) / bass, c.bassLeft, 0.03)
            << "cutoff " << c.cutoff;
        EXPECT_NEAR(level(6000, c.cutoff) / treble, 1.0, 0.05) << "cutoff " << c.cutoff;
    }
    // A cutoff moved while the voice plays is heard in the next frame.
    auto& s = Source("Moving", Tone(50, 0.5f, 1.0));
    s.loop = true;
    auto& filter = s.object().AddComponent<AudioHighPassFilter>();
    // Unlike in the lambda above, the filter stays switched on here, and a cutoff of 0 is the open
    // setting to compare with.
    filter.cutoffFrequency = 0;
    s.Play();
    const double open = Rms(Run(0.3), 0, kRate / 10, kRate * 3 / 10);
    filter.cutoffFrequency = 5000;
    Run(0.1);
    EXPECT_LT(Rms(Run(0.2), 0, 0, kRate / 5) / open, 0.08);
}

TEST_F(AudioScene, FieldsAreDeclaredForSceneFiles) {
    RegisterAudio();
    const TypeInfo* type = ComponentRegistry::Instance().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(ComponentRegistry::Instance().Find("AudioListener"), nullptr);
    // Records the names in the order in which Fields visits them. Lists and structs are declined
    // by returning false, so nothing inside them would be recorded.
    struct Names : FieldVisitor {
        std::vector<std::string> seen;
        void Add(const char* n) { seen.emplace_back(n); }
        void Visit(const char* n, bool&) override { Add(n); }
        void Visit(const char* n, int&) override { Add(n); }
        void Visit(const char* n, float&) override { Add(n); }
        void Visit(const char* n, std::string&) override { Add(n); }
        void Visit(const char* n, Vec2&) override { Add(n); }
        void Visit(const char* n, Vec3&) override { Add(n); }
        void Visit(const char* n, Vec4&) override { Add(n); }
        void Visit(const char* n, Color&) override { Add(n); }
        void Visit(const char* n, Quat&) override { Add(n); }
        void VisitEnum(const char* n, int&, const std::vector<const char*>* names) override {
            Add(n);
            // Holds for any enum the source declares. The one it has is the rolloff, with its two
            // kinds.
            EXPECT_TRUE(names && names->size() == 2);
        }
        void VisitRef(const char* n, RefSlot&) override { Add(n); }
        void VisitAsset(const char* n, AssetSlot&) override { Add(n); }
        bool BeginList(const char*, size_t&) override { return false; }
        void EndList() override {}
        bool BeginStruct(const char*) override { return false; }
        void EndStruct() override {}
    } names;
    auto c = type->create();
    c->Fields(names);
    // The vectors are compared in order, so adding, renaming or moving a field of the source means
    // changing this list too.
    const std::vector<std::string> expected = {
        "clip",        "volume",  "pitch", "loop",  "spatialBlend", "minDistance",
        "maxDistance", "rolloff", "mixer", "group", "playOnCreate", "ignorePause"};
    EXPECT_EQ(names.seen, expected);
}

} // namespace
} // namespace nuppi
