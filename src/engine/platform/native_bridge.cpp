/*
 * Keeps a process-wide table of named native classes and a queue of messages, both under one
 * mutex. Calls look the class up in the table and then run on it without the lock. Messages may be
 * queued from any thread and wait until DeliverMessages hands them to the scene object's
 * components.
 */
#include "engine/platform/native_bridge.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

#include <map>
#include <mutex>

namespace nuppi {
namespace {

struct Message {
    std::string object, method, text;
};

struct State {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<NativeClass>> classes;
    std::vector<Message> queue;
};

State& S() {
    static State s;
    return s;
}

// Returns a shared pointer by value, so the class outlives the caller's call even if UnregisterAll
// empties the table meanwhile. The lock ends with this function, which lets a native class call
// SendMessage from inside its own method without locking the mutex twice.
std::shared_ptr<NativeClass> Find(const std::string& name) {
    std::lock_guard lock(S().mutex);
    auto it = S().classes.find(name);
    if (it == S().classes.end()) {
        throw NativeError("no native class '" + name + "'");
    }
    return it->second;
}

} // namespace

void NativeBridge::RegisterClass(const std::string& name, std::shared_ptr<NativeClass> cls) {
    std::lock_guard lock(S().mutex);
    S().classes[name] = std::move(cls);
}

void NativeBridge::UnregisterAll() {
    std::lock_guard lock(S().mutex);
    S().classes.clear();
    S().queue.clear();
}

bool NativeBridge::HasClass(const std::string& name) {
    std::lock_guard lock(S().mutex);
    return S().classes.count(name) > 0;
}

NativeValue NativeBridge::CallStatic(const std::string& cls, const std::string& method,
                                     const NativeArgs& args) {
    return Find(cls)->CallStatic(method, args);
}

void NativeBridge::SetStaticField(const std::string& cls, const std::string& field,
                                  const NativeValue& value) {
    Find(cls)->SetStaticField(field, value);
}

std::unique_ptr<NativeObject> NativeBridge::Create(const std::string& cls, const NativeArgs& args) {
    return Find(cls)->Create(args);
}

void NativeBridge::SendMessage(const std::string& objectName, const std::string& method,
                               const std::string& text) {
    std::lock_guard lock(S().mutex);
    S().queue.push_back({objectName, method, text});
}

void NativeBridge::DeliverMessages(World& world) {
    std::vector<Message> queue;
    {
        std::lock_guard lock(S().mutex);
        // Taking the whole queue in one swap means receivers run unlocked, and a message they send
        // waits for the next delivery instead of extending this loop.
        queue.swap(S().queue);
    }
    for (const Message& m : queue) {
        SceneObject* o = world.Find(m.object);
        bool taken = false;
        if (o) {
            for (auto& c : o->components()) {
                if (auto* r = dynamic_cast<NativeMessageReceiver*>(c.get()); r && !c->destroyed()) {
                    // The call stands before "|| taken" so that a later receiver still gets the
                    // message after an earlier one took it.
                    world.Guard(m.method.c_str(), c.get(),
                                [&] { taken = r->OnNativeMessage(m.method, m.text) || taken; });
                }
            }
        }
        if (!taken) {
            log::Warning("NativeBridge::DeliverMessages - Nobody took '{}' for '{}'", m.method,
                         m.object);
        }
    }
}

} // namespace nuppi
