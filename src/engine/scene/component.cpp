/*
 * Passes a component's enabling, routines and delayed calls on to the world it lives in, with the
 * component itself as their owner. The component holds only flags and a pointer to its object,
 * through which it reaches the name, the active state and the world. For delayed calls, a null
 * name pointer stands for calls of every name.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/routine_task.h"
#include "engine/scene/world.h"

namespace nuppi {

Component::~Component() = default;

// m_object is null until the component is placed on an object, and it is not checked here, so this
// cannot be used in a constructor.
World& Component::world() const {
    return m_object->world();
}

const std::string& Component::name() const {
    return m_object->name();
}

const TypeInfo& Component::type() const {
    return TypeOf<Component>();
}

void Component::SetEnabled(bool on) {
    if (on == m_enabled || destroyed()) {
        return;
    }
    // The flag changes even on an inactive or not yet created component; only the hooks are held
    // back. It is set before OnEnable or OnDisable runs, so the hook sees the new state.
    m_enabled = on;
    if (!m_object->activeInHierarchy() || !m_created) {
        return;
    }
    World& w = world();
    if (on) {
        w.Guard("OnEnable", this, [&] { OnEnable(); });
        w.QueueStart(*this);
    } else {
        w.Guard("OnDisable", this, [&] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !destroyed() && m_object->activeInHierarchy();
}

// An override that does not call this leaves m_calledBase unset, which is how a component with its
// own frame work is told from one without.
void Component::OnFrame() {
    m_calledBase = true;
}
void Component::AfterFrame() {
    m_calledBase = true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    if (!m_object->activeInHierarchy() || destroyed()) {
        log::Warning("Component::StartRoutine - '{}' is inactive; the routine does not start",
                     m_object->name());
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->world = &world();
    task->owner = handle();
    task->ownerPtr = this;
    task->ownerName = fmt::format("{} on '{}'", type().name, m_object->name());
    // The task takes the coroutine over from `routine`. The promise needs its way back to the task
    // before StartTask.
    task->root = routine.Release();
    task->current = task->root;
    task->root.promise().task = task.get();
    world().StartTask(task);
    return RoutineHandle(task);
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    world().StopTasksOf(*this);
}

void Component::ScheduleCall(const std::string& name, float delay, float interval,
                             std::function<void()> fn) {
    world().ScheduleCall(*this, name, delay, interval, std::move(fn));
}

void Component::CancelCall(const std::string& name) {
    world().CancelCalls(*this, &name);
}

void Component::CancelAllCalls() {
    world().CancelCalls(*this, nullptr);
}

bool Component::IsCallPending(const std::string& name) const {
    return world().HasCall(*this, &name);
}

bool Component::IsCallPending() const {
    return world().HasCall(*this, nullptr);
}

} // namespace nuppi
