// The kinds of things Nuppi can own (toys, seeds, foods, bath things, clothes, dog toys, fish-tank
// things) as records that write and read their own fields, with the names their enumerations are
// written with. The saved inventory, the default inventory and the bonus lists hold these.
#pragma once

#include "foundation/core/data_records.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nuppi {

enum class ItemType {
    Unknown = 0,
    Clothing = 1,
    Bath = 2,
    TofferToy = 3,
    Fish = 4,
    Toy = 5,
    Edible = 6,
    Seed = 7
};
enum class ToyItemType { Kite = 0, Scooter = 1, JackInBox = 2, Blocks = 3 };
enum class ClothingItemSlotType { Head = 0, Hair = 1, Helmet = 2, Torso = 7, Back = 10 };
enum class TofferToyType { Ball = 0, Bone = 1, Stick = 2, Treat = 3 };
enum class BubbleBathColor { White = 0, Red = 1, Green = 2 };
enum class FishItemType { Fish = 0, Bowl = 1, Tank = 2 };

// A text that names no member, where a record needs one to be read.
class ItemReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Names as written, and their reading: exact, case-sensitive. A value without a member is written
// as the fallback member's name; a text that names none reads as that member, except for toys,
// which have no fallback.
namespace item_names {
std::string ToString(ItemType value);
ItemType ItemTypeFromString(std::string_view text);
std::string ToString(ToyItemType value);
// ItemReadError for any other text and for no value.
ToyItemType ToyTypeFromString(const std::optional<std::string>& text);
std::string ToString(ClothingItemSlotType value);
ClothingItemSlotType SlotFromString(std::string_view text);
std::string ToString(TofferToyType value);
TofferToyType TofferTypeFromString(std::string_view text);
std::string ToString(BubbleBathColor value);
BubbleBathColor ColorFromString(std::string_view text);
std::string ToString(FishItemType value);
FishItemType FishTypeFromString(std::string_view text);
// "NONE" stands for no resource and is written as the empty text.
std::string ResourceText(const std::optional<std::string>& resource);
} // namespace item_names

// An owned thing: its kind, whether using it uses it up, and whether it came from a bonus list
// (never saved; the lists give it again at every start).
class InventoryItem {
public:
    explicit InventoryItem(ItemType type) : itemType(type) {}
    virtual ~InventoryItem() = default;

    // The record's type name in the XML.
    virtual std::string TypeName() const = 0;
    // A short text for log lines.
    virtual std::string ToString() const { return TypeName(); }
    virtual void Serialize(IDataWriter&) const {}
    virtual void Deserialize(IDataReader&) {}

    ItemType itemType;
    bool Consumable = false;
    bool Bonus = false;
};

using InventoryItemPtr = std::shared_ptr<InventoryItem>;

class ToyItem : public InventoryItem {
public:
    ToyItem() : InventoryItem(ItemType::Toy) {}
    std::string TypeName() const override { return "ToyItem"; }
    std::string ToString() const override { return item_names::ToString(ToyItemType); }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::ToyItemType ToyItemType = nuppi::ToyItemType::Kite;
};

class SeedItem : public InventoryItem {
public:
    SeedItem() : InventoryItem(ItemType::Seed) {}
    std::string TypeName() const override { return "SeedItem"; }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> SeedType;
};

class EdibleItem : public InventoryItem {
public:
    EdibleItem() : InventoryItem(ItemType::Edible) {}
    explicit EdibleItem(std::string name)
        : InventoryItem(ItemType::Edible), Name(std::move(name)) {}
    std::string TypeName() const override { return "EdibleItem"; }
    std::string ToString() const override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Name;
};

class BathToyItem : public InventoryItem {
public:
    BathToyItem() : InventoryItem(ItemType::Bath) {}
    std::string TypeName() const override { return "BathToyItem"; }
    std::string ToString() const override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Prefab;
};

class ClothingItem : public InventoryItem {
public:
    ClothingItem() : InventoryItem(ItemType::Clothing) {}
    std::string TypeName() const override { return "ClothingItem"; }
    std::string ToString() const override;
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    std::optional<std::string> Resource;
    ClothingItemSlotType SlotType = ClothingItemSlotType::Head;
};

class TofferToyItem : public InventoryItem {
public:
    TofferToyItem() : InventoryItem(ItemType::TofferToy) {}
    std::string TypeName() const override { return "TofferToyItem"; }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::TofferToyType TofferToyType() const { return m_type; }
    // A treat is eaten: setting the type sets whether the toy is used up.
    void SetTofferToyType(nuppi::TofferToyType type) {
        m_type = type;
        Consumable = type == nuppi::TofferToyType::Treat;
    }
    std::optional<std::string> TofferToyMaterial;

private:
    nuppi::TofferToyType m_type = nuppi::TofferToyType::Ball;
};

// The base of the kinds that are used up; its one kind is the bubble bath.
class ConsumableItem : public InventoryItem {
public:
    explicit ConsumableItem(ItemType type) : InventoryItem(type) { Consumable = true; }
};

class BubbleBathItem : public ConsumableItem {
public:
    BubbleBathItem() : ConsumableItem(ItemType::Bath) {}
    std::string TypeName() const override { return "BubbleBathItem"; }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    BubbleBathColor Color = BubbleBathColor::White;
};

class FishActivityItem : public InventoryItem {
public:
    FishActivityItem() : InventoryItem(ItemType::Fish) {}
    std::string TypeName() const override { return "FishActivityItem"; }
    std::string ToString() const override { return item_names::ToString(FishItemType); }
    void Serialize(IDataWriter& writer) const override;
    void Deserialize(IDataReader& reader) override;
    nuppi::FishItemType FishItemType = nuppi::FishItemType::Fish;
};

// Stands in for a record of a kind nobody registered; one shared instance.
class NullItem : public InventoryItem {
public:
    NullItem() : InventoryItem(ItemType::Unknown) {}
    std::string TypeName() const override { return "NullItem"; }
    static const InventoryItemPtr& Instance();
};

} // namespace nuppi
