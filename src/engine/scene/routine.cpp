/*
 * Suspends and resumes coroutines on behalf of a RoutineTask, which records the root frame, the
 * innermost frame (current) and what that frame waits for. Awaiting a wait type stores its kind,
 * plus a deadline, condition or flag, in the task; Resume clears the wait and continues current.
 * Awaiting another Routine makes the child current, and its normal end hands control straight back
 * to the parent. An exception is logged and ends the whole task, parents included.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"
#include "engine/platform/worker.h"
#include "engine/scene/routine_task.h"
#include "engine/scene/world.h"

#include <thread>

namespace nuppi {
namespace {

RoutineTask& TaskOf(Routine::Handle h) {
    RoutineTask* t = h.promise().task;
    if (!t) {
        throw std::logic_error("a routine was awaited outside a started routine");
    }
    return *t;
}

void Suspend(Routine::Handle h, RoutineTask::Wait wait) {
    RoutineTask& t = TaskOf(h);
    t.wait = wait;
    t.pass = CurrentRoutinePass();
}

} // namespace

// Returning the parent's handle resumes it at once, within the same Resume call. Otherwise the
// no-op handle returns control to whoever resumed the task.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    RoutineTask* t = h.promise().task;
    auto parent = h.promise().parent;
    if (t && parent && !t->failed && !t->stopped) {
        t->current = parent;
        return parent;
    }
    if (t) {
        t->done = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string where = task ? "routine of " + task->ownerName : "routine";
    try {
        throw;
    } catch (const std::exception& e) {
        log::Exception(where, e);
    } catch (...) {
        log::Error("Exception in {}: unknown", where);
    }
    if (task) {
        task->failed = true;
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineTask& t = TaskOf(parent);
    // Set before the child's body runs, since any wait inside it looks up the task through its own
    // promise.
    m_h.promise().task = &t;
    m_h.promise().parent = parent;
    t.current = m_h;
    return m_h;
}

bool RoutineHandle::running() const {
    auto t = m_task.lock();
    return t && !t->finished();
}

void RoutineHandle::Stop() {
    if (auto t = m_task.lock()) {
        if (t->world) {
            t->world->StopTask(*t);
        }
    }
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineTask::Wait::Until);
    // A weak copy, so waiting does not keep the other task alive; an expired one counts as ended.
    auto task = m_task;
    TaskOf(h).condition = [task] {
        auto t = task.lock();
        return !t || t->finished();
    };
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineTask::Wait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineTask::Wait::EndOfFrame);
}

void Seconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineTask::Wait::GameTime);
    RoutineTask& t = TaskOf(h);
    // Awaiting Seconds(2) at game time 10 sets until to 12.
    t.until = t.world->time().time + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineTask::Wait::RealTime);
    RoutineTask& t = TaskOf(h);
    t.until = t.world->time().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineTask::Wait::Until);
    TaskOf(h).condition = condition;
}

void BackgroundJob::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineTask::Wait::Job);
    // The flag is shared and the work moved into the thread, so neither depends on the coroutine
    // frame. Run inline, the flag is already set but the routine still suspends.
    auto done = std::make_shared<std::atomic<bool>>(false);
    TaskOf(h).jobDone = done;
    if (WorkInline()) {
        try {
            work();
        } catch (const std::exception& e) {
            log::Exception("background job", e);
        }
        *done = true;
        return;
    }
    std::thread([w = std::move(work), done] {
        try {
            w();
        } catch (const std::exception& e) {
            log::Exception("background job", e);
        }
        *done = true;
    }).detach();
}

RoutineTask::~RoutineTask() {
    Destroy();
}

void RoutineTask::Destroy() {
    if (root) {
        auto r = root;
        // Cleared first, so a nested call during destroy() finds no root and cannot destroy the
        // frame twice.
        root = {};
        current = {};
        r.destroy();
    }
}

void RoutineTask::Resume() {
    if (finished() || !current) {
        return;
    }
    // Must precede resume(), as the body may record its next wait there.
    wait = Wait::None;
    running = true;
    current.resume();
    running = false;
    if (root && root.done()) {
        done = true;
    }
    // Frames are released only after resume() has returned, when the coroutine is suspended and
    // may be destroyed.
    if (finished()) {
        Destroy();
    }
}

} // namespace nuppi
