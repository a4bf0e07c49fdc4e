/*
 * Keeps a tree of objects in which a parent, or the scene for a root, owns its children through
 * unique_ptr. Switching on or off flows down from UpdateActive, which runs the component callbacks
 * and passes the resulting state to the children. Pose setters write local fields and call
 * MarkDirty; localToWorld then rebuilds its cached matrix on the next read, going up through the
 * parents. Three file-wide counters let readers notice changed transforms, parents or tree content
 * without comparing the data itself.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <atomic>

namespace nuppi {
namespace {

// Starts at 1 so that a version of 0 means the object has not yet been marked dirty.
std::atomic<uint64_t> g_transformVersion{1};
uint64_t g_hierarchyVersion = 1; // main thread only, like the scene
uint64_t g_structureVersion = 1; // the same

// The inverse of a pose, safe for zero scale (a zero axis maps to zero).
Mat4 SafeInverse(const Vec3& p, const Quat& r, const Vec3& s) {
    Vec3 inv;
    for (int i = 0; i < 3; ++i) {
        // Scale (2, 0, 4) gives (0.5, 0, 0.25). Only the test uses the absolute value, so a
        // mirrored axis keeps its sign.
        inv[i] = std::abs(s[i]) < kEpsilon ? 0.f : 1.f / s[i];
    }
    Quat ri = glm::inverse(r);
    Mat4 m = glm::mat4_cast(ri);
    // Scale rows: S^-1 * R^-1.
    for (int c = 0; c < 3; ++c) {
        // glm matrices are indexed column first, so scaling by row multiplies with the inverse
        // scale from the left.
        for (int row = 0; row < 3; ++row) {
            m[c][row] *= inv[row];
        }
    }
    // The inverse must undo the translation first, so p goes through the new 3x3 part. With p.x =
    // 4, scale 2 and no rotation, t.x is -2, and world x 6 maps to 3 - 2 = 1.
    Vec3 t = -(Mat3(m) * p);
    m[3] = Vec4(t, 1);
    return m;
}

} // namespace

void detail::ChangeStructure() {
    ++g_structureVersion;
}

SceneObject::SceneObject(World& world, std::string name)
    : m_world(world), m_name(std::move(name)) {}

SceneObject::~SceneObject() = default;

// Walks up the parents and puts each name in front. The scene's own name is not part of the
// result.
std::string SceneObject::path() const {
    std::string p = m_name;
    for (SceneObject* o = m_parent; o; o = o->m_parent) {
        p = o->m_name + "/" + p;
    }
    return p;
}

void SceneObject::SetActive(bool active) {
    if (destroyed()) {
        return;
    }
    m_activeSelf = active;
    // A root takes its scene's loaded flag in place of a parent's state, so objects of a scene
    // still being built stay inactive until the load switches them on.
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : (m_scene && m_scene->loaded());
    UpdateActive(parentActive);
}

void SceneObject::UpdateActive(bool parentActive) {
    bool now = parentActive && m_activeSelf && !destroyed();
    // A child's state depends on this one and its own flag, so an unchanged result here means
    // nothing below has to be visited.
    if (now == m_activeInHierarchy) {
        return;
    }
    // Stored before the callbacks run: a nested SetActive then compares against the new state, and
    // the loop below can see that it was switched off.
    m_activeInHierarchy = now;
    detail::ChangeStructure();
    if (now) {
        m_everActive = true;
        // Create and enable this object's components in order; a component may switch its own
        // object off again while being created, which ends the activation.
        for (size_t i = 0; i < m_components.size(); ++i) {
            // The reference is to the heap object, not to the vector slot, so it survives the list
            // growing during a callback.
            Component& c = *m_components[i];
            if (c.destroyed()) {
                continue;
            }
            if (!c.m_created) {
                // Set before the call, so an activation nested inside OnCreate does not run it
                // again.
                c.m_created = true;
                m_world.Guard("OnCreate", &c, [&] { c.OnCreate(); });
            }
            if (!m_activeInHierarchy) {
                return;
            }
            if (c.m_enabled && !c.destroyed()) {
                m_world.Guard("OnEnable", &c, [&] { c.OnEnable(); });
                // OnStart does not run here; it waits for the world's next RunPendingStarts, which
                // checks again that the component is active.
                m_world.QueueStart(c);
            }
            if (!m_activeInHierarchy) {
                return;
            }
        }
    } else {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component& c = *m_components[i];
            if (c.destroyed() || !c.m_created) {
                continue;
            }
            // Routines end before OnDisable. Delayed calls are not cancelled by this step.
            m_world.StopTasksOf(c);
            if (c.m_enabled) {
                m_world.Guard("OnDisable", &c, [&] { c.OnDisable(); });
            }
        }
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        // Passes the current flag rather than the local result, because an OnDisable above may
        // have switched the object on again.
        m_children[i]->UpdateActive(m_activeInHierarchy);
    }
}

// Takes ownership and links the component before any callback, so OnCreate can already reach its
// object. On an active object OnCreate and OnEnable run before the caller gets its reference back;
// on an inactive one they wait for UpdateActive.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.m_object = this;
    m_components.push_back(std::move(c));
    detail::ChangeStructure();
    m_world.Register(ref);
    if (m_activeInHierarchy) {
        ref.m_created = true;
        m_world.Guard("OnCreate", &ref, [&] { ref.OnCreate(); });
        if (m_activeInHierarchy && ref.m_enabled && !ref.destroyed()) {
            m_world.Guard("OnEnable", &ref, [&] { ref.OnEnable(); });
            m_world.QueueStart(ref);
        }
    }
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        throw std::invalid_argument("cannot create component of abstract type " + type.name);
    }
    auto c = type.create();
    Component& ref = *c;
    Attach(std::move(c));
    return ref;
}

// The caller must store the result, or the whole subtree is freed with it. The scene pointer is
// left as it was; null means the object was not in this list.
std::unique_ptr<SceneObject> SceneObject::TakeChild(SceneObject& child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            m_children.erase(it);
            owned->m_parent = nullptr;
            ++g_hierarchyVersion;
            detail::ChangeStructure();
            return owned;
        }
    }
    return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& c : m_children) {
        c->SetSceneRecursive(scene);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == m_parent || destroyed()) {
        return;
    }
    // IsChildOf excludes the object itself, hence the separate test. A cycle would leave the
    // subtree owning itself, cut off from its scene.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        throw std::invalid_argument("cannot parent '" + m_name + "' under its own descendant");
    }
    // Must be read before unlinking, since TakeChild clears the parent this matrix depends on.
    Mat4 world = localToWorld();
    std::unique_ptr<SceneObject> self;
    if (m_parent) {
        self = m_parent->TakeChild(*this);
    } else if (m_scene) {
        auto& roots = m_scene->m_roots;
        for (auto it = roots.begin(); it != roots.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                roots.erase(it);
                break;
            }
        }
    }
    if (!self) {
        throw std::logic_error("object '" + m_name + "' has no owner");
    }
    ++g_hierarchyVersion;
    detail::ChangeStructure();
    Scene* scene = newParent ? newParent->m_scene : m_scene;
    if (newParent) {
        m_parent = newParent;
        newParent->m_children.push_back(std::move(self));
    } else {
        m_parent = nullptr;
        scene->m_roots.push_back(std::move(self));
    }
    if (scene != m_scene) {
        SetSceneRecursive(scene);
    }
    if (keepWorldPose) {
        // With a parent at x = 10 and scale 2, an object at world x = 14 gets local x (14 - 10) /
        // 2 = 2. Without keepWorldPose the local fields stay and the world pose changes.
        Mat4 local = m_parent ? m_parent->worldToLocal() * world : world;
        Vec3 p, s;
        Quat r;
        Decompose(local, p, r, s);
        m_localPosition = p;
        m_localRotation = r;
        m_localScale = s;
    }
    // Cached matrices here and below were built through the old parent.
    MarkDirty();
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : (m_scene && m_scene->loaded());
    UpdateActive(parentActive);
}

int SceneObject::siblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    int from = siblingIndex();
    if (from < 0) {
        return;
    }
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts places after removal: moving A to 2 in A B C D gives B C A D. Larger values
    // clamp to the end, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    detail::ChangeStructure();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The npos case needs its own branch: npos + 1 wraps to 0, which would yield the same path
        // again and never finish.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            cur = cur->m_parent;
            continue;
        }
        // The first live child with the name is taken, with no return to a later namesake if the
        // rest of the path fails there.
        const SceneObject* next = nullptr;
        for (auto& c : cur->m_children) {
            if (c->m_name == part && !c->destroyed()) {
                next = c.get();
                break;
            }
        }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindDeep(std::string_view name, bool includeInactive) {
    SceneObject* found = nullptr;
    Walk(includeInactive, [&](SceneObject& o) {
        if (o.m_name == name) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (SceneObject* o = m_parent; o; o = o->m_parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// --- Transform ---

void SceneObject::MarkDirty() {
    m_dirty = true;
    // Each object in the subtree gets a new number even if it was already dirty, so a reader that
    // cached the previous version still sees the change.
    m_version = g_transformVersion++;
    for (auto& c : m_children) {
        c->MarkDirty();
    }
}

uint64_t SceneObject::hierarchyVersion() {
    return g_hierarchyVersion;
}

uint64_t SceneObject::structureVersion() {
    return g_structureVersion;
}

void SceneObject::SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    MarkDirty();
}

void SceneObject::SetLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}

Vec3 SceneObject::localEulerAngles() const {
    // An exact comparison works because SetLocalEulerAngles stores the same quaternion in both
    // fields. Angles set as (0, 370, 0) read back as 370 until the rotation differs.
    if (m_localRotation == m_eulerHintFor) {
        return m_eulerHint;
    }
    return ToEuler(m_localRotation);
}

void SceneObject::SetLocalEulerAngles(const Vec3& degrees) {
    m_localRotation = FromEuler(degrees);
    m_eulerHint = degrees;
    m_eulerHintFor = m_localRotation;
    MarkDirty();
}

void SceneObject::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    MarkDirty();
}

const Mat4& SceneObject::localToWorld() const {
    if (m_dirty) {
        Mat4 local = Compose(m_localPosition, m_localRotation, m_localScale);
        // The recursion stops at the first ancestor whose matrix is up to date. The returned
        // reference is to the cache, so its content changes with later moves.
        m_world_ = m_parent ? m_parent->localToWorld() * local : local;
        m_dirty = false;
    }
    return m_world_;
}

Mat4 SceneObject::worldToLocal() const {
    // Inverts each level by itself and multiplies in reverse order, which lets a zero scale map to
    // zero instead of needing an inverse of the full matrix.
    Mat4 local = SafeInverse(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? local * m_parent->worldToLocal() : local;
}

Vec3 SceneObject::position() const {
    return Vec3(localToWorld()[3]);
}

void SceneObject::SetPosition(const Vec3& p) {
    // The w of 1 applies the parent's translation as well.
    m_localPosition = m_parent ? Vec3(m_parent->worldToLocal() * Vec4(p, 1)) : p;
    MarkDirty();
}

Quat SceneObject::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void SceneObject::SetRotation(const Quat& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

Vec3 SceneObject::eulerAngles() const {
    if (!m_parent) {
        return localEulerAngles();
    }
    return ToEuler(rotation());
}

void SceneObject::SetEulerAngles(const Vec3& degrees) {
    if (!m_parent) {
        SetLocalEulerAngles(degrees);
    } else {
        SetRotation(FromEuler(degrees));
    }
}

Vec3 SceneObject::lossyScale() const {
    // Multiplies per axis and ignores rotation between levels.
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 SceneObject::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1));
}

Vec3 SceneObject::TransformVector(const Vec3& v) const {
    // The w of 0 drops translation but keeps scale, unlike TransformDirection, which only rotates.
    return Vec3(localToWorld() * Vec4(v, 0));
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1));
}

void SceneObject::Translate(const Vec3& delta, bool worldSpace) {
    // A local delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void SceneObject::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    Quat q = FromEuler(eulerDegrees);
    if (worldSpace) {
        // Multiplying from the left turns about world axes, from the right about the object's own.
        SetRotation(q * rotation());
    } else {
        SetLocalRotation(m_localRotation * q);
    }
}

void SceneObject::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // With the target at the object's position there is no direction to face, so the rotation
    // stays.
    if (glm::length(d) < kEpsilon) {
        return;
    }
    SetRotation(LookRotation(d, up));
}

} // namespace nuppi
