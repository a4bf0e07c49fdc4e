// Toffer's fetch run and petting on a small lawn built in code: a thrown toy is fetched (round
// furniture in the way) and laid down beside Nuppi or at the child's spot; a treat goes to his own
// spot and is eaten there; a throw while he is stroked waits for the stroke to end; a finger
// passing over him while he sleeps or eats wakes nothing and stops nothing. And the game's default
// ball, given when nothing but treats is owned.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "play/fetch/ball_activity_manager.h"
#include "play/fetch/dog_behaviour.h"
#include "state/items/item_types.h"
#include "state/state_fixture.h"
#include "world/drag/holder.h"
#include "world/interaction/layer_masks_definitions.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace nuppi {
namespace {

// Runs the dog through whole fetches frame by frame and reads the outcome from event counters,
// positions and state queries. The fixture builds the scene before each test; a test then makes a
// toy, names it with SetBall and starts the run with ChaseBall, in that order. The dog's events
// raise the counters, and Until waits on those, so a test can follow pick, drop and eating without
// knowing the exact frame. The last test leaves the dog aside and checks the award against the
// shared inventory.
constexpr float kDt = 1.f / 60.f;
// The three places lie well apart, so a check against one can't pass at another: the waiting spot
// is 6 units from Nuppi, the child's spot about 3.6 from him and 5 from the waiting spot.
const Vec3 kNuppi{0, 0, 0};
const Vec3 kWaitingSpot{6, 0, 0};
const Vec3 kChildsSpot{2, 0, 3};

// Drops the height, so a toy lying above the ground still measures 0 from a target directly
// beneath it; where height matters it is checked on its own.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

class FetchTest : public StateTest {
protected:
    void SetUp() override {
        StartManagers();
        World& w = *world;
        SceneObject& nuppi = w.CreateObject("Nuppi");
        nuppi.SetPosition(kNuppi);
        SceneObject& wait = w.CreateObject("TofferAwakeSpot");
        wait.SetPosition(kWaitingSpot);
        SceneObject& child = w.CreateObject("UserBallSpot");
        child.SetPosition(kChildsSpot);

        SceneObject& o = w.CreateObject("Toffer");
        // Inactive while components are added and references set, so that the dog is complete when
        // he is activated below.
        o.SetActive(false);
        o.SetPosition(kWaitingSpot);
        // As a child of the dog the pivot follows him as he moves and turns, 0.8 up and 1 unit
        // along his local z.
        SceneObject& mouth = w.CreateObject("HoldPivot", &o);
        mouth.SetLocalPosition(Vec3(0, 0.8f, 1.f));
        auto& holder = o.AddComponent<Holder>();
        holder.holdingPivot = Ref(mouth);
        o.AddComponent<BoxCollider>().size = Vec3(1, 1.4f, 2);
        dog = &o.AddComponent<DogBehaviour>();
        dog->m_holder = Ref(holder);
        dog->master = Ref(nuppi);
        dog->waitingSpot = Ref(wait);
        dog->userBallSpot = Ref(child);
        o.SetActive(true);
        // Attached before the first frame runs. Counters rather than flags let a test tell that
        // something happened once, twice or not at all.
        dog->OnPettingStart.Attach(dog, [this] { ++pettingStarts; });
        dog->OnPettingEnd.Attach(dog, [this] { ++pettingEnds; });
        dog->OnPickedBall.Attach(dog, [this] { ++picks; });
        dog->OnDroppedBall.Attach(dog, [this] { ++drops; });
        dog->OnEatenTreat.Attach(dog, [this] { ++eaten; });
        Frames(1);
    }

    Rigidbody& Toy(const char* name, Vec3 at) {
        SceneObject& toy = world->CreateObject(name);
        toy.SetPosition(at);
        toy.AddComponent<SphereCollider>().radius = 0.2f;
        auto& body = toy.AddComponent<Rigidbody>();
        // Kinematic and without gravity, the toy neither falls nor settles, so the place the dog
        // must reach is exactly the one given.
        body.isKinematic = true;
        body.useGravity = false;
        return body;
    }

    // The added half rounds to the nearest frame: 0.9 s is 54 frames, where plain truncation could
    // yield 53 if the division came out a hair low.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // Runs until the count moves on, for at most `limit` seconds.
    bool Until(const int& count, int value, float limit) {
        // The count is a reference to a fixture counter that the events raise inside Frames, so
        // the loop sees it change. A count already reached runs no frame.
        for (int i = 0; i < static_cast<int>(limit / kDt) && count < value; ++i) {
            Frames(1);
        }
        return count >= value;
    }

    DogBehaviour* dog = nullptr;
    int pettingStarts = 0, pettingEnds = 0, picks = 0, drops = 0, eaten = 0;
};

TEST_F(FetchTest, AThrownToyIsFetchedInHisMouthAndLaidBesideNuppiOrAtTheChildsSpot) {
    Rigidbody& ball = Toy("Ball", Vec3(-8, 0, 1));
    dog->SetBall(&ball.object(), false, 0);
    dog->ChaseBall(&ball);
    Seconds(0.9f);
    EXPECT_LT(Flat(dog->object().position(), kWaitingSpot), 1e-3f); // a second's wait first
    // Now 1.2 s after the throw, past the one-second wait, so he must have set off.
    Seconds(0.3f);
    EXPECT_EQ(dog->State(), DogBehaviour::StateRunning);
    // About 14 units separate him from the toy. A fatal check, because the steps after it mean
    // nothing without a pick.
    ASSERT_TRUE(Until(picks, 1, 6.f));
    EXPECT_TRUE(dog->HoldingBall());
    EXPECT_LT(Flat(dog->object().position(), Vec3(-8, 0, 1)), 0.3f);
    ASSERT_TRUE(Until(drops, 1, 10.f));
    EXPECT_FALSE(dog->HoldingBall());
    // Both ends are accepted: the test asks the dog which one he chose and expects the toy there.
    const Vec3 target = dog->ReturnToUser() ? kChildsSpot : kNuppi + DogBehaviour::kBesideNuppi;
    EXPECT_LT(Flat(ball.object().position(), target), 1e-3f);
    EXPECT_NEAR(ball.object().position().y, DogBehaviour::kDropHeight, 1e-3f);
    // Then he trots back to wait by his spot.
    Seconds(0.1f);
    EXPECT_EQ(dog->State(), DogBehaviour::StateTrotting);
    Seconds(4.f);
    // A wide tolerance, as he need only wait near his spot; with a treat he must stand on it to
    // within a thousandth.
    EXPECT_LT(Flat(dog->object().position(), kWaitingSpot), 1.5f);
    EXPECT_EQ(dog->State(), DogBehaviour::StateIdle);
}

TEST_F(FetchTest, FurnitureInHisWayIsRunRoundAndTheToyStillReached) {
    constexpr int kFurniture = 9;
    SceneObject& masks = world->CreateObject("Masks");
    // The mask's bit and the kennel's layer must be the same number, or the kennel would not be
    // covered by the mask.
    masks.AddComponent<LayerMasksDefinitions>().characterFurnitureLayerMask = 1u << kFurniture;
    SceneObject& kennel = world->CreateObject("Kennel");
    kennel.SetLayer(kFurniture);
    kennel.SetPosition(Vec3(1, 0, 0));
    auto& box = kennel.AddComponent<BoxCollider>();
    box.size = Vec3(1, 2, 1);
    // Raised by half its height, the box stands on the ground. It spans x 0.5 to 1.5 and z -0.5 to
    // 0.5, right across the straight line from x 6 to x -6.
    box.center = Vec3(0, 1, 0);
    Rigidbody& ball = Toy("Ball", Vec3(-6, 0, 0));
    dog->SetBall(&ball.object(), false, 0);
    dog->ChaseBall(&ball);
    // Largest sideways distance while he is level with the kennel. Its half width of 0.5 plus the
    // dog's own 0.5 makes 1, so 0.9 asks for nearly full clearance; a straight run would leave
    // this at 0.
    float widest = 0;
    for (int i = 0; i < 600 && picks == 0; ++i) {
        Frames(1);
        const Vec3 p = dog->object().position();
        if (p.x > 0.f && p.x < 2.f) {
            widest = std::max(widest, std::abs(p.z));
        }
    }
    EXPECT_EQ(picks, 1);
    EXPECT_GT(widest, 0.9f); // he passed it to its side, not through it
}

TEST_F(FetchTest, ATreatIsBroughtToHisOwnSpotAndEatenThere) {
    Rigidbody& treat = Toy("Treat", Vec3(-4, 0, -1));
    dog->SetBall(&treat.object(), true, 0);
    dog->ChaseBall(&treat);
    // The limit covers both ways, out to the treat and back to his spot.
    ASSERT_TRUE(Until(drops, 1, 12.f));
    EXPECT_LT(Flat(dog->object().position(), kWaitingSpot), 1e-3f);
    EXPECT_TRUE(dog->EatingTreat());
    EXPECT_FALSE(dog->ReturnToUser());
    // Together with the next wait this pins the meal's length between 1.7 and 1.8 s after the
    // drop.
    Seconds(1.7f);
    EXPECT_EQ(eaten, 0);
    Seconds(0.1f);
    EXPECT_EQ(eaten, 1);
}

TEST_F(FetchTest, AThrowWhileHeIsStrokedWaitsUntilTheFingerLeavesHim) {
    Rigidbody& ball = Toy("Ball", Vec3(-6, 0, 0));
    dog->SetBall(&ball.object(), false, 0);
    dog->RollBack();
    EXPECT_EQ(dog->State(), DogBehaviour::StatePetted);
    EXPECT_EQ(pettingStarts, 1);
    dog->ChaseBall(&ball);
    EXPECT_TRUE(dog->ChaseAfterPetting());
    // Much longer than the one-second wait before a run, so a chase that had started would show in
    // his position.
    Seconds(3.f);
    EXPECT_EQ(picks, 0);
    EXPECT_LT(Flat(dog->object().position(), kWaitingSpot), 1e-3f);
    dog->RollEnd();
    EXPECT_EQ(pettingEnds, 1);
    EXPECT_FALSE(dog->ChaseAfterPetting());
    EXPECT_TRUE(Until(picks, 1, 6.f));
}

TEST_F(FetchTest, AFingerPassingOverHimWhileHeSleepsOrEatsWakesNothingAndStopsNothing) {
    // Asleep: he sleeps on.
    dog->SetSleeping(true);
    // Compared after the touch, to show that it did not move the index on.
    const int routines = dog->RoutineIndex();
    dog->RollBack();
    dog->RollEnd();
    EXPECT_TRUE(dog->Sleeping());
    EXPECT_EQ(dog->RoutineIndex(), routines);
    // Neither counter can be negative, so a sum of 0 means both are 0.
    EXPECT_EQ(pettingStarts + pettingEnds, 0);
    dog->SetSleeping(false);

    // Eating a treat: the treat is still eaten and reported.
    Rigidbody& treat = Toy("Treat", Vec3(0, 0, -2));
    dog->SetBall(&treat.object(), true, 0);
    dog->ChaseBall(&treat);
    ASSERT_TRUE(Until(drops, 1, 12.f));
    // Half a second puts the touch in the middle of the meal, which takes over 1.7 s.
    Seconds(0.5f);
    dog->RollBack();
    dog->RollEnd();
    EXPECT_EQ(pettingStarts + pettingEnds, 0);
    EXPECT_TRUE(Until(eaten, 1, 2.f));
}

TEST_F(FetchTest, NothingButTreatsOwnedGetsTheDefaultBallAndAnyOtherToyNone) {
    struct Case {
        const char* what;
        std::vector<TofferToyType> owned;
        bool awarded;
    };
    for (const Case& c :
         {Case{"nothing", {}, true}, Case{"a treat", {TofferToyType::Treat}, true},
          Case{"two treats", {TofferToyType::Treat, TofferToyType::Treat}, true},
          Case{"a bone and a treat", {TofferToyType::Bone, TofferToyType::Treat}, false},
          Case{"a ball", {TofferToyType::Ball}, false}}) {
        InventoryManager& inventory = InventoryManager::Instance();
        // The inventory is one shared instance, so what the previous case owned or was awarded has
        // to go first.
        inventory.RemoveAll<TofferToyItem>([](const TofferToyItem&) { return true; });
        for (TofferToyType type : c.owned) {
            auto item = std::make_shared<TofferToyItem>();
            item->SetTofferToyType(type);
            inventory.Add(item);
        }
        SceneObject& host = world->CreateObject("Fetch");
        host.SetActive(false);
        auto& game = host.AddComponent<BallActivityManager>();
        EXPECT_EQ(game.AwardDefaultToy(), c.awarded) << c.what;
        const auto balls = inventory.All<TofferToyItem>(
            [](const TofferToyItem& t) { return t.TofferToyType() == TofferToyType::Ball; });
        // One ball is expected whether it was awarded or owned from the start, and none for the
        // bone and treat. The fatal check also guards the index 0 used below.
        ASSERT_EQ(balls.size(), c.awarded || c.owned == std::vector{TofferToyType::Ball} ? 1u : 0u)
            << c.what;
        if (c.awarded) {
            EXPECT_EQ(balls[0]->TofferToyMaterial.value_or(""),
                      BallActivityManager::kDefaultToyMaterial);
        }
    }
}

} // namespace
} // namespace nuppi
