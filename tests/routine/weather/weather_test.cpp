// The rain cloud's showers (only out of doors, eight seconds, stopped by a second tap, a third
// starting a new one, the press heard in every room) and the weather's rainfall.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particles.h"
#include "routine/weather/rain_cloud.h"
#include "routine/weather/weather.h"
#include "world/rooms/rooms_fixture.h"

namespace nuppi::test {
namespace {

// Taps a rain cloud through simulated screen input, lets frames run, then compares the cloud's own
// flag with its drops and its sound. SetUp builds two rooms with the manager outside, so a tap
// makes rain until a test moves the manager into the hall. The weather tests further down need no
// rooms and each build a small world of their own.
class RainCloudTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        Room("NuppiHall", 14);
        Room("NuppiHouseExterior", -60);
        BuildManager("NuppiHouseExterior");
        // Its parts are set before it is created, as a scene file sets them.
        SceneObject& o = Solid("Cloud", {0, 0, 0}, Vec3(1), Layers::NameToLayer("Interactive"));
        o.SetActive(false);
        cloud = &o.AddComponent<RainCloud>();
        Record(*cloud);
        drops = &world.CreateObject("Rain", &cloud->object()).AddComponent<ParticleSystem>();
        // The emitter does not start by itself, so when the first test finds it playing, the cloud
        // has started it.
        drops->playOnCreate = false;
        sound = &world.CreateObject("RainSound", &cloud->object()).AddComponent<AudioSource>();
        // 4800 samples at 48000 a second last 0.1 s, so without the loop the sound would end long
        // before the shower and Raining() would turn false.
        sound->clip = AudioClip::FromSamples("rain", std::vector<float>(4800, 0.1f), 1, 48000);
        sound->loop = true;
        cloud->m_particleSystem = Ref<ParticleSystem>(*drops);
        cloud->m_audioSource = Ref<AudioSource>(*sound);
        cloud->m_environmentManager = Ref<EnvironmentManager>(*manager);
        cloud->object().SetActive(true);
        Frame();
        journal.clear();
    }
    // A finger down and up on the cloud.
    void Tap() {
        const Vec2 at = ScreenOf(cloud->object().position());
        Down(at);
        Frame();
        Up(at);
        Frame();
    }
    // Rounds to the nearest whole frame, as the cast alone cuts down and could lose one to float
    // error. With a kDt of 1/60, 0.4 s is 24 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Raining() and Dry() are not opposites: each wants flag, drops and sound to agree, so a
    // half-stopped shower fails both.
    bool Raining() const { return cloud->raining() && drops->isEmitting() && sound->isPlaying(); }
    bool Dry() const { return !cloud->raining() && !drops->isEmitting() && !sound->isPlaying(); }

    RainCloud* cloud = nullptr;
    ParticleSystem* drops = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(RainCloudTest, ItRunsDryFromTheStartAndATapMakesItRainForEightSeconds) {
    EXPECT_TRUE(drops->isPlaying());
    EXPECT_TRUE(Dry());
    Tap();
    EXPECT_TRUE(Raining());
    Seconds(7.8f);
    EXPECT_TRUE(Raining());
    // 7.8 and 0.4 s make 8.2 s, just past the shower's end.
    Seconds(0.4f);
    EXPECT_TRUE(Dry());
}

TEST_F(RainCloudTest, ASecondTapStopsTheShowerAtOnceAndAThirdStartsANewOne) {
    Tap();
    Seconds(3);
    Tap();
    Frame();
    EXPECT_TRUE(Dry());
    Tap();
    EXPECT_TRUE(Raining());
    // The first shower's eight seconds would run out about five seconds into this one, so 7.5 s of
    // rain needs the old timing dropped by the second tap.
    Seconds(7.5f);
    EXPECT_TRUE(Raining());
    Seconds(0.7f);
    EXPECT_TRUE(Dry());
}

TEST_F(RainCloudTest, IndoorsATapIsHeardButChangesNoWeather) {
    manager->MoveToEnvironment(&room("NuppiHall"));
    Frame();
    EXPECT_FALSE(cloud->CanPress());
    Tap();
    Seconds(1);
    EXPECT_TRUE(Dry());
    EXPECT_THAT(journal, ::testing::Contains("Cloud.Pressed"));
    // Without a room manager it rains anywhere.
    cloud->m_environmentManager = {};
    EXPECT_TRUE(cloud->CanPress());
}

TEST_F(RainCloudTest, StoppedFromOutsideItCanRainAgainForAWholeShower) {
    Tap();
    Seconds(5);
    cloud->StopRain();
    // No frame has run since the call, so the flag has to fall at once.
    EXPECT_FALSE(cloud->raining());
    Tap();
    Seconds(7.5f);
    EXPECT_TRUE(Raining());
    Seconds(0.7f);
    EXPECT_TRUE(Dry());
}

TEST(Weather, TheRainfallFollowsTheWeatherFromItsStart) {
    World world;
    world.CreateScene("Test");
    auto& weather = world.CreateObject("Weather").AddComponent<WeatherManager>();
    std::vector<WeatherState> told;
    weather.StateChanged.Attach(&weather, [&](WeatherState s) { told.push_back(s); });
    SceneObject& o = world.CreateObject("Rainfall");
    auto& rainfall = o.AddComponent<ParticleSystem>();
    rainfall.playOnCreate = false;
    auto& behaviour = o.AddComponent<RainfallBehaviour>();
    behaviour.m_weatherManager = Ref<WeatherManager>(weather);
    behaviour.m_particleSystem = Ref<ParticleSystem>(rainfall);
    // Set before the first frame, so the rainfall must be playing after a single frame.
    weather.SetState(WeatherState::Rain);
    world.Frame(1.f / 60);
    EXPECT_TRUE(rainfall.isPlaying());
    weather.SetState(WeatherState::Sun);
    EXPECT_FALSE(rainfall.isPlaying());
    // Setting the state it already has tells nobody: the list below holds one Sun, not two.
    weather.SetState(WeatherState::Sun);
    EXPECT_EQ(told, (std::vector{WeatherState::Rain, WeatherState::Sun}));
}

TEST(Weather, EachHammerBlowPlaysTheNextSoundInTurn) {
    World world;
    world.CreateScene("Test");
    SceneObject& dad = world.CreateObject("Dad");
    auto& source = dad.AddComponent<AudioSource>();
    auto& hammer = dad.AddComponent<DadHammerManager>();
    hammer.m_audioSource = Ref<AudioSource>(source);
    auto a = AudioClip::FromSamples("a", std::vector<float>(480, 0.1f), 1, 48000);
    auto b = AudioClip::FromSamples("b", std::vector<float>(480, 0.1f), 1, 48000);
    // Two clips for three blows, so the third has to wrap round to the first.
    hammer.m_audioClips.items() = {a, b};
    std::vector<std::shared_ptr<AudioClip>> played;
    for (int i = 0; i < 3; ++i) {
        hammer.OnAnimationEvent({.functionName = DadHammerManager::kHammerEvent});
        played.push_back(source.clip);
    }
    EXPECT_EQ(played, (std::vector{a, b, a}));
}

} // namespace
} // namespace nuppi::test
