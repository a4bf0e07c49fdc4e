// Component types by name, for scene files and copies. The composition root registers every
// component type once at start-up; the engine registers its own with RegisterEngineComponents.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Component;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types

    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base) {
            if (t == &other) {
                return true;
            }
        }
        return false;
    }
};

template <class T>
const TypeInfo& TypeOf();

template <>
const TypeInfo& TypeOf<Component>();

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = T::kTypeName;
        t.base = &TypeOf<typename T::Super>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return t;
    }();
    return info;
}

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();
    template <class T>
    void Add() {
        Add(TypeOf<T>());
    }
    void Add(const TypeInfo& type);
    const TypeInfo* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, const TypeInfo*> m_types;
};

} // namespace nuppi
