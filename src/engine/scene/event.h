// Multicast events. Handlers run synchronously, in attach order, over a snapshot taken when the
// event is raised. A handler is an (owner, method) pair: it may be attached twice, Detach removes
// one entry, and it lapses by itself once its owner is destroyed.
#pragma once

#include "engine/scene/ref.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nuppi {

template <class... Args>
class Event {
public:
    // Attaches owner->method.
    template <class T>
    void Attach(T* owner, void (T::*method)(Args...)) {
        Entry e;
        e.owner = owner->handle();
        e.key = MethodKey(method);
        e.call = [method](Object* o, Args... a) {
            (static_cast<T*>(o)->*method)(std::forward<Args>(a)...);
        };
        m_entries.push_back(std::move(e));
    }
    // Attaches a function that lapses with its owner. Detach(owner) removes it.
    template <class F>
    void Attach(Object* owner, F&& fn) {
        Entry e;
        e.owner = owner->handle();
        e.call = [fn = std::forward<F>(fn)](Object*, Args... a) { fn(std::forward<Args>(a)...); };
        m_entries.push_back(std::move(e));
    }
    // Removes one entry of owner->method (the first one attached).
    template <class T>
    void Detach(T* owner, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->owner.lock().get() == owner->handle().get() && it->key == key) {
                m_entries.erase(it);
                return;
            }
        }
    }
    // Removes every entry of this owner.
    void Detach(Object* owner) {
        std::erase_if(m_entries, [&](const Entry& e) {
            return e.owner.lock().get() == owner->handle().get();
        });
    }
    void Clear() { m_entries.clear(); }

    // The arguments are the handlers' own types; each handler gets its own copy of a value.
    void operator()(const Args&... args) { Raise(args...); }
    void Raise(const Args&... args) {
        auto snapshot = m_entries;
        for (auto& e : snapshot) {
            auto owner = e.owner.lock();
            if (!owner || !owner->target) {
                continue;
            }
            e.call(owner->target, args...);
        }
        std::erase_if(m_entries, [](const Entry& e) {
            auto owner = e.owner.lock();
            return !owner || !owner->target;
        });
    }
    // Live handlers.
    int Count() const {
        int n = 0;
        for (auto& e : m_entries) {
            auto owner = e.owner.lock();
            n += (owner && owner->target) ? 1 : 0;
        }
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    template <class M>
    static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    struct Entry {
        std::weak_ptr<Handle> owner;
        std::vector<unsigned char> key;
        std::function<void(Object*, Args...)> call;
    };
    std::vector<Entry> m_entries;
};

} // namespace nuppi
