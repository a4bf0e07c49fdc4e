// The fish tank with the game's own fish, dirt and food templates: how the owned items choose the
// bowl or the tank and its fish, what happens with more fish than places or colours, the days on
// which the glass gets dirty, and the fish's swim towards the food.
#include "engine/animation/animation_system.h"
#include "engine/assets/scene_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene_components.h"
#include "play/fish/fish_tank.h"
#include "play/fish/register.h"
#include "state/items/item_types.h"
#include "state/state_fixture.h"

#include <fmt/format.h>

namespace nuppi::test {
namespace {

using Kind = FishItemType;

// Builds a bowl and a tank around one manager from a list of items and reads back what the manager
// shows. A test calls Build first, then moves the scene on with Frames or StartDay and checks the
// manager's counts against the vessels' own children. Build makes a complete scene, so a test that
// needs a second one calls Restart in between. Bowl and Tank rely on the order in which Build adds
// the two views, index 0 and 1.
class FishTankTest : public StateTest {
protected:
    FishTankTest() {
        test::RegisterSceneFileComponents();
        RegisterPlayFishComponents();
    }

    // The bowl and the tank with `places` fish pivots and four dirt spots each, and the manager
    // with `colours` fish colours, started as the scene starts it, owning `items`.
    void Build(const std::vector<Kind>& items, int places = 3, int colours = 6) {
        SceneFiles::Install(*world);
        StartManagers();
        InventoryManager& inventory = InventoryManager::Instance();
        // Emptied first, so that the counts depend on the listed items alone.
        inventory.RemoveAll<FishActivityItem>([](const FishActivityItem&) { return true; });
        for (Kind kind : items) {
            Own(kind);
        }
        SceneObject& m = world->CreateObject("FishCare");
        // Stays inactive until templates, colours and both vessels are in place; activating it is
        // the last step before the first frame.
        m.SetActive(false);
        manager = &m.AddComponent<FishTankManager>();
        manager->m_fishTemplate = Resources::Load<Template>("Templates/Fish/Fish");
        manager->m_fishFoodTemplate = Resources::Load<Template>("Templates/Fish/FishFood");
        manager->m_dirtTemplate = Resources::Load<Template>("Templates/Fish/FishDirt");
        for (int c = 0; c < colours; ++c) {
            // The colours differ in red alone, 0, 0.1, 0.2 and so on, so a fish's colour tells
            // which index it was given.
            manager->m_fishColors.push_back(Color{0.1f * static_cast<float>(c), 0.5f, 1.f, 1.f});
        }
        for (const char* name : {"FishBowl", "FishTank"}) {
            SceneObject& o = world->CreateObject(name);
            // The fifth letter tells the names apart, B in FishBowl and T in FishTank, which puts
            // the bowl at x 0 and the tank at x 5.
            o.SetPosition({name[4] == 'B' ? 0.f : 5.f, 1.f, -2.f});
            auto& view = o.AddComponent<FishTankView>();
            for (int i = 0; i < places; ++i) {
                SceneObject& pivot = world->CreateObject(fmt::format("Pivot{}", i), &o);
                pivot.SetLocalPosition({0.2f * static_cast<float>(i), 0.3f, 0});
                view.fishPivots.emplace_back(pivot);
            }
            SceneObject& food = world->CreateObject("Eating", &o);
            food.SetLocalPosition({0, 0.8f, 0});
            view.fishEatingPivot = Ref<SceneObject>(food);
            // Four spots per vessel, the number the dirt tests expect once the glass is dirty.
            for (int i = 0; i < 4; ++i) {
                SceneObject& spot = world->CreateObject(fmt::format("Dirt{}", i), &o);
                spot.SetLocalPosition({0.1f * static_cast<float>(i), 0.4f, 0.3f});
                view.dirtySpots.emplace_back(spot);
            }
            manager->m_fishTanks.emplace_back(view);
        }
        m.SetActive(true);
        Frames(1);
    }
    void Own(Kind kind) {
        auto item = std::make_shared<FishActivityItem>();
        item->FishItemType = kind;
        InventoryManager::Instance().Add(item);
    }
    FishTankView& Bowl() const { return *manager->m_fishTanks[0].get(); }
    FishTankView& Tank() const { return *manager->m_fishTanks[1].get(); }
    void StartDay(int day) {
        // Set one day back because starting a day moves on to the next: for day 7 the clock is set
        // to 6 and then started.
        TimeController::Instance().SetDay(day - 1);
        TimeController::Instance().StartDay();
        Frames(1);
    }
    int DirtObjects(FishTankView& view) const {
        int n = 0;
        for (const auto& child : view.object().children()) {
            // The prefix separates laid dirt from the spots, which are named Dirt0 to Dirt3 and
            // are children of the vessel too. This gives a count independent of the manager's own.
            n += child->name().starts_with("FishDirt") ? 1 : 0;
        }
        return n;
    }

    FishTankManager* manager = nullptr;
};

TEST_F(FishTankTest, TheOwnedItemsChooseTheVesselAndEachOfThemIsAFish) {
    struct Case {
        std::vector<Kind> items;
        int level, fish;
    };
    // Level 0 is no vessel, 1 the bowl, 2 the tank. A bowl or tank counts as a fish as well, so
    // Bowl, Fish and Tank make 3.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{Kind::Fish}, 0, 1},
        {{Kind::Bowl, Kind::Fish}, 1, 2},
        {{Kind::Bowl, Kind::Fish, Kind::Tank}, 2, 3},
        // The last bowl or tank in the inventory decides.
        {{Kind::Tank, Kind::Bowl}, 1, 2},
    };
    for (const Case& c : cases) {
        Build(c.items);
        const FishTankManager::Counters counted = FishTankManager::GetCounters();
        EXPECT_EQ(counted.level, c.level) << c.items.size() << " items";
        EXPECT_EQ(counted.fish, c.fish) << c.items.size() << " items";
        EXPECT_EQ(manager->fishTankLevel(), c.level);
        EXPECT_EQ(Bowl().object().activeSelf(), c.level == 1);
        EXPECT_EQ(Tank().object().activeSelf(), c.level == 2);
        // A fish owned without a vessel is counted but not shown: the second case has a count of 1
        // and an empty list.
        EXPECT_EQ(manager->fishes().size(), static_cast<size_t>(c.level == 0 ? 0 : c.fish));
        Restart();
    }
}

TEST_F(FishTankTest, EachFishTakesItsOwnPlaceAndColourInTheShownVessel) {
    Build({Kind::Bowl, Kind::Fish});
    ASSERT_EQ(manager->fishes().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        FishView* fish = manager->fishes()[i].get();
        ASSERT_NE(fish, nullptr);
        // Place and colour go by the same index: fish 0 has pivot 0 and colour 0, fish 1 has pivot
        // 1 and colour 1.
        EXPECT_EQ(fish->pivot(), Bowl().fishPivots[i].get());
        EXPECT_TRUE(fish->object().IsChildOf(Bowl().object()));
        auto* body = fish->object().GetComponentInChildren<Renderer>(true);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->material()->color, manager->m_fishColors[i]);
    }
}

TEST_F(FishTankTest, MoreFishThanPlacesOrColoursShowsAsManyAsFit) {
    struct Case {
        int places, colours, shown;
    };
    // Five items make five fish, and the smallest of fish, places and colours is shown: 3 places
    // with 6 colours give 3, 6 places with 2 colours give 2, no places give none.
    for (const Case c : {Case{3, 6, 3}, Case{6, 2, 2}, Case{0, 6, 0}}) {
        Build({Kind::Bowl, Kind::Fish, Kind::Fish, Kind::Fish, Kind::Fish}, c.places, c.colours);
        EXPECT_EQ(manager->fishes().size(), static_cast<size_t>(c.shown))
            << c.places << " places, " << c.colours << " colours";
        Restart();
    }
}

TEST_F(FishTankTest, ANewItemRebuildsTheFishAndATankTakesThemOverFromTheBowl) {
    Build({Kind::Bowl, Kind::Fish, Kind::Fish});
    ASSERT_EQ(manager->fishes().size(), 3u);
    // A fourth fish does not fit in three places: the count stays, but the fish must still move
    // from the bowl that is hidden now into the tank.
    Own(Kind::Tank);
    Frames(1);
    EXPECT_EQ(manager->fishTankLevel(), 2);
    EXPECT_FALSE(Bowl().object().activeSelf());
    ASSERT_EQ(manager->fishes().size(), 3u);
    // The size alone can't show the move, since it is 3 before and after; the parent of each fish
    // does.
    for (const auto& fish : manager->fishes()) {
        ASSERT_NE(fish.get(), nullptr);
        EXPECT_TRUE(fish->object().IsChildOf(Tank().object()));
    }
    // Other items leave the fish alone.
    const FishView* first = manager->fishes()[0].get();
    InventoryManager::Instance().Add(std::make_shared<ToyItem>());
    Frames(1);
    // The same pointer as before the toy was added shows that the first fish was kept.
    EXPECT_EQ(manager->fishes()[0].get(), first);
}

TEST_F(FishTankTest, TheGlassGetsDirtyOnTheThirdDayAfterTheLastCleaning) {
    struct Case {
        int lastCleaning; // 0: never cleaned
        int day;
        bool dirty;
    };
    // After a cleaning the glass is dirty from a gap of three days: 10 - 7 = 3 is dirty, 9 - 7 = 2
    // is not. Without one, day 6 is still clean and day 7 dirty.
    const std::vector<Case> cases = {
        {0, 6, false}, {0, 7, true}, {7, 9, false}, {7, 10, true}, {12, 12, false},
    };
    for (const Case& c : cases) {
        // Written before Build, so the manager finds it when it starts. For 0 the key is left out
        // altogether.
        if (c.lastCleaning > 0) {
            store().SetInt(FishTankManager::kCleanUpKey, c.lastCleaning);
        }
        Build({Kind::Bowl, Kind::Fish});
        StartDay(c.day);
        EXPECT_EQ(manager->dirtCount(), c.dirty ? 4 : 0) << "day " << c.day;
        EXPECT_EQ(DirtObjects(Bowl()), c.dirty ? 4 : 0) << "day " << c.day;
        Restart();
        // Clears the stored cleaning day, which would otherwise carry over into the next case.
        store().DeleteAll();
    }
}

TEST_F(FishTankTest, DirtIsLaidOnceAndNeverWithoutAVessel) {
    Build({Kind::Bowl});
    StartDay(8);
    // Both days are late enough for dirt, so laying it again on day 9 would give 8 instead of 4.
    StartDay(9);
    EXPECT_EQ(manager->dirtCount(), 4);
    EXPECT_EQ(DirtObjects(Bowl()), 4);
    Restart();
    // A fish without bowl or tank leaves the level at 0, and day 8 then has no glass to dirty.
    Build({Kind::Fish});
    StartDay(8);
    EXPECT_EQ(manager->dirtCount(), 0);
}

TEST_F(FishTankTest, AFishDriftsAboutItsPlaceAndRisesToTheFoodWhileItEats) {
    Build({Kind::Bowl});
    FishView& fish = *manager->fishes()[0].get();
    SceneObject& pivot = *Bowl().fishPivots[0].get();
    Frames(120);
    EXPECT_NEAR(fish.object().position().y, pivot.position().y, FishView::kDrift + 1e-3f);
    fish.Eat();
    // Three seconds, enough to rise the half unit from its place to the food and still within the
    // five seconds of eating.
    Frames(180);
    EXPECT_TRUE(fish.eating);
    EXPECT_NEAR(fish.object().position().y, Bowl().fishEatingPivot->position().y, 0.01f);
    // Eating again before the end starts the five seconds anew.
    fish.Eat();
    // This is 7.5 s after the first Eat but 4.5 s after the second, so still eating proves the
    // restart. The next 60 frames bring it to 5.5 s, past the end.
    Frames(static_cast<int>(4.5f * 60));
    EXPECT_TRUE(fish.eating);
    Frames(60);
    EXPECT_FALSE(fish.eating);
    // Three seconds to sink back before the height is compared with its place again.
    Frames(180);
    EXPECT_NEAR(fish.object().position().y, pivot.position().y, FishView::kDrift + 1e-3f);
}

} // namespace
} // namespace nuppi::test
