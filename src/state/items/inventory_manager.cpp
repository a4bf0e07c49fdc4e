/*
 * Turns inventory XML into item objects and back, and keeps the live list of items built from it.
 * At start-up the saved text, or failing that the default asset, goes through
 * InventoryItemDeserializer into m_items, and the bonus lists are appended behind it. Reading is
 * all or nothing for each text: an exception from one item discards that text's whole list, while
 * an item of an unregistered type is only logged and replaced. Look-ups walk m_items in order, and
 * changes reach the settings store only through Serialize.
 */
#include "state/items/inventory_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "foundation/core/saved_keys.h"
#include "foundation/core/xml_data_records.h"

#include <algorithm>

namespace nuppi {
namespace {

// Pairs a type name with a maker that builds a fresh T at each call. The name must equal T's
// TypeName(), because Serialize writes that name and ReadItem looks it up here.
template <class T>
std::pair<std::string, std::function<InventoryItemPtr()>> Kind(const char* name) {
    return {name, [] { return std::make_shared<T>(); }};
}

InventoryItemPtr ReadItem(XmlReader& reader) {
    std::string type = reader.Attribute("Type").value_or("");
    const auto& factory = InventoryItemDeserializer::InventoryItemFactory();
    auto found = std::find_if(factory.begin(), factory.end(),
                              [&](const auto& entry) { return entry.first == type; });
    if (!reader.Attribute("Type")) {
        throw XmlError("An inventory item has no 'Type'");
    }
    if (found == factory.end()) {
        log::Error("InventoryItemDeserializer::ReadItem - An item of type '{}' was encountered but "
                   "not registered in the InventoryItemFactory",
                   type);
        reader.Skip();
        return NullItem::Instance();
    }
    InventoryItemPtr item = found->second();
    // An item without content never reaches its own Deserialize and keeps its default fields. A
    // ToyItem written this way is a Kite, although ToyItem::Deserialize would refuse a missing
    // name.
    if (reader.IsEmptyElement()) {
        reader.Skip();
        return item;
    }
    reader.Enter();
    XmlDataReader properties(reader);
    // The properties are loaded before Deserialize, which asks for them by key. The end element is
    // then consumed, so that the caller finds the next "Item" or the end of the root.
    properties.ReadProperties(type);
    item->Deserialize(properties);
    reader.ReadEndElement();
    return item;
}

} // namespace

const std::vector<std::pair<std::string, std::function<InventoryItemPtr()>>>&
InventoryItemDeserializer::InventoryItemFactory() {
    // Built once, at the first call, and alive until the program ends, so the returned reference
    // stays valid. A new kind of item has to be listed here, or its records are read as NullItem.
    static const std::vector<std::pair<std::string, std::function<InventoryItemPtr()>>> factory{
        Kind<ToyItem>("ToyItem"),
        Kind<SeedItem>("SeedItem"),
        Kind<EdibleItem>("EdibleItem"),
        Kind<BathToyItem>("BathToyItem"),
        Kind<ClothingItem>("ClothingItem"),
        Kind<TofferToyItem>("TofferToyItem"),
        Kind<BubbleBathItem>("BubbleBathItem"),
        Kind<FishActivityItem>("FishActivityItem"),
    };
    return factory;
}

std::vector<InventoryItemPtr> InventoryItemDeserializer::Deserialize(std::string_view text) {
    XmlReader reader(text);
    std::vector<InventoryItemPtr> items;
    // An empty root counts as a successful read of no items. OnInitialize therefore does not hand
    // out the default inventory again to a player who owns nothing.
    if (!reader.IsStartElement("Inventory") || reader.IsEmptyElement()) {
        reader.Skip();
        return items;
    }
    reader.Enter();
    while (reader.IsStartElement("Item")) {
        items.push_back(ReadItem(reader));
    }
    reader.ReadEndElement();
    return items;
}

std::string InventoryItemDeserializer::Serialize(const std::vector<InventoryItemPtr>& items) {
    XmlWriter writer;
    writer.StartElement("Inventory");
    for (const InventoryItemPtr& item : items) {
        if (item->Bonus) {
            continue;
        }
        writer.StartElement("Item");
        writer.WriteAttribute("Type", item->TypeName());
        XmlDataWriter properties(writer);
        item->Serialize(properties);
        writer.EndElement();
    }
    writer.EndElement();
    return writer.ToString();
}

void InventoryManager::OnInitialize() {
    SettingsStore& store = SettingsStore::Current();
    std::string saved = store.GetString(SavedKeys::Inventory);
    if (saved.empty()) {
        log::Info("No inventory found - creating default!");
        LoadDefault();
    } else {
        log::Info("InventoryManager::OnInitialize - Saved inventory found.");
        try {
            m_items = InventoryItemDeserializer::Deserialize(saved);
        } catch (const std::exception& e) {
            // Keep what could not be read where nothing overwrites it, and let the child play on.
            log::Exception(
                "InventoryManager::OnInitialize - The saved inventory could not be read, "
                "the default inventory is used",
                e);
            // Has to come before LoadDefault, whose closing Serialize replaces the text under
            // SavedKeys::Inventory.
            store.SetString(kUnreadableKey, saved);
            m_items.clear();
            LoadDefault();
        }
    }
    // Appended last, so at start-up First meets an owned item before a matching bonus one.
    AddBonusItems();
    Singleton::OnInitialize();
}

void InventoryManager::LoadDefault() {
    auto text = Resources::TryLoad<TextAsset>(kDefaultInventory);
    if (!text) {
        log::Error("InventoryManager::OnInitialize - The default inventory '{}' is missing.",
                   kDefaultInventory);
    } else {
        try {
            m_items = InventoryItemDeserializer::Deserialize(text->text);
        } catch (const std::exception& e) {
            log::Exception(
                "InventoryManager::OnInitialize - The default inventory could not be read", e);
            m_items.clear();
        }
    }
    Serialize();
}

void InventoryManager::AddBonusItems() {
    for (const std::string& path : Resources::List(typeid(TextAsset), kBonusFolder)) {
        auto text = Resources::TryLoad<TextAsset>(path);
        if (!text) {
            continue;
        }
        // Each list has its own try, so an unreadable one does not cost the others. Deserialize
        // throws before the loop begins, so a bad list adds none of its items.
        try {
            for (InventoryItemPtr& item : InventoryItemDeserializer::Deserialize(text->text)) {
                // The mark is not part of the XML and must be set here. Without it a bonus list of
                // 2 items would be saved with the rest and appended again: 4 after the next start,
                // 6 after the one following.
                item->Bonus = true;
                m_items.push_back(std::move(item));
            }
        } catch (const std::exception& e) {
            log::Exception(fmt::format("InventoryManager::OnInitialize - The bonus list '{}' could "
                                       "not be read",
                                       path),
                           e);
        }
    }
}

void InventoryManager::Add(InventoryItemPtr item) {
    m_items.push_back(item);
    // Raised with the parameter, not with a reference into m_items, so the argument stays valid
    // even if a listener adds another item and the vector reallocates.
    ItemAdded.Raise(item);
}

// Compares addresses, not contents, so of two kites only the given one goes. The list may have
// been the last owner, so after true the raw pointer must not be used unless the caller holds the
// item too.
bool InventoryManager::Remove(const InventoryItem* item) {
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const InventoryItemPtr& owned) { return owned.get() == item; });
    if (it == m_items.end()) {
        return false;
    }
    m_items.erase(it);
    return true;
}

InventoryItemPtr
InventoryManager::First(const std::function<bool(const InventoryItem&)>& predicate) const {
    // Walks the live list, so the predicate must not add or remove items.
    for (const InventoryItemPtr& item : m_items) {
        if (predicate(*item)) {
            return item;
        }
    }
    return nullptr;
}

std::vector<InventoryItemPtr>
InventoryManager::All(const std::function<bool(const InventoryItem&)>& predicate) const {
    std::vector<InventoryItemPtr> found;
    for (const InventoryItemPtr& item : m_items) {
        if (predicate(*item)) {
            found.push_back(item);
        }
    }
    return found;
}

void InventoryManager::Serialize() {
    SettingsStore::Current().SetString(SavedKeys::Inventory,
                                       InventoryItemDeserializer::Serialize(m_items));
}

void InventoryManager::OutputInventory() const {
    std::string text = " ==== USER'S INVENTORY  ==== \n";
    for (const InventoryItemPtr& item : m_items) {
        text += item->ToString() + "\n";
    }
    text += " ==== END  ==== ";
    // Passed as an argument and not as the format itself, so braces in an item's text are printed
    // as they are.
    log::Info("{}", text);
}

} // namespace nuppi
