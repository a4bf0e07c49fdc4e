// The bridge to native code of the device: named native classes whose objects are created, whose
// static and instance methods are called and whose static fields are set, and messages sent back
// from the native side to named scene objects by method name. On this machine the native side is
// stand-ins registered by name; a class that no stand-in provides raises NativeError, as a missing
// native class would.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace nuppi {

class World;

using NativeValue = std::variant<std::monostate, bool, int, float, std::string>;
using NativeArgs = std::vector<NativeValue>;

class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NativeObject {
public:
    virtual ~NativeObject() = default;
    virtual NativeValue Call(const std::string& method, const NativeArgs& args) = 0;
};

class NativeClass {
public:
    virtual ~NativeClass() = default;
    virtual NativeValue CallStatic(const std::string& method, const NativeArgs& args) = 0;
    virtual void SetStaticField(const std::string& field, const NativeValue& value) = 0;
    virtual std::unique_ptr<NativeObject> Create(const NativeArgs& args) = 0;
};

// A component that takes messages from the native side implements this; the method name says
// what the message is ("OnSwipeGatePassed"). Returns whether it handled it.
class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    virtual bool OnNativeMessage(const std::string& method, const std::string& text) = 0;
};

class NativeBridge {
public:
    static void RegisterClass(const std::string& name, std::shared_ptr<NativeClass> cls);
    static void UnregisterAll();
    static bool HasClass(const std::string& name);
    static NativeValue CallStatic(const std::string& cls, const std::string& method,
                                  const NativeArgs& args = {});
    static void SetStaticField(const std::string& cls, const std::string& field,
                               const NativeValue& value);
    static std::unique_ptr<NativeObject> Create(const std::string& cls,
                                                const NativeArgs& args = {});

    // From the native side (any thread): queued, then delivered on the main thread.
    static void SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& text);
    // Delivers queued messages to the active object of that name (every receiver on it); a
    // message no receiver takes is logged. The engine calls this once a frame.
    static void DeliverMessages(World& world);
};

} // namespace nuppi
