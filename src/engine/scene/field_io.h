// Reading and writing a component's declared fields as FieldValue trees: the common path of
// scene files, copies and checks.
#pragma once

#include "engine/scene/fields.h"

#include <functional>
#include <string>
#include <typeindex>

namespace nuppi {

class Component;

// Writes every declared field of a component (or a struct) into a map value.
FieldValue WriteFields(Component& component);

struct FieldReadContext {
    // Resolves a reference given by path (scene files) to an object; nullptr when it dangles.
    std::function<Object*(const std::string& path, RefSlot& slot)> resolvePath;
    // Maps a referenced object of the original to its copy (copies); identity when absent.
    std::function<std::shared_ptr<Handle>(const std::shared_ptr<Handle>&)> remap;
    // Loads a resource by path for an asset field.
    std::function<std::shared_ptr<Asset>(const std::type_info&, const std::string& path)> loadAsset;
    // Reports a problem (unknown field, wrong type, dangling reference...) at a line.
    std::function<void(int line, const std::string& message)> error;
    // Whether keys that no field visits are errors (scene files) or ignored (copies).
    bool strict = false;
};

// Sets the declared fields of a component from a map value. Absent keys leave fields as they are.
void ReadFields(Component& component, const FieldValue& value, FieldReadContext& context);

} // namespace nuppi
