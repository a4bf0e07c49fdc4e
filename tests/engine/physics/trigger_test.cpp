// Triggers between colliders that game code moves by their transforms, and how leaving,
// deactivation, destruction and the layer matrix end or prevent them.
#include "physics_fixture.h"

namespace nuppi::testing {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A star trigger at the origin and a player collider to its left.
    void SetUpScene(bool kinematicPlayer) {
        SphereCollider& s = Sphere("Star", {0, 0, 0});
        s.isTrigger = true;
        star = &s.object().AddComponent<Recorder>();
        player = &Sphere("Player", {-3, 0, 0});
        if (kinematicPlayer) {
            player->object().AddComponent<Rigidbody>().isKinematic = true;
        }
        heard = &player->object().AddComponent<Recorder>();
    }
    // Moves the player by code, 0.1 units a frame.
    void Walk(int frames) {
        for (int i = 0; i < frames; ++i) {
            player->object().Translate({0.1f, 0, 0});
            world.Frame(kDt);
        }
    }
    Recorder* star = nullptr;
    Recorder* heard = nullptr;
    SphereCollider* player = nullptr;
};

class TriggerCrossing : public TriggerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerCrossing, PassingThroughEntersOnceStaysAndExitsOnce) {
    SetUpScene(GetParam());
    Walk(60); // from x = -3 to x = 3, through the star
    ASSERT_FALSE(star->events.empty());
    EXPECT_EQ(star->Count("trigger enter Player"), 1);
    EXPECT_EQ(star->Count("trigger exit Player"), 1);
    // Overlapping while the centres are less than one unit apart: about ten frames.
    EXPECT_GE(star->Count("trigger stay Player"), 8);
    EXPECT_EQ(star->events.front(), "trigger enter Player");
    EXPECT_EQ(star->events.back(), "trigger exit Player");
    EXPECT_EQ(heard->Count("trigger enter Star"), 1);
    EXPECT_EQ(heard->Count("trigger exit Star"), 1);
    // A trigger stops nothing and makes no collision.
    EXPECT_EQ(star->Count("collision enter Player"), 0);
    EXPECT_NEAR(player->object().position().x, 3.f, 1e-4f);
}

std::string MoverName(const ::testing::TestParamInfo<bool>& p) {
    return p.param ? "KinematicBody" : "NoBody";
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing, ::testing::Values(false, true), MoverName);

TEST_F(TriggerTest, DeactivatingOrDestroyingTheVisitorReportsItsExit) {
    SetUpScene(false);
    Walk(30); // inside
    ASSERT_EQ(star->Count("trigger enter Player"), 1);

    player->object().SetActive(false);
    EXPECT_EQ(star->Count("trigger exit Player"), 1) << "at once, not at the next step";
    EXPECT_EQ(heard->Count("trigger exit Star"), 0) << "an inactive object hears nothing";
    world.Frame(kDt);
    EXPECT_EQ(star->Count("trigger exit Player"), 1);
    EXPECT_EQ(star->Count("trigger enter Player"), 1);

    player->object().SetActive(true);
    world.Frame(kDt);
    EXPECT_EQ(star->Count("trigger enter Player"), 2);

    world.Destroy(player->object());
    world.Frame(kDt);
    EXPECT_EQ(star->Count("trigger exit Player"), 2);
    Run(0.2f);
    EXPECT_EQ(star->Count("trigger exit Player"), 2);
    EXPECT_EQ(star->events.back(), "trigger exit Player");
}

// Once nothing moves and nothing touches, the steps find nothing new; a visitor put down inside
// and left there, or a trigger that grows or shrinks in place, must still be found.
TEST_F(TriggerTest, StillCollidersAreFoundWhenPutDownOrReshapedInPlace) {
    SetUpScene(false);
    Run(0.5f); // far apart and still
    EXPECT_TRUE(star->events.empty());

    player->object().SetPosition({0.8f, 0, 0});
    Run(1.f);
    EXPECT_EQ(star->Count("trigger enter Player"), 1);
    EXPECT_GE(star->Count("trigger stay Player"), 50) << "staying still inside is still a stay";

    auto* trigger = star->object().GetComponent<SphereCollider>();
    trigger->radius = 0.01f; // no longer reaches the player's sphere, and neither moved
    Run(0.2f);
    EXPECT_EQ(star->Count("trigger exit Player"), 1);
    int stays = star->Count("trigger stay Player");
    Run(0.5f);
    EXPECT_EQ(star->Count("trigger stay Player"), stays);

    trigger->radius = 0.5f;
    Run(0.2f);
    EXPECT_EQ(star->Count("trigger enter Player"), 2);
}

TEST_F(TriggerTest, DisablingTheTriggerEndsTheOverlapForBothSides) {
    SetUpScene(false);
    Walk(30);
    Collider* trigger = star->object().GetComponent<Collider>();
    trigger->SetEnabled(false);
    EXPECT_EQ(star->Count("trigger exit Player"), 1);
    EXPECT_EQ(heard->Count("trigger exit Star"), 1);
    Walk(2);
    EXPECT_EQ(heard->Count("trigger enter Star"), 1);
    trigger->SetEnabled(true);
    Walk(1);
    EXPECT_EQ(heard->Count("trigger enter Star"), 2);
}

TEST_F(TriggerTest, IgnoredLayersDoNotTrigger) {
    constexpr int kStars = 9;
    constexpr int kCharacter = 10;
    SetUpScene(false);
    star->object().SetLayer(kStars);
    player->object().SetLayer(kCharacter);
    Physics::IgnoreLayerCollision(kStars, kCharacter);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kCharacter, kStars));
    Walk(30);
    EXPECT_TRUE(star->events.empty());

    Physics::IgnoreLayerCollision(kStars, kCharacter, false);
    Walk(1);
    EXPECT_EQ(star->Count("trigger enter Player"), 1);
}

// A listener that fails does not keep the next one from hearing.
class Failing : public Component, public PhysicsListener {
    NUPPI_COMPONENT(Failing, Component)
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("listener failed"); }
};

TEST_F(TriggerTest, AFailingListenerIsContainedAndLogged) {
    SetUpScene(false);
    star->object().AddComponent<Failing>();
    auto& after = star->object().AddComponent<Recorder>();
    log::SetConsole(false);
    int before = log::ErrorCount();
    Walk(30);
    log::SetConsole(true);
    EXPECT_EQ(log::ErrorCount() - before, 1);
    EXPECT_EQ(after.Count("trigger enter Player"), 1);
    // The fixture counts logged errors as failures; this one was expected.
    SetUp();
}

} // namespace
} // namespace nuppi::testing
