/*
 * Keeps one process-wide map from interface type to service entry, which registration fills,
 * lookup reads and clearing empties; a tracked entry is checked for a live object at each lookup.
 */
#include "foundation/core/service_container.h"

#include <map>

namespace nuppi {
namespace {

// A template because Entry is private to ServiceContainer: the members can name it as the
// argument, this free function can't. They must all pass the same type, or each would get a map of
// its own.
template <class E>
std::map<std::type_index, E>& Collection() {
    static std::map<std::type_index, E> collection;
    return collection;
}

} // namespace

void ServiceContainer::Put(std::type_index type, Entry entry) {
    Collection<Entry>()[type] = std::move(entry);
}

void* ServiceContainer::Get(std::type_index type) {
    auto& collection = Collection<Entry>();
    auto it = collection.find(type);
    if (it == collection.end()) {
        return nullptr;
    }
    const Entry& entry = it->second;
    // A dead object's entry stays in the map and reads as missing until a new registration
    // replaces it.
    if (entry.tracked) {
        auto handle = entry.handle.lock();
        if (!handle || !handle->target) {
            return nullptr;
        }
    }
    return entry.pointer;
}

void ServiceContainer::Clear() {
    Collection<Entry>().clear();
}

} // namespace nuppi
