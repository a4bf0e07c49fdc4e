// Tap-to-walk: which taps send Nuppi walking and where, a tap beyond a border that changes the
// room once she stands at it, steering by a held finger, presses on objects that are never floor
// taps, detours that a held finger does not disturb, and walkers brought into a new room from
// just outside the view.
#include "../rooms/rooms_fixture.h"
#include "world/character/navigator_behaviour.h"
#include "world/movement/character_movement_manager.h"

#include <algorithm>
#include <cmath>

namespace nuppi::test {
namespace {

using ::testing::ElementsAre;

// Writes a walker's walks into the journal as "walk -3.9 finger" or "redirect 2 -".
class WalkRecorder : public Component {
public:
    void Watch(NavigatorBehaviour& n, Journal& journal) {
        Journal* j = &journal;
        auto line = [j](const char* what, Vec3 to, bool user) {
            j->push_back(fmt::format("{} {:g} {}", what, std::round(to.x * 100) / 100,
                                     user ? "finger" : "-"));
        };
        n.OnMoveToPosition.Attach(this,
                                  [=](SceneObject&, Vec3 to, bool u) { line("walk", to, u); });
        n.OnChangedPath.Attach(this,
                               [=](SceneObject&, Vec3 to, bool u) { line("redirect", to, u); });
    }
};

class TapToWalkTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        BuildHouse();
        // One floor under the whole row, its top at y = 0.
        Solid("Floor", {0, -0.5f, 0.5f}, {80, 1, 5}, Layers::NameToLayer("Floor"));
        SceneObject& nuppiObject = world.CreateObject("Nuppi");
        walker = &nuppiObject.AddComponent<NavigatorBehaviour>();
        walks = &world.CreateObject("Walks").AddComponent<WalkRecorder>();
        walks->Watch(*walker, journal);
        BuildManager("Living");
        follow->m_character = Ref<SceneObject>(nuppiObject);
        SceneObject& o = world.CreateObject("Movement");
        o.SetActive(false);
        movement = &o.AddComponent<CharacterMovementManager>();
        movement->m_inputHandler = Ref<InputHandler>(*handler);
        movement->m_dragEnvironmentManager = Ref<EnvironmentManager>(*manager);
        movement->m_controlledNavigator = Ref<NavigatorBehaviour>(*walker);
        o.SetActive(true);
        manager->m_movementManager = Ref<CharacterMovementManager>(*movement);
        Frame();
        journal.clear();
    }
    // A tap (press and lift in the next frame) on the floor at world x, on the walking line.
    void TapFloor(float x, float z = 0.2f) {
        const Vec2 at = ScreenOf({x, 0, z});
        Down(at);
        Up(at);
    }
    void WalkTo(float x) { walker->object().SetPosition({x, 0, 0}); }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    NavigatorBehaviour* walker = nullptr;
    WalkRecorder* walks = nullptr;
    CharacterMovementManager* movement = nullptr;
};

TEST_F(TapToWalkTest, ATapFarEnoughAwayStartsAWalkAndOneBesideHerDoesNothing) {
    TapFloor(0.8f);
    EXPECT_TRUE(journal.empty());
    TapFloor(1.5f);
    // The press starts the walk, the lift while she walks orders it again.
    EXPECT_THAT(journal, ElementsAre("walk 1.5 finger", "redirect 1.5 finger"));
}

TEST_F(TapToWalkTest, TheTappedDepthIsHeldBetweenTheMidgroundAndTheForeground) {
    TapFloor(1.5f, 2.5f);
    EXPECT_NEAR(movement->lastPoint().z, 1.2f, 1e-3f);
    TapFloor(-1.5f, -1.5f);
    EXPECT_NEAR(movement->lastPoint().z, 0.f, 1e-3f);
}

TEST_F(TapToWalkTest, BeyondABorderSheFirstWalksToItThenATapThereChangesTheRoom) {
    // From the middle of the room: a walk to at most 2 beyond the right border (x -1.9).
    TapFloor(-6.f);
    EXPECT_THAT(journal, ElementsAre("walk -3.9 finger", "redirect -3.9 finger"));
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("Living"));
    journal.clear();
    // Standing past the border, a tap further right takes her into the garden, walking on 2
    // beyond the tapped point (not clamped: it lies in the new room).
    walker->Stop();
    WalkTo(-3.f);
    Frame();
    journal.clear();
    const Vec2 at = ScreenOf({-6, 0, 0.2f});
    Down(at);
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("Garden"));
    EXPECT_THAT(journal, ElementsAre("begin Garden 2.25", "walk -8 -"));
    // The next taps use the garden's borders at once.
    EXPECT_EQ(movement->environment(), &room("Garden"));
}

TEST_F(TapToWalkTest, ARefusedRoomChangeFallsThroughToAWalkToTheBorder) {
    manager->LockEnvironment(true);
    WalkTo(-3.f);
    Frame();
    TapFloor(-6.f);
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("Living"));
    EXPECT_THAT(journal, ElementsAre("walk -3.9 finger", "redirect -3.9 finger"));
}

TEST_F(TapToWalkTest, AHeldFingerBeyondABorderAsksAgainAtEveryReportWhileSheWalksPastIt) {
    manager->LockEnvironment(true);
    const Vec2 far = ScreenOf({-7, 0, 0.2f});
    Down(far);
    // She walks towards -3.9; once past the border every hold asks for the garden (refused).
    Seconds(1.2f);
    ASSERT_LT(walker->object().position().x, -kBorder);
    ASSERT_TRUE(walker->Moving());
    std::vector<std::string> lines;
    int sink = log::AddSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    Frames(3);
    log::RemoveSink(sink);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), EnvironmentManager::kLockedMessage), 3);
    // Unlocked, the next report changes the room.
    manager->LockEnvironment(false);
    Frame();
    EXPECT_EQ(manager->CurrentEnvirontment(), &room("Garden"));
    Up(far);
}

TEST_F(TapToWalkTest, PressesOnObjectsAndTheFrameAfterTheirReleaseAreNoFloorTaps) {
    Pressable("Toy", {3, 0.5f, 0.5f});
    const Vec2 toy = ScreenOf({3, 0.5f, 1.f});
    Down(toy);
    Up(toy);
    EXPECT_TRUE(movement->pressedObject());
    // A floor press in the very frame after the release is still taken as the object's.
    Input::FingerDown(1, 2, ScreenOf({3.5f, 0, 1.5f}));
    Frame();
    EXPECT_FALSE(movement->pressedObject());
    for (const std::string& line : journal) {
        EXPECT_EQ(line.rfind("walk", 0), std::string::npos) << line;
    }
}

TEST_F(TapToWalkTest, AHeldFingerSteersHerButNotDuringADetour) {
    const Vec2 first = ScreenOf({1.8f, 0, 0.2f});
    Down(first);
    Frames(5);
    journal.clear();
    // Hold reports redirect her when the finger is over half a unit from her.
    Move(ScreenOf({-1.5f, 0, 0.2f}));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().rfind("redirect", 0), 0u);
    // During a detour holds and drags leave her path alone; a new press does not.
    SceneObject& chair = Solid("Chair", {0, 0.5f, -0.5f}, {0.5f, 1, 0.5f}, 0);
    walker->currentObstacle = Ref<Collider>(*chair.GetComponent<BoxCollider>());
    journal.clear();
    Move(ScreenOf({1.5f, 0, 0.2f}));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    Up(ScreenOf({1.5f, 0, 0.2f}));
    journal.clear();
    Down(ScreenOf({-1.8f, 0, 0.2f}));
    EXPECT_FALSE(journal.empty());
}

TEST_F(TapToWalkTest, AWalkerOffScreenIsBroughtInFromJustOutsideTheViewOnItsOwnSide) {
    SceneObject& body = world.CreateObject("Body", &walker->object());
    auto& renderer = body.AddComponent<MeshRenderer>();
    walker->mainRenderer = Ref<Renderer>(renderer);
    WalkTo(30.f);
    Frame();
    ASSERT_FALSE(renderer.isVisible());
    const float cameraX = camera->object().position().x;
    movement->MoveToEnvironment({14, 0, 0}, *walker, 2.f);
    // Half the view's width at the midground plus the offset, on the side she was on (+x).
    const float half =
        std::atan(std::tan(glm::radians(camera->fieldOfView) / 2) * camera->aspect());
    EXPECT_NEAR(walker->object().position().x, cameraX + 22 * std::tan(half) + 2, 1e-3f);
    EXPECT_THAT(journal, ElementsAre("walk 14 -"));
    // Already walking: placed but not sent again.
    journal.clear();
    movement->MoveToEnvironment({20, 0, 0}, *walker, 2.f);
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace nuppi::test
