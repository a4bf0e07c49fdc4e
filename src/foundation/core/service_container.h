// The registry of services by interface type: the parts of the game that provide a service (an
// app-store opener, a parents' gate) register under the interface, and the parts that use one
// ask for it and check that it is there. Adding replaces; a missing type gives nullptr.
//
// The container does not own its services. A service that is a scene object or component is
// tracked, so that it reads as missing once destroyed instead of dangling.
#pragma once

#include "engine/scene/ref.h"

#include <memory>
#include <typeindex>

namespace nuppi {

class ServiceContainer {
public:
    template <class T>
    static void AddService(T* provider) {
        Entry entry;
        entry.pointer = provider;
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<Object*>(provider)) {
                entry.tracked = true;
                entry.handle = object->handle();
            }
        }
        Put(typeid(T), std::move(entry));
    }

    template <class T>
    static T* GetService() {
        return static_cast<T*>(Get(typeid(T)));
    }

    // Forgets every service (a fresh start within one process, as test programs need).
    static void Clear();

private:
    struct Entry {
        void* pointer = nullptr;
        bool tracked = false;
        std::weak_ptr<Handle> handle;
    };
    static void Put(std::type_index type, Entry entry);
    static void* Get(std::type_index type);
};

} // namespace nuppi
