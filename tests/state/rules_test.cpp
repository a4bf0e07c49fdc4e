// The day clock's periods and charges, the reward rules, and the saved forms read back.
#include "foundation/core/xml_data_records.h"
#include "state_fixture.h"

#include <cstddef>
#include <ctime>
#include <memory>

namespace nuppi {
namespace {

// Checks the rules behind a day of play on the real managers: how activities use up the day clock,
// when a reward is queued or held back, and how saved texts and scripts are read, bad values
// included. Most tests start the managers, act on them directly and look at the clock, the queue
// or the store. Those about saving then restart and look again.
class RulesTest : public StateTest {};

TEST_F(RulesTest, ChargeBeyondThePeriodMovesOnePeriodAndIsLost) {
    StartManagers();
    TimeController& clock = TimeController::Instance();
    // Ten of the morning's sixty are gone. A charge of 1 adds 60, as the next test shows, so 150
    // goes far beyond the period, yet only one period passes and the afternoon starts at 0.
    clock.OverrideTime(10.f, 60.f, TimeController::TimePeriod::Morning);
    Object sender;
    clock.EndActivity(&sender, 150.f);
    Frames(1);
    EXPECT_EQ(clock.CurrentTimePeriod(), TimeController::TimePeriod::Afternoon);
    EXPECT_EQ(clock.ElapsedPeriodTime(), 0.f);
    clock.EndActivity(&sender, 150.f); // the same sender on the same day
    Frames(1);
    EXPECT_EQ(clock.CurrentTimePeriod(), TimeController::TimePeriod::Afternoon);
}

TEST_F(RulesTest, ASenderMadeAnewInTheOldOnesPlaceChargesAgain) {
    StartManagers();
    TimeController& clock = TimeController::Instance();
    clock.OverrideTime(0.f, 600.f, TimeController::TimePeriod::Morning);
    // The same storage holds two activity objects in turn, as a reloaded scene may.
    alignas(Object) std::byte storage[sizeof(Object)];
    // Building both objects in the same bytes gives them the same address. A clock that knew its
    // senders by address alone would take the second for the first and charge nothing.
    Object* first = std::construct_at(reinterpret_cast<Object*>(storage));
    clock.EndActivity(first, 1.f);
    EXPECT_EQ(clock.ElapsedPeriodTime(), 60.f);
    std::destroy_at(first);
    Object* second = std::construct_at(reinterpret_cast<Object*>(storage));
    // Without equal addresses the test would prove nothing, so it stops here if they differ.
    ASSERT_EQ(second, first);
    clock.EndActivity(second, 1.f);
    EXPECT_EQ(clock.ElapsedPeriodTime(), 120.f);
    clock.EndActivity(second, 1.f);
    EXPECT_EQ(clock.ElapsedPeriodTime(), 120.f);
    // A new day sets the elapsed time back to 0 and forgets who has charged, so the same sender
    // brings it to 60 again.
    clock.StartDay();
    clock.EndActivity(second, 1.f);
    EXPECT_EQ(clock.ElapsedPeriodTime(), 60.f);
    // The storage is plain bytes, so no destructor runs unless it is called by hand.
    std::destroy_at(second);
}

TEST_F(RulesTest, AdvancingToNightRaisesThreeEventsAndStartDayNone) {
    StartManagers();
    TimeController& clock = TimeController::Instance();
    std::vector<TimeController::TimePeriod> seen;
    SceneObject& owner = world->CreateObject("Listener");
    clock.OnTimePeriodChange.Attach(&owner,
                                    [&](TimeController::TimePeriod p) { seen.push_back(p); });
    int steps = 0;
    // The call returns false once there is no later period: morning to afternoon, evening and
    // night makes three steps.
    while (clock.AdvancePeriod()) {
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(seen.size(), 3u);
    clock.StartDay();
    // Going back to the morning is not reported as a period change, so a listener that needs it
    // must follow the start of the day as well.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(clock.CurrentTimePeriod(), TimeController::TimePeriod::Morning);
}

TEST_F(RulesTest, AnEndedDaySurvivesAStopRightAfterBedtime) {
    StartManagers();
    TimeController::Instance().StartDay();
    TimeController::Instance().EndDay();
    // The test saves nothing itself, so ending the day must have done it.
    Restart();
    StartManagers();
    EXPECT_EQ(TimeController::Instance().Day(), 1);
}

TEST_F(RulesTest, WaitingBubbleBathTakesTheNewColourInTheQueueOnlyAndIsSaved) {
    StartManagers();
    InventoryManager& inventory = InventoryManager::Instance();
    // A new game already owns a bubble bath; it is taken away so that only the waiting one plays a
    // part.
    inventory.RemoveAll<BubbleBathItem>([](const BubbleBathItem&) { return true; });
    UnlockManager& unlocks = UnlockManager::Instance();
    UnlockBubbleBath white;
    UnlockBubbleBath red;
    red.Color = BubbleBathColor::Red;
    white.Evaluate(unlocks);
    unlocks.SerializeCache();
    // The second reward does not join the queue but recolours the one waiting there. The queue
    // holds its own copy, or the script's white step would turn red too.
    red.Evaluate(unlocks);
    EXPECT_EQ(unlocks.CacheCount(), 1);
    EXPECT_EQ(unlocks.First<UnlockBubbleBath>()->Color, BubbleBathColor::Red);
    EXPECT_EQ(white.Color, BubbleBathColor::White) << "the script's step stays as written";
    // The text written earlier still says white, so the queue is written again before the store is
    // searched.
    unlocks.SerializeCache();
    EXPECT_NE(store().GetString("UnlockCache").find("Value=\"Red\""), std::string::npos);
}

TEST_F(RulesTest, FoodsSeedsAndTreatsAreNotQueuedTwice) {
    StartManagers();
    UnlockManager& unlocks = UnlockManager::Instance();
    UnlockEdible apple;
    apple.Name = "Apple";
    UnlockSeed carrot;
    carrot.SeedType = "Carrot";
    UnlockTofferToy treat;
    treat.TofferToyType = TofferToyType::Treat;
    UnlockTofferToy ball;
    for (int i = 0; i < 2; ++i) {
        apple.Evaluate(unlocks);
        carrot.Evaluate(unlocks);
        treat.Evaluate(unlocks);
        ball.Evaluate(unlocks);
    }
    // Two rounds of four steps: three rewards queued once and the ball twice, 3 + 2 = 5.
    EXPECT_EQ(unlocks.CacheCount(), 5) << "apple, carrot, treat once; a ball each time";
    UnlockItemPtr first;
    // Taking one reward out leaves four, and with an apple owned the step must not bring the count
    // back to five.
    ASSERT_TRUE(unlocks.TryGetItem(first));
    InventoryManager::Instance().Add(std::make_shared<EdibleItem>("Apple"));
    apple.Evaluate(unlocks);
    EXPECT_EQ(unlocks.CacheCount(), 4) << "an owned apple is not queued again";
}

TEST_F(RulesTest, ItemRecordsReadAsTheirNamesSay) {
    struct Case {
        const char* xml;
        std::string expected;
    };
    // A missing property leaves the default, and an unknown type becomes a NullItem. Names are
    // matched by exact case: "treat" falls back to the ball and "head" to the torso. An unknown
    // ToyItemType is stricter and throws, as checked after the loop.
    const std::vector<Case> cases{
        {"<Item Type=\"ToyItem\" />", "Kite"},
        {"<Item Type=\"TofferToyItem\"><Property Key=\"TofferToyType\" Value=\"Treat\" /></Item>",
         "Treat consumable"},
        {"<Item Type=\"TofferToyItem\"><Property Key=\"TofferToyType\" Value=\"treat\" /></Item>",
         "Ball"},
        {"<Item Type=\"ClothingItem\"><Property Key=\"SlotType\" Value=\"head\" /></Item>",
         "(Torso) "},
        {"<Item Type=\"Spaceship\" />", "NullItem"},
    };
    for (const Case& c : cases) {
        auto items = InventoryItemDeserializer::Deserialize(std::string("<Inventory>") + c.xml +
                                                            "</Inventory>");
        ASSERT_EQ(items.size(), 1u) << c.xml;
        std::string text = items[0]->ToString();
        // For dog toys the text is built here from the type and the consumable flag, so that the
        // table can check both.
        if (auto* dog = dynamic_cast<TofferToyItem*>(items[0].get())) {
            text =
                item_names::ToString(dog->TofferToyType()) + (dog->Consumable ? " consumable" : "");
        }
        EXPECT_EQ(text, c.expected) << c.xml;
    }
    EXPECT_THROW(InventoryItemDeserializer::Deserialize(
                     "<Inventory><Item Type=\"ToyItem\"><Property Key=\"ToyItemType\" "
                     "Value=\"Yoyo\" /></Item></Inventory>"),
                 ItemReadError);
}

TEST_F(RulesTest, SavedInventoryAndQueueSurviveARestartWithoutBonusItems) {
    StartManagers();
    auto toy = std::make_shared<TofferToyItem>();
    // "NONE" means no material and is saved as an empty value, which the search in the saved text
    // looks for.
    toy->TofferToyMaterial = "NONE";
    InventoryManager::Instance().Add(toy);
    InventoryManager::Instance().Serialize();
    UnlockToy scooter;
    scooter.ToyItemType = ToyItemType::Scooter;
    scooter.ScaleFactor = 0.9f;
    UnlockManager::Instance().Unlock(scooter);
    UnlockManager::Instance().SerializeCache();
    store().Save();
    std::string saved = store().GetString("Inventory");
    EXPECT_NE(saved.find("Key=\"TofferToyMaterial\" Value=\"\""), std::string::npos);
    size_t owned = InventoryManager::Instance().items().size();
    Restart();
    StartManagers();
    EXPECT_EQ(InventoryManager::Instance().items().size(), owned);
    ASSERT_EQ(UnlockManager::Instance().CacheCount(), 1);
    auto back = UnlockManager::Instance().First<UnlockToy>();
    EXPECT_EQ(back->ToyItemType, ToyItemType::Scooter);
    // The factor has been through text and back, so it is compared with a float's tolerance.
    EXPECT_FLOAT_EQ(back->ScaleFactor, 0.9f);
}

TEST_F(RulesTest, RememberedIngredientsKeepTheLastThreeDifferentOnes) {
    // The list runs from oldest to newest. Carrot is the fourth name and pushes out Apple; the
    // second Pear is already there, so it is neither added nor moved.
    for (const char* id : {"Apple", "Pear", "Orange", "Carrot", "Pear"}) {
        Ingredient ingredient;
        ingredient.ItemID = id;
        Inventory::SaveIngredient(ingredient);
    }
    EXPECT_EQ(Inventory::ReadIds(), (std::vector<std::string>{"Pear", "Orange", "Carrot"}));
    const ItemsDefinitions& table = ItemsDefinitions::GetInstance();
    // The two lookups differ on a miss: the first gives null, while the second falls back to Mum,
    // here because "apple" does not match in case.
    EXPECT_EQ(table.TryGetCookingIngredient("Mum"), nullptr);
    EXPECT_EQ(table.GetCarriableItem("apple")->ItemID, "Mum");
    EXPECT_TRUE(table.GetCookingIngredient("Strawberry")->isTopping);
}

TEST_F(RulesTest, DateConditionsReadTheLocalDayOfTheEnginesWallClock) {
    StartManagers();
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11; // December
    noon.tm_mday = 24;
    noon.tm_hour = 12;
    // Lets mktime work out whether daylight saving applies; noon keeps the date clear of midnight
    // either way.
    noon.tm_isdst = -1;
    world->time().startWall = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    const Date christmasEve{std::chrono::year{2026}, std::chrono::December, std::chrono::day{24}};
    UnlockManager& unlocks = UnlockManager::Instance();
    EXPECT_EQ(unlocks.Today(), christmasEve);
    CheckDateRange season;
    season.StartDate = christmasEve;
    season.EndDate = Date{std::chrono::year{2026}, std::chrono::December, std::chrono::day{26}};
    // The first day belongs to the range. Moved to the 26th below, the range has not begun yet and
    // the step fails.
    EXPECT_TRUE(season.Evaluate(unlocks));
    season.StartDate = season.EndDate;
    EXPECT_FALSE(season.Evaluate(unlocks));
}

TEST_F(RulesTest, ScriptStepsHoldAsWritten) {
    StartManagers();
    UnlockManager& unlocks = UnlockManager::Instance();
    store().SetInt("Three", 3);
    CheckInt greater;
    greater.Key = "Three";
    greater.Operator = ExpressionOp::Greater;
    greater.Value = 2;
    EXPECT_TRUE(greater.Evaluate(unlocks));
    // Greater is strict, so 3 against 3 does not hold.
    greater.Value = 3;
    EXPECT_FALSE(greater.Evaluate(unlocks));
    CheckKeyHasValue has;
    has.Key = "Absent";
    EXPECT_FALSE(has.Evaluate(unlocks));
    has.Invert = true;
    EXPECT_TRUE(has.Evaluate(unlocks));
    CheckDateRange same;
    same.StartDate = same.EndDate =
        Date{std::chrono::year{2020}, std::chrono::May, std::chrono::day{1}};
    same.Invert = true;
    // Today is not that day, so an inverted range of one day would hold. It does not: equal dates
    // put no limit on the step, and inverting it makes it fail.
    EXPECT_FALSE(same.Evaluate(unlocks));
    auto scripts = UnlockScriptDeserializer::Deserialize(
        "<UnlockScripts><Item><Name /><EvaluationTrigger>startday</EvaluationTrigger><Expressions>"
        "<Expression Type=\"SetInt\"><Property Key=\"Key\" Value=\"K\" /><Property Key=\"Value\" "
        "Value=\"7\" /></Expression><Expression Type=\"CheckAppVersion\" /></Expressions></Item>"
        "</UnlockScripts>");
    ASSERT_EQ(scripts.size(), 1u);
    // The trigger is matched by exact case, so "startday" is not recognised and falls back to
    // EndDay without an error.
    EXPECT_EQ(scripts[0].EvaluationTrigger, EvaluationTrigger::EndDay);
    // An unknown step keeps its place in the list as the shared null step, and the steps around it
    // are still read.
    EXPECT_EQ(scripts[0].Expressions[1], NullExpression::Instance());
    EXPECT_TRUE(scripts[0].Expressions[0]->Evaluate(unlocks));
    EXPECT_EQ(store().GetInt("K"), 7) << "no Increment property stores the value";
    // An unknown operator is not replaced by a default: it fails the reading of the whole text,
    // not just of its own step.
    EXPECT_THROW(UnlockScriptDeserializer::Deserialize(
                     "<UnlockScripts><Item><Name /><EvaluationTrigger /><Expressions><Expression "
                     "Type=\"CheckInt\"><Property Key=\"Operator\" Value=\"More\" /></Expression>"
                     "</Expressions></Item></UnlockScripts>"),
                 XmlError);
}

} // namespace
} // namespace nuppi
