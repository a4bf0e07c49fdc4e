// The garden's smaller lives: the snail's creeping, turning and hiding, driven through its clip's
// events as the crawl animation sends them, and the orchard's trees and fruit crate with the
// game's own fruit templates.
#include "engine/assets/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/scene_components.h"
#include "play/gardening/fruit_tree.h"
#include "play/gardening/register.h"
#include "play/gardening/snail.h"
#include "state/state_fixture.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/register.h"
#include "world/interaction/register.h"

#include <cmath>

namespace nuppi::test {
namespace {

// Two fixtures drive the garden by hand: the tests call the snail's listener where its clip would,
// and raise the morning and the presses on the fruit themselves. For the snail, an event opens or
// ends a phase and the frames in between carry out the movement, so the order of event and frames
// matters. For the orchard, tests look up what hangs at a spot anew and compare it with pointers
// kept from before.
constexpr float kStep = 1.f / 60.f;

// The snail starts at the origin facing the first waypoint. The first three legs are 1 unit long,
// while the way from the last waypoint back to the first is a diagonal of about 1.41.
class SnailTest : public StateTest {
protected:
    SnailTest() {
        RegisterWorldInteractionComponents();
        RegisterPlayGardeningComponents();
        StartManagers();
        // A loop of three waypoints, the first 1 unit straight ahead.
        for (Vec3 at : {Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, 0)}) {
            SceneObject& w = world->CreateObject("Waypoint");
            w.SetPosition(at);
            waypoints.push_back(&w);
        }
        SceneObject& o = world->CreateObject("Snail");
        // Inactive until the listener and the waypoints are set, then activated and given one
        // frame.
        o.SetActive(false);
        listener = &o.AddComponent<SnailAnimationListener>();
        snail = &o.AddComponent<SnailBehaviour>();
        snail->m_animationListener = Ref(*listener);
        for (SceneObject* w : waypoints) {
            snail->m_waypoints.push_back(Ref(*w));
        }
        o.SetActive(true);
        Frames(1);
    }
    // Seconds of creeping: one long push of the crawl clip.
    void Creep(float seconds) {
        // No Stop is sent, so the push goes on after the frames have run; a test that wants the
        // snail at rest must call Stop itself.
        listener->MoveForward();
        Frames(static_cast<int>(std::lround(seconds / kStep)));
    }
    // A turn to the current waypoint, pushed along by the clip's events.
    void TurnFully() {
        listener->Stop(); // the push that reached the waypoint ends: the turn begins
        // A fatal check in a helper leaves the helper alone; the calling test carries on with its
        // next line.
        ASSERT_EQ(snail->State(), SnailState::Turning);
        // Capped at 3600 frames, one minute, so that a turn that never ends fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 60 * 60 && snail->State() == SnailState::Turning; ++i) {
            Frames(1);
        }
        ASSERT_EQ(snail->State(), SnailState::EndTurning);
        // The turn is not over at EndTurning: this last event from the clip closes it and brings
        // the snail back to Idle.
        listener->Turn();
    }

    std::vector<SceneObject*> waypoints;
    SnailAnimationListener* listener = nullptr;
    SnailBehaviour* snail = nullptr;
};

TEST_F(SnailTest, OneUnitTakesTwentySecondsOfPushingAndOnlyPushesMoveIt) {
    // Between pushes the snail rests where it is.
    Frames(120);
    EXPECT_EQ(snail->object().position(), Vec3(0));
    Creep(10);
    listener->Stop();
    EXPECT_EQ(snail->State(), SnailState::Idle);
    // Twenty seconds a unit is 0.05 a second, so 10 s make 0.5.
    EXPECT_NEAR(snail->object().position().z, 0.5f, 0.01f);
    Frames(120);
    EXPECT_NEAR(snail->object().position().z, 0.5f, 0.01f);
    // With the first 10 s this makes 19.8 s of pushing, 0.99 of the way and still moving; the 0.3
    // s that follow cross the 20 s mark.
    Creep(9.8f);
    EXPECT_EQ(snail->State(), SnailState::Moving);
    Creep(0.3f);
    EXPECT_EQ(snail->State(), SnailState::BeginTurning);
    // The index moves on at arrival, before the turn, so the turn already aims at the next
    // waypoint.
    EXPECT_EQ(snail->WaypointIndex(), 1);
}

TEST_F(SnailTest, AtEachWaypointItTurnsToTheNextAndAfterTheLastHeadsForTheFirst) {
    // A little over the 20 s a leg needs. The surplus does not carry the snail past the waypoint,
    // as it then waits for the turn.
    Creep(20.2f);
    TurnFully();
    EXPECT_EQ(snail->State(), SnailState::Idle);
    // Facing the next waypoint, to its right, within the turn's tolerance.
    EXPECT_GT(glm::dot(snail->object().forward(), Vec3(1, 0, 0)), std::cos(glm::radians(1.5f)));
    Creep(20.2f);
    TurnFully();
    Creep(20.2f);
    EXPECT_EQ(snail->State(), SnailState::BeginTurning);
    // Arriving at the third waypoint, index 2, wraps the index round to 0.
    EXPECT_EQ(snail->WaypointIndex(), 0);
    TurnFully();
    // The diagonal back takes about 28.3 s, so 40 s leave ample room.
    Creep(40);
    EXPECT_NEAR(glm::distance(snail->object().position(), Vec3(0, 0, 1)), 0.f, 0.01f);
}

TEST_F(SnailTest, ATapHidesItForFourAndAHalfSecondsAndItComesOutAsItWent) {
    struct Case {
        const char* when;
        std::function<void()> before;
        SnailState after;
    };
    // A creeping snail comes out Idle, because it needs a new push to go on, while an interrupted
    // turn is resumed by itself.
    const std::vector<Case> cases = {
        {"resting", [] {}, SnailState::Idle},
        {"creeping", [&] { listener->MoveForward(); }, SnailState::Idle},
        {"turning",
         [&] {
             Creep(20.2f);
             listener->Stop();
         },
         SnailState::Turning},
    };
    for (const Case& c : cases) {
        // The cases share one snail, each starting where the last left it. The first two run no
        // frames of creeping, so the third still has the full first leg ahead.
        c.before();
        const Vec3 at = snail->object().position();
        const int waypoint = snail->WaypointIndex();
        snail->Clicked();
        ASSERT_EQ(snail->State(), SnailState::Hiding) << c.when;
        // Taps while hidden change nothing, nor do the clip's pushes.
        snail->Clicked();
        listener->MoveForward();
        // About 4.4 s, just short of the hiding time; the 12 frames after it add 0.2 s and pass
        // 4.5.
        Frames(static_cast<int>(4.4f / kStep));
        EXPECT_EQ(snail->State(), SnailState::Hiding) << c.when;
        Frames(12);
        ASSERT_EQ(snail->State(), SnailState::Appearing) << c.when;
        snail->Clicked();
        EXPECT_EQ(snail->State(), SnailState::Appearing) << c.when;
        // Coming out ends with the clip's event, not with time, so the state from before is
        // restored here.
        listener->Appear();
        EXPECT_EQ(snail->State(), c.after) << c.when;
        // Back on the ground where it was, heading for the same waypoint.
        Frames(30);
        EXPECT_NEAR(glm::distance(snail->object().position(), at), 0.f, 1e-3f) << c.when;
        EXPECT_EQ(snail->WaypointIndex(), waypoint) << c.when;
    }
    // The turn interrupted by the tap is finished.
    for (int i = 0; i < 60 * 60 && snail->State() == SnailState::Turning; ++i) {
        Frames(1);
    }
    EXPECT_EQ(snail->State(), SnailState::EndTurning);
}

// A pear tree with three spots a unit apart, wired while inactive and filled by the time the
// constructor's single frame has run.
class OrchardTest : public StateTest {
protected:
    OrchardTest() {
        test::RegisterSceneFileComponents();
        // Installed ahead of the fruit template's load further down.
        SceneFiles::Install(*world);
        RegisterWorldInteractionComponents();
        RegisterWorldDragComponents();
        RegisterPlayGardeningComponents();
        StartManagers();
        SceneObject& o = world->CreateObject("PearTree");
        o.SetActive(false);
        tree = &o.AddComponent<FruitTree>();
        tree->m_fruitPrefab = Resources::Load<Template>("Templates/Garden/Fruit/Pear");
        for (int i = 0; i < 3; ++i) {
            SceneObject& spot = world->CreateObject(fmt::format("FruitSpot{}", i + 1), &o);
            spot.SetLocalPosition({static_cast<float>(i), 2, 0});
            spots.push_back(&spot);
            tree->m_fruitSpots.push_back(Ref(spot));
        }
        o.SetActive(true);
        Frames(1);
    }
    // Looks at the spot's first child on every call and gives null for an empty spot.
    IngredientView* Fruit(int spot) const {
        SceneObject* s = spots[static_cast<size_t>(spot)];
        return s->childCount() ? s->child(0).GetComponent<IngredientView>() : nullptr;
    }

    FruitTree* tree = nullptr;
    std::vector<SceneObject*> spots;
};

TEST_F(OrchardTest, AMorningRefillsTheEmptySpotsAndStraightensTheFruitsLeftHanging) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Fruit(i), nullptr) << i;
    }
    IngredientView* picked = Fruit(0);
    IngredientView* nudged = Fruit(1);
    // Detaching the fruit leaves spot 0 empty, as carrying it off would.
    picked->Target().SetParent(nullptr);
    nudged->Target().SetLocalPosition({0.2f, -0.1f, 0});
    nudged->Target().SetLocalEulerAngles({0, 40, 0});
    // Raised directly, so the morning comes without the clock being moved.
    TimeController::Instance().OnDayStarted(2);
    ASSERT_NE(Fruit(0), nullptr);
    EXPECT_NE(Fruit(0), picked);
    EXPECT_EQ(Fruit(1), nudged);
    EXPECT_EQ(nudged->Target().localPosition(), Vec3(0));
    // The dot product with the unrotated quaternion is the cosine of half the angle: the 40 degree
    // nudge would give about 0.94, a straightened fruit gives 1.
    EXPECT_NEAR(glm::dot(nudged->Target().localRotation(), Quat(1, 0, 0, 0)), 1.f, 1e-5f);
    // The untouched spot still has a single fruit, so a full spot gets no second one.
    EXPECT_EQ(spots[2]->childCount(), 1u);
    // The fruit carried away is no fruit of the tree any more, and stays where it was put.
    EXPECT_EQ(picked->Target().parent(), nullptr);
}

TEST_F(OrchardTest, AFruitReportsItsPickingOnceHoweverOftenItIsPressed) {
    IngredientView* pear = Fruit(2);
    pear->OnPressed.Raise();
    pear->OnPressed.Raise();
    EXPECT_TRUE(tree->Picked(pear->object()));
    EXPECT_FALSE(tree->Picked(Fruit(0)->object()));
    EXPECT_EQ(Count("GardenPickFruit"), 1);
    Fruit(0)->OnPressed.Raise();
    // The limit of one report holds per fruit: another pear raises the count to 2.
    EXPECT_EQ(Count("GardenPickFruit"), 2);
}

TEST_F(OrchardTest, TheCrateTakesFruitButNeitherABasketNorAnythingElse) {
    SceneObject& crate = world->CreateObject("IngredientStore");
    SceneObject& mouth = world->CreateObject("Mouth", &crate);
    // Away from the origin, because a refused object is answered with a zero position and the two
    // must differ.
    mouth.SetPosition({5, 0.5f, 0});
    auto& store = crate.AddComponent<SaveIngredientRecipient>();
    store.m_pivot = Ref(mouth);
    Frames(1);
    int drops = 0;
    store.OnDroppedObject.Attach(&store, [&](DraggableObject*) { ++drops; });

    SceneObject& basketObject = world->CreateObject("Basket");
    auto& basket = basketObject.AddComponent<DraggableObject>();
    // The basket part sits on a child of the draggable object, so the crate has to look below the
    // object itself to refuse it.
    world->CreateObject("Inside", &basketObject).AddComponent<BasketView>();
    auto& ball = world->CreateObject("Ball").AddComponent<DraggableObject>();
    EXPECT_EQ(store.GetPivotPosition(basket), Vec3(0));
    EXPECT_EQ(store.GetPivotPosition(ball), Vec3(0));
    store.DropOnRecipient(basket);
    EXPECT_EQ(drops, 0);

    IngredientView* pear = Fruit(1);
    EXPECT_EQ(store.GetPivotPosition(*pear), mouth.position());
    store.DropOnRecipient(*pear);
    Frames(1);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(spots[1]->childCount(), 0u);
    // Needs this-> because the local crate named store hides the fixture's function of that name.
    EXPECT_NE(this->store().GetString("InventoryIngredients").find("Pear"), std::string::npos);
}

} // namespace
} // namespace nuppi::test
