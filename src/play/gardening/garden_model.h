// The plain data of the vegetable patch: a plant that grows level by level, a slot that is dug,
// sown, watered and harvested, the built-in catalogue of plants, and the compact JSON in which a
// slot or a vase's flower is kept in the settings store. The objects draw nothing; their views
// listen to their events.
#pragma once

#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "state/items/items_definitions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

class GardenPlant : public CarriableItem {
public:
    using LevelHandler = Event<int, int>;
    using WaterHandler = Event<>;

    GardenPlant() = default;
    GardenPlant(std::string id, std::string category, std::vector<std::string> prefabName,
                std::string itemPrefabPath, int level, int levelLimit);
    // Copies the record, never the subscribers: a seed's copy is a plant of its own.
    GardenPlant(const GardenPlant& other);
    GardenPlant& operator=(const GardenPlant& other);

    // The record as scene data (a seed template carries one).
    void Fields(FieldVisitor& v);

    // Moves the level by `amount`, held between 0 and ripe, and raises OnLevelChanged with the new
    // level and the change applied (also when that is 0).
    void ChangeLevel(int amount);
    void Water() { OnWatered(); }
    bool Ripe() const { return Level >= LevelLimit - 1; }
    bool HasId() const { return !ItemID.empty(); }

    std::vector<std::string> PrefabName;
    int Level = 0;
    int LevelLimit = 1;
    int HarvestAnimation = 0;

    LevelHandler OnLevelChanged;
    WaterHandler OnWatered;
};

class GardenSlot {
public:
    using GardenSlotHandler = Event<>;
    using GardenSowingHandler = Event<GardenPlant&>;

    // Sets Dug and raises OnDug, unless already dug.
    void Dig();
    // An empty slot takes the seed as its plant at level 0; in every case Dug and Watered clear.
    void Sow(std::shared_ptr<GardenPlant> seed);
    // Sets Watered and raises OnWatered and the plant's OnWatered, unless already watered.
    void Water();

    std::shared_ptr<GardenPlant> Plant;
    bool Dug = false;
    bool Watered = false;
    int index = 0;

    GardenSlotHandler OnDug;
    GardenSlotHandler OnWatered;
    GardenSowingHandler OnSowed;
};

// The records as they are stored: compact JSON, members matched by name in any order, unknown
// ones ignored, missing ones left at a fresh object's values. The readers return nothing for a
// text that is no such record.
namespace garden_json {
std::string WritePlant(const GardenPlant* plant);
std::string WriteSlot(const GardenSlot& slot);
std::shared_ptr<GardenPlant> ReadPlant(std::string_view text);
std::optional<GardenSlot> ReadSlot(std::string_view text);
} // namespace garden_json

// The built-in catalogue of plants, "Settings/PlantsDefinitions".
class PlantsDefinitions {
public:
    static constexpr const char* kResourcePath = "Settings/PlantsDefinitions";

    // The catalogue, read on first use (empty when the resource is missing or unreadable).
    static PlantsDefinitions& GetInstance();
    // Forgets the kept catalogue, so the next GetInstance reads the resource again.
    static void Reset();
    // Reads a catalogue text (a JSON object with "GardenPlantsDefinitions", a list of plant
    // records); throws std::runtime_error when it cannot be read.
    static PlantsDefinitions Parse(std::string_view text);

    // The first plant with exactly that id, else a warning and the first plant (nullptr when the
    // catalogue is empty). The catalogue's own record, not a copy.
    GardenPlant* GetGardenPlants(std::string_view id);

    std::vector<GardenPlant> GardenPlantsDefinitions;
};

} // namespace nuppi
