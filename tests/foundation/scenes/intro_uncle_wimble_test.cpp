// Uncle Wimble's plane: the first flight after its delay with the last sound, then flights of
// the two states only, every nine to eleven seconds.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "foundation/foundation_fixture.h"
#include "foundation/scenes/intro_uncle_wimble.h"

#include <set>

namespace nuppi {
namespace {

// Sets up the plane with a source and three sounds, but runs no frame, so a test can still change
// it before its first one.
class PlaneTest : public FoundationTest {
protected:
    PlaneTest() {
        RegisterAudio();
        world.CreateScene("Title");
        SceneObject& o = world.CreateObject("Uncle Wimble");
        source = &o.AddComponent<AudioSource>();
        plane = &o.AddComponent<IntroUncleWimble>();
        plane->audioSource = Ref<AudioSource>(*source);
        for (int i = 0; i < 3; ++i) {
            // Each sound is a clip of its own, so comparing pointers tells which one was chosen.
            plane->planeSounds.push_back(std::make_shared<AudioClip>());
        }
    }
    // The flights logged so far, in order.
    std::vector<std::string> Flights() const {
        std::vector<std::string> out;
        const std::string mark = "IntroUncleWimble::Fly - '";
        for (const auto& l : logged.lines) {
            // Takes the state's name from between the quotes: a line with "IntroUncleWimble::Fly -
            // 'UncleWimble 1'" gives "UncleWimble 1". Other log lines are ignored.
            if (auto at = l.text.find(mark); at != std::string::npos) {
                std::string rest = l.text.substr(at + mark.size());
                out.push_back(rest.substr(0, rest.find('\'')));
            }
        }
        return out;
    }
    // Counts 60 frames to the second. The added half rounds to the nearest frame, as a product
    // such as 4.9 x 60 may fall just below 294.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    AudioSource* source = nullptr;
    IntroUncleWimble* plane = nullptr;
};

TEST_F(PlaneTest, FirstFlightAfterTheIntroDelayWithTheLastSound) {
    Seconds(4.9f);
    EXPECT_TRUE(Flights().empty());
    Seconds(0.2f);
    ASSERT_EQ(Flights(), std::vector<std::string>{"UncleWimble 1"});
    EXPECT_EQ(source->clip, plane->planeSounds.back());
    EXPECT_EQ(plane->extraAnimation, 2);
}

TEST_F(PlaneTest, TheFirstLaterFlightIsTheSecondStateAfterTheExtraDelay) {
    // The first flight comes at about 5 s, so at 14.9 s the ten-second gap is not quite over, and
    // at 15.2 s it is.
    Seconds(5.1f + 9.8f);
    EXPECT_EQ(Flights().size(), 1u);
    Seconds(0.3f);
    ASSERT_EQ(Flights().size(), 2u);
    EXPECT_EQ(Flights()[1], "UncleWimble 2");
}

TEST_F(PlaneTest, LaterFlightsUseOnlyTheTwoStatesAndComeNineToElevenSecondsApart) {
    Seconds(5.1f + 10.1f);
    std::set<std::string> states;
    // The flights of the first 15.2 s are taken off below, so the bounds apply to the random gaps
    // alone.
    int flights = static_cast<int>(Flights().size());
    // Over 300 s at least 27 and at most 34 more flights fit in 9 to 11 s gaps.
    Seconds(300.f);
    const auto all = Flights();
    for (const auto& f : all) {
        states.insert(f);
    }
    const int later = static_cast<int>(all.size()) - flights;
    EXPECT_GE(later, 27);
    EXPECT_LE(later, 34);
    // Equal sets mean that both states were flown and no third one.
    EXPECT_EQ(states, (std::set<std::string>{"UncleWimble 1", "UncleWimble 2"}));
}

TEST_F(PlaneTest, WithoutAnAudioSourceItStillFliesAndSaysSo) {
    // Cleared before the first frame, so the plane has no source from the start.
    plane->audioSource = nullptr;
    Seconds(5.1f);
    EXPECT_EQ(Flights().size(), 1u);
    EXPECT_EQ(logged.Count("No audio source set"), 1);
}

} // namespace
} // namespace nuppi
