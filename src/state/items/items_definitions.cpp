/*
 * Builds the item table from built-in lists or from XML and keeps one copy for the whole program,
 * made on the first GetInstance call. A failed load leaves the built-in lists in place. The
 * lookups hand out pointers into that kept table. Inventory stores bare ids, oldest first, as a
 * JSON list in the settings store, and turns them back into ingredients through the table when
 * asked, so a changed table also changes what the remembered ids yield.
 */
#include "state/items/items_definitions.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "foundation/core/saved_keys.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace nuppi {
namespace {

// Three ids is what the game remembers of the gathered ingredients.
constexpr size_t kRememberedIngredients = 3;

// Scans from the front, so of two definitions with the same id the earlier one wins. The result
// points into the list and stays valid only while that list is neither changed nor destroyed.
template <class T>
const T* FindById(const std::vector<T>& list, std::string_view id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& d) { return d.ItemID == id; });
    return it == list.end() ? nullptr : &*it;
}

// Reads up to four numbers parted by whitespace over a white, opaque start value. Channels the
// text does not reach stay 1: "0.5 0.2 0.1" gives alpha 1. A part that is no number puts 0 in its
// channel and ends the reading, so "0.5 x" gives 0.5, 0, 1, 1.
glm::vec4 ParseColor(const char* text) {
    glm::vec4 c{1.f, 1.f, 1.f, 1.f};
    std::istringstream in(text);
    // Keeps the point as the decimal sign even if the program's global locale uses a comma.
    in.imbue(std::locale::classic());
    for (int i = 0; i < 4 && (in >> c[i]); ++i) {
    }
    return c;
}

// Fills the fields both item kinds share. The id must be there, since the lookups go by it, and
// the exception ends the whole Parse. A missing category or prefab path just becomes an empty
// string.
template <class T>
void ReadBasics(const pugi::xml_node& node, T& item) {
    pugi::xml_attribute id = node.attribute("ItemID");
    if (!id) {
        throw std::runtime_error(fmt::format("A '{}' has no 'ItemID'", node.name()));
    }
    item.ItemID = id.as_string();
    item.ItemCategory = node.attribute("ItemCategory").as_string();
    item.ItemPrefabPath = node.attribute("ItemPrefabPath").as_string();
}

} // namespace

// The order matters at the front of each list, because the lookups fall back to the first entry:
// here Mum for carriable items and Apple for ingredients.
ItemsDefinitions::ItemsDefinitions() {
    CarriableItemsDefinitions = {
        {"Mum", "Family", "Items/Mum"},
        {"Dad", "Family", "Items/Dad"},
        {"Apple", "Fruits", "Items/Ingredients/Apple"},
        {"Pear", "Fruits", "Items/Ingredients/Pear"},
        {"Orange", "Fruits", "Items/Ingredients/Orange"},
        {"Carrot", "Vegetables", "Items/Ingredients/Carrot"},
        {"Tomato", "Vegetables", "Items/Ingredients/Tomato"},
        {"Flour", "Ingredients", "Items/Ingredients/Flour"},
        {"Sugar", "Ingredients", "Items/Ingredients/Sugar"},
        {"Salt", "Ingredients", "Items/Ingredients/Salt"},
    };
    // These entries give three strings only, so they keep the white mixing colour and are neither
    // topping nor filling. Chocolate is in this list alone and cannot be found as a carriable
    // item.
    CookingIngredientsDefinitions = {
        {"Apple", "Fruits", "Items/Ingredients/Apple"},
        {"Pear", "Fruits", "Items/Ingredients/Pear"},
        {"Orange", "Fruits", "Items/Ingredients/Orange"},
        {"Carrot", "Vegetables", "Items/Ingredients/Carrot"},
        {"Tomato", "Vegetables", "Items/Ingredients/Tomato"},
        {"Flour", "Ingredients", "Items/Ingredients/Flour"},
        {"Sugar", "Ingredients", "Items/Ingredients/Sugar"},
        {"Salt", "Ingredients", "Items/Ingredients/Salt"},
        {"Chocolate", "Ingredient", "Items/Ingredients/Chocolate"},
    };
}

// The one slot that GetInstance fills and Reset empties. As a local static it is built on first
// use, so it does not depend on the start-up order of other globals.
std::unique_ptr<ItemsDefinitions>& ItemsDefinitions::Kept() {
    static std::unique_ptr<ItemsDefinitions> kept;
    return kept;
}

// Destroys the table, so references from GetInstance and definition pointers taken from it must
// not be used afterwards.
void ItemsDefinitions::Reset() {
    Kept().reset();
}

ItemsDefinitions& ItemsDefinitions::GetInstance() {
    std::unique_ptr<ItemsDefinitions>& kept = Kept();
    if (!kept) {
        // The defaults go in before the resource is tried. Because the slot is then filled, a
        // missing or broken resource is reported once and not tried again until Reset.
        kept = std::make_unique<ItemsDefinitions>();
        auto text = Resources::TryLoad<TextAsset>(kResourcePath);
        if (!text) {
            log::Error("ItemsDefinitions::GetInstance - '{}' is missing, the built-in definitions "
                       "are used.",
                       kResourcePath);
        } else {
            // Parse finishes its own table before the assignment starts, so an exception leaves
            // the defaults whole and never a half-read mix.
            try {
                *kept = Parse(text->text);
            } catch (const std::exception& e) {
                log::Exception("ItemsDefinitions::GetInstance", e);
            }
        }
    }
    return *kept;
}

// Gives a complete table or throws; one item without an id rejects the entire text.
ItemsDefinitions ItemsDefinitions::Parse(std::string_view text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        throw std::runtime_error(
            fmt::format("The item definitions are no XML: {}", parsed.description()));
    }
    pugi::xml_node root = document.child("ItemsDefinitions");
    if (!root) {
        throw std::runtime_error("The item definitions have no 'ItemsDefinitions' root");
    }
    // A new table starts with the built-in entries, so both lists are emptied first. A section
    // missing from the XML therefore gives an empty list, not the defaults.
    ItemsDefinitions table;
    table.CarriableItemsDefinitions.clear();
    table.CookingIngredientsDefinitions.clear();
    for (pugi::xml_node node : root.child("CarriableItems").children("Item")) {
        CarriableItem item;
        ReadBasics(node, item);
        table.CarriableItemsDefinitions.push_back(std::move(item));
    }
    for (pugi::xml_node node : root.child("CookingIngredients").children("Ingredient")) {
        Ingredient item;
        ReadBasics(node, item);
        // Without the attribute the ingredient keeps its white default; the two flags below read
        // as false when they are missing.
        if (pugi::xml_attribute color = node.attribute("MixingColor")) {
            item.mixingColor = ParseColor(color.as_string());
        }
        item.isTopping = node.attribute("IsTopping").as_bool();
        item.isFilling = node.attribute("IsFilling").as_bool();
        table.CookingIngredientsDefinitions.push_back(std::move(item));
    }
    return table;
}

const CarriableItem* ItemsDefinitions::GetCarriableItem(std::string_view id) const {
    if (const CarriableItem* found = FindById(CarriableItemsDefinitions, id)) {
        return found;
    }
    log::Warning("Failed To Find CarriableItem for given ID: {}", id);
    // With the built-in table an unknown id yields Mum, so a result that is not null does not
    // prove that the id exists.
    return CarriableItemsDefinitions.empty() ? nullptr : &CarriableItemsDefinitions.front();
}

const Ingredient* ItemsDefinitions::GetCookingIngredient(std::string_view id) const {
    if (const Ingredient* found = FindById(CookingIngredientsDefinitions, id)) {
        return found;
    }
    log::Warning("Failed To Find Cooking Ingredient for given ID: {}", id);
    return CookingIngredientsDefinitions.empty() ? nullptr : &CookingIngredientsDefinitions.front();
}

// Null here means the id is unknown, which GetCookingIngredient hides behind its fallback.
const Ingredient* ItemsDefinitions::TryGetCookingIngredient(std::string_view id) const {
    return FindById(CookingIngredientsDefinitions, id);
}

std::vector<std::string> Inventory::ReadIds() {
    SettingsStore& store = SettingsStore::Current();
    std::string text = store.GetString(SavedKeys::InventoryIngredients);
    if (text.empty()) {
        return {};
    }
    // Covers broken JSON as well as valid JSON of another shape, such as an object or a list of
    // numbers.
    try {
        return nlohmann::json::parse(text).get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        log::Exception("Inventory::SaveIngredient - The remembered ingredients could not be read",
                       e);
        // The next SaveIngredients overwrites the original text, so the copy goes under a key of
        // its own.
        store.SetString(kUnreadableKey, text);
        return {};
    }
}

// An id that is already remembered keeps its place; gathering it again does not make it the
// newest.
void Inventory::SaveIngredient(const Ingredient& ingredient) {
    log::Info("- Save Ingredients - {}", ingredient.ItemID);
    std::vector<std::string> ids = ReadIds();
    if (std::find(ids.begin(), ids.end(), ingredient.ItemID) != ids.end()) {
        return;
    }
    // The front is the oldest. With Apple, Pear and Flour remembered, adding Salt leaves Pear,
    // Flour and Salt.
    if (ids.size() >= kRememberedIngredients) {
        ids.erase(ids.begin());
    }
    ids.push_back(ingredient.ItemID);
    SaveIngredients(ids);
}

// Replaces the whole stored list. The limit of three is kept by SaveIngredient, not here.
void Inventory::SaveIngredients(const std::vector<std::string>& ids) {
    nlohmann::json list = ids;
    std::string text = list.dump(2);
    log::Info("Save Ingredients:\n{}", text);
    SettingsStore& store = SettingsStore::Current();
    store.SetString(SavedKeys::InventoryIngredients, text);
    store.Save();
}

// Returns copies, so the result outlives a Reset of the table. An id the table no longer knows
// comes back as the first ingredient, and may so appear twice; an empty table gives an empty
// result.
std::vector<Ingredient> Inventory::GetIngredients() {
    std::vector<Ingredient> ingredients;
    const ItemsDefinitions& table = ItemsDefinitions::GetInstance();
    for (const std::string& id : ReadIds()) {
        if (const Ingredient* ingredient = table.GetCookingIngredient(id)) {
            ingredients.push_back(*ingredient);
        }
    }
    return ingredients;
}

} // namespace nuppi
