// The garden's plain data: growth held inside its levels, the slot's dig, sowing and watering
// rules, the stored JSON record (read leniently, written compactly), and the plant catalogue.
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "play/gardening/garden_model.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nuppi::test {
namespace {

// Checks the garden's records directly, without views or a running scene. The plants mostly come
// from this helper, whose four prefab names and limit of 4 give levels 0 to 3. Events are observed
// through counters captured by reference, with a local Object passed as the listener's owner. The
// JSON tests pass text through the garden_json readers and compare fields, and the catalogue test
// also listens to the log.
std::shared_ptr<GardenPlant> Carrot(int level = 0) {
    return std::make_shared<GardenPlant>("Carrot", "Vegetables",
                                         std::vector<std::string>{"C0", "C1", "C2", "C3"},
                                         "Templates/Garden/Harvest/Carrot", level, 4);
}

TEST(GardenPlant, ChangeLevelIsHeldBetweenSeedAndRipeAndAlwaysReportsTheChangeMade) {
    struct Case {
        int from, by, to, change;
    };
    // With a limit of 4 the top level is 3, so 0 + 9 stops at 3 and reports a change of 3, not 9.
    // At 3 + 1 nothing moves, yet the event is still raised, with a change of 0.
    for (Case c : {Case{0, 1, 1, 1}, {2, 1, 3, 1}, {3, 1, 3, 0}, {1, -5, 0, -1}, {0, 9, 3, 3}}) {
        auto plant = Carrot(c.from);
        std::vector<std::pair<int, int>> seen;
        Object owner;
        plant->OnLevelChanged.Attach(&owner,
                                     [&](int level, int diff) { seen.push_back({level, diff}); });
        plant->ChangeLevel(c.by);
        EXPECT_EQ(plant->Level, c.to) << c.from << " + " << c.by;
        // This must stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], std::make_pair(c.to, c.change));
    }
}

TEST(GardenPlant, ACopyKeepsTheRecordButNotTheListeners) {
    auto plant = Carrot(2);
    Object owner;
    int heard = 0;
    plant->OnWatered.Attach(&owner, [&] { ++heard; });
    GardenPlant copy = *plant;
    copy.Water();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(copy.Level, 2);
    EXPECT_EQ(copy.PrefabName.size(), 4u);
}

TEST(GardenSlot, DigAndWaterHappenOncePerStateAndSowingAlwaysClosesTheHole) {
    World world; // sowing reports to analytics
    GardenSlot slot;
    Object owner;
    int dug = 0, watered = 0, plantWatered = 0, sowed = 0;
    slot.OnDug.Attach(&owner, [&] { ++dug; });
    slot.OnWatered.Attach(&owner, [&] { ++watered; });
    slot.OnSowed.Attach(&owner, [&](GardenPlant&) { ++sowed; });
    slot.Dig();
    slot.Dig();
    EXPECT_EQ(dug, 1);
    // Starting at level 2 makes it visible that sowing resets the seed to level 0.
    auto seed = Carrot(2);
    // Attached before sowing: the slot keeps this same object, so the listener is still there when
    // watering the slot waters its plant.
    seed->OnWatered.Attach(&owner, [&] { ++plantWatered; });
    slot.Sow(seed);
    EXPECT_EQ(slot.Plant, seed); // the very seed becomes the plant
    EXPECT_EQ(seed->Level, 0);
    EXPECT_FALSE(slot.Dug);
    slot.Water();
    slot.Water();
    EXPECT_EQ(watered, 1);
    EXPECT_EQ(plantWatered, 1);
    // Sowing a planted slot keeps its plant but still clears the marks.
    slot.Dug = true;
    // The slot is still watered from above and was marked dug by hand. The new seed is dropped
    // without raising OnSowed, so the count stays at 1, while both marks are cleared.
    slot.Sow(Carrot());
    EXPECT_EQ(slot.Plant, seed);
    EXPECT_EQ(sowed, 1);
    EXPECT_FALSE(slot.Dug);
    EXPECT_FALSE(slot.Watered);
}

TEST(GardenJson, ASlotIsWrittenCompactlyAndReadBackWhole) {
    GardenSlot slot;
    slot.Plant = Carrot(2);
    slot.Plant->HarvestAnimation = 1;
    slot.Watered = true;
    slot.index = 3;
    const std::string text = garden_json::WriteSlot(slot);
    // None of the values set above contains a space, so one found here could only come from the
    // formatting.
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    auto read = garden_json::ReadSlot(text);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->Plant);
    EXPECT_EQ(read->Plant->ItemID, "Carrot");
    EXPECT_EQ(read->Plant->ItemCategory, "Vegetables");
    EXPECT_EQ(read->Plant->ItemPrefabPath, "Templates/Garden/Harvest/Carrot");
    EXPECT_EQ(read->Plant->PrefabName, (std::vector<std::string>{"C0", "C1", "C2", "C3"}));
    EXPECT_EQ(read->Plant->Level, 2);
    EXPECT_EQ(read->Plant->LevelLimit, 4);
    EXPECT_EQ(read->Plant->HarvestAnimation, 1);
    EXPECT_TRUE(read->Watered);
    EXPECT_FALSE(read->Dug);
    EXPECT_EQ(read->index, 3);
    // Writing the read slot again compares the whole record at once, including member order and
    // anything not checked by a line of its own.
    EXPECT_EQ(garden_json::WriteSlot(*read), text);
}

TEST(GardenJson, MembersAreMatchedByNameAndMissingOnesKeepAFreshObjectsValues) {
    // "Extra" and "Colour" match no member and are skipped, whatever their type.
    auto read = garden_json::ReadSlot(
        R"({"index":5,"Extra":[1,2],"Plant":{"ItemID":"Tulip","Level":1,"Colour":"red"}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->index, 5);
    EXPECT_FALSE(read->Dug);
    ASSERT_TRUE(read->Plant);
    EXPECT_EQ(read->Plant->ItemID, "Tulip");
    // The record gives no limit, so this 1 is what a default plant starts with.
    EXPECT_EQ(read->Plant->LevelLimit, 1);
    EXPECT_TRUE(read->Plant->ItemPrefabPath.empty());
    auto empty = garden_json::ReadSlot(R"({"Plant":null,"Dug":true,"Watered":false,"index":0})");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->Plant);
    EXPECT_TRUE(empty->Dug);
    // A null id reads as the empty text, which the views treat as no plant.
    auto noId = garden_json::ReadPlant(R"({"ItemID":null,"Level":0})");
    ASSERT_TRUE(noId);
    EXPECT_FALSE(noId->HasId());
}

TEST(GardenJson, TextThatIsNoRecordReadsAsNothing) {
    // A known member of the wrong type rejects the whole slot, even when it sits inside the plant;
    // a missing or unknown member does not.
    for (const char* text : {"", "not json", "[1,2]", R"({"Dug":"yes"})", R"({"Plant":[1]})",
                             R"({"Plant":{"Level":"two"}})"}) {
        EXPECT_FALSE(garden_json::ReadSlot(text)) << text;
    }
    EXPECT_FALSE(garden_json::ReadPlant("{"));
    // Valid JSON, but a bare null is not a plant record, whereas a null "Plant" inside a slot
    // simply means an empty slot.
    EXPECT_FALSE(garden_json::ReadPlant("null"));
}

TEST(PlantsDefinitions, FindsByExactIdAndFallsBackToTheFirstWithAWarning) {
    PlantsDefinitions catalogue = PlantsDefinitions::Parse(
        R"({"GardenPlantsDefinitions":[{"ItemID":"Carrot","LevelLimit":4},{"ItemID":"Tulip"}]})");
    ASSERT_EQ(catalogue.GardenPlantsDefinitions.size(), 2u);
    // Comparing addresses shows that the lookup returns the catalogue's own entry, not a copy, so
    // the pointer depends on the catalogue staying alive.
    EXPECT_EQ(catalogue.GetGardenPlants("Tulip"), &catalogue.GardenPlantsDefinitions[1]);
    std::vector<std::string> warnings;
    log::SetConsole(false);
    int sink = log::AddSink([&](LogLevel level, std::string_view t) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(t);
        }
    });
    // The id differs only in case, which is enough to miss Tulip and get entry 0, Carrot.
    EXPECT_EQ(catalogue.GetGardenPlants("tulip"), &catalogue.GardenPlantsDefinitions[0]);
    // The sink writes to a local vector by reference, so it has to be removed before the test
    // ends.
    log::RemoveSink(sink);
    log::SetConsole(true);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Failed To Find GardenPlant for given ID: tulip"),
              std::string::npos);
    // A catalogue of the wrong shape throws, unlike the slot and plant readers, which return
    // nothing.
    EXPECT_THROW(PlantsDefinitions::Parse("[]"), std::runtime_error);
    // An empty catalogue has no first entry to fall back on, so callers must expect null.
    EXPECT_EQ(PlantsDefinitions().GetGardenPlants("x"), nullptr);
}

} // namespace
} // namespace nuppi::test
