// The room manager: the order of its checks and their log lines, the kitchen's tutorial gate,
// timed changes against jumps (what each announces, when, and what the listeners see), the
// lock, jumps by activities, and the room camera's pan and follow between the borders.
#include "engine/render/camera.h"
#include "rooms_fixture.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/character/character_behaviour.h"

#include <algorithm>

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

class EnvironmentManagerTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        m_info = log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Info) {
                infos.emplace_back(text);
            }
        });
        BuildHouse();
    }
    void TearDown() override {
        log::RemoveSink(m_info);
        RoomsTest::TearDown();
    }
    // The manager started in the living room, with the journal of its start cleared.
    void Start(const std::string& startRoom = "Living") {
        BuildManager(startRoom);
        Frame();
        journal.clear();
        infos.clear();
    }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count(infos.begin(), infos.end(), std::string(text)));
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // A tutorial store of flags that is not started (it reads no saved flags).
    TutorialManager& Tutorial() {
        SceneObject& o = world.CreateObject("Tutorial");
        auto& t = o.AddComponent<TutorialManager>();
        t.SetEnabled(false);
        return t;
    }

    std::vector<std::string> infos;

private:
    int m_info = 0;
};

TEST_F(EnvironmentManagerTest, EnteringTheSceneAnnouncesTheStartingRoomAsAJump) {
    BuildManager("Living");
    Frame();
    EXPECT_THAT(journal, ElementsAre("begin Living 0", "end Living"));
    // The camera stands at the room's walking line plus its offset at once.
    EXPECT_NEAR(camera->object().position().x, 0.f, 1e-4f);
    EXPECT_NEAR(camera->object().position().z, 22.f, 1e-4f);
}

TEST_F(EnvironmentManagerTest, OnlyTheFourUnitDirectionsAskForALink) {
    Start();
    EXPECT_FALSE(manager->Transition(Vec2(1, 1)));
    EXPECT_FALSE(manager->Transition(Vec2(0.5f, 0)));
    EXPECT_TRUE(infos.empty());
    // Up has no link in the living room: refused as a missing link.
    EXPECT_FALSE(manager->Transition(Vec2(0, 1)));
    EXPECT_EQ(Count(EnvironmentManager::kNullMessage), 1);
    // Left is the hall.
    EXPECT_TRUE(manager->Transition(Vec2(-1, 0)));
    EXPECT_THAT(journal, ElementsAre("begin NuppiHall 2.25"));
}

TEST_F(EnvironmentManagerTest, AMissingLinkIsReportedAtMostOnceInFiveSeconds) {
    Start();
    for (int i = 0; i < 120; ++i) {
        EXPECT_FALSE(manager->Transition(Vec2(0, -1)));
        Frame();
    }
    EXPECT_EQ(Count(EnvironmentManager::kNullMessage), 1);
    Seconds(4);
    EXPECT_FALSE(manager->Transition(Vec2(0, -1)));
    EXPECT_EQ(Count(EnvironmentManager::kNullMessage), 2);
}

TEST_F(EnvironmentManagerTest, TheChecksRefuseInTheirOrder) {
    Start();
    EnvironmentTransition* toHall = room("Living").LeftEnvironmentTransition.get();
    // Locked comes before everything, a missing link too.
    manager->LockEnvironment(true);
    EXPECT_FALSE(manager->Transition(nullptr));
    EXPECT_FALSE(manager->Transition(toHall));
    EXPECT_EQ(Count(EnvironmentManager::kLockedMessage), 2);
    EXPECT_EQ(Count(EnvironmentManager::kNullMessage), 0);
    manager->LockEnvironment(false);
    // A link to the current room is refused without a word.
    EnvironmentTransition* back = room("NuppiHall").RightEnvironmentTransition.get();
    infos.clear();
    EXPECT_FALSE(manager->Transition(back));
    EXPECT_TRUE(infos.empty());
    // A link without a room.
    SceneObject& o = world.CreateObject("Nowhere");
    auto& broken = o.AddComponent<EnvironmentTransition>();
    EXPECT_FALSE(manager->Transition(&broken));
    EXPECT_EQ(Count(EnvironmentManager::kNoRoomMessage), 1);
    // While a timed change runs, even a link without a room is refused as busy.
    ASSERT_TRUE(manager->Transition(toHall));
    EXPECT_TRUE(manager->Transitioning());
    EXPECT_FALSE(manager->Transition(&broken));
    EXPECT_EQ(Count(EnvironmentManager::kBusyMessage), 1);
    EXPECT_EQ(Count(EnvironmentManager::kNoRoomMessage), 1);
}

TEST_F(EnvironmentManagerTest, TheKitchenWaitsForItsTutorialFlagAndNoOtherRoomDoes) {
    TutorialManager& tutorial = Tutorial();
    Start("NuppiHall");
    EnvironmentTransition* toKitchen = room("NuppiHall").LeftEnvironmentTransition.get();
    EXPECT_FALSE(manager->Transition(toKitchen));
    EXPECT_THAT(journal, ElementsAre("locked NuppiKitchen"));
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("NuppiHall"));
    // The living room passes the gate while the kitchen is shut.
    journal.clear();
    EXPECT_TRUE(manager->Transition(room("NuppiHall").RightEnvironmentTransition.get()));
    Seconds(2.5f);
    EXPECT_THAT(journal, ElementsAre("begin Living 2.25", "end Living (transitioning)"));
    // With the flag set the kitchen opens.
    tutorial.SetKitchenUnlocked(true);
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    Seconds(2.5f);
    ASSERT_TRUE(manager->Transition(toKitchen));
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("NuppiKitchen"));
}

TEST_F(EnvironmentManagerTest, ATimedChangeAnnouncesTheNewRoomWhileTheOldIsCurrent) {
    Start();
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    EXPECT_EQ(recorder->currentAtBegin, "Living");
    // The new room is current as soon as the request is accepted.
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("NuppiHall"));
    // Without a target object Nuppi is sent to the new room's midground.
    EXPECT_EQ(recorder->lastTarget, Vec3(14, 0, 0));
    Seconds(2.2f);
    EXPECT_THAT(journal, ElementsAre("begin NuppiHall 2.25"));
    EXPECT_TRUE(manager->Transitioning());
    Seconds(0.1f);
    // The end is announced while the change still counts as running, then it is over.
    EXPECT_THAT(journal, ElementsAre("begin NuppiHall 2.25", "end NuppiHall (transitioning)"));
    EXPECT_FALSE(manager->Transitioning());
}

TEST_F(EnvironmentManagerTest, ALinkWithoutTimeIsAJumpWithTheRoomsOwnLight) {
    Start();
    room("Living").LeftEnvironmentTransition->TransitionTime = 0;
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    // Both events at once; jumps never count as running.
    EXPECT_THAT(journal, ElementsAre("begin NuppiHall 0", "end NuppiHall"));
    EXPECT_FALSE(manager->Transitioning());
    EXPECT_EQ(Lighting::Current().ambientSky, room("NuppiHall").SkyColor);
    // The camera stands in front of the hall at once.
    EXPECT_NEAR(camera->object().position().x, 14.f, 1e-4f);
}

TEST_F(EnvironmentManagerTest, ATimedChangeFadesTheLightAfterItsTime) {
    Start();
    const Color before = Lighting::Current().ambientSky;
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    Seconds(2.f);
    EXPECT_EQ(Lighting::Current().ambientSky, before);
    Seconds(1.5f);
    EXPECT_EQ(Lighting::Current().ambientSky, room("NuppiHall").SkyColor);
}

TEST_F(EnvironmentManagerTest, AJumpByAnActivityPassesEveryCheckButTheLock) {
    Tutorial();
    Start();
    // Into the shut kitchen, and during a timed change.
    ASSERT_TRUE(manager->Transition(Vec2(1, 0)));
    manager->MoveToEnvironment(&room("NuppiKitchen"));
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("NuppiKitchen"));
    EXPECT_THAT(journal, ElementsAre("begin Garden 2.25", "begin NuppiKitchen 0",
                                     "end NuppiKitchen (transitioning)"));
    // Locked, nothing happens; an empty room neither.
    journal.clear();
    manager->LockEnvironment(true);
    manager->MoveToEnvironment(&room("Living"));
    manager->MoveToEnvironment(nullptr);
    EXPECT_TRUE(journal.empty());
    // A jump into the room she is in announces nothing (taps on the stairs while she climbs
    // each ask for the room above).
    manager->LockEnvironment(false);
    manager->MoveToEnvironment(&room("NuppiKitchen"));
    EXPECT_TRUE(journal.empty());
    manager->LockEnvironment(true);
    // Setting the room from a scene's context ignores the lock, but not a room already current.
    manager->SetCurrentEnvironment(&room("Living"));
    manager->SetCurrentEnvironment(&room("Living"));
    EXPECT_THAT(journal, ElementsAre("begin Living 0", "end Living (transitioning)"));
}

TEST_F(EnvironmentManagerTest, OnTheScooterARoomWithoutScootersIsRefused) {
    SceneObject& o = world.CreateObject("Nuppi");
    auto& nuppi = o.AddComponent<CharacterBehaviour>();
    room("NuppiHall").CanScooter = false;
    BuildManager("Living");
    manager->m_character = Ref<CharacterBehaviour>(nuppi);
    Frame();
    nuppi.SetRidingScooter(true);
    infos.clear();
    EXPECT_FALSE(manager->Transition(Vec2(-1, 0)));
    EXPECT_EQ(Count(EnvironmentManager::kScooterMessage), 1);
    // Other rooms let her ride in; off the scooter the hall does too.
    EXPECT_TRUE(manager->Transition(Vec2(1, 0)));
    Seconds(2.5f);
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    Seconds(2.5f);
    nuppi.SetRidingScooter(false);
    EXPECT_TRUE(manager->Transition(Vec2(-1, 0)));
}

TEST_F(EnvironmentManagerTest, TheGatesReadTheCurrentRoomsObject) {
    Start();
    const CurrentEnvironmentSource& source = *manager;
    EXPECT_EQ(source.CurrentEnvironmentObject(), &room("Living").object());
}

// --- The room camera ---

class RoomCameraTest : public EnvironmentManagerTest {
protected:
    void SetUp() override {
        EnvironmentManagerTest::SetUp();
        nuppi = &world.CreateObject("Nuppi");
        Start();
        follow->m_character = Ref<SceneObject>(*nuppi);
    }
    float CameraX() const { return camera->object().position().x; }
    SceneObject* nuppi = nullptr;
};

// The closer the camera gets the slower it closes in: ten seconds leave it within 1 / (3 x 10).
constexpr float kSettled = 0.05f;

TEST_F(RoomCameraTest, ItSettlesOnNuppiWithinTheBordersAndBelowTheHeightLimit) {
    struct Case {
        float nuppiX;
        float settledX;
    };
    for (Case c : {Case{1.f, 1.f}, Case{-1.5f, -1.5f}, Case{5.f, kBorder}, Case{-6.f, -kBorder}}) {
        nuppi->SetPosition({c.nuppiX, 0, 0});
        Frames(600);
        EXPECT_NEAR(CameraX(), c.settledX, kSettled) << c.nuppiX;
        EXPECT_LE(CameraX(), kBorder);
        EXPECT_GE(CameraX(), -kBorder);
    }
    follow->m_offset.y = 9;
    Frames(300);
    EXPECT_NEAR(camera->object().position().y, CameraBehaviour::kMaxHeightAboveMidground, 1e-4f);
}

TEST_F(RoomCameraTest, ACameraFarBehindCatchesUpFasterThanOneCloseBehind) {
    room("Living").m_borderLimitLeft->SetLocalPosition({40, 0, 0});
    auto stepFrom = [&](float behind) {
        camera->object().SetPosition({0, 3, 22});
        nuppi->SetPosition({behind, 0, 0});
        Frame();
        return CameraX();
    };
    const float near = stepFrom(1.f);
    const float far = stepFrom(4.f);
    EXPECT_GT(far / 4.f, near / 1.f);
    // From 1 / (frame time x speed) away it jumps straight there.
    EXPECT_NEAR(stepFrom(1.f / (kDt * 3.f) + 1.f), 1.f / (kDt * 3.f) + 1.f, 1e-3f);
}

TEST_F(RoomCameraTest, ATimedChangePansToTheBorderFacingTheOldRoomAndFollowsOnlyAtTheEnd) {
    nuppi->SetPosition({0, 0, 0});
    Frames(120);
    ASSERT_TRUE(manager->Transition(Vec2(-1, 0)));
    EXPECT_TRUE(follow->panning());
    // The hall lies at larger x: the camera pans to its right border (the smaller x).
    Seconds(2.2f);
    EXPECT_NEAR(CameraX(), 14 - kBorder, 0.05f);
    // Nuppi still stands in the old room; the camera waits for the end of the change.
    Seconds(0.2f);
    EXPECT_FALSE(follow->panning());
    nuppi->SetPosition({14, 0, 0});
    Frames(600);
    EXPECT_NEAR(CameraX(), 14, kSettled);
}

} // namespace
} // namespace nuppi::test
