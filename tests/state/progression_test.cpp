// The shipped parcels over sixty days through the real day clock and unlock manager, with stops in
// the middle of days, and saves that were cut short or spoiled.
#include "engine/assets/model.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "state/tutorial/tutorial_manager.h"
#include "state_fixture.h"

#include <map>
#include <set>

namespace nuppi {
namespace {

// What the parcel crate makes of a reward, reduced to a name that tells owned things apart.
std::string KeyOf(const InventoryItem& item) {
    // The casts are tried in turn and the first match names the item. An absent optional text
    // counts as empty, so the key is still formed, only with nothing after its colon.
    if (auto* c = dynamic_cast<const ClothingItem*>(&item)) {
        return "Clothing:" + c->Resource.value_or("");
    }
    if (auto* t = dynamic_cast<const ToyItem*>(&item)) {
        return "Toy:" + item_names::ToString(t->ToyItemType);
    }
    if (auto* b = dynamic_cast<const BathToyItem*>(&item)) {
        return "Bath:" + b->Prefab.value_or("");
    }
    if (dynamic_cast<const BubbleBathItem*>(&item)) {
        // The colour is left out, so bubble baths of every colour are counted under one key.
        return "BubbleBath";
    }
    if (auto* s = dynamic_cast<const SeedItem*>(&item)) {
        return "Seed:" + s->SeedType.value_or("");
    }
    if (auto* e = dynamic_cast<const EdibleItem*>(&item)) {
        return "Edible:" + e->Name.value_or("");
    }
    if (auto* d = dynamic_cast<const TofferToyItem*>(&item)) {
        // The material is part of the key, which keeps the red and the blue ball apart. A toy
        // without one ends in a bare colon, as in "Dog:Bone:".
        return "Dog:" + item_names::ToString(d->TofferToyType()) + ":" +
               item_names::ResourceText(d->TofferToyMaterial);
    }
    if (auto* f = dynamic_cast<const FishActivityItem*>(&item)) {
        return "Fish:" + item_names::ToString(f->FishItemType);
    }
    return "Unknown";
}

// Turns a reward into the item the player owns, copying only the fields that tell it apart.
// OpenParcel stores the result and OwnedCounts makes one just for its key, so a waiting reward and
// the same reward once owned are counted under the same name.
InventoryItemPtr MakeItem(const UnlockItemExpression& reward) {
    if (auto* r = dynamic_cast<const UnlockClothing*>(&reward)) {
        auto item = std::make_shared<ClothingItem>();
        item->Resource = r->Resource;
        item->SlotType = r->SlotType;
        return item;
    }
    if (auto* r = dynamic_cast<const UnlockToy*>(&reward)) {
        auto item = std::make_shared<ToyItem>();
        item->ToyItemType = r->ToyItemType;
        return item;
    }
    if (auto* r = dynamic_cast<const UnlockBathToy*>(&reward)) {
        auto item = std::make_shared<BathToyItem>();
        item->Prefab = r->Prefab;
        return item;
    }
    if (auto* r = dynamic_cast<const UnlockBubbleBath*>(&reward)) {
        auto item = std::make_shared<BubbleBathItem>();
        item->Color = r->Color;
        return item;
    }
    if (auto* r = dynamic_cast<const UnlockSeed*>(&reward)) {
        auto item = std::make_shared<SeedItem>();
        item->SeedType = r->SeedType;
        return item;
    }
    if (auto* r = dynamic_cast<const UnlockEdible*>(&reward)) {
        return std::make_shared<EdibleItem>(r->Name.value_or(""));
    }
    if (auto* r = dynamic_cast<const UnlockTofferToy*>(&reward)) {
        auto item = std::make_shared<TofferToyItem>();
        item->SetTofferToyType(r->TofferToyType);
        item->TofferToyMaterial = r->TofferToyMaterial;
        return item;
    }
    // The last kind is not tested for: a reward that matches none of the casts becomes a plain
    // fish. A new kind of reward left out here would be counted as "Fish:Fish" and upset the count
    // of two expected below.
    auto* r = dynamic_cast<const UnlockFishItem*>(&reward);
    auto item = std::make_shared<FishActivityItem>();
    item->FishItemType = r ? r->FishItemType : FishItemType::Fish;
    return item;
}

// The crate's opening: one reward, owned and both lists written (the store is saved later).
bool OpenParcel(std::string* voice = nullptr) {
    UnlockItemPtr reward;
    // A successful call takes the reward out of the queue. With nothing waiting, the function
    // leaves before it touches the voice or either list.
    if (!UnlockManager::Instance().TryGetItem(reward)) {
        return false;
    }
    if (voice) {
        *voice = reward->VoiceOver.value_or("");
    }
    // The item is added before the lists are written, so both texts describe the same moment: the
    // reward is in the inventory and gone from the queue. Writing only one of them could lose the
    // reward or give it twice after a restart.
    InventoryManager::Instance().Add(MakeItem(*reward));
    InventoryManager::Instance().Serialize();
    UnlockManager::Instance().SerializeCache();
    return true;
}

// The bath and the dog use up what is used up, and the inventory is saved.
void UseUpConsumables() {
    InventoryManager& inventory = InventoryManager::Instance();
    for (const InventoryItemPtr& item :
         inventory.All([](const InventoryItem& i) { return i.Consumable && !i.Bonus; })) {
        inventory.Remove(item);
    }
    inventory.Serialize();
}

// Counts what is owned together with what still waits in the queue. A reward not yet opened
// therefore counts as given, and one that is both owned and queued again shows up as two. Bonus
// items are left out.
std::map<std::string, int> OwnedCounts() {
    std::map<std::string, int> counts;
    for (const InventoryItemPtr& item : InventoryManager::Instance().items()) {
        if (!item->Bonus) {
            ++counts[KeyOf(*item)];
        }
    }
    for (const UnlockItemPtr& reward : UnlockManager::Instance().queue()) {
        ++counts[KeyOf(*MakeItem(*reward))];
    }
    return counts;
}

class ProgressionTest : public StateTest {};

TEST_F(ProgressionTest, ShippedScriptsReadWholeWithEveryRewardStatingItsScale) {
    StartManagers();
    const auto& scripts = UnlockManager::Instance().scripts();
    ASSERT_GE(scripts.size(), 30u) << "one error in the file empties it";
    std::set<std::string> kinds;
    for (const UnlockScript& script : scripts) {
        for (const ScriptExpressionPtr& step : script.Expressions) {
            // A step whose type is not known is read as this one shared object, so comparing
            // pointers is enough to find it.
            EXPECT_NE(step, NullExpression::Instance()) << script.Name;
            // Conditions and other steps that give nothing fail the cast and are passed over.
            if (auto reward = std::dynamic_pointer_cast<UnlockItemExpression>(step)) {
                kinds.insert(reward->TypeName());
                EXPECT_GT(reward->ScaleFactor, 0.f) << script.Name;
                // Searching backwards from position 0 can only match at the very start, so this is
                // a prefix test. A missing voice line becomes an empty text and fails it.
                EXPECT_EQ(reward->VoiceOver.value_or("").rfind("Item_", 0), 0u) << script.Name;
                EXPECT_FALSE(reward->Resource.value_or("").empty()) << script.Name;
            }
        }
    }
    // The eight are the seven kinds MakeItem casts to before its last step, and the fish item.
    EXPECT_EQ(kinds.size(), 8u) << "every kind of reward is used";
}

// The parcel shows a reward at its model's longest side times its scale factor; every reward
// should rise out of the box at about one unit, garments as much as toys.
TEST_F(ProgressionTest, EveryRewardShowsAtAboutOneUnitAndItsMaterialExists) {
    constexpr float kSmallest = 0.8f;
    constexpr float kLargest = 1.2f;
    // Model and material types are registered before the loop asks Resources for either.
    Model::Register();
    RegisterRenderAssets();
    StartManagers();
    for (const UnlockScript& script : UnlockManager::Instance().scripts()) {
        for (const ScriptExpressionPtr& step : script.Expressions) {
            auto reward = std::dynamic_pointer_cast<UnlockItemExpression>(step);
            if (!reward) {
                continue;
            }
            const std::string path = reward->Resource.value_or("");
            auto model = Resources::Load<Model>(path);
            // Stops the whole test, not just this reward, because the model is dereferenced right
            // below.
            ASSERT_TRUE(model) << script.Name << ": " << path;
            // The parts are joined into one box first, since a model made of several meshes is
            // longer than any one of them may be.
            Bounds all;
            for (const Model::MeshPart& part : model->meshes) {
                all.Encapsulate(part.mesh->bounds());
            }
            const Vec3 size = all.size();
            // A model with sides 0.5, 2 and 1 and a scale factor of 0.5 shows at 2 * 0.5 = 1.0,
            // which is within the limits.
            const float shown = std::max({size.x, size.y, size.z}) * reward->ScaleFactor;
            EXPECT_GE(shown, kSmallest) << script.Name;
            EXPECT_LE(shown, kLargest) << script.Name;
            // Only dog toys name a material of their own. "NONE" stands for no material and is not
            // a path to load.
            if (auto toy = std::dynamic_pointer_cast<UnlockTofferToy>(reward);
                toy && toy->TofferToyMaterial && *toy->TofferToyMaterial != "NONE") {
                EXPECT_TRUE(Resources::Load<Material>(*toy->TofferToyMaterial)) << script.Name;
            }
        }
    }
}

TEST_F(ProgressionTest, SixtyDaysWithStopsGiveEachOneTimeRewardOnceAndEveryMorningAParcel) {
    StartManagers();
    // These three sets remember days, not passes of the loop. A day that was stopped comes round
    // again under the same number, and without the sets it would be stopped again on each pass
    // until the guard ran out.
    std::set<int> firstMornings;
    std::set<int> stoppedBeforeOpening;
    std::set<int> stoppedAfterOpening;
    std::vector<std::string> voices;
    int bubbleBathsGiven = 0;
    int guard = 0;
    // The guard only matters if the days cease to advance. Sixty days, 15 stops before opening (1,
    // 5, ... 57) and 12 after it (2, 7, ... 57) make 87 passes, well below 200.
    while (store().GetInt("DaysElapsed") < 60 && ++guard < 200) {
        // Fetched anew on each pass, because a restart in the last one has replaced the managers;
        // a reference must not be kept across Restart().
        TimeController& clock = TimeController::Instance();
        clock.StartDayDelayed();
        Frames(2);
        int day = clock.Day();
        // Holds on a repeated day too, as the stored count moves on only when a day is ended.
        ASSERT_EQ(day, store().GetInt("DaysElapsed") + 1);
        // The insertion comes first so that it runs for every day. Only the first visit is
        // checked, since a day entered again after its parcel was opened may have an empty queue.
        if (firstMornings.insert(day).second && day <= 30) {
            EXPECT_GE(UnlockManager::Instance().CacheCount(), 1) << "empty morning on day " << day;
        }
        // The remainder is tested first, so only days 1, 5, 9 and so on enter the set. Day 17 also
        // meets the rule below (17 % 5 is 2), so it is stopped twice and played three times.
        if (day % 4 == 1 && stoppedBeforeOpening.insert(day).second) {
            Restart();
            StartManagers();
            continue;
        }
        std::string voice;
        // A repeated day may have nothing left to open; then no voice is noted, but the day still
        // runs to its end.
        if (OpenParcel(&voice)) {
            voices.push_back(voice);
            // The prefix covers all three colours; they are told apart by their full names at the
            // end.
            bubbleBathsGiven += voice.rfind("Item_BubbleBath", 0) == 0 ? 1 : 0;
        }
        if (day % 5 == 2 && stoppedAfterOpening.insert(day).second) {
            Restart();
            StartManagers();
            continue;
        }
        UseUpConsumables();
        Frames(30);
        clock.EndDay();
        // Stops right after bedtime, on days 7, 14, ... 56, so the ended day must already be
        // stored when the managers come back.
        if (day % 7 == 0) {
            Restart();
            StartManagers();
        }
    }
    // Tells a finished run from one the guard cut off.
    ASSERT_EQ(store().GetInt("DaysElapsed"), 60);

    // Each of the thirty first parcels is owned exactly once (the start's fish and bowl aside).
    std::map<std::string, int> counts = OwnedCounts();
    // Written in the form KeyOf gives. These 17, twelve garments and one fish make up the thirty
    // parcels.
    const std::vector<std::string> oneTime{"Toy:Kite",
                                           "Toy:Scooter",
                                           "Toy:JackInBox",
                                           "Toy:Blocks",
                                           "Dog:Bone:",
                                           "Dog:Stick:",
                                           "Dog:Ball:Materials/Items/BallRed",
                                           "Dog:Ball:Materials/Items/BallBlue",
                                           "Seed:Carrot",
                                           "Seed:Sunflower",
                                           "Seed:Tulip",
                                           "Fish:Tank",
                                           "Edible:Strawberry",
                                           "Edible:Banana",
                                           "Bath:Models/Items/Bath/ToyBoat",
                                           "Bath:Models/Items/Bath/BathWhale",
                                           "Bath:Models/Items/Bath/BathFrog"};
    for (const std::string& key : oneTime) {
        // Looking up a key that is not there adds it with a count of 0, so a reward never given
        // fails here like one given twice.
        EXPECT_EQ(counts[key], 1) << key;
    }
    int garments = 0;
    for (const auto& [key, n] : counts) {
        if (key.rfind("Clothing:", 0) == 0) {
            EXPECT_EQ(n, 1) << key;
            ++garments;
        }
    }
    EXPECT_EQ(garments, 15) << "three at the start and twelve from parcels";
    EXPECT_EQ(counts["Fish:Fish"], 2) << "the start's goldfish and one parcel fish";
    // After day 30 the consumables keep coming.
    EXPECT_GE(bubbleBathsGiven, 10);
    EXPECT_GE(std::count(voices.begin(), voices.end(), "Item_Treat"), 10);
    for (const char* colour :
         {"Item_BubbleBathWhite", "Item_BubbleBathRed", "Item_BubbleBathGreen"}) {
        EXPECT_GE(std::count(voices.begin(), voices.end(), colour), 1) << colour;
    }
}

TEST_F(ProgressionTest, TheFirstThreeMorningsEachHoldATutorialParcel) {
    StartManagers();
    for (int day = 1; day <= 3; ++day) {
        // Starts the day directly, so the parcel has to be in the queue when the call returns,
        // with no frame in between.
        TimeController::Instance().StartDay();
        EXPECT_EQ(UnlockManager::Instance().CacheCount(), 1) << day;
        EXPECT_TRUE(OpenParcel());
        TimeController::Instance().EndDay();
        EXPECT_EQ(UnlockManager::Instance().CacheCount(), 0) << "nothing queued at day end";
    }
}

// Saves cut short or spoiled: every one still starts a game with a day, an inventory and parcels.
struct BrokenSave {
    // The name becomes the ending of the test's name, so it may hold only letters and digits. Each
    // of the other four texts is put in the store as it stands, under the key its reader uses.
    const char* name;
    const char* inventory;
    const char* cache;
    const char* flags;
    const char* ingredients;
};

class BrokenSaveTest : public StateTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(BrokenSaveTest, StartsAPlayableGame) {
    const BrokenSave& save = GetParam();
    store().SetInt("DaysElapsed", 5);
    store().SetString("Inventory", save.inventory);
    store().SetString("UnlockCache", save.cache);
    store().SetString("TutorialFlags", save.flags);
    store().SetString("InventoryIngredients", save.ingredients);
    // The spoiled texts have to be saved before the restart, which is what makes the managers read
    // them.
    store().Save();
    Restart();
    StartManagers();
    InventoryManager& inventory = InventoryManager::Instance();
    EXPECT_NE(inventory.First<ClothingItem>(), nullptr) << "the default clothes are owned";
    EXPECT_NE(inventory.First<BubbleBathItem>(), nullptr);
    // The text that could not be read is kept under a key of its own, while the usual key gets a
    // new inventory in its place.
    EXPECT_EQ(store().GetString(InventoryManager::kUnreadableKey), save.inventory);
    EXPECT_FALSE(store().GetString("Inventory").empty());

    SceneObject& object = world->CreateObject("Tutorial");
    TutorialManager& tutorial = object.AddComponent<TutorialManager>();
    Frames(1);
    // With the flags unreadable every door is open: a player who is on day five is not shut out by
    // a tutorial already done.
    EXPECT_TRUE(tutorial.KitchenUnlocked());
    EXPECT_TRUE(tutorial.FrontDoorUnlocked());
    EXPECT_TRUE(tutorial.GardenUnlocked());
    EXPECT_TRUE(tutorial.LivingRoomUnlocked());
    EXPECT_EQ(store().GetString(TutorialManager::kUnreadableKey), save.flags);

    // A list cut short, a text of another format and an object in place of a list all read as no
    // ingredients. Saving one afterwards has to give a readable list again.
    EXPECT_TRUE(Inventory::ReadIds().empty());
    Inventory::SaveIngredient(*ItemsDefinitions::GetInstance().GetCookingIngredient("Apple"));
    EXPECT_EQ(Inventory::ReadIds(), std::vector<std::string>{"Apple"});

    TimeController::Instance().StartDay();
    EXPECT_EQ(TimeController::Instance().Day(), 6);
    // Nothing from the spoiled queue is carried over, so the only parcel is the one the new day
    // brings.
    EXPECT_EQ(UnlockManager::Instance().CacheCount(), 1) << "day six's parcel waits";
}

// The three saves fail at different depths: one breaks off inside a tag or a list, one is not in
// the expected format at all, and one is well formed but holds values or elements the readers do
// not know.
INSTANTIATE_TEST_SUITE_P(
    Saves, BrokenSaveTest,
    ::testing::Values(
        BrokenSave{"Truncated", "<?xml version=\"1.0\"?>\n<Inventory>\n  <Item Type=\"ToyItem\">",
                   "<Cache>\n  <Expression Type=\"UnlockToy\"",
                   "<Tutorial>\n  <Flag Key=", "[\"Apple\", \"Pe"},
        BrokenSave{"Garbage", "\x01\x02garbage", "not xml at all", "{}", "<xml/>"},
        BrokenSave{"WrongShape",
                   "<Inventory><Item Type=\"ToyItem\"><Property Key=\"ToyItemType\" "
                   "Value=\"Yoyo\"/></Item></Inventory>",
                   "<Cache><Expression Type=\"UnlockToy\"><Property Key=\"ToyItemType\" "
                   "Value=\"Yoyo\"/></Expression></Cache>",
                   "<Flags/>", "{\"a\": 1}"}),
    [](const auto& p) { return std::string(p.param.name); });

// The line about a spoiled cache names the failure's type as it reads in the code.
TEST_F(ProgressionTest, ASpoiledCacheIsReportedWithTheFailuresReadableTypeName) {
    store().SetString("UnlockCache", "not xml at all");
    store().Save();
    Restart();
    std::vector<std::string> lines;
    // Added after the restart and before the managers start, because the queue is read while they
    // start. The filter leaves out other lines logged meanwhile.
    int sink = log::AddSink([&](LogLevel, std::string_view t) {
        if (t.find("occurred Deserializing Unlock Cache") != std::string_view::npos) {
            // Copies the text, as the view need not stay valid after the call.
            lines.emplace_back(t);
        }
    });
    StartManagers();
    // Removed before the assertions: the sink refers to a local list, and a failing ASSERT leaves
    // the function at once.
    log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "An exception of type 'XmlError' occurred Deserializing Unlock Cache");
}

} // namespace
} // namespace nuppi
