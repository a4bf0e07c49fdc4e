// A node of a scene: name, tag, layer, transform, active flag, children and components.
// Re-parenting keeps the world pose and scale; Euler angles read back as they were set while
// the rotation is unchanged, so a component may edit one angle at a time.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

class Scene;
class World;

class SceneObject final : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    // Identity.
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    // "Parent/Child" from the scene root.
    std::string path() const;

    // Activity.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return m_parent; }
    // Moves under a new parent (nullptr: a root of its scene), keeping the world pose by default.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    SceneObject& child(int i) const { return *m_children.at(static_cast<size_t>(i)); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A path of child names below this object ("Arm/Hand"), active or not.
    SceneObject* Find(std::string_view path) const;
    // The first descendant with this name, depth-first, self first.
    SceneObject* FindDeep(std::string_view name, bool includeInactive = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    Scene* scene() const { return m_scene; }
    World& world() const { return m_world; }

    // Transform, local.
    const Vec3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    const Vec3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vec3& s);
    void SetLocalScale(float s) { SetLocalScale(Vec3(s)); }
    // Transform, world.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 TransformVector(const Vec3& v) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = kUp);
    // Counts every change of this transform (or a parent's), so that readers can cache.
    uint64_t version() const { return m_version; }
    // Counts every change of parent anywhere, so that what is read from an object's ancestors
    // (the body a collider moves with) can be cached too.
    static uint64_t hierarchyVersion();
    // Counts every change of what the tree holds: a parent or a child's place changed, an
    // object switched on or off in the hierarchy, a component added, an object or component
    // destroyed. What is found by walking a subtree (a canvas's controls) can be kept until it
    // changes; fields and enabled flags are not counted and are read as before.
    static uint64_t structureVersion();

    // Components.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components) {
            if (!c->destroyed()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth-first, self first; active objects only unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Walk(includeInactive, [&](SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Walk(includeInactive, [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>()) {
                out.push_back(t);
            }
            return true;
        });
        return out;
    }
    // Self, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) {
        for (SceneObject* o = this; o; o = o->parent()) {
            if (includeInactive || o->activeInHierarchy()) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Visits self and descendants depth-first until fn returns false. Returns false if stopped.
    template <class F>
    bool Walk(bool includeInactive, F&& fn) {
        if (!includeInactive && !m_activeInHierarchy) {
            return true;
        }
        if (destroyed()) {
            return true;
        }
        if (!fn(*this)) {
            return false;
        }
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (!m_children[i]->Walk(includeInactive, fn)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    void UpdateActive(bool parentActive);
    void MarkDirty();
    void SetSceneRecursive(Scene* scene);
    // Removes a child from this object's list and hands over its ownership.
    std::unique_ptr<SceneObject> TakeChild(SceneObject& child);

    World& m_world;
    Scene* m_scene = nullptr;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_everActive = false;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vec3 m_localPosition{0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_localScale{1};
    Vec3 m_eulerHint{0};
    Quat m_eulerHintFor{1, 0, 0, 0};
    mutable Mat4 m_world_{1};
    mutable bool m_dirty = true;
    uint64_t m_version = 0;
};

template <class T>
Object* detail::TypedRefSlot<T>::Resolve(SceneObject& object) const {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return &object;
    } else {
        return object.GetComponent<T>();
    }
}

} // namespace nuppi
