// The base of everything that acts in a scene. A component lives on one SceneObject and is called
// by the frame loop: OnCreate once (when added to an active object, or at its object's first
// activation), OnEnable/OnDisable as it and its object switch on and off, OnStart once before its
// first frame, OnFrame and AfterFrame each frame while enabled and active, and OnDestroy.
// Only components that override OnFrame or AfterFrame are visited each frame.
#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine.h"

#include <functional>
#include <string>

namespace nuppi {

class SceneObject;
class World;
struct TypeInfo;

// Declares a component type inside its class body: its scene-file name and its base.
#define NUPPI_COMPONENT(Class, Base)                                                               \
public:                                                                                            \
    using Super = Base;                                                                            \
    static constexpr const char* kTypeName = #Class;                                               \
    const ::nuppi::TypeInfo& type() const override {                                               \
        return ::nuppi::TypeOf<Class>();                                                           \
    }                                                                                              \
                                                                                                   \
private:

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";
    ~Component() override;

    SceneObject& object() const { return *m_object; }
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool created() const { return m_created; }

    virtual const TypeInfo& type() const;
    // Lists the fields that scene files set and copies carry.
    virtual void Fields(FieldVisitor&) {}

    // Routines of this component; they end when its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name, on game time. They run on inactive objects too, stack under one name
    // and die with the component.
    template <class T>
    void CallLater(const std::string& name, float delay, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        ScheduleCall(name, delay, 0.f, [self, method] { (self->*method)(); });
    }
    template <class T>
    void CallRepeating(const std::string& name, float delay, float interval, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        ScheduleCall(name, delay, interval, [self, method] { (self->*method)(); });
    }
    void CallLater(const std::string& name, float delay, std::function<void()> fn) {
        ScheduleCall(name, delay, 0.f, std::move(fn));
    }
    void CancelCall(const std::string& name);
    void CancelAllCalls();
    bool IsCallPending(const std::string& name) const;
    bool IsCallPending() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame();
    virtual void AfterFrame();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class World;
    void ScheduleCall(const std::string& name, float delay, float interval,
                      std::function<void()> fn);

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_wantsFrame = true;      // cleared when the base OnFrame runs
    bool m_wantsAfterFrame = true; // cleared when the base AfterFrame runs
    bool m_calledBase = false;
};

} // namespace nuppi
