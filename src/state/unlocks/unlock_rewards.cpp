/*
 * Turns reward steps into entries of the parcel queue and defines how each kind is written and
 * read. Evaluate hands the step to UnlockManager, which queues a copy; several kinds first search
 * the inventory and the queue so that a reward isn't given twice. Every Evaluate here returns
 * true, queued or not, so a reward never stops its script. The same Serialize and Deserialize
 * pairs serve both the script file and the saved queue, so a field has to be handled in both to
 * survive a restart.
 */
#include "state/unlocks/unlock_rewards.h"

#include "state/items/inventory_manager.h"
#include "state/unlocks/unlock_manager.h"

#include <fmt/format.h>

namespace nuppi {
namespace {

std::optional<std::string> ReadText(IDataReader& reader, std::string_view key) {
    std::optional<std::string> value;
    reader.ReadProperty(key, value);
    return value;
}

// Missing text reaches the converter as an empty string. The field is assigned only once the
// converter has returned, so one that throws leaves it unchanged.
template <class E>
void ReadName(IDataReader& reader, std::string_view key, E& field, E (*convert)(std::string_view)) {
    reader.ReadProperty(
        key, [&](const std::optional<std::string>& text) { field = convert(text.value_or("")); });
}

} // namespace

// The plain rule, for kinds that don't override it: no search for duplicates, so a script that
// gets here on two days queues two copies.
bool UnlockItemExpression::Evaluate(UnlockManager& manager) {
    manager.Unlock(*this);
    return true;
}
// Enumerations are written as names, which the converters in Deserialize turn back into values.
// Derived kinds write their own fields first and then call this for the shared ones.
void UnlockItemExpression::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("ItemType", item_names::ToString(ItemType));
    writer.WriteProperty("Resource", item_names::ResourceText(Resource));
    writer.WriteProperty("Priority", Priority);
    writer.WriteProperty("ScaleFactor", ScaleFactor);
    writer.WriteProperty("VoiceOver", VoiceOver.value_or(""));
    ScriptExpression::Serialize(writer);
}
void UnlockItemExpression::Deserialize(IDataReader& reader) {
    ReadName(reader, "ItemType", ItemType, &item_names::ItemTypeFromString);
    Resource = ReadText(reader, "Resource");
    reader.ReadProperty("Priority", Priority);
    reader.ReadProperty("ScaleFactor", ScaleFactor);
    VoiceOver = ReadText(reader, "VoiceOver");
    ScriptExpression::Deserialize(reader);
}

void UnlockToy::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("ToyItemType", item_names::ToString(ToyItemType));
    UnlockItemExpression::Serialize(writer);
}
void UnlockToy::Deserialize(IDataReader& reader) {
    reader.ReadProperty("ToyItemType", [&](const std::optional<std::string>& text) {
        // This converter is given the optional itself, so unlike those used through ReadName it
        // can tell missing text from empty text.
        ToyItemType = item_names::ToyTypeFromString(text);
    });
    UnlockItemExpression::Deserialize(reader);
}

// Queues the food only if none of that name is owned or waiting. Unlock appends at once, so the
// search also finds rewards queued earlier in the same run: if two scripts unlock "Apple" on one
// day, the first queues it and the second finds it waiting.
bool UnlockEdible::Evaluate(UnlockManager& manager) {
    std::string name = Name.value_or("");
    bool owned = InventoryManager::Instance().First<EdibleItem>([&](const EdibleItem& item) {
        // Missing names count as empty on both sides, so two entries without a name are taken as
        // the same food.
        return item.Name.value_or("") == name;
    }) != nullptr;
    bool waiting = manager.First<UnlockEdible>([&](const UnlockEdible& reward) {
        return reward.Name.value_or("") == name;
    }) != nullptr;
    if (!owned && !waiting) {
        manager.Unlock(*this);
    }
    return true;
}
void UnlockEdible::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Name", Name.value_or(""));
    UnlockItemExpression::Serialize(writer);
}
void UnlockEdible::Deserialize(IDataReader& reader) {
    Name = ReadText(reader, "Name");
    UnlockItemExpression::Deserialize(reader);
}

void UnlockBathToy::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Prefab", Prefab.value_or(""));
    UnlockItemExpression::Serialize(writer);
}
void UnlockBathToy::Deserialize(IDataReader& reader) {
    Prefab = ReadText(reader, "Prefab");
    UnlockItemExpression::Deserialize(reader);
}

// The same rule as for food, with SeedType as the identity. Resource, Priority and the other
// shared fields play no part, so a second step for a waiting seed changes nothing in the queue.
bool UnlockSeed::Evaluate(UnlockManager& manager) {
    std::string seed = SeedType.value_or("");
    bool waiting = manager.First<UnlockSeed>([&](const UnlockSeed& reward) {
        return reward.SeedType.value_or("") == seed;
    }) != nullptr;
    bool owned = InventoryManager::Instance().First<SeedItem>([&](const SeedItem& item) {
        return item.SeedType.value_or("") == seed;
    }) != nullptr;
    if (!waiting && !owned) {
        manager.Unlock(*this);
    }
    return true;
}
void UnlockSeed::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("SeedType", SeedType.value_or(""));
    UnlockItemExpression::Serialize(writer);
}
void UnlockSeed::Deserialize(IDataReader& reader) {
    SeedType = ReadText(reader, "SeedType");
    UnlockItemExpression::Deserialize(reader);
}

// Replaces the bare type name in the queue listing of OutputCache. A Resource of "Hat" gives a
// line that starts "Unlock Hat for Slot: ".
std::string UnlockClothing::ToString() const {
    return fmt::format("Unlock {} for Slot: {}", Resource.value_or(""),
                       item_names::ToString(SlotType));
}
void UnlockClothing::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("SlotType", item_names::ToString(SlotType));
    UnlockItemExpression::Serialize(writer);
}
void UnlockClothing::Deserialize(IDataReader& reader) {
    ReadName(reader, "SlotType", SlotType, &item_names::SlotFromString);
    UnlockItemExpression::Deserialize(reader);
}

void UnlockFishItem::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("FishItemType", item_names::ToString(FishItemType));
    UnlockItemExpression::Serialize(writer);
}
void UnlockFishItem::Deserialize(IDataReader& reader) {
    ReadName(reader, "FishItemType", FishItemType, &item_names::FishTypeFromString);
    UnlockItemExpression::Deserialize(reader);
}

// Only treats are limited to one. Any other type goes straight to Unlock and is queued on every
// run.
bool UnlockTofferToy::Evaluate(UnlockManager& manager) {
    if (TofferToyType == nuppi::TofferToyType::Treat) {
        bool owned = InventoryManager::Instance().First<TofferToyItem>([](const TofferToyItem& t) {
            return t.TofferToyType() == nuppi::TofferToyType::Treat;
        }) != nullptr;
        // The material isn't compared, so a waiting treat blocks another treat even when their
        // materials differ.
        bool waiting = manager.First<UnlockTofferToy>([](const UnlockTofferToy& reward) {
            return reward.TofferToyType == nuppi::TofferToyType::Treat;
        }) != nullptr;
        if (owned || waiting) {
            return true;
        }
    }
    manager.Unlock(*this);
    return true;
}
void UnlockTofferToy::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("TofferToyType", item_names::ToString(TofferToyType));
    writer.WriteProperty("TofferToyMaterial", item_names::ResourceText(TofferToyMaterial));
    UnlockItemExpression::Serialize(writer);
}
void UnlockTofferToy::Deserialize(IDataReader& reader) {
    ReadName(reader, "TofferToyType", TofferToyType, &item_names::TofferTypeFromString);
    TofferToyMaterial = ReadText(reader, "TofferToyMaterial");
    UnlockItemExpression::Deserialize(reader);
}

bool UnlockBubbleBath::Evaluate(UnlockManager& manager) {
    // With no predicate the first bubble bath of any colour matches, so owning one blocks the
    // reward and its colour stays as it is.
    if (InventoryManager::Instance().First<BubbleBathItem>() != nullptr) {
        return true;
    }
    // A waiting bubble bath takes the newer colour: the queued copy changes, never this step,
    // and the queue is written so the colour survives a restart.
    if (auto waiting = manager.First<UnlockBubbleBath>()) {
        // First returns the queue's own object, not a copy, so this assignment changes the entry
        // in place. With red waiting and a blue step, the queue still holds one bubble bath, now
        // blue, at its old position; its other fields stay those of the first step.
        waiting->Color = Color;
        manager.MarkCacheUpdated();
        return true;
    }
    manager.Unlock(*this);
    return true;
}
void UnlockBubbleBath::Serialize(IDataWriter& writer) const {
    writer.WriteProperty("Color", item_names::ToString(Color));
    UnlockItemExpression::Serialize(writer);
}
// The colour must be read back here because it may differ from the one in the script once a
// waiting reward has been recoloured.
void UnlockBubbleBath::Deserialize(IDataReader& reader) {
    ReadName(reader, "Color", Color, &item_names::ColorFromString);
    UnlockItemExpression::Deserialize(reader);
}

} // namespace nuppi
