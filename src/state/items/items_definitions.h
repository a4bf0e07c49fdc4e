// The built-in table of the things that can be carried about (family, fruit, vegetables, baking
// staples) and of the cooking ingredients baking mixes, read once from "Settings/ItemsDefinitions",
// and the memory of the last three different ingredients gathered ("InventoryIngredients").
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

struct CarriableItem {
    CarriableItem() = default;
    CarriableItem(std::string id, std::string category, std::string prefabPath)
        : ItemID(std::move(id)), ItemCategory(std::move(category)),
          ItemPrefabPath(std::move(prefabPath)) {}
    virtual ~CarriableItem() = default;
    std::string ItemID;
    std::string ItemCategory;
    std::string ItemPrefabPath;
};

struct Ingredient : CarriableItem {
    using CarriableItem::CarriableItem;
    glm::vec4 mixingColor{1.f, 1.f, 1.f, 1.f};
    bool isTopping = false;
    bool isFilling = false;
};

class ItemsDefinitions {
public:
    static constexpr const char* kResourcePath = "Settings/ItemsDefinitions";

    // A new table holds the built-in defaults.
    ItemsDefinitions();

    // The table, read on first use (the defaults when the resource is missing or unreadable).
    static ItemsDefinitions& GetInstance();
    // Forgets the kept table, so the next GetInstance reads the resource again.
    static void Reset();
    // Reads a table text; throws std::runtime_error when it cannot be read.
    static ItemsDefinitions Parse(std::string_view text);

    // The first definition with that id, else a warning and the first definition (nullptr when
    // the list is empty).
    const CarriableItem* GetCarriableItem(std::string_view id) const;
    const Ingredient* GetCookingIngredient(std::string_view id) const;
    // The first matching ingredient or nullptr; no warning.
    const Ingredient* TryGetCookingIngredient(std::string_view id) const;

    std::vector<CarriableItem> CarriableItemsDefinitions;
    std::vector<Ingredient> CookingIngredientsDefinitions;

private:
    static std::unique_ptr<ItemsDefinitions>& Kept();
};

// The remembered ingredients.
struct Inventory {
    static constexpr const char* kUnreadableKey = "InventoryIngredientsUnreadable";
    // Remembers the id unless it is already remembered; the oldest of three makes room.
    static void SaveIngredient(const Ingredient& ingredient);
    // Writes the ids under "InventoryIngredients" and saves the store.
    static void SaveIngredients(const std::vector<std::string>& ids);
    // The ingredients of the remembered ids (with the lookup's fallback).
    static std::vector<Ingredient> GetIngredients();
    // The remembered ids. A text that is no list of ids is logged, kept under
    // "InventoryIngredientsUnreadable" and read as an empty list.
    static std::vector<std::string> ReadIds();
};

} // namespace nuppi
