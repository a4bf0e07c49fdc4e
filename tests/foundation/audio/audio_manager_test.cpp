// The audio service heard through the loopback output: music cross-fades, cancellations and
// fades measured in the mixed samples, ducking through the mixer, effects, voice channels, the
// saved music volume and the release of replaced music clips.
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_writer.h"
#include "engine/platform/settings_store.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/audio/audio_properties.h"
#include "foundation/foundation_fixture.h"
#include "foundation/localisation/localisation_manager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace nuppi {
namespace {

// Judges the audio service by the sound it produces instead of by its internal state alone. Each
// test builds an AudioManager with five sources, steps the world and the loopback output together,
// and measures how loud each tone is in the returned samples. Music files, voice lines and locale
// tables lie in a temporary resource root made for each test. Sound and game time advance by the
// same fixed step, so a stretch of samples corresponds to a known part of a fade. Timings in the
// tests leave a small margin after each fade or delay.
constexpr int kRate = 48000;
constexpr double kStep = 1.0 / 60;
// Each test track is a tone of its own, so the mix tells which one sounds and how loud.
constexpr double kHzA = 300, kHzB = 660, kHzC = 1020;
// Two tracks at full level add up to at most 1.0, so a cross-fade stays within full scale.
constexpr float kAmplitude = 0.5f;

// Gives mono samples, so 4 s is 192000 values. The music files hold whole cycles, 1200 of them for
// A, and therefore loop without a jump.
std::vector<float> Tone(double hz, double seconds) {
    std::vector<float> s;
    auto frames = static_cast<int64_t>(seconds * kRate);
    for (int64_t i = 0; i < frames; ++i) {
        s.push_back(static_cast<float>(
            kAmplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
    }
    return s;
}

// The amplitude of one frequency in the left channel of interleaved stereo.
double Level(const std::vector<float>& stereo, double hz) {
    // Correlates the signal with a cosine and a sine of the wanted frequency. Using both makes the
    // result independent of where in its cycle the tone starts, and the factor 2 / frames turns
    // the sum back into an amplitude, so a steady tone of 0.5 gives 0.5. Other tones cancel out
    // when the stretch holds whole cycles of each: a tenth of a second has 30, 66 and 102 cycles
    // of the three test tones.
    double re = 0, im = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        re += stereo[i * 2] * std::cos(phase);
        im += stereo[i * 2] * std::sin(phase);
    }
    // An empty stretch counts as silence and avoids a division by zero.
    return frames ? 2 * std::hypot(re, im) / static_cast<double>(frames) : 0.0;
}

// Owns the loopback output, the resource root on disk and the five sources that Service creates.
// The source pointers stay null until Service has run.
class AudioManagerTest : public FoundationTest {
protected:
    AudioManagerTest() {
        // The output is opened and the audio parts are attached to the world before any test
        // creates a source.
        AudioSystem::Instance().Open({AudioOutput::Loopback, "", kRate});
        RegisterAudio();
        AttachAudio(world);
        // The test's name is part of the path, so each test of this fixture has a directory to
        // itself.
        m_root = std::filesystem::temp_directory_path() /
                 (std::string("nuppi_audio_service_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left; the copy and the link below would
        // fail on existing files.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Music");
        WriteWav((m_root / "Music/A.wav").string(), Tone(kHzA, 4), kRate, 1);
        WriteWav((m_root / "Music/B.wav").string(), Tone(kHzB, 4), kRate, 1);
        WriteWav((m_root / "Music/C.wav").string(), Tone(kHzC, 4), kRate, 1);
        // The voice-over fixture: a narrator line and two of Nuppi's, in English.
        const std::filesystem::path voices = std::filesystem::path(NUPPI_TEST_DATA) / "voices";
        std::filesystem::create_directories(m_root / "Data");
        std::filesystem::copy_file(voices / "Data" / "VoiceOvers.xml",
                                   m_root / "Data" / "VoiceOvers.xml");
        // A link is enough because the recordings are only read. It also keeps them out of the
        // cleanup: remove_all deletes the link and doesn't follow it.
        std::filesystem::create_directory_symlink(voices / "VoiceOvers", m_root / "VoiceOvers");
        // The smallest tables for the voice test: one locale, English, and a string table with its
        // header only.
        std::ofstream(m_root / "Data" / "Locales.txt")
            << "Language^Code^Name\nEnglish^en^English\n";
        std::ofstream(m_root / "Data" / "Strings.txt") << "Comment^Key^Tags^en\n";
        Resources::SetRoot(m_root.string());
        world.CreateScene("Test");
    }
    ~AudioManagerTest() override {
        // Points the shared resource root away from the directory before it is deleted at the end,
        // and lets go of clips that nothing uses any more.
        Resources::SetRoot(".");
        Resources::UnloadUnused();
        AudioSystem::Instance().Close();
        std::filesystem::remove_all(m_root);
    }

    // Builds the service the way a scene file does: fields first, then creation.
    AudioManager& Service(std::shared_ptr<AudioMixer> mixer = nullptr) {
        SceneObject& root = world.CreateObject("Audio");
        // The object stays inactive while it is put together, so the manager doesn't start with
        // empty references. SetActive(true) at the end starts it with all fields in place.
        root.SetActive(false);
        musicA = &world.CreateObject("MusicA", &root).AddComponent<AudioSource>();
        musicB = &world.CreateObject("MusicB", &root).AddComponent<AudioSource>();
        voice = &world.CreateObject("Voice", &root).AddComponent<AudioSource>();
        narrator = &world.CreateObject("Narrator", &root).AddComponent<AudioSource>();
        secondary = &world.CreateObject("Secondary", &root).AddComponent<AudioSource>();
        for (AudioSource* s : {musicA, musicB}) {
            s->loop = true;
            // Copies the pointer for each source. The parameter is moved from further down, so
            // this loop has to come first.
            s->mixer = mixer;
            s->group = mixer ? "Music" : "";
        }
        AudioManager& m = root.AddComponent<AudioManager>();
        SetRef(m, "m_backgroundSoundA", musicA);
        SetRef(m, "m_backgroundSoundB", musicB);
        SetRef(m, "m_voiceAudioSource", voice);
        SetRef(m, "m_narratorAudioSource", narrator);
        SetRef(m, "m_secondaryAudioSource", secondary);
        m_mixerField = std::move(mixer);
        // Reads m_mixerField, so the assignment above must already be done. Without a mixer it
        // sets an empty one.
        SetMixer(m);
        root.SetActive(true);
        return m;
    }

    // Frames of the world at 1/60 s, each followed by its share of mixed sound.
    std::vector<float> Run(double seconds) {
        std::vector<float> out;
        // Rounds to whole frames, since a product such as 0.1 * 60 need not be exact and
        // truncation could lose a frame. 1.2 s is 72 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            // The world moves first, so volumes set by a fade in this frame are heard in this
            // frame's samples. Each step mixes 48000 / 60 = 800 stereo frames.
            world.Frame(static_cast<float>(kStep));
            auto step = AudioSystem::Instance().RenderStep(kStep);
            out.insert(out.end(), step.begin(), step.end());
        }
        return out;
    }

    AudioSource* musicA = nullptr;
    AudioSource* musicB = nullptr;
    AudioSource* voice = nullptr;
    AudioSource* narrator = nullptr;
    AudioSource* secondary = nullptr;

private:
    // Sets one field through the component's own field list, as the scene reader does.
    template <class T>
    struct Setter : FieldVisitor {
        // The name of the field to set; whatever has another name is passed over.
        const char* want;
        T* target;
        std::shared_ptr<AudioMixer> mixer;
        // The plain value kinds are ignored, because the tests only need to set references and the
        // mixer.
        void Visit(const char*, bool&) override {}
        void Visit(const char*, int&) override {}
        void Visit(const char*, float&) override {}
        void Visit(const char*, std::string&) override {}
        void Visit(const char*, Vec2&) override {}
        void Visit(const char*, Vec3&) override {}
        void Visit(const char*, Vec4&) override {}
        void Visit(const char*, Color&) override {}
        void Visit(const char*, Quat&) override {}
        void VisitEnum(const char*, int&, const std::vector<const char*>*) override {}
        void VisitRef(const char* name, RefSlot& slot) override {
            // SetMixer leaves the target null, which turns this branch off. Names are compared as
            // text, not as pointers.
            if (target && std::string(name) == want) {
                slot.Set(target);
            }
        }
        // Fills the asset slot even when the mixer is null, which is how a service without a mixer
        // is made.
        void VisitAsset(const char* name, AssetSlot& slot) override {
            if (std::string(name) == want) {
                slot.Set(mixer);
            }
        }
        // Lists and structs are declined, since the fields set here lie at the top level.
        bool BeginList(const char*, size_t&) override { return false; }
        void EndList() override {}
        bool BeginStruct(const char*) override { return false; }
        void EndStruct() override {}
    };
    // Runs the manager's whole field list once for each reference and changes the one slot with
    // this name.
    void SetRef(AudioManager& m, const char* field, AudioSource* s) {
        Setter<AudioSource> v;
        v.want = field;
        v.target = s;
        m.Fields(v);
    }
    void SetMixer(AudioManager& m) {
        Setter<AudioSource> v;
        v.want = "m_mainAudioMixer";
        v.target = nullptr;
        v.mixer = m_mixerField;
        m.Fields(v);
    }
    std::filesystem::path m_root;
    std::shared_ptr<AudioMixer> m_mixerField;
};

TEST_F(AudioManagerTest, FirstTrackFadesInOnAThenCrossFadesToTheNext) {
    AudioManager& m = Service();
    m.PlayBackgroundSound("Music/A", 1.f);
    auto fadeIn = Run(1.2);
    // Quarter by quarter of the fade the level of A climbs from silence.
    const size_t quarter = kRate / 4 * 2;
    // Starts below any possible level, so the first quarter passes even if it is almost silent.
    double last = -1;
    for (size_t q = 0; q < 4; ++q) {
        // A quarter is 24000 values, that is 12000 stereo frames or 0.25 s, and four of them cover
        // the 1 s fade. The last 0.2 s of the recording are not measured.
        std::vector<float> part(fadeIn.begin() + static_cast<long>(q * quarter),
                                fadeIn.begin() + static_cast<long>((q + 1) * quarter));
        double level = Level(part, kHzA);
        EXPECT_GT(level, last) << "quarter " << q;
        last = level;
    }
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/A");
    EXPECT_EQ(m.PrimaryBackgroundSource(), musicA);

    // The stretches measured from here are 0 to 0.1 s for the start of the fade, 0.1 to 0.5 s for
    // both tracks sounding, and 1.1 to 1.6 s for the time after it. The run in between is not
    // measured.
    m.PlayBackgroundSound("Music/B", 1.f);
    auto before = Run(0.1);
    auto middle = Run(0.4);
    Run(0.6);
    auto after = Run(0.5);
    EXPECT_NEAR(Level(before, kHzA), kAmplitude, 0.06);
    EXPECT_LT(Level(before, kHzB), 0.05);
    EXPECT_GT(Level(middle, kHzA), 0.1);
    EXPECT_GT(Level(middle, kHzB), 0.1);
    EXPECT_LT(Level(after, kHzA), 0.02) << "the old track is stopped at the end of its fade";
    EXPECT_GT(Level(after, kHzB), 0.4);
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/B");
    EXPECT_EQ(m.PrimaryBackgroundSource(), musicB);
    EXPECT_FALSE(musicA->isPlaying());
}

TEST_F(AudioManagerTest, RequestsForTheCurrentTrack) {
    AudioManager& m = Service();
    m.PlayBackgroundSound("Music/A", 0.5f);
    Run(1.0);
    ASSERT_EQ(m.currentBackgroundTrack(), "Music/A");
    // Remembered to tell playing on from starting over: a restart would set the position back to
    // near 0.
    const double playedA = musicA->time();

    m.PlayBackgroundSound("Music/A", 0.5f);
    Run(0.1);
    EXPECT_TRUE(m.TransitionBuffer().empty()) << "the current track with nothing queued";
    EXPECT_GT(musicA->time(), playedA);

    // Of two loads done in one frame only the later is queued; the earlier is never heard.
    m.PlayBackgroundSound("Music/B", 0.5f);
    m.PlayBackgroundSound("Music/C", 0.5f);
    // Loading finishes during the frames that follow a request, so the buffer is read only after a
    // few of them.
    Run(0.05);
    ASSERT_EQ(m.TransitionBuffer().size(), 1u);
    EXPECT_EQ(m.TransitionBuffer().front().Path, "Music/C");
    auto out = Run(1.0);
    EXPECT_LT(Level(out, kHzB), 0.01);
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/C");

    // The current track asked for while another change runs is taken: that change is cancelled
    // and the track starts again from its beginning.
    m.PlayBackgroundSound("Music/A", 0.5f);
    Run(0.1);
    // C has been the current track since the step above, and the change to A is only 0.1 s old.
    // The buffer then holds that change, being cancelled, with the new request for C behind it.
    m.PlayBackgroundSound("Music/C", 0.5f);
    Run(0.9);
    ASSERT_EQ(m.TransitionBuffer().size(), 2u);
    EXPECT_EQ(m.TransitionBuffer().front().State,
              AudioManager::BackgroundTranisionState::Cancelling);
    Run(1.0);
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/C");
    EXPECT_EQ(m.PrimaryBackgroundSource(), musicA);
    // The request was made 1.9 s ago. Cancelling took about 1 s of that, so a restarted C has
    // played for some 0.9 s, whereas one that had played on would be further along.
    EXPECT_LT(musicA->time(), 1.1);
}

TEST_F(AudioManagerTest, ANewRequestCancelsARunningCrossFadeThenStartsFromSilenceOnA) {
    AudioManager& m = Service();
    m.PlayBackgroundSound("Music/A", 0.5f);
    Run(1.0);
    m.PlayBackgroundSound("Music/B", 2.f);
    Run(0.5);
    // Cancelling applies to a change that is under way, so this is made sure of first. It also
    // keeps front() from being read on an empty buffer.
    ASSERT_EQ(m.TransitionBuffer().front().State, AudioManager::BackgroundTranisionState::Running);
    m.PlayBackgroundSound("Music/C", 0.5f);
    // Just longer than the 1 s that cancelling takes, whatever the length of the fade it
    // interrupts, here 2 s.
    auto cancelling = Run(1.05);
    const size_t tail = kRate / 10 * 2;
    // The last tenth of a second, 9600 values, where both tracks must have reached silence.
    std::vector<float> last(cancelling.end() - static_cast<long>(tail), cancelling.end());
    EXPECT_LT(Level(last, kHzA) + Level(last, kHzB), 0.02) << "both faded to silence in 1 s";
    // Between the cancelled change and the next one no track counts as current.
    EXPECT_EQ(m.currentBackgroundTrack(), "");
    auto next = Run(1.0);
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/C");
    EXPECT_EQ(m.PrimaryBackgroundSource(), musicA) << "C came in on A as on an empty service";
    EXPECT_GT(Level(next, kHzC), 0.1);
    EXPECT_LT(Level(next, kHzA) + Level(next, kHzB), 0.01);
}

TEST_F(AudioManagerTest, AClipSharedByTheIncomingTrackIsNotReleased) {
    AudioManager& m = Service();
    m.PlayBackgroundSound("Music/A", 0.5f);
    Run(1.0);
    // Weak pointers watch the clips without keeping them alive; a shared one here would make the
    // release impossible to observe.
    std::weak_ptr<AudioClip> clipA = musicA->clip;
    m.PlayBackgroundSound("Music/B", 2.f);
    Run(0.3);
    std::weak_ptr<AudioClip> clipB = musicB->clip;
    // Back to A while B is still fading in: the cancellation releases both clips, yet A's is the
    // very clip the new request holds.
    m.PlayBackgroundSound("Music/A", 0.5f);
    // Covers the 1 s of cancelling and the start of the new fade, so the next stretch hears A at
    // full level.
    Run(1.2);
    auto out = Run(2.0);
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/A");
    EXPECT_EQ(musicA->clip, clipA.lock()) << "the shared clip stays with the source playing it";
    EXPECT_GT(Level(out, kHzA), 0.4);
    // The cancelled change was the last user of B's clip, so both the source and the resource
    // store must have given it up.
    EXPECT_TRUE(clipB.expired()) << "the clip nothing holds any more is let go";
    EXPECT_FALSE(musicB->clip);
}

TEST_F(AudioManagerTest, FadeOutStopsBothSourcesAndTheLastTrackCanStartAgain) {
    AudioManager& m = Service();
    m.PlayBackgroundSound("Music/A", 0.5f);
    Run(1.0);
    m.PlayBackgroundSound("Music/B", 1.f);
    Run(0.5);
    // Called halfway through a cross-fade, when both sources sound and the buffer still holds the
    // change.
    m.FadeOutBackgroundSound(0.5f);
    // The queue is emptied at once, although the sound itself takes 0.5 s to fade.
    EXPECT_TRUE(m.TransitionBuffer().empty());
    auto fading = Run(0.6);
    EXPECT_FALSE(musicA->isPlaying());
    EXPECT_FALSE(musicB->isPlaying());
    auto silent = Run(0.3);
    EXPECT_LT(Level(silent, kHzA) + Level(silent, kHzB), 1e-3);
    // A played before the fade out. It must not be taken for the current track and ignored.
    m.PlayBackgroundSound("Music/A", 0.2f);
    auto again = Run(1.0);
    EXPECT_GT(Level(again, kHzA), 0.3);
}

TEST_F(AudioManagerTest, MusicStandsStillWhileGameTimeDoes) {
    AudioManager& m = Service();
    // Fades follow scaled game time, so at scale 0 this one makes no progress while the output
    // keeps mixing.
    world.time().timeScale = 0;
    m.PlayBackgroundSound("Music/A", 1.f);
    auto held = Run(1.0);
    EXPECT_LT(Level(held, kHzA), 1e-3) << "the new source may play, but at volume 0";
    EXPECT_EQ(m.currentBackgroundTrack(), "");
    world.time().timeScale = 1;
    // Game time runs again and the same request completes its 1 s fade without being repeated.
    Run(1.1);
    EXPECT_EQ(m.currentBackgroundTrack(), "Music/A");
}

TEST_F(AudioManagerTest, DuckingLowersTheMusicThroughTheMixerAndLetsItBack) {
    // The ducking snapshot names only the Music group, at -20 dB. The sources play through that
    // group because Service assigns it when a mixer is given.
    auto mixer = AudioMixer::Parse("test.mixer", R"({"groups": [{"name": "Master"},
        {"name": "Music", "parent": "Master"}],
        "snapshots": [{"name": "Default"}, {"name": "DuckMusic", "groups": {"Music": {"volume": -20}}}],
        "start": "Default"})");
    AudioManager& m = Service(mixer);
    // A fade of 0 s brings the music to its full level early, which gives a steady reference for
    // the ratios below.
    m.PlayBackgroundSound("Music/A", 0.f);
    Run(0.5);
    auto full = Run(0.3);
    // Counted from this call, the music is still at full level up to 0.4 s, is lowered from 0.8 to
    // 1.3 s, and is back from 1.8 s on. The unmeasured runs step over the transitions.
    m.DuckBackgroundAudio(1.f, 0.5f);
    auto waiting = Run(0.4);
    Run(0.4);
    auto ducked = Run(0.5);
    Run(0.5);
    auto back = Run(0.3);
    EXPECT_NEAR(Level(waiting, kHzA) / Level(full, kHzA), 1.0, 0.02);
    // A drop of 20 dB is a factor of 10^(-20/20) = 0.1 in amplitude.
    EXPECT_NEAR(Level(ducked, kHzA) / Level(full, kHzA), 0.1, 0.02) << "-20 dB";
    EXPECT_NEAR(Level(back, kHzA) / Level(full, kHzA), 1.0, 0.02);
}

TEST_F(AudioManagerTest, EffectsTakeTheServiceVolumesAndRespectAPlayingSound) {
    AudioManager& m = Service();
    m.VolumeMaster = 0.5f;
    m.VolumeSoundEffects = 0.8f;
    auto& door = world.CreateObject("Door").AddComponent<AudioSource>();
    auto clip = AudioClip::FromSamples("creak", Tone(kHzA, 1), 1, kRate);
    m.PlaySound(&door, clip, false, true, 0.5f);
    // The master volume, the effects volume and the call's own volume multiply: 0.5 * 0.8 * 0.5 =
    // 0.2.
    EXPECT_FLOAT_EQ(door.volume, 0.2f);
    EXPECT_FLOAT_EQ(door.spatialBlend, 1.f);
    EXPECT_FLOAT_EQ(door.minDistance, 20.f);
    EXPECT_FLOAT_EQ(door.maxDistance, 45.f);
    EXPECT_TRUE(door.isPlaying());
    auto other = AudioClip::FromSamples("bang", Tone(kHzB, 1), 1, kRate);
    // Each argument differs from the first call, so a change would show: the volume would become
    // 0.4 and the loop flag true.
    m.PlaySound(&door, other, true, false, 1.f);
    EXPECT_EQ(door.clip, clip) << "a playing source is left alone";
    EXPECT_FLOAT_EQ(door.volume, 0.2f);
    EXPECT_FALSE(door.loop);
    m.PlaySound(nullptr, clip, false); // a caller without a source is told, not crashed
    m.StopSound(&door);
    EXPECT_FALSE(door.isPlaying());
}

TEST_F(AudioManagerTest, VoiceLinesOnTheirChannelsAtOnceOrLater) {
    AudioManager& m = Service();
    auto line1 = AudioClip::FromSamples("one", Tone(kHzA, 2), 1, kRate);
    auto line2 = AudioClip::FromSamples("two", Tone(kHzB, 2), 1, kRate);
    const auto narratorSpeaker = VoiceOverCharacterSource::Narrator;
    // A value with no channel behind it. The line requested for it must not end up on any of the
    // three voice sources.
    const auto unknownSpeaker = static_cast<VoiceOverCharacterSource>(3);
    m.PlayVoice(line1, 0.f, narratorSpeaker);
    EXPECT_TRUE(narrator->isPlaying());
    EXPECT_EQ(narrator->clip, line1);
    // Both delayed requests fall due at 0.5 s: at 0.4 s the first line is still playing, and at
    // 0.6 s the second has run for about 0.1 s.
    m.PlayVoice(line2, 0.5f, narratorSpeaker);
    m.PlayVoice(line1, 0.5f, unknownSpeaker);
    Run(0.4);
    EXPECT_EQ(narrator->clip, line1);
    Run(0.2);
    EXPECT_EQ(narrator->clip, line2) << "the later line cuts off the earlier one";
    EXPECT_LT(narrator->time(), 0.2);
    EXPECT_FALSE(voice->isPlaying());
    // The request for the unknown speaker has also come due by now and has reached neither of
    // these.
    EXPECT_FALSE(secondary->isPlaying());
    m.StopVoice(narratorSpeaker);
    EXPECT_FALSE(narrator->isPlaying());
}

TEST_F(AudioManagerTest, VoiceOverLinesGiveTheirLengthAndIdleRemarksWaitForSpeech) {
    // Loads the locale tables before the first voice line is looked up by its reference.
    LocalisationManager::Instance().Initialize();
    AudioManager& m = Service();
    // The first two names are taken from the voice-over data. "NONE" and the last one lead to no
    // line, and both must give a length of 0 instead of an error.
    const VoiceOverItemReference hello{"Fixture_Hello"}, bye{"Fixture_Bye"}, none{"NONE"},
        unknown{"Fixture_Unknown"};
    const float length = m.PlayVoice(hello);
    EXPECT_GT(length, 0.f);
    EXPECT_TRUE(narrator->isPlaying()) << "the line's speaker picks the channel";
    EXPECT_NEAR(length, narrator->clip->length(), 1e-4);
    for (const auto& missing : {none, unknown}) {
        EXPECT_EQ(m.PlayVoice(missing), 0.f) << missing.Reference;
    }
    EXPECT_EQ(m.PlayVoice(std::vector<VoiceOverItemReference>{}), 0.f);

    EXPECT_EQ(m.PlayAmbient({bye}), 0.f) << "the narrator is speaking";
    EXPECT_FALSE(voice->isPlaying());
    m.StopVoice(VoiceOverCharacterSource::Narrator);
    // Borrows the narrator's loaded clip so that the secondary source has something real to play.
    secondary->clip = narrator->clip;
    secondary->Play();
    EXPECT_GT(m.PlayAmbient({bye}), 0.f) << "the secondary channel does not hold it back";
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(m.PlayAmbient({}), 0.f);
}

TEST_F(AudioManagerTest, TheSavedMusicVolumeReachesThePrimarySourceOnly) {
    // Saved before the service is built, because it takes its starting volume from the store when
    // it becomes active.
    SettingsStore::Current().SetFloat("VolumeMusic", 0.4f);
    AudioManager& m = Service();
    EXPECT_FLOAT_EQ(musicA->volume, 0.4f);
    EXPECT_FLOAT_EQ(musicB->volume, 0.4f);
    EXPECT_TRUE(musicA->ignorePause);
    int raised = 0;
    AudioProperties::Instance().MusicVolumeChanged.Attach(&m, [&](float) { ++raised; });
    // With the key gone, any write would bring it back. That makes it visible that setting the
    // value already in force skips both the store and the event.
    SettingsStore::Current().DeleteKey("VolumeMusic");
    AudioProperties::Instance().SetMusicVolume(0.4f);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(SettingsStore::Current().HasKey("VolumeMusic")) << "an equal value writes nothing";
    m.SetVolumeBackgroundMusic(0.7f);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(SettingsStore::Current().GetFloat("VolumeMusic"), 0.7f);
    // A change made at run time reaches one source, unlike the saved volume, which was given to
    // both at the start.
    EXPECT_FLOAT_EQ(musicB->volume, 0.7f) << "B is the primary of a new service";
    EXPECT_FLOAT_EQ(musicA->volume, 0.4f);
}

TEST_F(AudioManagerTest, TheFirstServiceOfASceneIsTheRegisteredOne) {
    AudioManager& first = Service();
    EXPECT_EQ(AudioManager::GetInstance(), &first);
    // The second manager has no references set. It logs the message on creation and leaves the
    // registration with the first.
    world.CreateObject("Another").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::GetInstance(), &first);
    EXPECT_EQ(logged.Count("Two or more Audio Managers in the scene"), 1);
}

} // namespace
} // namespace nuppi
