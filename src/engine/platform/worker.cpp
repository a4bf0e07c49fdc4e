#include "engine/platform/worker.h"

#include "engine/core/log.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace nuppi {
namespace {

// Two threads: enough for a file read beside a parse, without competing with the frame for the
// few cores a tablet has.
constexpr int kWorkerThreads = 2;

class WorkerPool {
public:
    WorkerPool() {
        for (int i = 0; i < kWorkerThreads; ++i) {
            m_threads.emplace_back([this] { Run(); });
        }
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) {
            t.join();
        }
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Add(std::function<void()> work) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(work));
        }
        m_wake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                // At exit, work that has not started is dropped: nothing waits for it any more.
                if (m_stopping) {
                    return;
                }
                work = std::move(m_queue.front());
                m_queue.pop_front();
            }
            work();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

std::atomic<bool> g_inline{false};

struct MainThreadQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
};

MainThreadQueue& MainQueue() {
    static MainThreadQueue queue;
    return queue;
}

} // namespace

namespace detail {

void EnqueueWork(std::function<void()> work) {
    if (g_inline.load(std::memory_order_relaxed)) {
        work();
        return;
    }
    Pool().Add(std::move(work));
}

std::string DescribeException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace detail

void SetWorkInline(bool inlineWork) {
    g_inline.store(inlineWork, std::memory_order_relaxed);
}

bool WorkInline() {
    return g_inline.load(std::memory_order_relaxed);
}

void PostToMainThread(std::function<void()> call) {
    MainThreadQueue& q = MainQueue();
    std::lock_guard lock(q.mutex);
    q.calls.push_back(std::move(call));
}

int RunMainThreadCalls() {
    MainThreadQueue& q = MainQueue();
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(q.mutex);
        calls.swap(q.calls);
    }
    // Calls posted while these run wait for the next frame, so a call that posts another can
    // never keep a frame from ending.
    for (auto& call : calls) {
        try {
            call();
        } catch (const std::exception& e) {
            log::Exception("RunMainThreadCalls", e);
        }
    }
    return static_cast<int>(calls.size());
}

} // namespace nuppi
