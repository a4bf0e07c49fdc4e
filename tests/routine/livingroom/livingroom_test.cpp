// The living room's pastimes without Nuppi: the toy chest's toys, its taps while it works and a
// toy received while it is open; the food container's plate; the stories' sets and order; the
// jack-in-the-box ignoring taps while it plays.
#include "engine/scene/scene_object.h"
#include "routine/livingroom/jack_in_the_box.h"
#include "routine/livingroom/owned_item_objects.h"
#include "routine/livingroom/sitting_manager.h"
#include "routine/livingroom/toy_chest.h"
#include "state/state_fixture.h"

#include <algorithm>
#include <tuple>

namespace nuppi {
namespace {

constexpr float kDt = 1.f / 60.f;

class LivingRoomTest : public StateTest {
protected:
    void SetUp() override { StartManagers(); }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // A chest with its mouth at the origin and toys placed in the room, one of them not owned.
    ToyChest& Chest() {
        World& w = *world;
        SceneObject& o = w.CreateObject("Chest");
        o.SetActive(false);
        SceneObject& mouth = w.CreateObject("Mouth", &o);
        SceneObject& lid = w.CreateObject("Lid", &o);
        for (auto [name, at, active] :
             {std::tuple{"Blocks", Vec3(2, 0, 1), true}, std::tuple{"Jack", Vec3(-2, 0, 1), true},
              std::tuple{"Kite", Vec3(4, 0, 1), false}}) {
            SceneObject& toy = w.CreateObject(name);
            toy.SetPosition(at);
            toy.SetActive(active);
            toys.push_back(&toy);
        }
        auto& chest = o.AddComponent<ToyChest>();
        chest.toyPivot = Ref(mouth);
        chest.lidPivot = Ref(lid);
        for (SceneObject* t : toys) {
            chest.toys.emplace_back(*t);
        }
        o.SetActive(true);
        chest.OnClicked.Attach(&o.AddComponent<PressableObject>(), [this] { ++clicks; });
        Frames(2);
        return chest;
    }

    std::vector<SceneObject*> toys;
    int clicks = 0;
};

TEST_F(LivingRoomTest, TheChestKeepsItsToysInsideUntilItOpens) {
    ToyChest& chest = Chest();
    for (SceneObject* t : toys) {
        EXPECT_FLOAT_EQ(t->position().y, -ToyChest::kHidden) << t->name();
    }
    chest.Clicked();
    EXPECT_TRUE(chest.IsOpen());
    Seconds(0.7f);
    chest.Clicked(); // while the toys come out
    EXPECT_EQ(clicks, 1);
    Seconds(2.f);
    EXPECT_TRUE(chest.canInteract);
    EXPECT_NEAR(glm::distance(toys[0]->position(), Vec3(2, 0, 1)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(toys[1]->position(), Vec3(-2, 0, 1)), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(toys[2]->position().y, -ToyChest::kHidden); // not owned, stays inside
    chest.Clicked();
    EXPECT_FALSE(chest.IsOpen());
    Seconds(3.f);
    EXPECT_TRUE(chest.canInteract);
    EXPECT_NEAR(toys[0]->position().y, 0.f, 1e-3f); // tweened back into the mouth
    EXPECT_NEAR(toys[0]->position().x, 0.f, 1e-3f);
    EXPECT_EQ(clicks, 2);
}

// A toy springs up to the top of its arc and falls to its place at once: it does not hang there.
TEST_F(LivingRoomTest, AToyFallsFromTheTopOfItsArcWithoutStopping) {
    ToyChest& chest = Chest();
    chest.Clicked();
    const float top = ToyChest::kArc.y;
    int atTop = 0;
    int framesToTop = -1;
    int framesToPlace = -1;
    for (int f = 0; f < 240 && framesToPlace < 0; ++f) {
        Frames(1);
        float y = toys[0]->position().y;
        if (y > top - 0.02f) {
            ++atTop;
            if (framesToTop < 0) {
                framesToTop = f;
            }
        }
        if (framesToTop >= 0 && y < 1e-3f && y > -1.f) {
            framesToPlace = f;
        }
    }
    ASSERT_GE(framesToTop, 0);
    ASSERT_GE(framesToPlace, 0);
    EXPECT_LE(atTop * kDt, 0.1f);
    EXPECT_NEAR((framesToPlace - framesToTop) * kDt, ToyChest::kArcDown, 0.05f);
}

TEST_F(LivingRoomTest, OpenedWithoutAnimationTheToysAreOutAtOnce) {
    ToyChest& chest = Chest();
    chest.OpenChest(false);
    EXPECT_TRUE(chest.IsOpen());
    EXPECT_NEAR(glm::distance(toys[1]->position(), Vec3(-2, 0, 1)), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(chest.lidPivot->localEulerAngles().x, ToyChest::kLidOpenDegrees);
}

TEST_F(LivingRoomTest, AToyReceivedWhileTheChestIsOpenComesOutASecondLater) {
    ToyChest& chest = Chest();
    chest.Clicked();
    Seconds(2.5f);
    toys[2]->SetActive(true); // its controller shows it once owned
    auto kite = std::make_shared<ToyItem>();
    InventoryManager::Instance().Add(kite);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(toys[2]->position().y, -ToyChest::kHidden);
    Seconds(0.7f);
    EXPECT_NEAR(glm::distance(toys[2]->position(), Vec3(4, 0, 1)), 0.f, 1e-3f);
}

TEST_F(LivingRoomTest, ThePlateShowsEachOwnedFoodOnce) {
    World& w = *world;
    SceneObject& plate = w.CreateObject("Plate");
    plate.SetActive(false);
    auto& view = plate.AddComponent<EdiblesContainerView>();
    for (const char* name : {"Apple", "Pear", "Banana"}) {
        view.m_foodModels.emplace_back(w.CreateObject(name, &plate));
    }
    plate.SetActive(true);
    Frames(1);
    for (const auto& f : view.m_foodModels) {
        EXPECT_FALSE(f->activeSelf()) << f->name(); // nothing before she comes in
    }
    auto& inventory = InventoryManager::Instance();
    inventory.RemoveAll<EdibleItem>([](const EdibleItem&) { return true; });
    inventory.Add(std::make_shared<EdibleItem>("Pear"));
    inventory.Add(std::make_shared<EdibleItem>("Pear"));
    inventory.Add(std::make_shared<EdibleItem>("Cake"));
    view.LoadModel();
    EXPECT_FALSE(view.m_foodModels[0]->activeSelf());
    EXPECT_TRUE(view.m_foodModels[1]->activeSelf());
    EXPECT_FALSE(view.m_foodModels[2]->activeSelf());
}

TEST_F(LivingRoomTest, TheStoriesAreTheFourSetsInADrawnOrder) {
    SceneObject& o = world->CreateObject("Couch");
    auto& couch = o.AddComponent<SittingManager>();
    std::vector<int> order = couch.bookItems();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5}));

    CharacterBehaviourAudioClips::LivingroomVoiceOvers sets;
    const VoiceSet* expected[] = {&sets.StoryOne,  &sets.StoryTwo,  &sets.StoryThree,
                                  &sets.StoryFour, &sets.StoryFive, &sets.StoryFive};
    for (int story = 1; story <= 6; ++story) {
        EXPECT_EQ(&SittingManager::StorySet(sets, story), expected[story - 1]) << story;
    }
}

// Each story's page shows its own picture, chosen as its voice set is: 1 to 4 their own, any
// other number the fifth; a page past the third, or a picture list too short, shows none.
TEST_F(LivingRoomTest, EachPageOfAStoryHasItsOwnPicture) {
    SceneObject& o = world->CreateObject("Couch");
    auto& couch = o.AddComponent<SittingManager>();
    couch.storyPictures.resize(15);
    const std::vector<std::tuple<int, int, int>> cases = {
        {1, 0, 0},  {1, 2, 2},  {2, 0, 3},  {3, 1, 7},  {4, 2, 11}, {5, 0, 12},
        {5, 2, 14}, {9, 1, 13}, {0, 0, 12}, {1, 3, -1}, {2, -1, -1}};
    for (const auto& [story, page, index] : cases) {
        EXPECT_EQ(couch.PictureIndex(story, page), index) << story << "/" << page;
    }
    couch.storyPictures.resize(6);
    EXPECT_EQ(couch.PictureIndex(3, 0), -1);
    EXPECT_EQ(couch.shownPicture(), -1);
}

TEST_F(LivingRoomTest, TheJackIgnoresTapsWhileItPlaysAndIsFreeAgainAfter) {
    SceneObject& o = world->CreateObject("Jack");
    auto& jack = o.AddComponent<JackInTheBox>();
    int taps = 0;
    jack.OnClicked.Attach(&o.AddComponent<PressableObject>(), [&] { ++taps; });
    Frames(1);
    jack.Clicked();
    EXPECT_TRUE(jack.playing());
    jack.Clicked();
    EXPECT_EQ(taps, 1);
    Seconds(JackInTheBox::kMaxWait + JackInTheBox::kFinishAfter + 0.5f);
    EXPECT_FALSE(jack.playing());
    EXPECT_EQ(Count("JackInTheBox::Pop") + Count("JackInTheBox::Fail"), 1);
    jack.Clicked();
    EXPECT_EQ(taps, 2);
}

} // namespace
} // namespace nuppi
