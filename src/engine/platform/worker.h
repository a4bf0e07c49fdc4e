// Work off the main thread: file reads, writes and moves, and parsing, so that a frame never waits
// for the disk. A routine starts a job and polls it once a frame:
//
//   auto read = RunOnWorker([path] { return files::ReadText(path); });
//   co_await WaitUntil([&] { return read.done(); });
//   std::string text = read.result();   // rethrows what the work threw
//
// The work runs on a small pool of threads. It must own what it uses (capture by value): a job
// whose handle is dropped still runs to its end, and its result is then thrown away.
//
// Results that must reach game code through a callback are posted to the main thread and run by
// RunMainThreadCalls, which the frame loop calls once a frame.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace nuppi {

namespace detail {

// Queues work on the shared pool; started at first use, joined at exit.
void EnqueueWork(std::function<void()> work);

template <class T>
struct JobState {
    std::atomic<bool> done{false};
    std::optional<T> value;
    std::exception_ptr error;
};

template <>
struct JobState<void> {
    std::atomic<bool> done{false};
    std::exception_ptr error;
};

std::string DescribeException(const std::exception_ptr& e);

} // namespace detail

// A job on a worker thread; pollable from the main thread.
template <class T>
class WorkerJob {
public:
    WorkerJob() = default;
    explicit WorkerJob(std::shared_ptr<detail::JobState<T>> state) : m_state(std::move(state)) {}

    // True once the work has ended (or for an empty handle).
    bool done() const { return !m_state || m_state->done.load(std::memory_order_acquire); }
    // Whether the work ended by throwing.
    bool failed() const { return done() && m_state && m_state->error; }
    // What the work threw, as text; empty while running or when it succeeded.
    std::string error() const { return failed() ? detail::DescribeException(m_state->error) : ""; }
    // Waits on the calling thread until the work has ended (tests, shutdown).
    void Wait() const {
        if (m_state) {
            m_state->done.wait(false, std::memory_order_acquire);
        }
    }
    // The value the work gave; rethrows what it threw. Call only once done.
    decltype(auto) result() const {
        if (!done()) {
            throw std::logic_error("WorkerJob::result - the work has not finished");
        }
        if (!m_state) {
            throw std::logic_error("WorkerJob::result - no work was started");
        }
        if (m_state->error) {
            std::rethrow_exception(m_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*m_state->value);
        }
    }

private:
    std::shared_ptr<detail::JobState<T>> m_state;
};

// Runs work on a worker thread; what it returns or throws is kept in the job.
template <class F>
auto RunOnWorker(F work) -> WorkerJob<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    auto state = std::make_shared<detail::JobState<T>>();
    detail::EnqueueWork([state, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                state->value.emplace(work());
            }
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done.store(true, std::memory_order_release);
        state->done.notify_all();
    });
    return WorkerJob<T>(std::move(state));
}

// Runs every job to its end inside the call that starts it, on the calling thread, instead of on
// the pool (and background jobs of routines the same way). The play driver turns this on, so that
// a job's end never depends on how the threads were scheduled and the same script and seed give
// the same run; a frame then waits for the disk.
void SetWorkInline(bool inlineWork);
bool WorkInline();

// Queues a call for the main thread; safe from any thread.
void PostToMainThread(std::function<void()> call);
// Runs the calls queued so far, in the order they were posted; called by the frame loop once a
// frame. A call that throws is logged and the rest still run. Returns how many ran.
int RunMainThreadCalls();

} // namespace nuppi
