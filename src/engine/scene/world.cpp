/*
 * Runs the scenes, their objects and the frame loop. Frame advances the clocks, then runs engine
 * phases, component hooks, delayed calls and routines in a fixed order, and ends by destroying
 * queued targets, freeing their memory and handling scene loads. Game callbacks may add, destroy
 * or switch off objects at nearly every step, so loops work on indexes, handles or snapshots and
 * test for destroyed targets. Destruction has two stages: callbacks and marking first, then a
 * graveyard that holds the memory until FlushGraveyard. Instantiate builds a full copy before it
 * activates the result.
 */
#include "engine/scene/world.h"

#include "engine/core/log.h"
#include "engine/scene/field_io.h"
#include "engine/scene/routine_task.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace nuppi {
namespace {

// Set by the constructor and again by each Frame, so with several worlds the one that ran a frame
// last is current.
World* g_current = nullptr;
// Starts above 0, the pass StartTask gives a new routine. Shared by all worlds, as it is
// file-wide.
uint64_t g_routinePass = 1;

} // namespace

uint64_t CurrentRoutinePass() {
    return g_routinePass;
}

// Lists the frame loop works through. Most refer to components by handle, so an entry can outlive
// its component and is dropped when the loop finds the target gone.
struct World::Impl {
    // The handles of components that take a per-frame call. Held, not watched: a handle is a few
    // bytes, and reading it each frame then costs no atomic counting. A destroyed component's
    // entry is dropped on the next visit.
    std::vector<std::shared_ptr<Handle>> frameHooks;
    std::vector<std::shared_ptr<Handle>> afterHooks;
    std::vector<std::weak_ptr<Handle>> startQueue;
    std::vector<std::shared_ptr<RoutineTask>> tasks;

    // One call set up by ScheduleCall. The owner handle tells whether the component still lives;
    // ownerPtr is compared as an address when calls are cancelled or looked up.
    struct DelayedCall {
        std::weak_ptr<Handle> owner;
        const Component* ownerPtr = nullptr;
        std::string name;
        double due = 0;
        // Above 0 the call repeats; otherwise it runs once.
        float interval = 0;
        // Breaks ties between calls due at the same time, in the order they were scheduled.
        uint64_t seq = 0;
        // Cancelling sets this flag instead of erasing, so the list keeps its shape while calls
        // run.
        bool cancelled = false;
        std::function<void()> fn;
    };
    std::vector<std::shared_ptr<DelayedCall>> calls;
    uint64_t callSeq = 0;

    struct PendingDestroy {
        std::weak_ptr<Handle> target;
        double due = 0; // game time; 0 = this frame's end
    };
    std::vector<PendingDestroy> destroyQueue;
    std::vector<std::weak_ptr<Handle>> purgeObjects; // objects holding destroyed components

    // Unlinked or purged, but still allocated, so pointers held by running code stay usable until
    // the flush.
    std::vector<std::unique_ptr<SceneObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;

    std::map<FramePhase, std::vector<std::function<void(float)>>> phases;
    std::function<bool(World&, Scene&)> builder;
};

World::World() : m_impl(std::make_unique<Impl>()) {
    // The persistent scene is first in the list and counts as loaded from the start. It does not
    // become the active scene.
    m_scenes.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1));
    m_persistent = m_scenes.back().get();
    m_persistent->m_loaded = true;
    g_current = this;
}

World::~World() {
    // Tear down without calling back into game code: routines first, then every object.
    for (auto& t : m_impl->tasks) {
        t->stopped = true;
        t->Destroy();
    }
    m_impl->tasks.clear();
    m_impl->calls.clear();
    for (auto& s : m_scenes) {
        for (auto& r : s->m_roots) {
            // Everything is marked destroyed before the first object is freed. OnDisable and
            // OnDestroy are not called.
            r->Walk(true, [](SceneObject& o) {
                for (auto& c : o.m_components) {
                    c->MarkDestroyed();
                }
                o.MarkDestroyed();
                return true;
            });
        }
    }
    m_scenes.clear();
    m_impl->deadComponents.clear();
    m_impl->deadObjects.clear();
    // Another world may have become current since; that one is left in place.
    if (g_current == this) {
        g_current = nullptr;
    }
}

World& World::Current() {
    if (!g_current) {
        throw std::logic_error("no world is running");
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

void World::LogException(const char* where, const Object* who, const std::exception& e) {
    std::string place = where;
    if (auto* c = dynamic_cast<const Component*>(who)) {
        // Gives text such as "Door.OnFrame on 'Gate'"; the question mark stands in for a component
        // not yet attached to an object.
        place = fmt::format("{}.{} on '{}'", c->type().name, where,
                            c->m_object ? c->m_object->name() : "?");
    }
    log::Exception(place, e);
}

// --- Objects ---

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *o;
    if (parent) {
        ref.m_scene = parent->m_scene;
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(o));
        detail::ChangeStructure();
        // The new object has no components yet, so this only settles its active flag; components
        // added later are created at once if it is active.
        ref.UpdateActive(parent->m_activeInHierarchy);
    } else {
        // CreateScene makes the new scene active when there is none, so the next root object goes
        // into the same one.
        Scene* s = m_active ? m_active : &CreateScene("Untitled");
        ref.m_scene = s;
        s->m_roots.push_back(std::move(o));
        ref.UpdateActive(s->m_loaded);
    }
    ref.MarkDirty();
    return ref;
}

// Only queues the target; callbacks run in ProcessDestroyQueue at the end of a frame. At game time
// 12 a delay of 1.5 is due at 13.5, and the wait stands still while timeScale is 0. Queuing a
// target twice is harmless, as the second entry finds it destroyed.
void World::Destroy(Object& target, float delay) {
    if (target.destroyed()) {
        return;
    }
    double due = delay > 0 ? m_time.time + delay : 0;
    m_impl->destroyQueue.push_back({target.handle(), due});
}

// Callbacks run before this returns, but the memory stays until the next FlushGraveyard.
void World::DestroyImmediate(Object& target) {
    DestroyNow(target);
}

void World::DestroyNow(Object& target) {
    if (target.destroyed()) {
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        DestroyObjectTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        DestroyComponent(*c);
    }
}

// Works in two passes over a snapshot, so that by the first OnDestroy each component in it has
// been through the disable step. Inactive objects are included. The snapshot's raw pointers hold
// during the callbacks because a nested destroy buries objects rather than freeing them.
void World::DestroyObjectTree(SceneObject& root) {
    // Disable, then destroy, every component below (parents first), then unlink the tree.
    std::vector<SceneObject*> order;
    root.Walk(true, [&](SceneObject& o) {
        order.push_back(&o);
        return true;
    });
    for (SceneObject* o : order) {
        // Remembered before the flag is cleared, since OnDisable is due only to components that
        // were active until now.
        bool active = o->m_activeInHierarchy;
        o->m_activeInHierarchy = false;
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.destroyed()) {
                continue;
            }
            StopTasksOf(c);
            CancelCalls(c, nullptr);
            if (active && c.m_created && c.m_enabled) {
                Guard("OnDisable", &c, [&] { c.OnDisable(); });
            }
        }
    }
    for (SceneObject* o : order) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.destroyed()) {
                continue;
            }
            // Repeated because an OnDisable in the first pass may have started routines or
            // scheduled calls.
            StopTasksOf(c);
            CancelCalls(c, nullptr);
            if (c.m_created) {
                Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
            }
            // Marked after OnDestroy, so the component still counts as alive within its own
            // callback.
            c.MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    // Only the root is unlinked; its descendants travel with it, as their parents own them.
    std::unique_ptr<SceneObject> owned;
    if (root.m_parent) {
        owned = root.m_parent->TakeChild(root);
    } else if (root.m_scene) {
        auto& roots = root.m_scene->m_roots;
        for (auto it = roots.begin(); it != roots.end(); ++it) {
            if (it->get() == &root) {
                owned = std::move(*it);
                roots.erase(it);
                break;
            }
        }
    }
    if (owned) {
        Bury(std::move(owned));
    }
}

void World::DestroyComponent(Component& c) {
    if (c.destroyed()) {
        return;
    }
    StopTasksOf(c);
    CancelCalls(c, nullptr);
    if (c.m_created && c.m_enabled && c.m_object->m_activeInHierarchy) {
        Guard("OnDisable", &c, [&] { c.OnDisable(); });
    }
    // OnDisable may itself have destroyed this component, in which case OnDestroy has already been
    // handled.
    if (c.destroyed()) {
        return;
    }
    StopTasksOf(c);
    if (c.m_created) {
        Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    }
    c.MarkDestroyed();
    // The component stays in its object's list until the flush, so loops indexing that list are
    // not shifted. Lookups skip it by its destroyed flag.
    m_impl->purgeObjects.push_back(c.m_object->handle());
}

void World::Bury(std::unique_ptr<SceneObject> o) {
    m_impl->deadObjects.push_back(std::move(o));
}
void World::Bury(std::unique_ptr<Component> c) {
    m_impl->deadComponents.push_back(std::move(c));
}

// Moves destroyed components out of live objects first, then frees both lists. An object that is
// gone needs no purge, and one queued twice finds nothing left the second time.
void World::FlushGraveyard() {
    for (auto& w : m_impl->purgeObjects) {
        auto h = w.lock();
        if (!h || !h->target) {
            continue;
        }
        // Holds because DestroyComponent, which fills this list, puts in object handles only.
        auto* o = static_cast<SceneObject*>(h->target);
        auto& list = o->m_components;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->destroyed()) {
                Bury(std::move(*it));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    m_impl->purgeObjects.clear();
    m_impl->deadComponents.clear();
    m_impl->deadObjects.clear();
}

// Acts on the whole tree, because only a root sits in a scene's list. The persistent scene is
// skipped when a Single load unloads the others.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->m_parent) {
        root = root->m_parent;
    }
    if (root->m_scene == m_persistent) {
        return;
    }
    auto& roots = root->m_scene->m_roots;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == root) {
            auto owned = std::move(*it);
            roots.erase(it);
            m_persistent->m_roots.push_back(std::move(owned));
            break;
        }
    }
    root->SetSceneRecursive(m_persistent);
}

// Copies in stages: the tree, then fields, then registration, placement and finally activation. A
// parentless copy goes into the active scene, or into the original's if none is active.
SceneObject& World::Instantiate(SceneObject& original, SceneObject* parent,
                                bool worldPositionStays) {
    Scene* scene = parent ? parent->m_scene : (m_active ? m_active : original.m_scene);
    // Maps handles of originals to those of their copies, for redirecting references inside the
    // copied tree.
    std::unordered_map<Handle*, std::shared_ptr<Handle>> map;
    std::vector<std::pair<Component*, Component*>> pairs;
    // Build the copy's tree, then fill in fields once every copy exists.
    std::function<std::unique_ptr<SceneObject>(SceneObject&)> copyTree =
        [&](SceneObject& src) -> std::unique_ptr<SceneObject> {
        auto dst = std::make_unique<SceneObject>(*this, src.name());
        dst->m_tag = src.m_tag;
        dst->m_layer = src.m_layer;
        dst->m_activeSelf = src.m_activeSelf;
        dst->m_localPosition = src.m_localPosition;
        dst->m_localRotation = src.m_localRotation;
        dst->m_localScale = src.m_localScale;
        dst->m_eulerHint = src.m_eulerHint;
        dst->m_eulerHintFor = src.m_eulerHintFor;
        map[src.handle().get()] = dst->handle();
        for (auto& c : src.m_components) {
            if (c->destroyed()) {
                continue;
            }
            const TypeInfo& t = c->type();
            if (!t.create) {
                // Nothing has been linked or registered yet, so the partial copy is simply freed
                // as the exception passes.
                throw std::logic_error("cannot copy a component of type " + t.name);
            }
            auto copy = t.create();
            map[c->handle().get()] = copy->handle();
            pairs.emplace_back(c.get(), copy.get());
            copy->m_enabled = c->m_enabled;
            // Added directly instead of through Attach, which would register the component and
            // could run OnCreate before its fields are filled.
            dst->m_components.push_back(std::move(copy));
        }
        for (auto& child : src.m_children) {
            if (child->destroyed()) {
                continue;
            }
            auto c = copyTree(*child);
            c->m_parent = dst.get();
            dst->m_children.push_back(std::move(c));
        }
        return dst;
    };
    auto root = copyTree(original);
    root->SetName(original.name() + "(Clone)");
    root->SetSceneRecursive(scene);

    FieldReadContext ctx;
    ctx.remap = [&](const std::shared_ptr<Handle>& h) {
        auto it = map.find(h.get());
        // A reference to an object within the original tree becomes one to its copy; a reference
        // to something outside, such as a shared target, stays as it is.
        return it == map.end() ? h : it->second;
    };
    for (auto& [src, dst] : pairs) {
        // Runs after the whole tree is copied, so a field may point to an object later in the
        // tree.
        FieldValue v = WriteFields(*src);
        ReadFields(*dst, v, ctx);
    }
    root->Walk(true, [&](SceneObject& o) {
        for (auto& c : o.m_components) {
            c->m_object = &o;
            Register(*c);
        }
        return true;
    });

    SceneObject& ref = *root;
    if (!worldPositionStays || !parent) {
        // Without a parent the copy takes the original's world pose and scale, whatever the flag
        // says. With a parent and the flag off, the copied local values are kept.
        if (!parent) {
            ref.m_localPosition = original.position();
            ref.m_localRotation = original.rotation();
            ref.m_localScale = original.lossyScale();
        }
    }
    if (parent) {
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(root));
        detail::ChangeStructure();
        if (worldPositionStays) {
            // Done after linking, because SetPosition and SetRotation convert through the parent.
            // The local scale stays as copied.
            ref.SetPosition(original.position());
            ref.SetRotation(original.rotation());
        }
    } else {
        scene->m_roots.push_back(std::move(root));
    }
    ref.MarkDirty();
    bool parentActive = parent ? parent->m_activeInHierarchy : scene->m_loaded;
    // Comes last, so OnCreate sees the fields, parent and pose in place. A copy of an object whose
    // own flag is off stays inactive.
    ref.UpdateActive(parentActive);
    return ref;
}

// --- Lookups ---

void World::ForEachObject(bool includeInactive, const std::function<bool(SceneObject&)>& fn) {
    // The persistent scene is visited first. Indexes let the callback add scenes or roots without
    // breaking the loop.
    for (size_t s = 0; s < m_scenes.size(); ++s) {
        Scene& scene = *m_scenes[s];
        for (size_t i = 0; i < scene.m_roots.size(); ++i) {
            if (!scene.m_roots[i]->Walk(includeInactive, fn)) {
                return;
            }
        }
    }
}

SceneObject* World::Find(std::string_view nameOrPath) {
    // A slash changes the meaning: "Player" matches that name at any depth, while "/Player" looks
    // at scene roots only. An inactive match in one scene lets the search go on to the next.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view p = nameOrPath;
        if (!p.empty() && p[0] == '/') {
            p = p.substr(1);
        }
        for (auto& s : m_scenes) {
            if (SceneObject* o = s->Find(p); o && o->activeInHierarchy()) {
                return o;
            }
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& o) {
        if (o.name() == nameOrPath) {
            found = &o;
        }
        return !found;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& o) {
        if (o.tag() == tag) {
            found = &o;
        }
        return !found;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    ForEachObject(false, [&](SceneObject& o) {
        if (o.tag() == tag) {
            out.push_back(&o);
        }
        return true;
    });
    return out;
}

int World::LiveObjectCount() const {
    int n = 0;
    // The cast is needed as ForEachObject is not const; the callback only counts. Inactive objects
    // and the persistent scene are included.
    const_cast<World*>(this)->ForEachObject(true, [&](SceneObject&) {
        ++n;
        return true;
    });
    return n;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : m_roots) {
        if (r->name() == first && !r->destroyed()) {
            if (slash == std::string_view::npos) {
                return r.get();
            }
            // If the rest of the path fails under one root, a later root with the same name is
            // tried. "A/" passes an empty rest and so returns A itself.
            if (SceneObject* o = r->Find(path.substr(slash + 1))) {
                return o;
            }
        }
    }
    return nullptr;
}

// --- Scenes ---

void World::SetSceneBuilder(std::function<bool(World&, Scene&)> builder) {
    m_impl->builder = std::move(builder);
}

Scene& World::CreateScene(const std::string& name) {
    auto it = std::find(m_buildOrder.begin(), m_buildOrder.end(), name);
    int index = it == m_buildOrder.end() ? -1 : static_cast<int>(it - m_buildOrder.begin());
    m_scenes.push_back(std::make_unique<Scene>(*this, name, index));
    Scene& s = *m_scenes.back();
    // Loaded at once, unlike a scene from LoadSceneNow, so objects created in it become active
    // immediately.
    s.m_loaded = true;
    if (!m_active) {
        m_active = &s;
    }
    return s;
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : m_scenes) {
        // An unloading scene is hidden, so a callback during its teardown cannot find it by name.
        if (s->name() == name && s.get() != m_persistent && !s->m_unloading) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_scenes) {
        if (s.get() != m_persistent) {
            out.push_back(s.get());
        }
    }
    return out;
}

void World::LoadScene(const std::string& name, LoadMode mode) {
    // Only recorded; ProcessLoads carries it out at the end of the frame, when no hook or routine
    // is running.
    m_loadRequests.push_back({name, mode, false});
}

void World::LoadScene(int buildIndex, LoadMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildOrder.size())) {
        log::Error("World::LoadScene - No scene at build index '{}'", buildIndex);
        return;
    }
    LoadScene(m_buildOrder[static_cast<size_t>(buildIndex)], mode);
}

void World::UnloadScene(const std::string& name) {
    m_loadRequests.push_back({name, {}, true});
}

void World::UnloadNow(Scene& scene) {
    scene.m_unloading = true;
    // DestroyObjectTree takes the root out of this list. Testing again each time also covers roots
    // that a callback adds during the teardown.
    while (!scene.m_roots.empty()) {
        DestroyObjectTree(*scene.m_roots.back());
    }
    // Raised with the roots gone but the Scene still allocated, so a listener can read its name.
    sceneUnloaded.Raise(&scene);
    for (auto it = m_scenes.begin(); it != m_scenes.end(); ++it) {
        if (it->get() == &scene) {
            m_scenes.erase(it);
            break;
        }
    }
    // The scene has been freed by the erase above; only its address is compared here.
    if (m_active == &scene) {
        m_active = nullptr;
        for (auto& s : m_scenes) {
            if (s.get() != m_persistent) {
                m_active = s.get();
                break;
            }
        }
    }
}

Scene* World::LoadSceneNow(const std::string& name, LoadMode mode) {
    // Tested before anything is unloaded, so a missing builder leaves the current scenes in place.
    if (!m_impl->builder) {
        log::Error("World::LoadScene - No scene source is set");
        return nullptr;
    }
    if (mode == LoadMode::Single) {
        // A snapshot is needed because UnloadNow erases from m_scenes.
        std::vector<Scene*> old;
        for (auto& s : m_scenes) {
            if (s.get() != m_persistent) {
                old.push_back(s.get());
            }
        }
        for (Scene* s : old) {
            UnloadNow(*s);
        }
    }
    auto it = std::find(m_buildOrder.begin(), m_buildOrder.end(), name);
    int index = it == m_buildOrder.end() ? -1 : static_cast<int>(it - m_buildOrder.begin());
    m_scenes.push_back(std::make_unique<Scene>(*this, name, index));
    Scene& scene = *m_scenes.back();
    Scene* previousActive = m_active;
    m_active = &scene; // objects made while building go into the new scene
    bool ok = false;
    try {
        ok = m_impl->builder(*this, scene);
    } catch (const std::exception& e) {
        // An exception leaves ok false and so takes the same path as a builder that returns false.
        log::Exception("World::LoadScene '" + name + "'", e);
    }
    if (!ok) {
        log::Error("World::LoadScene - Scene '{}' could not be loaded", name);
        UnloadNow(scene);
        // For a Single load the earlier scenes are already gone, so none is left to return to.
        m_active = mode == LoadMode::Single ? nullptr : previousActive;
        return nullptr;
    }
    // Restored before the roots are activated, so a parentless object made in OnCreate goes into
    // the previously active scene. If there was none, the new scene stays active.
    if (mode == LoadMode::Additive && previousActive) {
        m_active = previousActive;
    }
    // Must precede activation, since SetActive on a root reads this flag.
    scene.m_loaded = true;
    // Over a snapshot: a root that a creation call keeps across loads leaves this scene's list,
    // and the one after it must still be created. Memory is freed only between frames.
    std::vector<SceneObject*> roots;
    roots.reserve(scene.m_roots.size());
    for (const auto& root : scene.m_roots) {
        roots.push_back(root.get());
    }
    for (SceneObject* root : roots) {
        if (!root->destroyed()) {
            root->UpdateActive(true);
        }
    }
    // Listeners run after OnCreate and OnEnable of the new roots but before the OnStart calls
    // below.
    sceneLoaded.Raise(&scene, mode);
    RunPendingStarts();
    return &scene;
}

void World::ProcessLoads() {
    // A callback may request another load; the outer loop handles it in this same call. Moving the
    // list out first lets such requests be added while the batch is running.
    while (!m_loadRequests.empty()) {
        auto requests = std::move(m_loadRequests);
        m_loadRequests.clear();
        for (auto& r : requests) {
            if (r.unload) {
                if (Scene* s = FindScene(r.name)) {
                    UnloadNow(*s);
                } else {
                    log::Warning("World::UnloadScene - Scene '{}' is not loaded", r.name);
                }
            } else {
                LoadSceneNow(r.name, r.mode);
            }
        }
    }
}

// --- Registration, starts, routines, calls ---

void World::Register(Component& c) {
    if (c.m_wantsFrame) {
        m_impl->frameHooks.push_back(c.handle());
    }
    if (c.m_wantsAfterFrame) {
        m_impl->afterHooks.push_back(c.handle());
    }
}

void World::QueueStart(Component& c) {
    // Two flags: one says OnStart has run, the other that an entry is waiting. Switching a
    // component off and on before its start does not queue it twice.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_impl->startQueue.push_back(c.handle());
    }
}

void World::RunPendingStarts() {
    // Components queued during an OnStart are started in this call as well.
    while (!m_impl->startQueue.empty()) {
        auto queue = std::move(m_impl->startQueue);
        m_impl->startQueue.clear();
        for (auto& w : queue) {
            auto h = w.lock();
            if (!h || !h->target) {
                continue;
            }
            auto* c = static_cast<Component*>(h->target);
            // Cleared before the activity test, so a component skipped as inactive can be queued
            // again when next enabled.
            c->m_startQueued = false;
            if (c->m_started || !c->isActiveAndEnabled()) {
                continue;
            }
            c->m_started = true;
            Guard("OnStart", c, [&] { c->OnStart(); });
        }
    }
}

// Runs the routine to its first suspension before returning to the caller. It is listed first, so
// StopTasksOf can find it even during that first run.
void World::StartTask(const std::shared_ptr<RoutineTask>& task) {
    m_impl->tasks.push_back(task);
    task->pass = 0;
    Guard("StartRoutine", task->ownerPtr, [&] { task->Resume(); });
}

void World::StopTask(RoutineTask& task) {
    if (task.finished()) {
        return;
    }
    task.stopped = true;
    // A routine that stops itself is still executing, so it is only flagged here and its frame is
    // left alone.
    if (!task.running) {
        task.Destroy();
    }
}

void World::StopTasksOf(const Component& owner) {
    for (size_t i = 0; i < m_impl->tasks.size(); ++i) {
        // The copied shared_ptr keeps the task alive while it is being stopped.
        auto t = m_impl->tasks[i];
        if (t->ownerPtr == &owner && !t->finished()) {
            StopTask(*t);
        }
    }
}

// Called twice a frame, each time as a new pass: phase 0 resumes all waits but EndOfFrame, phase 1
// only that one. A routine that suspends for EndOfFrame in pass 10 can thus continue in pass 11 of
// the same frame.
void World::RunRoutines(int phase) {
    ++g_routinePass;
    uint64_t pass = g_routinePass;
    // Fixed up front: routines started during this pass have already had their first run.
    size_t n = m_impl->tasks.size();
    for (size_t i = 0; i < n; ++i) {
        auto t = m_impl->tasks[i];
        // In pass 8 a routine suspended in pass 7 may go on, while one suspended in pass 8 waits
        // for a later pass. This prevents a NextFrame wait from being resumed twice in a row.
        if (t->finished() || t->pass >= pass || t->running) {
            continue;
        }
        bool ready = false;
        using W = RoutineTask::Wait;
        if (phase == 1) {
            ready = t->wait == W::EndOfFrame;
        } else {
            switch (t->wait) {
            case W::None:
            case W::NextFrame:
                ready = true;
                break;
            case W::GameTime:
                ready = m_time.time >= t->until;
                break;
            case W::RealTime:
                // Unscaled time goes on while timeScale is 0, so this wait ends even in a paused
                // game.
                ready = m_time.unscaledTime >= t->until;
                break;
            case W::Until:
                Guard("routine condition", t->ownerPtr, [&] { ready = t->condition(); });
                break;
            case W::Job:
                // A null flag counts as not done.
                ready = t->jobDone && *t->jobDone;
                break;
            case W::EndOfFrame:
                break;
            }
        }
        if (ready) {
            Guard("routine", t->ownerPtr, [&] { t->Resume(); });
        }
    }
    // Erasing waits until the loop is over, so its indexes stay valid. A stopped routine that is
    // still running is kept for a later pass.
    std::erase_if(m_impl->tasks, [](const std::shared_ptr<RoutineTask>& t) {
        if (t->finished() && !t->running) {
            t->Destroy();
            return true;
        }
        return false;
    });
}

void World::ScheduleCall(Component& owner, const std::string& name, float delay, float interval,
                         std::function<void()> fn) {
    auto call = std::make_shared<Impl::DelayedCall>();
    call->owner = owner.handle();
    call->ownerPtr = &owner;
    call->name = name;
    // A negative delay counts as 0, which makes the call due at the next RunDelayedCalls.
    call->due = m_time.time + std::max(0.f, delay);
    call->interval = interval;
    call->seq = ++m_impl->callSeq;
    call->fn = std::move(fn);
    m_impl->calls.push_back(std::move(call));
}

// A null name cancels all calls of the owner. Since entries are only marked, this may be called
// from within a running delayed call.
void World::CancelCalls(const Component& owner, const std::string* name) {
    for (auto& c : m_impl->calls) {
        if (c->ownerPtr == &owner && (!name || c->name == *name)) {
            c->cancelled = true;
        }
    }
}

bool World::HasCall(const Component& owner, const std::string* name) const {
    for (auto& c : m_impl->calls) {
        // A one-shot call is marked cancelled just before it runs, so from inside itself it is no
        // longer reported; a repeating one is.
        if (!c->cancelled && c->ownerPtr == &owner && (!name || c->name == *name)) {
            auto h = c->owner.lock();
            if (h && h->target) {
                return true;
            }
        }
    }
    return false;
}

// Collects the due calls first, so a call scheduled by one of them waits for the next frame, even
// with no delay.
void World::RunDelayedCalls() {
    std::vector<std::shared_ptr<Impl::DelayedCall>> due;
    for (auto& c : m_impl->calls) {
        if (!c->cancelled && c->due <= m_time.time) {
            due.push_back(c);
        }
    }
    // With dues 2.0 (seq 5), 1.5 (seq 7) and 2.0 (seq 3) the order is seq 7, 3, 5. The sequence
    // number is needed because std::sort does not keep the order of equals.
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    for (auto& c : due) {
        auto h = c->owner.lock();
        // Checked again here, as an earlier call in this batch may have cancelled this one or
        // destroyed its owner.
        if (c->cancelled || !h || !h->target) {
            c->cancelled = true;
            continue;
        }
        if (c->interval > 0) {
            // Counts from the old due time, not from now: due at 1.0 with interval 0.5 and run at
            // 1.03, it is next due at 1.5. It runs at most once per frame.
            c->due += c->interval;
        } else {
            c->cancelled = true;
        }
        Guard(c->name.c_str(), static_cast<Component*>(h->target), [&] { c->fn(); });
    }
    std::erase_if(m_impl->calls, [](auto& c) {
        auto h = c->owner.lock();
        return c->cancelled || !h || !h->target;
    });
}

void World::ProcessDestroyQueue() {
    // Taken out first, so a Destroy made by a callback goes into a new queue and is handled at the
    // end of the next frame.
    auto queue = std::move(m_impl->destroyQueue);
    m_impl->destroyQueue.clear();
    for (auto& d : queue) {
        auto h = d.target.lock();
        if (!h || !h->target) {
            continue;
        }
        // A due time of 0 means this frame; a later one is put back with its time unchanged.
        if (d.due > 0 && d.due > m_time.time) {
            m_impl->destroyQueue.push_back(d);
            continue;
        }
        DestroyNow(*h->target);
    }
}

// --- The frame ---

void World::AddPhase(FramePhase phase, std::function<void(float)> fn) {
    m_impl->phases[phase].push_back(std::move(fn));
}

void World::RunPhase(FramePhase phase, float dt) {
    auto it = m_impl->phases.find(phase);
    if (it == m_impl->phases.end()) {
        return;
    }
    for (size_t i = 0; i < it->second.size(); ++i) {
        // Caught per function, so one that throws a standard exception does not keep the others of
        // the phase from running.
        try {
            it->second[i](dt);
        } catch (const std::exception& e) {
            log::Exception("engine phase", e);
        }
    }
}

namespace {

// Calls the hook of each listed component whose flag is still set. The count is taken first, so
// components added by a call are first visited next time, and erasing is left until after the loop
// to keep indexes steady.
template <class Call>
void VisitHooks(std::vector<std::shared_ptr<Handle>>& hooks, bool Component::* wants, Call call) {
    size_t n = hooks.size();
    bool prune = false;
    for (size_t i = 0; i < n; ++i) {
        // By index and by raw pointer: a call may add hooks, which moves the list.
        Handle* h = hooks[i].get();
        if (!h->target) {
            prune = true;
            continue;
        }
        auto* c = static_cast<Component*>(h->target);
        if (!(c->*wants)) {
            prune = true;
            continue;
        }
        call(*c);
    }
    if (prune) {
        std::erase_if(hooks, [&](const std::shared_ptr<Handle>& h) {
            return !h->target || !(static_cast<Component*>(h->target)->*wants);
        });
    }
}

} // namespace

void World::RunHooks(std::vector<std::shared_ptr<Handle>>& hooks, bool Component::* wants,
                     void (Component::*hook)(), const char* where) {
    VisitHooks(hooks, wants, [&](Component& c) {
        // A component that is disabled or not yet started is passed over but stays listed, so its
        // calls begin or resume later.
        if (!c.m_started || !c.isActiveAndEnabled()) {
            return;
        }
        // The base hook marks that the component does not override it, so it is not visited
        // again.
        c.m_calledBase = false;
        Guard(where, &c, [&] { (c.*hook)(); });
        if (c.m_calledBase) {
            // The entry itself goes at the next visit, when VisitHooks finds the flag cleared.
            c.*wants = false;
        }
    });
}

// The order of steps is part of the contract with components: starts come before OnFrame, routines
// after delayed calls, AfterFrame after animation, and destruction after the last phase.
void World::Frame(float realDelta) {
    g_current = this;
    // With a maximum of 0.1, a real delta of 0.25 counts as 0.1 and a negative one as 0. At
    // timeScale 0.5, deltaTime is then 0.05.
    float dt = std::clamp(realDelta, 0.f, m_time.maximumDeltaTime);
    m_time.unscaledDeltaTime = dt;
    m_time.unscaledTime += dt;
    m_time.realtimeSinceStartup += dt;
    m_time.deltaTime = dt * std::max(0.f, m_time.timeScale);
    m_time.time += m_time.deltaTime;
    ++m_time.frameCount;

    RunPhase(FramePhase::Input, dt);
    // A component added during last frame's OnFrame gets OnStart here, before its own first
    // OnFrame.
    RunPendingStarts();
    RunPhase(FramePhase::FixedStep, m_time.deltaTime);

    RunHooks(m_impl->frameHooks, &Component::m_wantsFrame, &Component::OnFrame, "OnFrame");
    RunDelayedCalls();
    RunRoutines(0);
    RunPhase(FramePhase::Animate, m_time.deltaTime);
    RunHooks(m_impl->afterHooks, &Component::m_wantsAfterFrame, &Component::AfterFrame,
             "AfterFrame");
    RunPhase(FramePhase::LateUpdate, m_time.deltaTime);
    RunPhase(FramePhase::Draw, dt);
    // The second routine pass, after drawing, for those waiting on EndOfFrame.
    RunRoutines(1);
    RunPhase(FramePhase::EndOfFrame, dt);
    ProcessDestroyQueue();
    // Frees memory once no hook, call or routine of this frame is on the stack. What the loads
    // below destroy stays buried until the next frame.
    FlushGraveyard();
    ProcessLoads();
}

namespace {

// Takes a snapshot of handles before the first call, so callbacks may create or destroy freely.
// Inactive objects are left out, but a disabled component on an active object is still told.
void Broadcast(World& w, const std::function<void(Component&)>& fn) {
    std::vector<std::weak_ptr<Handle>> all;
    w.ForEachObject(false, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (c->created() && !c->destroyed()) {
                all.push_back(c->handle());
            }
        }
        return true;
    });
    for (auto& h : all) {
        auto s = h.lock();
        if (s && s->target) {
            fn(*static_cast<Component*>(s->target));
        }
    }
}

} // namespace

void World::SendPause(bool paused) {
    Broadcast(*this, [&](Component& c) { Guard("OnPause", &c, [&] { c.OnPause(paused); }); });
}

void World::SendFocus(bool focused) {
    Broadcast(*this, [&](Component& c) { Guard("OnFocus", &c, [&] { c.OnFocus(focused); }); });
}

void World::SendQuit() {
    Broadcast(*this, [&](Component& c) { Guard("OnQuit", &c, [&] { c.OnQuit(); }); });
}

} // namespace nuppi
