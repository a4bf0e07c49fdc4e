// The output, its clock and voices, checked by the samples the loopback output mixes.
#include "audio_test_support.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/wav_writer.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace nuppi {
namespace {

using namespace nuppi::test;

using AudioOutputTest = LoopbackTest;

TEST_F(AudioOutputTest, APlayedClipAppearsAtItsLevel) {
    struct Case {
        const char* what;
        int channels;
        float left, right; // clip amplitudes
        float volume;
    };
    const Case cases[] = {
        {"mono at full volume", 1, 0.5f, 0.5f, 1.f},
        {"mono at half volume", 1, 0.5f, 0.5f, 0.5f},
        {"stereo keeps its sides", 2, 0.6f, 0.f, 1.f},
        {"stereo at a quarter", 2, 0.2f, 0.4f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> samples;
        for (int64_t i = 0; i < kRate; ++i) {
            // 375 Hz has 128 samples to a period at 48000 Hz, so half a second holds whole periods
            // and its RMS has no remainder from a broken one.
            auto s = static_cast<float>(std::sin(2 * std::numbers::pi * 375.0 * i / kRate));
            // A mono clip takes this sample alone and must come out alike on both sides. Its right
            // figure in the table is just the level expected there.
            samples.push_back(s * c.left);
            if (c.channels == 2) {
                samples.push_back(s * c.right);
            }
        }
        auto clip = AudioClip::FromSamples("level", samples, c.channels, kRate);
        VoiceParams p;
        p.volume = c.volume;
        VoiceId v = audio().Play(clip, p);
        auto out = audio().Render(kRate / 2);
        // A sine's RMS is its amplitude over the square root of two.
        EXPECT_NEAR(Rms(out, 0, 0, kRate / 2), c.left * c.volume / std::sqrt(2.0), 2e-3);
        EXPECT_NEAR(Rms(out, 1, 0, kRate / 2), c.right * c.volume / std::sqrt(2.0), 2e-3);
        audio().Stop(v);
        // Runs off 256 frames so that nothing of the stopped voice reaches the next case.
        audio().Render(256);
    }
}

TEST_F(AudioOutputTest, AScheduledStartLandsOnItsSample) {
    // Inside the first block, across blocks, and beyond the lookahead of the device queue.
    const double delays[] = {0.0, 0.1, 0.123456, 1.0, 2.5};
    for (double delay : delays) {
        SCOPED_TRACE(delay);
        const double start = audio().dspTime();
        // The start is a time on the output's own clock, not a delay, so it is reckoned from a
        // reading taken just before.
        VoiceId v = audio().Play(Tone(375, 0.5f, 0.2), {}, start + delay);
        EXPECT_TRUE(audio().IsPlaying(v)) << "a scheduled voice counts as playing";
        auto out = RenderFrames(delay + 0.1);
        // The tone starts at phase 0 and rises; its second sample is well above the threshold.
        const int64_t expected = std::llround(delay * kRate);
        // One after the start, as the sine's first sample is 0. The next line checks that this
        // sample is in fact still silent.
        EXPECT_EQ(FirstSound(out, 1e-3f), expected + 1);
        EXPECT_LT(std::abs(out[static_cast<size_t>(expected * 2)]), 1e-3f);
        audio().Stop(v);
    }
}

TEST_F(AudioOutputTest, TimeAdvancesWithTheMixAndEndsWithTheClip) {
    VoiceId v = audio().Play(Tone(375, 0.5f, 0.5), {});
    EXPECT_DOUBLE_EQ(audio().Time(v), 0.0);
    audio().Render(kRate / 4);
    EXPECT_NEAR(audio().Time(v), 0.25, 1e-3);
    EXPECT_TRUE(audio().IsPlaying(v));
    // The second half of the clip, and 2048 frames more for its end to be noticed and the voice
    // released.
    audio().Render(kRate / 4 + 2048);
    EXPECT_FALSE(audio().IsPlaying(v));
    EXPECT_EQ(audio().voiceCount(), 0) << "a finished voice is released";
}

// Intro then loop, the loop scheduled the intro's length after the intro: the result must be the
// one continuous tone they were cut from, across the join and across the loop's own seam.
void ExpectSeamless(AudioSystem& audio, const std::shared_ptr<AudioClip>& intro,
                    const std::shared_ptr<AudioClip>& loop, double seconds) {
    // Starting 0.2 s ahead lets both voices be queued before the first is due.
    const double start = audio.dspTime() + 0.2;
    VoiceParams once;
    VoiceParams looping;
    looping.loop = true;
    VoiceId a = audio.Play(intro, once, start);
    // Both starts come from the same number, so the join depends on the clip's length alone and
    // not on when the calls are made.
    VoiceId b = audio.Play(loop, looping, start + intro->length());
    std::vector<float> out;
    auto total = static_cast<int64_t>(std::llround((0.2 + seconds) * kRate));
    while (static_cast<int64_t>(out.size() / 2) < total) {
        // Steps of 800 frames with the frame calls between them, as in a running game, so that
        // joins and seams fall at varying places within a step.
        audio.BeginFrame();
        audio.Update();
        out = Concat(std::move(out), audio.Render(800));
    }
    // The first sample of the tone in the output. Subtracting it lines the output up with a
    // reference that starts at phase zero.
    const int64_t begin = std::llround(0.2 * kRate);
    const auto expected = Sine(375, 0.5f, total - begin);
    double worst = 0;
    int64_t worstAt = 0;
    for (int64_t i = 0; i < total - begin; ++i) {
        double d =
            std::abs(out[static_cast<size_t>((begin + i) * 2)] - expected[static_cast<size_t>(i)]);
        // The place of the worst sample is kept along with its size, so that a failure shows
        // whether it lies at the join or at a seam.
        if (d > worst) {
            worst = d;
            worstAt = i;
        }
    }
    // 16-bit clips: a couple of quantisation steps at most, anywhere, seams included.
    EXPECT_LT(worst, 1e-4) << "at frame " << worstAt << " of the tone";
    // The loop goes on for good, while the intro has ended and must not count as playing any
    // longer.
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_FALSE(audio.IsPlaying(a));
}

TEST_F(AudioOutputTest, IntroToLoopHasNoGapOrClick) {
    // 375 Hz fits whole periods into 128 frames, so a loop of 48000 frames joins itself smoothly.
    auto intro = Tone(375, 0.5f, 0.5);
    auto loop = Tone(375, 0.5f, 1.0, intro->frames());
    // In 3.2 s the tone passes the join at frame 24000 and the loop's seam twice, at 72000 and at
    // 120000.
    ExpectSeamless(audio(), intro, loop, 3.2);
}

TEST_F(AudioOutputTest, AStreamedLoopJoinsItsIntroAndItselfWithoutAGap) {
    TempFolder dir;
    const auto file = (dir.path() / "loop.wav").string();
    // This is 96 periods and 57 samples, so the join falls in the middle of a period. The loop is
    // cut from the wave at that same frame.
    const int64_t introFrames = 12345;
    // Longer than the streaming limit, so it is decoded while it plays.
    const int64_t loopFrames = 128 * 4000;
    WriteWav(file, Sine(375, 0.5f, loopFrames, introFrames), kRate, 1);
    auto loop = AudioClip::LoadFile(file);
    ASSERT_TRUE(loop->streamed());
    auto intro = AudioClip::FromSamples("intro", Sine(375, 0.5f, introFrames), 1, kRate);
    // The intro and one pass of the loop take 524345 frames, about 10.9 s, so 11.5 s reaches
    // beyond the seam and hears the stream begin again.
    ExpectSeamless(audio(), intro, loop, 11.5);
}

TEST_F(AudioOutputTest, TheGlobalPauseSilencesAllButExemptVoices) {
    VoiceParams music;
    music.ignorePause = true;
    music.loop = true;
    VoiceParams effect;
    effect.loop = true;
    // Left-only and right-only stereo tones tell the two voices apart in the mix.
    std::vector<float> l = Sine(375, 0.5f, kRate, 0, 2);
    std::vector<float> r = l;
    // The samples are interleaved, with even indices on the left. Clearing them in one copy and
    // the odd ones in the other leaves a tone on one side each.
    for (size_t i = 0; i < r.size(); i += 2) {
        r[i] = 0;
        l[i + 1] = 0;
    }
    auto left = AudioClip::FromSamples("left", l, 2, kRate);
    auto right = AudioClip::FromSamples("right", r, 2, kRate);
    VoiceId m = audio().Play(left, music);
    VoiceId e = audio().Play(right, effect);
    auto before = audio().Render(kRate / 4);
    EXPECT_GT(Rms(before, 1, 0, kRate / 4), 0.3);
    const double effectTime = audio().Time(e);

    audio().SetPaused(true);
    auto during = audio().Render(kRate / 2);
    EXPECT_GT(Rms(during, 0, 0, kRate / 2), 0.3) << "the exempt voice plays on";
    // The first 512 frames after the pause are left out of the measurement.
    EXPECT_LT(Rms(during, 1, 512, kRate / 2), 1e-4) << "the other is silent";
    EXPECT_FALSE(audio().IsPlaying(e));
    EXPECT_TRUE(audio().IsPlaying(m));
    EXPECT_NEAR(audio().Time(e), effectTime, 0.03) << "a paused voice keeps its place";
    // A voice started during the pause waits for it to end.
    VoiceId late = audio().Play(right, effect);
    // Measured from the very first frame, as this voice has not sounded at all and has nothing to
    // run off.
    EXPECT_LT(Rms(audio().Render(kRate / 8), 1, 0, kRate / 8), 1e-4);

    audio().SetPaused(false);
    auto after = audio().Render(kRate / 4);
    EXPECT_GT(Rms(after, 1, 512, kRate / 4), 0.3) << "the non-exempt voices resume";
    EXPECT_TRUE(audio().IsPlaying(e));
    EXPECT_TRUE(audio().IsPlaying(late));
    EXPECT_NEAR(audio().Time(e), effectTime + 0.25, 0.03);
    EXPECT_NEAR(audio().Time(late), 0.25, 0.03) << "the late voice started when the pause lifted";
}

// The two pauses are kept apart: lifting the global one must not clear the one set on the voice,
// which sounds again only when its own is lifted.
TEST_F(AudioOutputTest, AUserPausedVoiceStaysPausedWhenTheGlobalPauseLifts) {
    VoiceParams p;
    p.loop = true;
    VoiceId v = audio().Play(Tone(375, 0.5f, 1.0), p);
    audio().Render(1024);
    audio().SetVoicePaused(v, true);
    audio().SetPaused(true);
    audio().SetPaused(false);
    EXPECT_LT(Rms(audio().Render(kRate / 8), 0, 512, kRate / 8), 1e-4);
    audio().SetVoicePaused(v, false);
    EXPECT_GT(Rms(audio().Render(kRate / 8), 0, 512, kRate / 8), 0.3);
}

TEST(Rolloff, FadesBetweenItsDistances) {
    struct Case {
        Rolloff rolloff;
        float distance, expected;
    };
    // With a minimum of 2 and a maximum of 20, the logarithmic gain is 2 / distance, so 4 gives
    // 0.5, and beyond 20 it stays at 0.1. The linear one falls evenly over the 18 units between,
    // so 11 is half-way and 20 is silent. Nearer than the minimum both stay at 1.
    const Case cases[] = {
        {Rolloff::Logarithmic, 0.5f, 1.f},  {Rolloff::Logarithmic, 2.f, 1.f},
        {Rolloff::Logarithmic, 4.f, 0.5f},  {Rolloff::Logarithmic, 20.f, 0.1f},
        {Rolloff::Logarithmic, 90.f, 0.1f}, // no further fade beyond the maximum distance
        {Rolloff::Linear, 2.f, 1.f},        {Rolloff::Linear, 11.f, 0.5f},
        {Rolloff::Linear, 20.f, 0.f},       {Rolloff::Linear, 30.f, 0.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RolloffGain(c.rolloff, c.distance, 2.f, 20.f), c.expected, 1e-5)
            << (c.rolloff == Rolloff::Linear ? "linear " : "logarithmic ") << c.distance;
    }
}

TEST_F(AudioOutputTest, AFarPositionalVoiceIsQuieterAndPannedToItsSide) {
    // Plays a looping tone at a place and returns the levels on the left and the right. The first
    // 1024 frames are not measured, and 256 are run off after the stop to keep the calls apart.
    auto level = [&](Vec3 position, float blend, Rolloff rolloff) {
        VoiceParams p;
        p.loop = true;
        p.spatialBlend = blend;
        p.position = position;
        p.minDistance = 2;
        p.maxDistance = 40;
        p.rolloff = rolloff;
        VoiceId v = audio().Play(Tone(375, 0.5f, 1.0), p);
        auto out = audio().Render(kRate / 4);
        audio().Stop(v);
        audio().Render(256);
        return std::make_pair(Rms(out, 0, 1024, kRate / 4), Rms(out, 1, 1024, kRate / 4));
    };
    // The quaternion takes w first, so this is no rotation at all, and z points ahead of the
    // listener.
    audio().SetListener(Vec3(0), Quat(1, 0, 0, 0));
    auto nearAhead = level({0, 0, 2}, 1, Rolloff::Logarithmic);
    auto farAhead = level({0, 0, 20}, 1, Rolloff::Logarithmic);
    // The near voice is at the minimum distance and so at full gain, which makes the ratio the far
    // gain itself: 2 / 20.
    EXPECT_NEAR(farAhead.first / nearAhead.first, 0.1, 0.005);
    auto farLinear = level({0, 0, 30}, 1, Rolloff::Linear);
    // 30 lies 10 short of the maximum of 40, on a fade 38 units long.
    EXPECT_NEAR(farLinear.first / nearAhead.first, 10.0 / 38.0, 0.01);
    // Plain stereo ignores distance altogether.
    auto plainFar = level({0, 0, 20}, 0, Rolloff::Logarithmic);
    auto plainNear = level({0, 0, 0}, 0, Rolloff::Logarithmic);
    EXPECT_NEAR(plainFar.first, plainNear.first, 1e-4);
    // +x is the listener's right; turning the listener half round puts it on the left.
    auto right = level({5, 0, 0}, 1, Rolloff::Logarithmic);
    EXPECT_GT(right.second, 10 * right.first);
    audio().SetListener(Vec3(0), glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
    audio().Update();
    auto turned = level({5, 0, 0}, 1, Rolloff::Logarithmic);
    EXPECT_GT(turned.first, 10 * turned.second);
}

// At 22050 Hz a step of 1/60 s is 367.5 frames. The half has to be carried from step to step, or
// 600 steps would not add up to 220500.
TEST_F(AudioOutputTest, RenderStepsAddUpToTheExactSampleCount) {
    for (int rate : {48000, 44100, 22050}) {
        SCOPED_TRACE(rate);
        // Opening the output again starts its clock from zero, so the 10 s expected below are
        // those of this rate alone.
        audio().Open({AudioOutput::Loopback, "", rate});
        int64_t frames = 0;
        for (int i = 0; i < 600; ++i) {
            frames += static_cast<int64_t>(audio().RenderStep(1.0 / 60).size() / 2);
        }
        EXPECT_EQ(frames, rate * 10);
        EXPECT_NEAR(audio().dspTime(), 10.0, 1e-9);
    }
}

TEST_F(AudioOutputTest, ARecordingIsWrittenAsAWavFile) {
    TempFolder dir;
    const auto file = (dir.path() / "recording.wav").string();
    VoiceParams p;
    p.loop = true;
    audio().Play(Tone(375, 0.5f, 1.0), p);
    {
        WavWriter wav(file, kRate, AudioSystem::kChannels);
        for (int i = 0; i < 90; ++i) {
            wav.Write(audio().RenderStep(1.0 / 60));
        }
        // Closed before the file is loaded, so that its samples and the sizes in its header are
        // complete.
        wav.Close();
    }
    auto back = AudioClip::LoadFile(file);
    // 90 steps of 1/60 s are 1.5 s, or 72000 frames.
    EXPECT_EQ(back->frames(), kRate * 3 / 2);
    EXPECT_EQ(back->channels(), 2);
    double sum = 0;
    // Steps over both channels of a frame, so that the left one alone is measured.
    for (size_t i = 0; i < back->pcm().size(); i += 2) {
        double s = back->pcm()[i] / 32768.0;
        sum += s * s;
    }
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(back->frames())), 0.5 / std::sqrt(2.0), 2e-3);
}

TEST_F(AudioOutputTest, TheTraceLogsEachVoiceAsItStartsAndAsItEndsWithWhatEndedIt) {
    LogCapture log;
    audio().SetTrace(true);
    auto clip =
        AudioClip::FromSamples("VoiceOvers/en/Hello", Sine(375, 0.5f, kRate / 10), 1, kRate);
    // A start of -1 plays at once. The last argument is the owner, which the trace puts after
    // "on".
    audio().Play(clip, {}, -1, "/Audio/Voice");
    audio().Render(kRate / 5);
    VoiceId cut = audio().Play(clip, {}, -1, "/Audio/Voice");
    audio().Render(kRate / 20);
    audio().Stop(cut, "replaced");
    // Without an owner the trace leaves out the "on" part.
    audio().Play(clip, {}, -1);
    audio().Render(kRate / 5);
    audio().SetTrace(false);
    // Played with the trace off, so it must add no line to those expected.
    audio().Play(clip, {});
    audio().Render(kRate / 5);
    // The clip lasts 0.100 s but its end is logged at 0.107, since an end is noticed between
    // blocks: 5120 frames after the start instead of 4800. The voice that was stopped ends at
    // exactly 0.250 and gives its reason. Times, order and wording are all compared as they stand.
    const std::vector<std::string> want = {
        "Sound 0.000 start VoiceOvers/en/Hello on /Audio/Voice gain 4.5 dB",
        "Sound 0.107 end VoiceOvers/en/Hello on /Audio/Voice after 0.10 of 0.10 s",
        "Sound 0.200 start VoiceOvers/en/Hello on /Audio/Voice gain 4.5 dB",
        "Sound 0.250 end VoiceOvers/en/Hello on /Audio/Voice after 0.05 of 0.10 s: replaced",
        "Sound 0.250 start VoiceOvers/en/Hello gain 4.5 dB",
        "Sound 0.357 end VoiceOvers/en/Hello after 0.10 of 0.10 s",
    };
    EXPECT_EQ(log.infos, want);
}

TEST_F(AudioOutputTest, AMutedKindOfSoundPlaysSilentWhileTheRestIsHeard) {
    // Clips are matched by the start of their name, so "Music/" covers "Music/Tune" and leaves
    // "Sounds/Pop" alone.
    audio().SetMuted({"Music/"});
    auto music = AudioClip::FromSamples("Music/Tune", Sine(375, 0.5f, kRate), 1, kRate);
    auto effect = AudioClip::FromSamples("Sounds/Pop", Sine(375, 0.25f, kRate), 1, kRate);
    VoiceId m = audio().Play(music, {});
    auto out = audio().Render(kRate / 2);
    EXPECT_LT(Rms(out, 0, 0, kRate / 2), 1e-6);
    EXPECT_TRUE(audio().IsPlaying(m)) << "a muted voice still runs its course";
    audio().Play(effect, {});
    out = audio().Render(kRate / 4);
    // The muted music is still running here, so a level that fits the effect alone shows that it
    // adds nothing.
    EXPECT_NEAR(Rms(out, 0, 0, kRate / 4), 0.25 / std::sqrt(2.0), 2e-3);
    audio().SetMuted({});
    audio().Play(music, {});
    out = audio().Render(kRate / 4);
    EXPECT_GT(Rms(out, 0, 0, kRate / 4), 0.3) << "the music is heard again";
}

TEST(AudioOutput, TheSpeakersStageLowersTheMixAndHoldsItBelowFullScale) {
    // Three tones in phase add up to 1.5 times full scale.
    auto peakOf = [](bool speakers, bool limited) {
        AudioSystem& audio = AudioSystem::Instance();
        // Set before the output is opened and put back after it is closed, because the audio
        // system is shared with the other tests.
        audio.SetLoopbackAsSpeakers(speakers, limited);
        audio.Open({AudioOutput::Loopback, "", kRate});
        for (int i = 0; i < 3; ++i) {
            audio.Play(Tone(375, 0.5f, 1.0), {});
        }
        auto out = audio.Render(kRate / 2);
        audio.Close();
        audio.SetLoopbackAsSpeakers(false);
        float peak = 0;
        for (float s : out) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    };
    // The plain loopback neither clips nor limits, so the sum comes out as 1.5 and tests can
    // measure mixes beyond full scale.
    EXPECT_NEAR(peakOf(false, false), 1.5f, 0.01f);
    // Turns decibels into a factor on the amplitude, hence the division by 20.
    const float lowered = 1.5f * std::pow(10.f, AudioSystem::kOutputHeadroomDecibels / 20);
    EXPECT_NEAR(peakOf(true, false), lowered, 0.01f) << "the headroom alone";
    EXPECT_LE(peakOf(true, true), 1.f) << "with the limiter";
}

TEST(WavWriter, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    try {
        // The folder does not exist, and the constructor has to throw without waiting for the
        // first write.
        WavWriter wav("/nonexistent-folder/out.wav", kRate, 2);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/out.wav"), std::string::npos);
    }
}

TEST(AudioOutput, WithoutASoundDeviceItRunsSilentAfterOneWarning) {
    LogCapture log;
    AudioSystem& audio = AudioSystem::Instance();
    audio.Open({AudioOutput::Speakers, "no such sound device", kRate});
    // A device that cannot be opened is no error to the caller: the system changes over to the
    // silent output and goes on answering.
    EXPECT_EQ(audio.output(), AudioOutput::Silent);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("silent"), std::string::npos);

    auto clip = Tone(375, 0.5f, 0.15);
    VoiceParams p;
    VoiceId once = audio.Play(clip, p);
    // Changed after the first call, yet the first voice still ends below, so Play goes by the
    // values it is given at the time.
    p.loop = true;
    VoiceId looping = audio.Play(clip, p);
    EXPECT_TRUE(audio.IsPlaying(once));
    const double t0 = audio.dspTime();
    // The sleep lasts at least 60 ms, which leaves a margin over the 0.05 s and 0.04 s asked for
    // below.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    audio.BeginFrame();
    audio.Update();
    EXPECT_GT(audio.dspTime(), t0 + 0.05) << "the clock runs on real time";
    EXPECT_GT(audio.Time(once), 0.04);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    audio.Update();
    // At least 210 ms have gone by, more than the clip's 150, so the voice that plays once is
    // over.
    EXPECT_FALSE(audio.IsPlaying(once)) << "a silent voice still ends with its clip";
    EXPECT_TRUE(audio.IsPlaying(looping));
    // The time of a looping voice wraps at the clip's length and does not keep growing.
    EXPECT_LT(audio.Time(looping), 0.15);
    // Rendering by hand belongs to the loopback output. In silent mode it is a mistake in the
    // calling code, hence a logic_error and not a log line.
    EXPECT_THROW(audio.Render(10), std::logic_error);
    EXPECT_EQ(log.warnings.size(), 1u) << "playing does not warn again";
    EXPECT_TRUE(log.errors.empty());
    audio.Close();
}

TEST(AudioOutput, OnASoundDeviceVoicesFollowTheDevicesClock) {
    // The tests run with OpenAL Soft's null backend, a device that mixes in real time.
    AudioSystem& audio = AudioSystem::Instance();
    audio.Open({AudioOutput::Speakers, "", kRate});
    // Open falls back to another output where there is no device, and then there is no device
    // clock to test.
    if (audio.output() != AudioOutput::Speakers) {
        GTEST_SKIP() << "no sound device here";
    }
    audio.BeginFrame();
    const double t0 = audio.dspTime();
    VoiceId scheduled = audio.Play(Tone(375, 0.5f, 0.1), {}, t0 + 0.1);
    VoiceId now = audio.Play(Tone(375, 0.5f, 0.1), {});
    EXPECT_TRUE(audio.IsPlaying(scheduled));
    // After 150 ms the voice started at once has passed its end at 100, while the scheduled one,
    // due from 100 to 200, is half-way through. A second sleep takes the clock to 300 ms, beyond
    // both.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    audio.BeginFrame();
    EXPECT_GT(audio.dspTime(), t0 + 0.1);
    EXPECT_FALSE(audio.IsPlaying(now));
    EXPECT_TRUE(audio.IsPlaying(scheduled));
    EXPECT_GT(audio.Time(scheduled), 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    audio.Update();
    EXPECT_FALSE(audio.IsPlaying(scheduled));
    audio.Close();
}

// Playing no clip still returns an id, and that id can be asked about or stopped like any other:
// it is not playing, its time is 0, and stopping it does nothing.
TEST(AudioOutput, AVoiceWithoutAClipIsNothing) {
    AudioSystem& audio = AudioSystem::Instance();
    audio.Open({AudioOutput::Loopback, "", kRate});
    VoiceId v = audio.Play(nullptr, {});
    EXPECT_FALSE(audio.IsPlaying(v));
    EXPECT_DOUBLE_EQ(audio.Time(v), 0.0);
    audio.Stop(v);
    audio.Close();
}

} // namespace
} // namespace nuppi
