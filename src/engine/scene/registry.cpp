/*
 * Holds the name-to-type table of components, the key lookup in map values and the conversion of
 * compiler type names to readable ones.
 */
#include "engine/scene/registry.h"

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <cxxabi.h>

namespace nuppi {

// Ends each base chain: its null base stops the walk in IsA.
template <>
const TypeInfo& TypeOf<Component>() {
    static const TypeInfo info{"Component", nullptr, {}};
    return info;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::Add(const TypeInfo& type) {
    // Only the address is kept, so the TypeInfo must outlive the registry, as TypeOf's statics do.
    // Adding a name again replaces its entry.
    m_types[type.name] = &type;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(m_types.size());
    for (auto& [n, t] : m_types) {
        out.push_back(n);
    }
    return out;
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free. On failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && name ? name.get() : type.name();
    if (s.rfind("nuppi::", 0) == 0) {
        s = s.substr(7);
    }
    return s;
}

// Linear scan: the first of duplicate keys wins.
const FieldValue* FieldValue::Find(const std::string& key) const {
    for (auto& [k, v] : map) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

FieldValue* FieldValue::Find(const std::string& key) {
    for (auto& [k, v] : map) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

} // namespace nuppi
