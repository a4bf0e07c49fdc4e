// Baking's rules without its scene: what the bowl counts, when the stirring ends, the tap
// interval and the sound sources, what the end of a bake takes from the inventory and charges
// to the day clock, the kitchen spoons, and the cake that repeats a topping on its slices.
#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/game_layers.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene_components.h"
#include "routine/baking/baking_activity_manager.h"
#include "routine/baking/baking_props.h"
#include "routine/baking/pressable_cook_activity.h"
#include "routine/baking/register.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/state_fixture.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_object.h"

#include <functional>

namespace nuppi::test {
namespace {

using State = BakingActivityManager::BakingState;
using Period = TimeController::TimePeriod;

// Tests the baking rules on managers built in code, with few props. Bake() stocks the inventory,
// builds the manager inactive, lets the caller add props and then activates it; a test feeds it
// with DroppedInBowl, lets time pass with Seconds and reads its state. The end-rule tests continue
// through EndActivity, some after Serve, and check the inventory, the saved text or the day clock,
// which are shared by the bakes of a test. The spoons, the sliced cake and the oven are tested as
// components on their own. The last two tests give the bake a spoon or an egg box and compare
// positions before and after PostMixing.
class BakingTest : public StateTest {
protected:
    BakingTest() { StartManagers(); }

    // A bake with the foods given owned (one entry per owned item), no props but its three
    // sources and what `props` gives it before it starts; started, so that its offers are built.
    BakingActivityManager& Bake(const std::vector<std::string>& owned = {},
                                const std::function<void(BakingActivityManager&)>& props = {}) {
        InventoryManager& inventory = InventoryManager::Instance();
        // The foods are added before the manager starts, because its offers are built from what is
        // owned at that moment. A name listed twice becomes two separate items.
        for (const std::string& food : owned) {
            inventory.Add(std::make_shared<EdibleItem>(food));
        }
        SceneObject& room = world->CreateObject("NuppiBakingActivity");
        // Activation comes last, so the start finds the sources and the caller's props already in
        // place.
        room.SetActive(false);
        auto& bake = room.AddComponent<BakingActivityManager>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& s = world->CreateObject(fmt::format("Source.{}", i), &room);
            bake.m_audioSources.push_back(Ref<AudioSource>(s.AddComponent<AudioSource>()));
        }
        // The default argument is an empty std::function, and calling one throws.
        if (props) {
            props(bake);
        }
        room.SetActive(true);
        Frames(1);
        return bake;
    }
    TutorialManager& Tutorial() {
        // Created on first use, so a test that never calls this runs without a tutorial manager.
        if (!m_tutorial) {
            m_tutorial = &world->CreateObject("Tutorial").AddComponent<TutorialManager>();
            Frames(1);
        }
        return *m_tutorial;
    }
    // The id must be one the item definitions know as a cooking ingredient, since the pointer is
    // dereferenced without a check.
    static const Ingredient& Food(const char* id) {
        return *ItemsDefinitions::GetInstance().GetCookingIngredient(id);
    }
    static int Owned(const char* food) {
        return static_cast<int>(
            InventoryManager::Instance()
                .All<EdibleItem>([&](const EdibleItem& e) { return e.Name && *e.Name == food; })
                .size());
    }
    // Rounds to the nearest frame at 60 a second: 2.9 s is 174 frames and 0.2 s is 12.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

private:
    TutorialManager* m_tutorial = nullptr;
};

// --- The bowl ---

TEST_F(BakingTest, TheThirdMainFoodInAnyOrderStartsTheStirring) {
    const std::vector<std::vector<const char*>> orders = {
        {"Egg", "Milk", "Flour"}, {"Flour", "Egg", "Milk"}, {"Milk", "Egg", "Egg", "Flour"}};
    for (const auto& order : orders) {
        BakingActivityManager& bake = Bake();
        for (size_t i = 0; i < order.size(); ++i) {
            // Read before each drop, so an early start of the stirring is caught too. In the order
            // with two eggs the state must still be unchanged after three drops, as only two
            // different foods are in by then; the flour is the third.
            EXPECT_EQ(bake.State(), State::DroppingIngredients) << order[i];
            bake.DroppedInBowl(Food(order[i]));
        }
        EXPECT_EQ(bake.State(), State::Mixing);
        EXPECT_EQ(bake.IngredientsInBowl(), BakingActivityManager::All);
        EXPECT_EQ(bake.UsedIngredients().size(), 3u) << "a second egg is not a new food";
        // Removes this bake so that the next order starts with no other manager around.
        world->DestroyImmediate(bake.object());
    }
}

TEST_F(BakingTest, OwnedFoodsAreOfferedOnTheirTraysOncePerItem) {
    // Salt and Tomato are owned too but must show up on neither list. Apple is a filling only,
    // Chocolate a topping only, and the two strawberries give two entries on each list.
    BakingActivityManager& bake =
        Bake({"Strawberry", "Strawberry", "Apple", "Chocolate", "Salt", "Tomato"});
    auto ids = [](const std::vector<Ingredient>& list) {
        std::vector<std::string> out;
        for (const auto& i : list) {
            out.push_back(i.ItemID);
        }
        return out;
    };
    // A strawberry is both a filling and a topping; an owned item is offered once per item.
    EXPECT_EQ(ids(bake.ExtraIngredients()),
              (std::vector<std::string>{"Strawberry", "Strawberry", "Apple"}));
    EXPECT_EQ(ids(bake.ToppingIngredients()),
              (std::vector<std::string>{"Strawberry", "Strawberry", "Chocolate"}));
}

TEST_F(BakingTest, WithEveryFillingInTheStirringEnds3SecondsLater) {
    // The apple is the only filling on offer, so dropping it leaves nothing more to wait for.
    BakingActivityManager& bake = Bake({"Apple"});
    for (const char* f : {"Egg", "Milk", "Flour"}) {
        bake.DroppedInBowl(Food(f));
    }
    Seconds(1);
    bake.DroppedInBowl(Food("Apple"));
    // The 3 s run from the apple's drop, not from the start of the stirring: the bake still mixes
    // 2.9 s after the drop, already 3.9 s into the stirring, and has moved on at 3.1 s.
    Seconds(2.9f);
    EXPECT_EQ(bake.State(), State::Mixing);
    Seconds(0.2f);
    EXPECT_EQ(bake.State(), State::PostMixing);
}

TEST_F(BakingTest, WithNoFillingsOnOfferTheStirringFinishesAfter6Seconds) {
    BakingActivityManager& bake = Bake();
    for (const char* f : {"Egg", "Milk", "Flour"}) {
        bake.DroppedInBowl(Food(f));
    }
    // Counted from the third main food, as nothing is dropped after it: still mixing at 5.9 s,
    // finished at 6.1 s.
    Seconds(5.9f);
    EXPECT_EQ(bake.State(), State::Mixing);
    Seconds(0.2f);
    EXPECT_EQ(bake.State(), State::PostMixing);
}

TEST_F(BakingTest, ChocolateTurnsTheDoughAndAFillingKeepsItsOwnColour) {
    BakingActivityManager& bake = Bake({"Banana"});
    bake.m_chocolateCakeColor = Color(0.4f, 0.2f, 0.1f);
    bake.DroppedInBowl(Food("Banana"));
    bake.DroppedInBowl(Food("Chocolate"));
    // The dough must match the chocolate colour exactly, although the banana went in first; no
    // blend of the two is accepted.
    EXPECT_EQ(bake.CakeColor(), bake.m_chocolateCakeColor);
}

TEST_F(BakingTest, TapsOnFoodsAreTakenOncePerHalfSecond) {
    BakingActivityManager& bake = Bake();
    // This is more than a question: a true answer takes the tap and starts the half second over.
    EXPECT_TRUE(bake.CanTapOnIngredient());
    Seconds(0.4f);
    EXPECT_FALSE(bake.CanTapOnIngredient());
    // Now 0.6 s after the tap that was taken. If the refused call at 0.4 s had restarted the
    // count, only 0.2 s would have passed and this one would be refused too.
    Seconds(0.2f);
    EXPECT_TRUE(bake.CanTapOnIngredient()) << "counted from the last tap taken";
}

TEST_F(BakingTest, OneShotEffectsTakeTurnsOnTwoSourcesAndLoopsUseTheThird) {
    BakingActivityManager& bake = Bake();
    // The return value is the index of the source used, so empty clips are enough for this test.
    const int first = bake.PlayEffect(BakingActivityManager::Clip{});
    const int second = bake.PlayEffect(BakingActivityManager::Clip{});
    EXPECT_NE(first, second);
    EXPECT_EQ(bake.PlayEffect(BakingActivityManager::Clip{}), first);
    // A loop names its source, and index 2 is the last of the three that Bake() makes; the
    // one-shots above go back to the first source on their third turn without reaching it.
    EXPECT_EQ(bake.PlaySound(BakingActivityManager::Clip{}, 2, true), 2);
}

// --- The end rules ---

TEST_F(BakingTest, AServedCakeTakesOneOwnedItemOfEachUsedFoodAndSavesTheInventory) {
    BakingActivityManager& bake = Bake({"Strawberry", "Strawberry", "Banana"});
    // Strawberry goes in twice but counts as one used food. Egg, Milk and Flour are used without
    // being owned, so the inventory has nothing to give up for them.
    for (const char* f : {"Egg", "Milk", "Flour", "Strawberry", "Banana", "Strawberry"}) {
        bake.DroppedInBowl(Food(f));
    }
    // Overwrites whatever was saved so far, so the text read below must come from a save made
    // after this line.
    store().SetString("Inventory", "");
    bake.Serve();
    bake.EndActivity();
    // Two strawberries less one leaves 1, even with two drops; the single banana leaves 0.
    EXPECT_EQ(Owned("Strawberry"), 1);
    EXPECT_EQ(Owned("Banana"), 0);
    EXPECT_NE(store().GetString("Inventory").find("Strawberry"), std::string::npos);
    EXPECT_EQ(store().GetString("Inventory").find("Banana"), std::string::npos);
}

TEST_F(BakingTest, ACakeNotServedTakesNothing) {
    BakingActivityManager& bake = Bake({"Banana"});
    bake.DroppedInBowl(Food("Banana"));
    // A marker that a save would replace: finding it intact shows that this bake's end did not
    // write the inventory.
    store().SetString("Inventory", "unchanged");
    bake.EndActivity();
    EXPECT_EQ(Owned("Banana"), 1);
    EXPECT_EQ(store().GetString("Inventory"), "unchanged");
}

TEST_F(BakingTest, TheFirstBakeOfDayOneBringsTheNightAndLaterOnesChargeTheClock) {
    TimeController& clock = TimeController::Instance();
    clock.StartDay();
    // The call also creates the tutorial manager, so it is in the world before the first bake
    // ends.
    ASSERT_EQ(Tutorial().CurrentTutorialDay(), 1);
    int periodChanges = 0;
    clock.OnTimePeriodChange.Attach(&clock, [&](Period) { ++periodChanges; });
    // Whatever was done: even a bake left at once.
    Bake().EndActivity();
    EXPECT_EQ(clock.CurrentTimePeriod(), Period::Night);
    // From morning to night the clock passes through each period in turn, so listeners hear three
    // changes, not one jump.
    EXPECT_EQ(periodChanges, 3);
    EXPECT_TRUE(Tutorial().DayOneCakeComplete());

    // The new day puts the clock back to morning, but the day-one cake stays complete, so the
    // bakes from here on follow the ordinary rule.
    clock.StartDay();
    BakingActivityManager& idle = Bake();
    float before = clock.ElapsedPeriodTime();
    idle.EndActivity();
    EXPECT_EQ(clock.CurrentTimePeriod(), Period::Morning);
    EXPECT_EQ(clock.ElapsedPeriodTime(), before) << "nothing done, nothing charged";
    // Every bake that did something charges once: each has a manager of its own.
    for (int bakeNumber = 0; bakeNumber < 2; ++bakeNumber) {
        BakingActivityManager& busy = Bake();
        busy.DroppedInBowl(Food("Egg"));
        busy.PourMilk();
        // Two steps were taken, yet one action is counted, and one is already enough for the clock
        // to be charged.
        EXPECT_EQ(busy.ActionsPerformed(), 1);
        before = clock.ElapsedPeriodTime();
        busy.EndActivity();
        EXPECT_GT(clock.ElapsedPeriodTime(), before + 1.f);
        before = clock.ElapsedPeriodTime();
        busy.EndActivity();
        EXPECT_EQ(clock.ElapsedPeriodTime(), before) << "the same bake never charges twice";
    }
}

TEST_F(BakingTest, TheLastSliceEatenCompletesTheBakeOnce) {
    BakingActivityManager& bake = Bake();
    // The slices must be in the list before Serve, after which SlicesRemaining reports 6.
    for (int i = 0; i < 6; ++i) {
        SceneObject& slice = world->CreateObject(fmt::format("Slice.{}", i));
        bake.m_slices.push_back(Ref<DraggableObject>(slice.AddComponent<DraggableObject>()));
    }
    int completed = 0;
    bake.OnBakingComplete.Attach(&bake, [&] { ++completed; });
    bake.Serve();
    EXPECT_EQ(bake.State(), State::Served);
    EXPECT_EQ(bake.SlicesRemaining(), 6);
    // One crumb stands in for every slice: the count goes down with each EatSlice call, whichever
    // object is passed.
    SceneObject& crumb = world->CreateObject("Crumb");
    auto& food = crumb.AddComponent<EdibleObject>();
    // Five calls bring the count from 6 to 1 with no completion; the sixth raises the event.
    for (int i = 0; i < 5; ++i) {
        bake.EatSlice(food);
        EXPECT_EQ(completed, 0);
    }
    bake.EatSlice(food);
    EXPECT_EQ(completed, 1);
}

// --- The kitchen ---

TEST_F(BakingTest, SpoonsClinkInTurnAtMostOnceAQuarterSecond) {
    SceneObject& rail = world->CreateObject("Spoons");
    auto& spoons = rail.AddComponent<KitchenSpoons>();
    // Three empty clips give the index a cycle of three; the sound itself is not checked.
    spoons.m_audioClips.resize(3);
    int clicks = 0;
    spoons.OnClicked.Attach(&spoons, [&] { ++clicks; });
    Frames(1);
    spoons.Clicked();
    EXPECT_EQ(spoons.m_index, 1);
    Seconds(0.1f);
    spoons.Clicked();
    EXPECT_EQ(spoons.m_index, 1) << "too soon: no clink";
    EXPECT_EQ(clicks, 2) << "the base click runs every time";
    // From 1 the index goes to 2, wraps to 0 and comes back to 1. Each pause of 0.3 s is longer
    // than the quarter second that blocks a clink.
    for (int expected : {2, 0, 1}) {
        Seconds(0.3f);
        spoons.Clicked();
        EXPECT_EQ(spoons.m_index, expected);
    }
}

// --- The cake of slices ---

TEST_F(BakingTest, AToppingOnOneSliceIsRepeatedOnTheSlicesOfTheSameParity) {
    ComponentRegistry::Instance().Add<BasketView>();
    SceneObject& cakeObject = world->CreateObject("Cake");
    // The cake is activated only when its slices and their baskets exist, so its start finds all
    // eight.
    cakeObject.SetActive(false);
    auto& cake = cakeObject.AddComponent<Cake>();
    std::vector<int> drops(8, 0);
    for (int i = 0; i < 8; ++i) {
        SceneObject& s = world->CreateObject(fmt::format("Slice.{}", i), &cakeObject);
        cake.m_slices.push_back(Ref<CakeSlice>(s.AddComponent<CakeSlice>()));
        auto& basket = world->CreateObject("Topping", &s).AddComponent<BasketView>();
        // Each basket counts its own drop events, so a repeated topping shows up as a count on the
        // slice that received it.
        basket.OnDroppedObject.Attach(&basket, [&drops, i](DraggableObject*) { ++drops[i]; });
    }
    cakeObject.SetActive(true);
    Frames(1);
    auto& topping = world->CreateObject("Sprinkles").AddComponent<DraggableObject>();
    // The repeats raise the drop event on the other baskets too. Counts of exactly 1 show that a
    // repeat does not set off further repeats.
    cake.m_slices[3]->object().GetComponentInChildren<BasketView>()->DropOnRecipient(topping);
    EXPECT_EQ(drops, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1})) << "3, then 1, 5 and 7 once";
    std::fill(drops.begin(), drops.end(), 0);
    cake.m_slices[0]->object().GetComponentInChildren<BasketView>()->DropOnRecipient(topping);
    EXPECT_EQ(drops, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(BakingTest, TheOvenBakesOncePerFillingOfItsTin) {
    SceneObject& ovenObject = world->CreateObject("Oven");
    auto& oven = ovenObject.AddComponent<Oven>();
    SceneObject& tin = world->CreateObject("Tin", &ovenObject);
    oven.m_tin = Ref<SceneObject>(tin);
    int pressed = 0;
    int baked = 0;
    oven.OnPressed.Attach(&oven, [&] { ++pressed; });
    oven.OnFinishedEvent.Attach(&oven, [&] { ++baked; });
    Frames(1);
    oven.Pressed();
    // The second press comes before the tin has been filled again, so it neither raises OnPressed
    // nor bakes.
    oven.Pressed();
    Frames(2);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(baked, 1);
    // Switched off by hand, so that the active tin seen below is the work of SetIngredients.
    tin.SetActive(false);
    oven.SetIngredients({Food("Egg"), Food("Chocolate")});
    EXPECT_TRUE(tin.activeSelf());
    const Color mix = oven.m_mixtureColor;
    // The mixture is the product of the foods' colours, checked here on red: reds of 0.5 and 0.4
    // would give 0.2.
    EXPECT_NEAR(mix.r, Food("Egg").mixingColor.r * Food("Chocolate").mixingColor.r, 1e-5f);
    oven.Pressed();
    EXPECT_EQ(pressed, 2) << "a new filling bakes again";
}

// After the stirring the wooden spoon leaves the bowl for a place that none of the baking room's
// cameras shows: outside the picture, or under the floor.
TEST_F(BakingTest, TheSpoonPutAwayAfterTheStirringIsSeenByNoCamera) {
    // The viewport test below depends on the picture's proportions, so the screen size is fixed at
    // 16:9.
    Graphics::SetScreenSize(1280, 720);
    test::UseGameLayers();
    Model::Register();
    // The component types are registered before the room template is loaded and instantiated, as
    // it is built from them.
    RegisterSceneFileComponents();
    RegisterBakingComponents();
    SceneFiles::Install(*world);
    auto tpl = Resources::TryLoad<Template>("Templates/Rooms/NuppiBakingActivity");
    ASSERT_NE(tpl, nullptr);
    SceneObject* room = tpl->Instantiate(*world);
    ASSERT_NE(room, nullptr);
    SceneObject& spoon = world->CreateObject("Spoon");
    spoon.SetPosition(Vec3(0.25f, 1.4f, -0.3f)); // in the bowl, on the table
    // The template room supplies the cameras; the spoon is moved by this separately built bake.
    BakingActivityManager& bake =
        Bake({}, [&](BakingActivityManager& b) { b.m_spoon = Ref(spoon); });
    // In the picture means in front of the camera, with both viewport coordinates from 0 to 1. A
    // point at height 0 or below counts as hidden by the floor.
    auto seen = [](const Camera& camera, Vec3 at) {
        const Vec3 v = camera.WorldToViewportPoint(at);
        return at.y > 0.f && v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
    };
    for (const char* name : {"TableCamera", "OvenCamera"}) {
        // The spoon has to be visible to both cameras at first, or the checks after PostMixing
        // would prove nothing.
        EXPECT_TRUE(seen(*room->Find(name)->GetComponent<Camera>(), spoon.position())) << name;
    }
    bake.PostMixing();
    Seconds(1.f);
    for (const char* name : {"TableCamera", "OvenCamera"}) {
        EXPECT_FALSE(seen(*room->Find(name)->GetComponent<Camera>(), spoon.position())) << name;
    }
}

// The eggs stand in their box without being its children: once the stirring is over, the ones
// nobody used leave with the box, not stay standing in the air over Mum's tin.
TEST_F(BakingTest, TheEggsNobodyUsedLeaveWithTheirBox) {
    SceneObject& box = world->CreateObject("EggBox");
    box.SetPosition(Vec3(1.5f, 0.f, 0.65f));
    SceneObject& egg = world->CreateObject("Egg.1");
    // A separate object, 0.2 to the side of the box's position and 0.2 above it; that offset has
    // to survive the move.
    egg.SetPosition(Vec3(1.7f, 0.2f, 0.65f));
    IngredientView& view = egg.AddComponent<IngredientView>();
    BakingActivityManager& bake = Bake({}, [&](BakingActivityManager& b) {
        b.m_eggBox = Ref(box);
        b.m_eggs = {Ref(view)};
    });
    const Vec3 boxStart = box.position();
    const Vec3 eggStart = egg.position();
    bake.PostMixing();
    Seconds(1.f);
    const Vec3 boxMoved = box.position() - boxStart;
    const Vec3 eggMoved = egg.position() - eggStart;
    // The box must really travel; otherwise the next check would also pass if neither object had
    // moved.
    EXPECT_GT(glm::length(boxMoved), 1.f);
    // Compares the two movements as vectors, so an egg that went equally far in another direction
    // fails.
    EXPECT_NEAR(glm::length(eggMoved - boxMoved), 0.f, 1e-3f);
}

} // namespace
} // namespace nuppi::test
