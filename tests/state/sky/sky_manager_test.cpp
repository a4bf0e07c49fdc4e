// The sky follows the day clock: which layer is in front, how layers fade, what the sky
// camera's colour does, and a scene whose sky is incomplete.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "state/sky/sky_manager.h"
#include "state/sky/stand_in_clock.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace nuppi {
namespace {

class SkyTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 50.f;

    void SetUp() override {
        log::SetConsole(false);
        world.CreateScene("Test");
        clock = &world.CreateObject("Clock").AddComponent<StandInClock>();
        clock->BindSky();
    }
    void TearDown() override {
        // The bound functions hold a raw pointer to the clock component, so the binding must be
        // put back before the world, and the clock with it, is destroyed.
        SkyClock::Current() = SkyClock::DayClock();
        log::SetConsole(true);
    }

    // The sky as a scene author sets it up: layers under one root, a camera, four colours.
    SkyManager& MakeSky(int layerCount = 4) {
        SceneObject& root = world.CreateObject("Sky");
        SceneObject& cam = world.CreateObject("SkyCamera", &root);
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0, 1);
        auto& sky = root.AddComponent<SkyManager>();
        sky.m_skyCamera = Ref<Camera>(*camera);
        sky.m_skyColorMorning = kColors[Morning];
        sky.m_skyColorAfternoon = kColors[Afternoon];
        sky.m_skyColorEvening = kColors[Evening];
        sky.m_skyColorNight = kColors[Night];
        for (int i = 0; i < layerCount; ++i) {
            SceneObject& layer = world.CreateObject("Layer" + std::to_string(i), &root);
            layer.SetLocalPosition({0.5f * static_cast<float>(i), 1, 10.5f});
            layers[static_cast<size_t>(i)] = &layer.AddComponent<MeshRenderer>();
            // A layer's place in this list is the period it stands for. With fewer than four
            // layers the remaining entries of layers stay null, so Alpha and Depth must not be
            // called for them; more than four would run past the array.
            sky.m_skyRenderers.emplace_back(*layers[static_cast<size_t>(i)]);
        }
        return sky;
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient a hair under a whole number
        // loses none: 1.2 s gives 60 frames.
        int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Frame(kDt);
        }
    }
    float Alpha(int period) const {
        return layers[static_cast<size_t>(period)]->material()->color.a;
    }
    float Depth(int period) const {
        return layers[static_cast<size_t>(period)]->object().localPosition().z;
    }

    const std::array<Color, 4> kColors{Color(1, 0.9f, 0.8f, 1), Color(0.5f, 0.8f, 1, 1),
                                       Color(1, 0.5f, 0.4f, 1), Color(0.1f, 0.1f, 0.3f, 1)};
    World world;
    StandInClock* clock = nullptr;
    Camera* camera = nullptr;
    std::array<Renderer*, 4> layers{};
};

TEST_F(SkyTest, StartingAtEveningShowsTheEveningLayerAndFadesItAndTheCameraIn) {
    // Set directly and not with Advance: no event is raised, so the sky has to ask the clock for
    // the period when it starts.
    clock->period = Evening;
    SkyManager& sky = MakeSky();
    world.Frame(kDt); // starts
    EXPECT_EQ(sky.index(), Evening);
    for (int p : {Morning, Afternoon, Night}) {
        EXPECT_FLOAT_EQ(Depth(p), SkyManager::kBackDepth) << p;
    }
    EXPECT_FLOAT_EQ(Depth(Evening), SkyManager::kFrontDepth);
    // Only depth changes: the author's x and y stay.
    EXPECT_FLOAT_EQ(layers[Evening]->object().localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(layers[Evening]->object().localPosition().y, 1.f);
    EXPECT_LT(Alpha(Evening), 0.1f);
    Run(1.f);
    EXPECT_GT(Alpha(Evening), 0.5f);
    EXPECT_LT(Alpha(Evening), 1.f);
    // The background starts black and evening's red is 1, so the red channel reads directly as the
    // progress of the colour fade.
    EXPECT_GT(camera->backgroundColor.r, 0.5f);
    EXPECT_LT(camera->backgroundColor.r, 1.f);
    Run(1.2f);
    EXPECT_FLOAT_EQ(Alpha(Evening), 1.f);
    EXPECT_EQ(camera->backgroundColor, kColors[Evening]);
}

TEST_F(SkyTest, APeriodChangeFadesTheNewLayerInAndThenTheOldOneOut) {
    clock->period = Afternoon;
    SkyManager& sky = MakeSky();
    Run(2.5f);
    ASSERT_FLOAT_EQ(Alpha(Afternoon), 1.f);
    clock->Advance(Evening);
    EXPECT_EQ(sky.index(), Evening);
    // Both stand in front; the new one draws over the one it replaces.
    EXPECT_FLOAT_EQ(Depth(Evening), SkyManager::kFrontDepth);
    EXPECT_FLOAT_EQ(Depth(Afternoon), SkyManager::kFrontDepth);
    // At equal depth the sorting order has to settle which layer is on top; otherwise the opaque
    // afternoon could hide the incoming evening.
    EXPECT_GT(layers[Evening]->sortingOrder, layers[Afternoon]->sortingOrder);
    EXPECT_FLOAT_EQ(Depth(Morning), SkyManager::kBackDepth);
    EXPECT_FLOAT_EQ(Depth(Night), SkyManager::kBackDepth);
    EXPECT_LT(Alpha(Evening), 0.1f);
    Run(1.f);
    EXPECT_GT(Alpha(Evening), 0.3f);
    EXPECT_FLOAT_EQ(Alpha(Afternoon), 1.f);
    Run(0.9f);
    EXPECT_GT(Alpha(Evening), 0.99f);
    EXPECT_FLOAT_EQ(Alpha(Afternoon), 1.f); // the old layer waits until the new one is in
    // At 2.9 s after the change the old layer is partway out, and at 4.1 s both fades are over, so
    // 4.5 s elsewhere covers a whole change.
    Run(1.f);
    EXPECT_GT(Alpha(Afternoon), 0.f);
    EXPECT_LT(Alpha(Afternoon), 1.f);
    Run(1.2f);
    EXPECT_FLOAT_EQ(Alpha(Afternoon), 0.f);
    EXPECT_FLOAT_EQ(Alpha(Evening), 1.f);
    EXPECT_EQ(camera->backgroundColor, kColors[Evening]);
}

TEST_F(SkyTest, ANewDayAfterNightHidesTheNightAtOnceAndFadesMorningIn) {
    clock->period = Morning;
    SkyManager& sky = MakeSky();
    Run(2.5f);
    for (int p : {Afternoon, Evening, Night}) {
        clock->Advance(p);
        Run(4.5f);
    }
    ASSERT_EQ(sky.index(), Night);
    ASSERT_FLOAT_EQ(Alpha(Night), 1.f);
    ASSERT_FLOAT_EQ(Alpha(Evening), 0.f);
    // A new day arrives through OnDayStarted, not OnTimePeriodChange, so this takes the sky's
    // DayStarted path, which sends the old layer back without a fade.
    clock->StartDay(2);
    EXPECT_EQ(sky.index(), Morning);
    EXPECT_FLOAT_EQ(Depth(Night), SkyManager::kBackDepth);
    EXPECT_FLOAT_EQ(Depth(Morning), SkyManager::kFrontDepth);
    EXPECT_LT(Alpha(Morning), 0.1f);
    Run(4.5f);
    // Night is not faded out: it stays opaque behind the morning.
    EXPECT_FLOAT_EQ(Alpha(Night), 1.f);
    EXPECT_FLOAT_EQ(Alpha(Morning), 1.f);
    EXPECT_EQ(camera->backgroundColor, kColors[Morning]);
}

TEST_F(SkyTest, JumpingStraightToNightInOneFrameEndsWithOnlyTheNightShown) {
    // The first bake of the first day moves the clock from Morning to Night at once.
    SkyManager& sky = MakeSky();
    Run(2.5f);
    // No frame runs between the three events, so each change cuts into fades that have not yet
    // moved.
    for (int p : {Afternoon, Evening, Night}) {
        clock->Advance(p);
    }
    EXPECT_EQ(sky.index(), Night);
    EXPECT_FLOAT_EQ(Depth(Night), SkyManager::kFrontDepth);
    // Evening is the layer that night replaces, so it stays in front to be faded; afternoon, in
    // front one event earlier, has already been sent back.
    EXPECT_FLOAT_EQ(Depth(Evening), SkyManager::kFrontDepth);
    EXPECT_FLOAT_EQ(Depth(Morning), SkyManager::kBackDepth);
    EXPECT_FLOAT_EQ(Depth(Afternoon), SkyManager::kBackDepth);
    Run(4.5f);
    EXPECT_FLOAT_EQ(Alpha(Night), 1.f);
    for (int p : {Morning, Afternoon, Evening}) {
        EXPECT_FLOAT_EQ(Alpha(p), 0.f) << p;
    }
    EXPECT_EQ(camera->backgroundColor, kColors[Night]);
}

TEST_F(SkyTest, TheSkyLeavesTheClockWhenItGoes) {
    SkyManager& sky = MakeSky();
    world.Frame(kDt);
    EXPECT_EQ(clock->followers, 1);
    EXPECT_EQ(clock->OnTimePeriodChange.Count(), 1);
    world.Destroy(sky.object());
    world.Frame(kDt);
    EXPECT_EQ(clock->followers, 0);
    EXPECT_TRUE(clock->OnTimePeriodChange.Empty());
    EXPECT_TRUE(clock->OnDayStarted.Empty());
    // Only the change in the count matters, as earlier errors may be in it. Events raised with
    // nobody attached must add none.
    int errors = log::ErrorCount();
    clock->Advance(Afternoon);
    clock->StartDay(2);
    Run(0.5f);
    EXPECT_EQ(log::ErrorCount(), errors);
}

TEST_F(SkyTest, WithoutARunningDayClockTheSkyShowsMorning) {
    SkyClock::Current() = SkyClock::DayClock();
    SkyManager& sky = MakeSky();
    Run(2.5f);
    EXPECT_EQ(sky.index(), Morning);
    EXPECT_FLOAT_EQ(Alpha(Morning), 1.f);
    EXPECT_FLOAT_EQ(Depth(Morning), SkyManager::kFrontDepth);
}

TEST_F(SkyTest, AMissingLayerIsReportedAndTheRestStillFollow) {
    int warnings = 0;
    // The sink writes to a local by reference, so it must be removed before the test returns. A
    // failed ASSERT would return early and skip that, so the checks below use EXPECT.
    int sink = log::AddSink(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning ? 1 : 0; });
    clock->period = Afternoon;
    SkyManager& sky = MakeSky(2); // no evening and no night layer
    sky.m_skyCamera = Ref<Camera>();
    int errors = log::ErrorCount();
    Run(2.5f);
    EXPECT_GE(warnings, 1);
    clock->Advance(Evening); // the afternoon still fades out behind an absent evening
    Run(4.5f);
    EXPECT_FLOAT_EQ(Alpha(Afternoon), 0.f);
    clock->StartDay(2);
    Run(2.5f);
    EXPECT_FLOAT_EQ(Alpha(Morning), 1.f);
    EXPECT_EQ(log::ErrorCount(), errors);
    log::RemoveSink(sink);
}

} // namespace
} // namespace nuppi
