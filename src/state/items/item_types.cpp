/*
 * Translates the item enumerations to and from their written names, and lets each kind of item
 * write and read its own fields. Each enumeration has one table that serves both directions
 * through NameOf and MemberOf, so a name cannot differ between writing and reading. On top of
 * these the item classes write their own properties and then call the base. Reading is lenient,
 * with a fallback for unknown names, except for toys, whose error ends the reading of the entire
 * text.
 */
#include "state/items/item_types.h"

#include <array>
#include <fmt/format.h>
#include <utility>

namespace nuppi {
namespace item_names {
namespace {

// Returns the fallback for a value that has no row. A ClothingItemSlotType made from the number 3,
// for example, comes out as "Torso".
template <class E, size_t N>
std::string NameOf(const std::array<std::pair<E, const char*>, N>& names, E value,
                   const char* fallback) {
    for (const auto& [member, name] : names) {
        if (member == value) {
            return name;
        }
    }
    return fallback;
}

// Leaves the answer to a failed search to the caller: SlotFromString turns "hair", which differs
// from "Hair" in case, into Torso, while ToyTypeFromString throws.
template <class E, size_t N>
std::optional<E> MemberOf(const std::array<std::pair<E, const char*>, N>& names,
                          std::string_view text) {
    for (const auto& [member, name] : names) {
        if (text == name) {
            return member;
        }
    }
    return std::nullopt;
}

// Unknown has no row because it is the fallback in both directions. In these tables the array size
// must equal the number of rows: with too few rows, a zeroed pair with a null name remains, which
// the searches must not meet.
constexpr std::array<std::pair<ItemType, const char*>, 7> kItemTypes{{
    {ItemType::Clothing, "Clothing"},
    {ItemType::Bath, "Bath"},
    {ItemType::TofferToy, "TofferToy"},
    {ItemType::Fish, "Fish"},
    {ItemType::Toy, "Toy"},
    {ItemType::Edible, "Edible"},
    {ItemType::Seed, "Seed"},
}};
constexpr std::array<std::pair<ToyItemType, const char*>, 4> kToys{{
    {ToyItemType::Kite, "Kite"},
    {ToyItemType::Scooter, "Scooter"},
    {ToyItemType::JackInBox, "JackInBox"},
    {ToyItemType::Blocks, "Blocks"},
}};
// The slot values have gaps (Torso is 7, Back is 10), so a value cannot serve as an index into the
// table; each row carries its own.
constexpr std::array<std::pair<ClothingItemSlotType, const char*>, 5> kSlots{{
    {ClothingItemSlotType::Head, "Head"},
    {ClothingItemSlotType::Hair, "Hair"},
    {ClothingItemSlotType::Helmet, "Helmet"},
    {ClothingItemSlotType::Torso, "Torso"},
    {ClothingItemSlotType::Back, "Back"},
}};
constexpr std::array<std::pair<TofferToyType, const char*>, 4> kTofferToys{{
    {TofferToyType::Ball, "Ball"},
    {TofferToyType::Bone, "Bone"},
    {TofferToyType::Stick, "Stick"},
    {TofferToyType::Treat, "Treat"},
}};
constexpr std::array<std::pair<BubbleBathColor, const char*>, 3> kColors{{
    {BubbleBathColor::White, "White"},
    {BubbleBathColor::Red, "Red"},
    {BubbleBathColor::Green, "Green"},
}};
constexpr std::array<std::pair<FishItemType, const char*>, 3> kFish{{
    {FishItemType::Fish, "Fish"},
    {FishItemType::Bowl, "Bowl"},
    {FishItemType::Tank, "Tank"},
}};

} // namespace

std::string ToString(ItemType value) {
    return NameOf(kItemTypes, value, "Unknown");
}
ItemType ItemTypeFromString(std::string_view text) {
    return MemberOf(kItemTypes, text).value_or(ItemType::Unknown);
}
std::string ToString(ToyItemType value) {
    return NameOf(kToys, value, "Kite");
}
ToyItemType ToyTypeFromString(const std::optional<std::string>& text) {
    if (text) {
        if (auto toy = MemberOf(kToys, *text)) {
            return *toy;
        }
    }
    // Reached for an absent name as well as an unknown one; an absent or empty name shows as '' in
    // the message.
    throw ItemReadError(fmt::format("'{}' is not the name of a toy", text.value_or("")));
}
std::string ToString(ClothingItemSlotType value) {
    return NameOf(kSlots, value, "Torso");
}
ClothingItemSlotType SlotFromString(std::string_view text) {
    return MemberOf(kSlots, text).value_or(ClothingItemSlotType::Torso);
}
std::string ToString(TofferToyType value) {
    return NameOf(kTofferToys, value, "Ball");
}
TofferToyType TofferTypeFromString(std::string_view text) {
    return MemberOf(kTofferToys, text).value_or(TofferToyType::Ball);
}
std::string ToString(BubbleBathColor value) {
    return NameOf(kColors, value, "White");
}
BubbleBathColor ColorFromString(std::string_view text) {
    return MemberOf(kColors, text).value_or(BubbleBathColor::White);
}
std::string ToString(FishItemType value) {
    return NameOf(kFish, value, "Fish");
}
FishItemType FishTypeFromString(std::string_view text) {
    return MemberOf(kFish, text).value_or(FishItemType::Fish);
}
// No value, "NONE" and the empty text all give the empty text; anything else is passed through
// unchanged, including "none" in small letters.
std::string ResourceText(const std::optional<std::string>& resource) {
    if (!resource || *resource == "NONE") {
        return "";
    }
    return *resource;
}

} // namespace item_names

namespace {

// Reads a name through the callback form: an absent property keeps the field.
template <class E>
void ReadName(IDataReader& reader, std::string_view key, E& field, E (*convert)(std::string_view)) {
    // A property that is present without a value is converted as the empty text, which gives the
    // fallback. The callback is needed to tell this from an absent property, as convert returns a
    // member in both cases.
    reader.ReadProperty(
        key, [&](const std::optional<std::string>& text) { field = convert(text.value_or("")); });
}

// Starts from no value, so a property the reader does not fill in clears the caller's field,
// unlike ReadName, which keeps it.
std::optional<std::string> ReadText(IDataReader& reader, std::string_view key) {
    std::optional<std::string> value;
    reader.ReadProperty(key, value);
    return value;
}

} // namespace

void ToyItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("ToyItemType", item_names::ToString(ToyItemType));
    // The base writes nothing, so Consumable and Bonus are not in the record. They come from the
    // constructors, from SetTofferToyType and from the loading of the bonus lists.
    InventoryItem::Serialize(writer);
}
void ToyItem::Deserialize(IDataReader& reader) {
    // Throws before any field is changed when the name is absent or unknown.
    ToyItemType = item_names::ToyTypeFromString(reader.ReadProperty("ToyItemType"));
    InventoryItem::Deserialize(reader);
}

void SeedItem::Serialize(IDataWriter& writer) const {
    // No value and an empty text are written alike, so the saved record does not tell them apart.
    writer.WriteProperty("SeedType", SeedType.value_or(""));
    InventoryItem::Serialize(writer);
}
void SeedItem::Deserialize(IDataReader& reader) {
    SeedType = ReadText(reader, "SeedType");
    InventoryItem::Deserialize(reader);
}

std::string EdibleItem::ToString() const {
    return fmt::format("(EdibleItem) {}", Name.value_or(""));
}
void EdibleItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Name", Name.value_or(""));
    InventoryItem::Serialize(writer);
}
void EdibleItem::Deserialize(IDataReader& reader) {
    Name = ReadText(reader, "Name");
    InventoryItem::Deserialize(reader);
}

// The label is for logs only and differs from TypeName(), which is "BathToyItem" and is what the
// factory looks up.
std::string BathToyItem::ToString() const {
    return fmt::format("(BathToy) {}", Prefab.value_or(""));
}
void BathToyItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Prefab", Prefab.value_or(""));
    InventoryItem::Serialize(writer);
}
void BathToyItem::Deserialize(IDataReader& reader) {
    Prefab = ReadText(reader, "Prefab");
    InventoryItem::Deserialize(reader);
}

std::string ClothingItem::ToString() const {
    // A hair item with the resource "Bow" reads "(Hair) Bow".
    return fmt::format("({}) {}", item_names::ToString(SlotType), Resource.value_or(""));
}
void ClothingItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Resource", Resource.value_or(""));
    writer.WriteProperty("SlotType", item_names::ToString(SlotType));
    InventoryItem::Serialize(writer);
}
void ClothingItem::Deserialize(IDataReader& reader) {
    Resource = ReadText(reader, "Resource");
    // An absent slot keeps the field, which is Head in a new item, while an unknown name gives
    // Torso.
    ReadName(reader, "SlotType", SlotType, &item_names::SlotFromString);
    InventoryItem::Deserialize(reader);
}

void TofferToyItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("TofferToyType", item_names::ToString(m_type));
    // "NONE" is turned into the empty text only here; Deserialize keeps the material as it was
    // read.
    writer.WriteProperty("TofferToyMaterial", item_names::ResourceText(TofferToyMaterial));
    InventoryItem::Serialize(writer);
}
void TofferToyItem::Deserialize(IDataReader& reader) {
    // Read into a local that starts as the present type, so an absent property changes nothing.
    // The result goes through SetTofferToyType because Consumable must follow the type: "Treat"
    // makes it true, "Ball" false.
    nuppi::TofferToyType type = m_type;
    ReadName(reader, "TofferToyType", type, &item_names::TofferTypeFromString);
    SetTofferToyType(type);
    TofferToyMaterial = ReadText(reader, "TofferToyMaterial");
    InventoryItem::Deserialize(reader);
}

void BubbleBathItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Color", item_names::ToString(Color));
    // ConsumableItem adds no writing of its own, so this reaches the empty base version.
    // Consumable needs no property, since the constructor sets it.
    ConsumableItem::Serialize(writer);
}
void BubbleBathItem::Deserialize(IDataReader& reader) {
    ReadName(reader, "Color", Color, &item_names::ColorFromString);
    ConsumableItem::Deserialize(reader);
}

void FishActivityItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("FishItemType", item_names::ToString(FishItemType));
    InventoryItem::Serialize(writer);
}
void FishActivityItem::Deserialize(IDataReader& reader) {
    ReadName(reader, "FishItemType", FishItemType, &item_names::FishTypeFromString);
    InventoryItem::Deserialize(reader);
}

// Made at the first call and shared by all later ones. Its class derives directly from
// InventoryItem, so typed look-ups for other kinds pass over it.
const InventoryItemPtr& NullItem::Instance() {
    static const InventoryItemPtr instance = std::make_shared<NullItem>();
    return instance;
}

} // namespace nuppi
