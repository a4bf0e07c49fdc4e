// The base of the persistent managers: one instance per manager type, made on first use as a
// component on a scene object of its own ("(Singleton) TypeName") that survives scene loads, with
// a start-up step (OnInitialize) that runs to its end once.
//
//   class FontManager : public Singleton<FontManager> {
//       NUPPI_COMPONENT(FontManager, Singleton<FontManager>)
//   protected:
//       void OnInitialize() override { ...; Singleton::OnInitialize(); }
//   };
//   FontManager::Instance().Initialize();
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

#include <fmt/format.h>
#include <string>

namespace nuppi {

template <class T>
class Singleton : public Component {
public:
    using Super = Component;
    static constexpr const char* kTypeName = "Singleton";
    const TypeInfo& type() const override { return TypeOf<Singleton<T>>(); }

    // The one instance, made on first access in the current world (a manager left in another
    // world does not count). The manager's own creation code runs before the instance is
    // remembered, so it must not reach its own Instance().
    static T& Instance() {
        World& world = World::Current();
        if (T* live = s_instance.get(); live && &live->world() == &world) {
            return *live;
        }
        SceneObject& object = world.CreateObject(fmt::format("(Singleton) {}", T::kTypeName));
        T& manager = object.AddComponent<T>();
        s_instance = Ref<T>(manager);
        world.DontDestroyOnLoad(object);
        return manager;
    }
    // Whether an instance is alive now, without making one.
    static bool Exists() {
        T* live = s_instance.get();
        return live && &live->world() == World::CurrentOrNull();
    }

    // Runs OnInitialize once. A failure it raises passes to the caller and leaves the manager
    // uninitialised, so a later call tries again.
    void Initialize() {
        if (m_isInitialized) {
            return;
        }
        OnInitialize();
        m_isInitialized = true;
        Initialized.Raise();
    }
    bool IsInitialized() const { return m_isInitialized; }

    // Raised once, right after the initialisation.
    Event<> Initialized;

protected:
    // The manager's start-up work; the base has none.
    virtual void OnInitialize() {}

private:
    // Only the manager itself derives from its own base.
    Singleton() = default;
    friend T;

    static inline Ref<T> s_instance;
    bool m_isInitialized = false;
};

} // namespace nuppi
