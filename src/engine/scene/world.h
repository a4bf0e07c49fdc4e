// The world: every loaded scene, the persistent objects, the clocks and the frame loop.
//
// One frame: input; pending starts; fixed physics steps; OnFrame; delayed calls; routines;
// animation; AfterFrame; draw; end-of-frame routines; destruction; requested scene loads.
// Every component call, routine step and delayed call is guarded: an exception is logged and the
// frame goes on.
#pragma once

#include "engine/math/random.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nuppi {

enum class LoadMode { Single, Additive };

// One loaded scene: its name, its build index and its root objects.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex)
        : m_world(world), m_name(std::move(name)), m_buildIndex(buildIndex) {}
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    World& world() const { return m_world; }
    bool loaded() const { return m_loaded; }
    // The object at a path of names from a root ("Room/Bed").
    SceneObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class SceneObject;
    World& m_world;
    std::string m_name;
    int m_buildIndex = -1;
    bool m_loaded = false;
    bool m_unloading = false;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

// Work that an engine module does at a fixed place in the frame.
enum class FramePhase { Input, FixedStep, Animate, LateUpdate, Draw, EndOfFrame };

// Builds a scene's contents from its source; set by the scene-file loader.
using SceneBuilder = std::function<bool(World&, Scene&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running now (one per process at a time).
    static World& Current();
    static World* CurrentOrNull();

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }

    // --- Objects ---
    // A new active root object in the active scene (or under parent).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys an object (with its subtree) or one component at the end of this frame, or after
    // a delay of game time. Twice is harmless.
    void Destroy(Object& target, float delay = 0);
    // Destroys now: OnDisable/OnDestroy run and Refs read empty at once; memory is still freed
    // between frames.
    void DestroyImmediate(Object& target);
    // Keeps an object (a root) across scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    // A deep copy: names "X(Clone)" at the root, declared fields copied, references inside the
    // tree remapped to the copies. Without a parent the copy takes the original's world pose; under
    // a parent it keeps the original's local pose unless worldPositionStays.
    SceneObject& Instantiate(SceneObject& original, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);

    // --- Lookups ---
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>()) {
                out.push_back(t);
            }
            return true;
        });
        return out;
    }
    // By name (the first active object with that name) or by path from a root ("A/B").
    SceneObject* Find(std::string_view nameOrPath);
    SceneObject* FindWithTag(std::string_view tag);
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    // Visits objects of every scene, depth-first in scene order, until fn returns false.
    void ForEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& fn);
    int LiveObjectCount() const;

    // --- Scenes ---
    // Names of the scenes in build order (set at start-up).
    void SetBuildOrder(std::vector<std::string> names) { m_buildOrder = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return m_buildOrder; }
    void SetSceneBuilder(std::function<bool(World&, Scene&)> builder);
    // Requested loads happen at the end of the frame.
    void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    void LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    void UnloadScene(const std::string& name);
    // Loads now (used at start-up and by tests).
    Scene* LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);
    // An empty scene (tests, tools); it becomes the active scene if there is none.
    Scene& CreateScene(const std::string& name);
    Scene* activeScene() const { return m_active; }
    void SetActiveScene(Scene& scene) { m_active = &scene; }
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> scenes() const;
    Scene& persistentScene() { return *m_persistent; }
    bool sceneLoadPending() const { return !m_loadRequests.empty(); }

    Event<Scene*, LoadMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // --- The frame ---
    void Frame(float realDelta);
    // Runs pending starts now (scene loading does this after the scene-loaded notification).
    void RunPendingStarts();
    void AddPhase(FramePhase phase, std::function<void(float)> fn);
    // Application notifications, sent to every component of every active object.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    bool quitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // --- Internals used by components and routines ---
    void StartTask(const std::shared_ptr<RoutineTask>& task);
    void StopTasksOf(const Component& owner);
    void StopTask(RoutineTask& task);
    void ScheduleCall(Component& owner, const std::string& name, float delay, float interval,
                      std::function<void()> fn);
    void CancelCalls(const Component& owner, const std::string* name);
    bool HasCall(const Component& owner, const std::string* name) const;
    void Register(Component& c);
    void QueueStart(Component& c);
    // Guards one call into game code.
    template <class F>
    void Guard(const char* where, const Object* who, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogException(where, who, e);
        }
    }
    void LogException(const char* where, const Object* who, const std::exception& e);

private:
    friend class SceneObject;
    friend class Component;
    struct Impl;
    void DestroyNow(Object& target);
    void DestroyObjectTree(SceneObject& o);
    void DestroyComponent(Component& c);
    void FlushGraveyard();
    void RunRoutines(int phase);
    void RunDelayedCalls();
    void ProcessDestroyQueue();
    void ProcessLoads();
    void UnloadNow(Scene& scene);
    void Bury(std::unique_ptr<SceneObject> o);
    void Bury(std::unique_ptr<Component> c);
    void RunPhase(FramePhase phase, float dt);
    void RunHooks(std::vector<std::shared_ptr<Handle>>& hooks, bool Component::* wants,
                  void (Component::*hook)(), const char* where);

    Time m_time;
    Random m_random;
    std::unique_ptr<Impl> m_impl;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_persistent = nullptr;
    Scene* m_active = nullptr;
    std::vector<std::string> m_buildOrder;
    struct LoadRequest {
        std::string name;
        LoadMode mode;
        bool unload = false;
    };
    std::vector<LoadRequest> m_loadRequests;
    bool m_quitRequested = false;
};

// Shorthands for the current world.
inline World& CurrentWorld() {
    return World::Current();
}

} // namespace nuppi
