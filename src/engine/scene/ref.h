// Weak references between scene objects and components.
//
// Everything that lives in a scene derives from Object. A Ref<T> reads as empty once its target is
// destroyed, and memory is only freed between frames, so a target destroyed inside a callback is
// never a use after free. Using an empty Ref throws EmptyRefError; the frame loop catches it at
// each call, logs it and goes on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace nuppi {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Handle {
    Object* target = nullptr;
};

class EmptyRefError : public std::runtime_error {
public:
    explicit EmptyRefError(const std::string& type)
        : std::runtime_error("use of an empty reference to " + type) {}
};

namespace detail {
// Counts the scene's changes of shape (see SceneObject::structureVersion).
void ChangeStructure();
} // namespace detail

// Base of scene objects and components: a name, a handle and the destroyed mark.
class Object {
public:
    Object() : m_handle(std::make_shared<Handle>(Handle{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { m_handle->target = nullptr; }

    const std::shared_ptr<Handle>& handle() const { return m_handle; }
    // True once destruction has begun (OnDestroy called); Refs then read as empty.
    bool destroyed() const { return m_handle->target == nullptr; }

protected:
    void MarkDestroyed() {
        m_handle->target = nullptr;
        detail::ChangeStructure();
    }

private:
    std::shared_ptr<Handle> m_handle;
};

std::string DemangledName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(target ? target->handle() : nullptr) {}
    Ref(T& target) : m_handle(target.handle()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_handle(other.get() ? other.handle() : nullptr) {}

    // The target, or nullptr when empty or destroyed.
    T* get() const {
        if (!m_handle || !m_handle->target) {
            return nullptr;
        }
        return static_cast<T*>(m_handle->target);
    }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { m_handle.reset(); }
    const std::shared_ptr<Handle>& handle() const { return m_handle; }

    // Two Refs are equal when they name the same live target (or are both empty).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T& Deref() const {
        T* p = get();
        if (!p) {
            throw EmptyRefError(DemangledName(typeid(T)));
        }
        return *p;
    }

    std::shared_ptr<Handle> m_handle;
};

// A Ref of a dynamic type: empty when the target is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

} // namespace nuppi
