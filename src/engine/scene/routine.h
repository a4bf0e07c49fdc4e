// Routines: C++20 coroutines run by the frame loop.
//
//   Routine Crate::Open() {
//       co_await Seconds(2);        // game time
//       co_await NextFrame();
//       co_await Shake();           // another routine, run to its end
//   }
//   StartRoutine(Open());
//
// The first step runs inside the call that starts it. A routine ends when its component's object
// is deactivated or destroyed, when it is stopped by handle or all at once, or when it returns.
// Note: g++ 12 frees twice a lambda or aggregate temporary that owns memory inside a co_await
// expression; give such a value a name first.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace nuppi {

class RoutineTask;
class World;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaited from another routine: runs as its child, the parent resumes when it ends.
    bool await_ready() const noexcept { return !m_h || m_h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(m_h, {}); }
    bool valid() const { return static_cast<bool>(m_h); }

private:
    void Reset() {
        if (m_h) {
            m_h.destroy();
            m_h = {};
        }
    }
    Handle m_h;
};

// Refers to a started routine; reads as not running once it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : m_task(std::move(t)) {}
    bool running() const;
    void Stop();
    bool operator==(const RoutineHandle& o) const {
        return !m_task.owner_before(o.m_task) && !o.m_task.owner_before(m_task);
    }

    // Awaited from a routine: waits until that routine has ended.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineTask> m_task;
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of game time (scaled; at time scale 0 it does not advance).
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of real time (unaffected by the time scale).
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until a condition holds; tested at each frame's routine step.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Runs work on a worker thread; the routine resumes on the main thread once it has finished.
struct BackgroundJob {
    explicit BackgroundJob(std::function<void()> w) : work(std::move(w)) {}
    std::function<void()> work;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace nuppi
