// The time of day over the rooms' light: the tint of the room Nuppi is in for the sky's period,
// eased rather than jumped, the scene's own where a room has none, and none once the scene ends.
#include "engine/render/camera.h"
#include "rooms_fixture.h"
#include "state/sky/sky_manager.h"
#include "world/rooms/environment_manager.h"
#include "world/rooms/time_of_day_light.h"

namespace nuppi::test {
namespace {

class TimeOfDayTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        // Keeps the whole clock for TearDown: the callback set next captures this fixture and must
        // not outlive it.
        m_clock = SkyClock::Current();
        SkyClock::Current().currentPeriod = [this] { return period; };
        BuildHouse();
        auto& light = room("NuppiHall").object().AddComponent<TimeOfDayLight>();
        light.night = Color(0.4f, 0.5f, 0.8f);
        light.evening = Color(1.f, 0.8f, 0.7f);
    }
    void TearDown() override {
        SkyClock::Current() = m_clock;
        // The tint is shared by the whole process, so it goes back to white, or the next test
        // would start tinted.
        Lighting::Current().timeOfDay = Color::White();
        RoomsTest::TearDown();
    }
    TimeOfDayLighting& Lighting(float fade = 1.5f) {
        SceneObject& o = world.CreateObject("TimeOfDay");
        o.SetActive(false);
        auto& l = o.AddComponent<TimeOfDayLighting>();
        l.defaults.night = Color(0.6f, 0.6f, 0.6f);
        l.fadeSeconds = fade;
        o.SetActive(true);
        return l;
    }
    static Color Tint() { return nuppi::Lighting::Current().timeOfDay; }
    // Rounds to the nearest whole frame, so a length just under a multiple of kDt does not lose
    // one.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    int period = 3;

private:
    SkyClock m_clock;
};

TEST_F(TimeOfDayTest, AScenesFirstFrameTakesItsRoomsTintAtOnce) {
    BuildManager("NuppiHall");
    Lighting();
    Frame();
    // After a single frame of a 1.5 s fade an eased tint would still be close to its start; 0.4
    // shows that the first one is set outright.
    EXPECT_NEAR(Tint().r, 0.4f, 0.01f);
    EXPECT_NEAR(Tint().b, 0.8f, 0.01f);
}

TEST_F(TimeOfDayTest, ANewPeriodGlidesToItsTintWithinTheFade) {
    BuildManager("NuppiHall");
    Lighting();
    Frame();
    period = 2;
    // A fifth of the fade: a straight line from 0.4 to 1 would stand at 0.52. The wide bounds
    // leave the curve open.
    Seconds(0.3f);
    EXPECT_GT(Tint().r, 0.45f);
    EXPECT_LT(Tint().r, 0.95f);
    Seconds(1.3f);
    EXPECT_NEAR(Tint().r, 1.f, 0.05f);
    EXPECT_NEAR(Tint().b, 0.7f, 0.05f);
}

TEST_F(TimeOfDayTest, ARoomWithoutItsOwnTintTakesTheScenesAndDaytimeIsUntinted) {
    BuildManager("Living");
    // With no fade, one frame is enough to show a change.
    Lighting(0.f);
    Frame();
    // Living carries no TimeOfDayLight, so the 0.6 of the defaults shows through.
    EXPECT_NEAR(Tint().g, 0.6f, 0.01f);
    manager->MoveToEnvironment(&room("NuppiHall"));
    Frame();
    EXPECT_NEAR(Tint().g, 0.5f, 0.01f);
    period = 0;
    Frame();
    EXPECT_NEAR(Tint().g, 1.f, 0.01f);
}

TEST_F(TimeOfDayTest, WithoutRoomsOrAfterTheSceneTheLightIsTheScenesThenPlain) {
    // No room manager is built here, which leaves only the defaults to choose from.
    TimeOfDayLighting& l = Lighting();
    Frame();
    EXPECT_NEAR(Tint().r, 0.6f, 0.01f);
    world.Destroy(l.object());
    Frame();
    EXPECT_NEAR(Tint().r, 1.f, 1e-6f);
    EXPECT_NEAR(Tint().b, 1.f, 1e-6f);
}

} // namespace
} // namespace nuppi::test
