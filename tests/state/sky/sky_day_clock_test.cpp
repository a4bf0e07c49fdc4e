// The sky with the game's own day clock: it starts at the clock's period, follows its period
// changes and new days, and lets go of the clock when it is destroyed.
#include "engine/render/renderer.h"
#include "state/sky/sky_manager.h"
#include "state/state_fixture.h"
#include "state/time/time_controller.h"

#include <array>
#include <string>

namespace nuppi {
namespace {

using Period = TimeController::TimePeriod;

class SkyDayClockTest : public StateTest {
protected:
    SkyManager& MakeSky() {
        SceneObject& root = world->CreateObject("Sky");
        auto& sky = root.AddComponent<SkyManager>();
        for (size_t i = 0; i < layers.size(); ++i) {
            SceneObject& layer = world->CreateObject("Layer" + std::to_string(i), &root);
            layers[i] = &layer.AddComponent<MeshRenderer>();
            sky.m_skyRenderers.emplace_back(*layers[i]);
        }
        return sky;
    }
    float Depth(Period p) const {
        return layers[static_cast<size_t>(p)]->object().localPosition().z;
    }
    std::array<Renderer*, 4> layers{};
};

TEST_F(SkyDayClockTest, TheSkyFollowsTheGamesDayClock) {
    StartManagers();
    TimeController& clock = TimeController::Instance();
    // A long period, so that only the steps below move the clock.
    clock.OverrideTime(0, 1000, Period::Afternoon);
    SkyManager& sky = MakeSky();
    Frames(1);
    EXPECT_EQ(sky.index(), static_cast<int>(Period::Afternoon));
    EXPECT_FLOAT_EQ(Depth(Period::Afternoon), SkyManager::kFrontDepth);
    ASSERT_TRUE(clock.AdvancePeriod());
    EXPECT_EQ(sky.index(), static_cast<int>(Period::Evening));
    ASSERT_TRUE(clock.AdvancePeriod());
    Frames(60 * 5);
    clock.StartDay();
    EXPECT_EQ(sky.index(), static_cast<int>(Period::Morning));
    EXPECT_FLOAT_EQ(Depth(Period::Night), SkyManager::kBackDepth);
    EXPECT_FLOAT_EQ(Depth(Period::Morning), SkyManager::kFrontDepth);

    int errors = log::ErrorCount();
    world->Destroy(sky.object());
    Frames(1);
    EXPECT_TRUE(clock.OnTimePeriodChange.Empty());
    EXPECT_TRUE(clock.OnDayStarted.Empty());
    clock.AdvancePeriod();
    clock.StartDay();
    Frames(1);
    EXPECT_EQ(log::ErrorCount(), errors);
}

} // namespace
} // namespace nuppi
