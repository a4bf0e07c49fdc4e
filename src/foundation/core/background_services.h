// Persistent services that other code may hand work to: a list of objects updated once a frame, a
// queue through which other threads get work run on the main thread, and an empty home for object
// pools. The game itself hands them nothing yet; they are there for code that needs them.
#pragma once

#include "engine/scene/routine.h"
#include "foundation/core/singleton.h"

#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace nuppi {

// Something that wants a call every frame without being a component.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Update() = 0;
};

// Calls Update on each listed object every frame, in list order. The list's length is read anew
// before each call, so an object may add or remove others (or itself) from inside its Update.
class ServiceUpdater : public Singleton<ServiceUpdater> {
    NUPPI_COMPONENT(ServiceUpdater, Singleton<ServiceUpdater>)
public:
    void Add(IUpdatable& updatable);
    // Removes the first occurrence; nothing when it is not listed.
    void Remove(IUpdatable& updatable);
    const std::vector<IUpdatable*>& updatables() const { return m_updatables; }

protected:
    void OnFrame() override;

private:
    std::vector<IUpdatable*> m_updatables;
};

// Runs work queued from any thread on the main thread, at the dispatcher's next frame: a routine
// is started on the dispatcher, an action runs once. The queue is guarded by a lock, held while
// the queued work runs, so work queued from inside queued work runs in the same frame.
class MainThreadDispatcher : public Singleton<MainThreadDispatcher> {
    NUPPI_COMPONENT(MainThreadDispatcher, Singleton<MainThreadDispatcher>)
public:
    static void Enqueue(std::function<Routine()> routine);
    static void Enqueue(std::function<void()> action);
    // Completes with true once the action has run, or with the exception it threw.
    static std::future<bool> EnqueueAsync(std::function<void()> action);
    // How many pieces of work wait.
    static size_t Pending();

protected:
    void OnFrame() override;

private:
    using Work = std::function<void(MainThreadDispatcher&)>;
    static void Push(Work work);
    static std::recursive_mutex& Lock();
    static std::deque<Work>& Queue();
};

// A persistent home for object pools; it holds nothing of its own.
class PoolManager : public Singleton<PoolManager> {
    NUPPI_COMPONENT(PoolManager, Singleton<PoolManager>)
};

} // namespace nuppi
