#include "online/native/native_stand_ins.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/native_bridge.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "online/native/native_services.h"
#include "online/shelf/swipe_gate.h"

#include <map>

namespace nuppi {
namespace {

class StoreOpener : public NativeObject {
public:
    NativeValue Call(const std::string& method, const NativeArgs& args) override {
        if (method == "OpenAppInStore" && !args.empty()) {
            if (const auto* url = std::get_if<std::string>(&args[0])) {
                device::OpenUrl(*url);
            }
        }
        return {};
    }
};

class StoreOpenerClass : public NativeClass {
public:
    NativeValue CallStatic(const std::string&, const NativeArgs&) override { return {}; }
    void SetStaticField(const std::string&, const NativeValue&) override {}
    std::unique_ptr<NativeObject> Create(const NativeArgs&) override {
        return std::make_unique<StoreOpener>();
    }
};

// Keeps the look it is sent; shows the game's own gate when asked.
class SwipeGateClass : public NativeClass {
public:
    NativeValue CallStatic(const std::string& method, const NativeArgs& args) override {
        std::string text;
        if (!args.empty()) {
            if (const auto* s = std::get_if<std::string>(&args[0])) {
                text = *s;
            }
        }
        if (method == "ShowSwipeGate") {
            World* world = World::CurrentOrNull();
            auto* standIn = world ? world->FindObjectOfType<NativeSwipeGateStandIn>(true) : nullptr;
            if (!standIn || standIn->showing()) {
                NativeBridge::SendMessage(text, "OnSwipeGateCancelled", "unavailable");
            } else {
                standIn->Show(text);
            }
        } else {
            strings[method] = text;
        }
        return {};
    }
    void SetStaticField(const std::string& field, const NativeValue& value) override {
        fields[field] = value;
    }
    std::unique_ptr<NativeObject> Create(const NativeArgs&) override {
        throw NativeError("com.quillowby.swipegate.SwipeGate has no instances");
    }
    std::map<std::string, NativeValue> fields;
    std::map<std::string, std::string> strings;
};

class InboxFragmentClass : public NativeClass {
public:
    NativeValue CallStatic(const std::string&, const NativeArgs&) override { return {}; }
    void SetStaticField(const std::string&, const NativeValue&) override {}
    std::unique_ptr<NativeObject> Create(const NativeArgs&) override {
        throw NativeError("the inbox fragment has no instances");
    }
};

} // namespace

void NativeSwipeGateStandIn::Fields(FieldVisitor& v) {
    v("gate", gate);
    v("panel", panel);
}

void NativeSwipeGateStandIn::OnCreate() {
    world().DontDestroyOnLoad(object()); // its root is kept
    if (QBBookshelf::SwipeGate* g = gate.get()) {
        g->onPass.Attach(this, [this] { Answer("OnSwipeGatePassed", "passed"); });
        g->onFadeTap.Attach(this, [this] { Answer("OnSwipeGateCancelled", "cancelled"); });
    }
}

void NativeSwipeGateStandIn::Show(const std::string& replyTo) {
    m_replyTo = replyTo;
    SceneObject* shown = panel ? panel.get() : (gate ? &gate->object() : nullptr);
    if (!shown) {
        Answer("OnSwipeGateCancelled", "unavailable");
        return;
    }
    shown->SetActive(true);
    if (gate) {
        gate->object().SetActive(true);
    }
}

void NativeSwipeGateStandIn::Answer(const char* method, const char* text) {
    if (m_replyTo.empty()) {
        return;
    }
    NativeBridge::SendMessage(std::exchange(m_replyTo, ""), method, text);
    if (SceneObject* shown = panel ? panel.get() : (gate ? &gate->object() : nullptr)) {
        shown->SetActive(false);
    }
}

void RegisterNativeStandIns() {
    NativeBridge::RegisterClass(AppStoreHandler::kNativeClass,
                                std::make_shared<StoreOpenerClass>());
    NativeBridge::RegisterClass(SwipGateHandler::kNativeClass, std::make_shared<SwipeGateClass>());
    NativeBridge::RegisterClass(kInboxFragmentClass, std::make_shared<InboxFragmentClass>());
}

} // namespace nuppi
