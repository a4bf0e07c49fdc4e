/*
 * Holds the state changes of plants and slots, their JSON form and the catalogue read from a
 * resource. A slot changes its flags and plant and raises events, and watering is passed on from
 * the slot to its plant. The public writers and readers go through PlantJson and PlantFrom, so a
 * plant has the same form alone, inside a slot and in the catalogue. The readers turn exceptions
 * into an empty result, while Parse throws for a bad catalogue but skips single bad records.
 */
#include "play/gardening/garden_model.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/analytics/analytics_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace nuppi {

using nlohmann::json;

GardenPlant::GardenPlant(std::string id, std::string category, std::vector<std::string> prefabName,
                         std::string itemPrefabPath, int level, int levelLimit)
    : CarriableItem(std::move(id), std::move(category), std::move(itemPrefabPath)),
      PrefabName(std::move(prefabName)), Level(level), LevelLimit(levelLimit) {}

// Declaring this copy also leaves the class without an implicit move, so a std::vector of plants
// copies them when it grows, and subscribers are lost then too.
GardenPlant::GardenPlant(const GardenPlant& other)
    : CarriableItem(other), PrefabName(other.PrefabName), Level(other.Level),
      LevelLimit(other.LevelLimit), HarvestAnimation(other.HarvestAnimation) {}

GardenPlant& GardenPlant::operator=(const GardenPlant& other) {
    if (this != &other) {
        CarriableItem::operator=(other);
        PrefabName = other.PrefabName;
        Level = other.Level;
        LevelLimit = other.LevelLimit;
        HarvestAnimation = other.HarvestAnimation;
    }
    return *this;
}

void GardenPlant::Fields(FieldVisitor& v) {
    v("ItemID", ItemID);
    v("ItemCategory", ItemCategory);
    v("ItemPrefabPath", ItemPrefabPath);
    v("PrefabName", PrefabName);
    v("Level", Level);
    v("LevelLimit", LevelLimit);
    v("HarvestAnimation", HarvestAnimation);
}

void GardenPlant::ChangeLevel(int amount) {
    const int before = Level;
    // With LevelLimit 4 and Level 2, an amount of 5 gives 7, held to 3, and the event carries (3,
    // 1). The inner max keeps the upper bound at 0 for a LevelLimit of 0, as std::clamp needs
    // bounds in order.
    Level = std::clamp(Level + amount, 0, std::max(0, LevelLimit - 1));
    OnLevelChanged(Level, Level - before);
}

void GardenSlot::Dig() {
    if (Dug) {
        return;
    }
    Dug = true;
    OnDug();
}

// The slot shares the seed object it is given and resets that object's level, so a caller that
// wants to keep its seed unchanged must pass a copy. OnSowed is raised while Dug and Watered still
// have their old values. A slot that already has a plant ignores the seed and raises nothing.
void GardenSlot::Sow(std::shared_ptr<GardenPlant> seed) {
    if (!Plant && seed) {
        AnalyticsManager::Instance().GardenPlantSeed(seed->ItemID);
        Plant = std::move(seed);
        Plant->Level = 0;
        OnSowed(*Plant);
    }
    Dug = false;
    Watered = false;
}

void GardenSlot::Water() {
    if (Watered) {
        return;
    }
    // Set before the events, so a handler that waters the slot again returns at once. Watering
    // does not change the plant's level here.
    Watered = true;
    OnWatered();
    if (Plant) {
        Plant->Water();
    }
}

namespace garden_json {
namespace {

// Empty text is written as null, which ReadText turns back into empty text, so the round trip
// loses nothing.
json TextOrNull(const std::string& text) {
    return text.empty() ? json(nullptr) : json(text);
}

json PlantJson(const GardenPlant* plant) {
    if (plant == nullptr) {
        return nullptr;
    }
    return json{{"PrefabName", plant->PrefabName},
                {"Level", plant->Level},
                {"LevelLimit", plant->LevelLimit},
                {"HarvestAnimation", plant->HarvestAnimation},
                {"ItemID", TextOrNull(plant->ItemID)},
                {"ItemCategory", TextOrNull(plant->ItemCategory)},
                {"ItemPrefabPath", TextOrNull(plant->ItemPrefabPath)}};
}

// A text member; null reads as empty, a missing member keeps the fresh value.
void ReadText(const json& o, const char* key, std::string& into) {
    auto it = o.find(key);
    if (it == o.end()) {
        return;
    }
    into = it->is_null() ? std::string() : it->get<std::string>();
}

// Unlike in ReadText, null here keeps the value already in `into`. A value that cannot be
// converted, such as text for Level, makes get throw.
template <class T>
void ReadValue(const json& o, const char* key, T& into) {
    auto it = o.find(key);
    if (it != o.end() && !it->is_null()) {
        into = it->get<T>();
    }
}

// Throws on members of the wrong kind.
std::shared_ptr<GardenPlant> PlantFrom(const json& o) {
    // Null is a valid "no plant" and not an error; this is how an unsown slot is read back.
    if (o.is_null()) {
        return nullptr;
    }
    if (!o.is_object()) {
        throw std::runtime_error("a plant is no object");
    }
    auto plant = std::make_shared<GardenPlant>();
    ReadValue(o, "PrefabName", plant->PrefabName);
    ReadValue(o, "Level", plant->Level);
    ReadValue(o, "LevelLimit", plant->LevelLimit);
    ReadValue(o, "HarvestAnimation", plant->HarvestAnimation);
    ReadText(o, "ItemID", plant->ItemID);
    ReadText(o, "ItemCategory", plant->ItemCategory);
    ReadText(o, "ItemPrefabPath", plant->ItemPrefabPath);
    return plant;
}

} // namespace

std::string WritePlant(const GardenPlant* plant) {
    return PlantJson(plant).dump();
}

std::string WriteSlot(const GardenSlot& slot) {
    json o{{"Plant", PlantJson(slot.Plant.get())},
           {"Dug", slot.Dug},
           {"Watered", slot.Watered},
           {"index", slot.index}};
    return o.dump();
}

// WritePlant(nullptr) gives the text null, which is no object and so comes back as nullptr, the
// same result as for broken text.
std::shared_ptr<GardenPlant> ReadPlant(std::string_view text) {
    try {
        json o = json::parse(text);
        if (!o.is_object()) {
            return nullptr;
        }
        return PlantFrom(o);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::optional<GardenSlot> ReadSlot(std::string_view text) {
    try {
        json o = json::parse(text);
        if (!o.is_object()) {
            return std::nullopt;
        }
        GardenSlot slot;
        if (auto it = o.find("Plant"); it != o.end()) {
            // A malformed plant throws out of here, so the whole slot is rejected rather than
            // returned without its plant.
            slot.Plant = PlantFrom(*it);
        }
        ReadValue(o, "Dug", slot.Dug);
        ReadValue(o, "Watered", slot.Watered);
        ReadValue(o, "index", slot.index);
        return slot;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace garden_json

namespace {

// A function-local static exists from its first use on, whatever the order of static
// initialisation. After Reset, references and plant pointers taken from the old catalogue dangle.
std::unique_ptr<PlantsDefinitions>& Kept() {
    static std::unique_ptr<PlantsDefinitions> kept;
    return kept;
}

} // namespace

PlantsDefinitions& PlantsDefinitions::GetInstance() {
    auto& kept = Kept();
    if (!kept) {
        // The empty catalogue is put in place before reading, so a failed read leaves a usable
        // empty one and is not tried again until Reset.
        kept = std::make_unique<PlantsDefinitions>();
        auto text = Resources::TryLoad<TextAsset>(kResourcePath);
        if (!text) {
            log::Error("PlantsDefinitions::GetInstance - '{}' is missing.", kResourcePath);
        } else {
            try {
                *kept = Parse(text->text);
            } catch (const std::exception& e) {
                log::Exception("PlantsDefinitions::GetInstance", e);
            }
        }
    }
    return *kept;
}

void PlantsDefinitions::Reset() {
    Kept().reset();
}

PlantsDefinitions PlantsDefinitions::Parse(std::string_view text) {
    json o;
    try {
        o = json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("The plant catalogue is no JSON: ") + e.what());
    }
    auto list = o.find("GardenPlantsDefinitions");
    // The find above may run before this check, because on JSON that is no object it returns end()
    // instead of throwing.
    if (!o.is_object() || list == o.end() || !list->is_array()) {
        throw std::runtime_error("The plant catalogue has no 'GardenPlantsDefinitions' list");
    }
    PlantsDefinitions catalogue;
    for (const json& entry : *list) {
        // The try sits inside the loop so that one bad record costs only itself. A null entry is
        // passed over without a warning.
        try {
            if (auto plant = garden_json::PlantFrom(entry)) {
                catalogue.GardenPlantsDefinitions.push_back(*plant);
            }
        } catch (const std::exception& e) {
            log::Warning("PlantsDefinitions::Parse - A plant record was skipped: {}", e.what());
        }
    }
    return catalogue;
}

// The pointer leads into the vector, so adding or removing plants can invalidate it. If two
// records share an id, the later one is never returned.
GardenPlant* PlantsDefinitions::GetGardenPlants(std::string_view id) {
    for (GardenPlant& plant : GardenPlantsDefinitions) {
        if (plant.ItemID == id) {
            return &plant;
        }
    }
    log::Warning("Failed To Find GardenPlant for given ID: {}", id);
    return GardenPlantsDefinitions.empty() ? nullptr : &GardenPlantsDefinitions.front();
}

} // namespace nuppi
