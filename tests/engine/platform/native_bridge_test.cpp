/*
 * Checks both directions of the bridge between game and native code. Outgoing calls are looked up
 * by class name and reach a registered NativeClass, here one that logs them. Incoming messages
 * sent from another thread wait until DeliverMessages hands them to a component on the named scene
 * object. Registration goes through static functions rather than an object the test owns, so both
 * tests end with UnregisterAll.
 */
#include "engine/platform/native_bridge.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>
#include <thread>

namespace nuppi {
namespace {

// A stand-in native class that records what the game did to it.
class Recorder : public NativeClass {
public:
    std::vector<std::string> calls;
    NativeValue CallStatic(const std::string& method, const NativeArgs& args) override {
        // The first argument must be a string: at() throws on an empty list and std::get on
        // another type, so a badly passed argument is not logged as if it were good.
        calls.push_back("static " + method + "(" + std::get<std::string>(args.at(0)) + ")");
        return true;
    }
    void SetStaticField(const std::string& field, const NativeValue& value) override {
        calls.push_back(field + "=" + std::to_string(std::get<int>(value)));
    }
    std::unique_ptr<NativeObject> Create(const NativeArgs&) override {
        struct Obj : NativeObject {
            // A raw back pointer: the Recorder must outlive the objects it creates. In the test,
            // rec keeps it alive.
            Recorder* owner;
            explicit Obj(Recorder* r) : owner(r) {}
            NativeValue Call(const std::string& method, const NativeArgs& args) override {
                owner->calls.push_back(method + "(" + std::get<std::string>(args.at(0)) + ")");
                return {};
            }
        };
        return std::make_unique<Obj>(this);
    }
};

class Gate : public Component, public NativeMessageReceiver {
public:
    std::vector<std::string> heard;
    bool OnNativeMessage(const std::string& method, const std::string& text) override {
        if (method != "OnSwipeGatePassed") {
            return false;
        }
        heard.push_back(text);
        return true;
    }
};

TEST(NativeBridge, CallsReachTheRegisteredClassAndMissingOnesFail) {
    auto rec = std::make_shared<Recorder>();
    NativeBridge::RegisterClass("com.example.Gate", rec);
    NativeBridge::SetStaticField("com.example.Gate", "_textColor", 255);
    EXPECT_EQ(std::get<bool>(NativeBridge::CallStatic("com.example.Gate", "Show", {"Handler"})),
              true);
    NativeBridge::Create("com.example.Gate")->Call("Open", {"market://x"});
    // The field, the static call and the object's call share one list, so this also fixes their
    // order.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"_textColor=255", "static Show(Handler)",
                                                    "Open(market://x)"}));
    EXPECT_THROW(NativeBridge::CallStatic("com.example.Missing", "Show"), NativeError);
    NativeBridge::UnregisterAll();
}

TEST(NativeBridge, MessagesFromAnyThreadArriveOnTheFrameByObjectAndMethod) {
    World world;
    world.CreateScene("Test");
    auto& gate = world.CreateObject("SwipeGateHandler").AddComponent<Gate>();
    std::thread native([] {
        NativeBridge::SendMessage("SwipeGateHandler", "OnSwipeGatePassed", "ok");
        NativeBridge::SendMessage("Nobody", "OnSwipeGatePassed", "lost");
    });
    // After the join both messages have surely been sent, so an empty list shows that sending
    // alone delivers nothing.
    native.join();
    EXPECT_TRUE(gate.heard.empty()); // only delivered on the main thread
    NativeBridge::DeliverMessages(world);
    EXPECT_EQ(gate.heard, (std::vector<std::string>{"ok"}));
    NativeBridge::UnregisterAll();
}

} // namespace
} // namespace nuppi
