/*
 * Runs handed-over work once a frame. The Enqueue forms wrap their work in one function type,
 * which OnFrame takes from the queue in order. Queue and lock are static, so work may be queued
 * before a dispatcher exists. The updater keeps plain pointers and owns nothing, so an object must
 * be removed before it is destroyed.
 */
#include "foundation/core/background_services.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace nuppi {
namespace {

// Keeps the function that made a routine alive while the routine runs: a lambda coroutine's
// captures live in the function object, which the queue would otherwise drop after the start.
Routine Owning(std::function<Routine()> make) {
    Routine inner = make();
    co_await inner;
}

} // namespace

void ServiceUpdater::Add(IUpdatable& updatable) {
    m_updatables.push_back(&updatable);
}

void ServiceUpdater::Remove(IUpdatable& updatable) {
    if (auto it = std::find(m_updatables.begin(), m_updatables.end(), &updatable);
        it != m_updatables.end()) {
        m_updatables.erase(it);
    }
}

void ServiceUpdater::OnFrame() {
    for (size_t i = 0; i < m_updatables.size(); ++i) {
        m_updatables[i]->Update();
    }
}

std::recursive_mutex& MainThreadDispatcher::Lock() {
    // Recursive because queued work runs while OnFrame holds the lock and may itself call Enqueue
    // on the same thread.
    static std::recursive_mutex lock;
    return lock;
}

std::deque<MainThreadDispatcher::Work>& MainThreadDispatcher::Queue() {
    static std::deque<Work> queue;
    return queue;
}

void MainThreadDispatcher::Push(Work work) {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    Queue().push_back(std::move(work));
}

void MainThreadDispatcher::Enqueue(std::function<Routine()> routine) {
    Push([routine = std::move(routine)](MainThreadDispatcher& self) {
        self.StartRoutine(Owning(routine));
    });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Push([action = std::move(action)](MainThreadDispatcher&) { action(); });
}

std::future<bool> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> result = done->get_future();
    Push([action = std::move(action), done](MainThreadDispatcher&) {
        try {
            action();
            done->set_value(true);
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    return result;
}

size_t MainThreadDispatcher::Pending() {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    return Queue().size();
}

void MainThreadDispatcher::OnFrame() {
    std::lock_guard<std::recursive_mutex> hold(Lock());
    while (!Queue().empty()) {
        // The item leaves the queue before it runs, so one that throws is not run again next
        // frame.
        Work work = std::move(Queue().front());
        Queue().pop_front();
        work(*this);
    }
}

} // namespace nuppi
