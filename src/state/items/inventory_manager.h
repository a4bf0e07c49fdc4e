// The persistent manager of what Nuppi owns. At start-up it reads the saved inventory (or, on the
// first start, the built-in default one, which it saves at once) and then appends the bonus items
// of every list in "Data/Bonus"; those are never saved and come back at every start. Callers add,
// remove and look up items, and save after their own changes.
//
// A saved inventory that cannot be read is logged, its text is kept under "InventoryUnreadable"
// for a grown-up to recover, and the game goes on from the default inventory.
#pragma once

#include "foundation/core/singleton.h"
#include "state/items/item_types.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace nuppi {

// Reads and writes the inventory XML: a root "Inventory" with one "Item" element per item.
struct InventoryItemDeserializer {
    // The kinds by record type name, in registration order.
    static const std::vector<std::pair<std::string, std::function<InventoryItemPtr()>>>&
    InventoryItemFactory();
    // The items of a text; throws XmlError or ItemReadError when it cannot be read.
    static std::vector<InventoryItemPtr> Deserialize(std::string_view text);
    // The items whose Bonus is false, as a saved text.
    static std::string Serialize(const std::vector<InventoryItemPtr>& items);
};

class InventoryManager : public Singleton<InventoryManager> {
    NUPPI_COMPONENT(InventoryManager, Singleton<InventoryManager>)
public:
    static constexpr const char* kDefaultInventory = "Data/DefaultInventory";
    static constexpr const char* kBonusFolder = "Data/Bonus";
    static constexpr const char* kUnreadableKey = "InventoryUnreadable";

    // Appends the item and raises ItemAdded once it is in the list. Does not save.
    void Add(InventoryItemPtr item);
    // Removes that very object; true when it was owned. Does not save.
    bool Remove(const InventoryItem* item);
    bool Remove(const InventoryItemPtr& item) { return Remove(item.get()); }

    InventoryItemPtr First(const std::function<bool(const InventoryItem&)>& predicate) const;
    template <class T>
    std::shared_ptr<T> First(const std::function<bool(const T&)>& predicate = {}) const {
        for (const InventoryItemPtr& item : m_items) {
            if (auto typed = std::dynamic_pointer_cast<T>(item)) {
                if (!predicate || predicate(*typed)) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    // The matching items, in inventory order (a copy of the list of this moment).
    std::vector<InventoryItemPtr>
    All(const std::function<bool(const InventoryItem&)>& predicate) const;
    template <class T>
    std::vector<std::shared_ptr<T>> All(const std::function<bool(const T&)>& predicate = {}) const {
        std::vector<std::shared_ptr<T>> found;
        All<T>(found, predicate);
        return found;
    }
    template <class T>
    void All(std::vector<std::shared_ptr<T>>& into,
             const std::function<bool(const T&)>& predicate = {}) const {
        for (const InventoryItemPtr& item : m_items) {
            if (auto typed = std::dynamic_pointer_cast<T>(item)) {
                if (!predicate || predicate(*typed)) {
                    into.push_back(typed);
                }
            }
        }
    }
    template <class T>
    void RemoveAll(const std::function<bool(const T&)>& predicate) {
        for (size_t i = m_items.size(); i-- > 0;) {
            if (auto typed = std::dynamic_pointer_cast<T>(m_items[i])) {
                if (predicate(*typed)) {
                    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        }
    }

    // Writes the owned items (not the bonus ones) under "Inventory"; the store is saved by the
    // next explicit save.
    void Serialize();
    // Writes the list to the log as one message.
    void OutputInventory() const;

    const std::vector<InventoryItemPtr>& items() const { return m_items; }

    Event<const InventoryItemPtr&> ItemAdded;

protected:
    void OnInitialize() override;

private:
    void LoadDefault();
    void AddBonusItems();

    std::vector<InventoryItemPtr> m_items;
};

} // namespace nuppi
