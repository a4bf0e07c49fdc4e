#include "online/native/native_services.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/core/service_container.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace nuppi {

// --- AppStoreHandler ---

void AppStoreHandler::OnOpenAppInStore(const std::string& appId) {
    try {
        std::unique_ptr<NativeObject> store = NativeBridge::Create(kNativeClass);
        store->Call("OpenAppInStore", {std::string("market://details?id=") + appId});
    } catch (const NativeError& e) {
        log::Exception("AppStoreHandler::OnOpenAppInStore", e);
    }
}

void AppStoreHandler::OnAppStoreClosed() {
    log::Info("DeepLinksHandler Info: AppStore closed");
}

bool AppStoreHandler::OnNativeMessage(const std::string& method, const std::string&) {
    if (method == "OnAppStoreClosed") {
        OnAppStoreClosed();
        return true;
    }
    return false;
}

// --- SwipGateHandler ---

unsigned SwipGateHandler::ColorToUInt(const Color& c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

void SwipGateHandler::OnInitialize() {
    _properties = {};
    _properties.TextColor = Color(0, 0, 0, 1);
    _properties.ContainerColor = Color(0, 1, 1, 1);
    _properties.BackgroundColor = Color(0, 0, 0, 127.f / 255.f);
    _properties.SwipeUpText = "Swipe UP with two fingers to continue.";
    _properties.SwipeDownText = "Swipe DOWN with two fingers to continue.";
    _properties.SwipeLeftText = "Swipe LEFT with two fingers to continue.";
    _properties.SwipeRightText = "Swipe RIGHT with two fingers to continue.";
    SendProperties();
    Singleton::OnInitialize();
}

void SwipGateHandler::SetProperties(const SwipeGateProperties& properties) {
    _properties = properties;
    SendProperties();
}

void SwipGateHandler::SendProperties() {
    try {
        // Colours go as the bits of a signed 32-bit field, as the native side stores them.
        auto field = [](const Color& c) { return static_cast<int>(ColorToUInt(c)); };
        NativeBridge::SetStaticField(kNativeClass, "_textColor", field(_properties.TextColor));
        NativeBridge::SetStaticField(kNativeClass, "_containerColor",
                                     field(_properties.ContainerColor));
        NativeBridge::SetStaticField(kNativeClass, "_backgroundColor",
                                     field(_properties.BackgroundColor));
        NativeBridge::CallStatic(kNativeClass, "SetUpString", {_properties.SwipeUpText});
        NativeBridge::CallStatic(kNativeClass, "SetDownString", {_properties.SwipeDownText});
        NativeBridge::CallStatic(kNativeClass, "SetLeftString", {_properties.SwipeLeftText});
        NativeBridge::CallStatic(kNativeClass, "SetRightString", {_properties.SwipeRightText});
    } catch (const NativeError& e) {
        log::Exception("SwipGateHandler::SetProperties", e);
    }
}

bool SwipGateHandler::ShowSwipeGate(OnGatePassed onGatePassed, OnGateCancelled onGateCancelled) {
    if (_operationInProgress) {
        return false;
    }
    _operationInProgress = true;
    _passDelegate = std::move(onGatePassed);
    _cancelDelegate = std::move(onGateCancelled);
    try {
        NativeBridge::CallStatic(kNativeClass, "ShowSwipeGate", {object().name()});
    } catch (const NativeError& e) {
        log::Exception("SwipGateHandler::ShowSwipeGate", e);
        _operationInProgress = false;
        _passDelegate = nullptr;
        _cancelDelegate = nullptr;
        return false;
    }
    return true;
}

void SwipGateHandler::OnSwipeGatePassed(const std::string& message) {
    OnGatePassed pass = std::move(_passDelegate);
    _operationInProgress = false;
    _passDelegate = nullptr;
    _cancelDelegate = nullptr;
    if (pass) {
        pass(message);
    }
}

void SwipGateHandler::OnSwipeGateCancelled(const std::string& message) {
    OnGateCancelled cancel = std::move(_cancelDelegate);
    _operationInProgress = false;
    _passDelegate = nullptr;
    _cancelDelegate = nullptr;
    if (cancel) {
        cancel(message);
    }
}

bool SwipGateHandler::OnNativeMessage(const std::string& method, const std::string& text) {
    if (method == "OnSwipeGatePassed") {
        OnSwipeGatePassed(text);
        return true;
    }
    if (method == "OnSwipeGateCancelled") {
        OnSwipeGateCancelled(text);
        return true;
    }
    return false;
}

// --- Deep links ---

bool DeepLinkAppstore::IsValidAppId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

void DeepLinkAppstore::Execute() {
    log::Info("DeepLinkAppstore - Execute");
    const std::string id = _params.Base;
    if (!IsValidAppId(id)) {
        log::Warning("DeepLinkAppstore - '{}' is no store id; the link is ignored", id);
        return;
    }
    auto* gate = ServiceContainer::GetService<ISwipeGateService>();
    if (!gate) {
        log::Warning("DeepLinkAppstore - no parents' gate; the link is ignored");
        return;
    }
    gate->ShowSwipeGate(
        [id](const std::string&) {
            if (auto* store = ServiceContainer::GetService<IAppStoreHandler>()) {
                store->OnOpenAppInStore(id);
            }
        },
        [](const std::string&) {});
}

void InvalidDeepLink::Execute() {
    log::Info("InvalidDeepLink - Execute");
    log::Error("Invalid Deep Link [{}]", _params.URL);
}

void DeepLinkSystem::OnCreate() {
    FactoryRegistry["showproduct"] = [] { return std::make_unique<DeepLinkAppstore>(); };
}

bool DeepLinkSystem::RegisterDeepLinkActivator(const std::string& key, DeepLinkFactory factory) {
    if (FactoryRegistry.contains(key)) {
        log::Error("Key: [{}] already exists!", key);
        return false;
    }
    FactoryRegistry[key] = std::move(factory);
    return true;
}

bool DeepLinkSystem::ReplaceDeepLinkActivator(const std::string& key, DeepLinkFactory factory) {
    if (!FactoryRegistry.contains(key)) {
        log::Error("Cannot Remove key[{}] as it does not exist!", key);
        return false;
    }
    FactoryRegistry[key] = std::move(factory);
    return true;
}

std::unique_ptr<DeepLink> DeepLinkSystem::Parse(const std::string& deepLink) {
    log::Info("DeepLink Parse : {}", deepLink);
    std::string rest;
    if (auto at = deepLink.find("//"); at != std::string::npos) {
        rest = deepLink.substr(at + 2);
    } else if (!deepLink.empty()) {
        rest = deepLink.substr(1);
    }
    std::string command = rest.substr(0, rest.find('/'));
    std::string second;
    bool hasSecond = false;
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        hasSecond = true;
        std::string after = rest.substr(slash + 1);
        second = after.substr(0, after.find('/'));
    }
    auto factory = FactoryRegistry.find(command);
    if (factory == FactoryRegistry.end()) {
        log::Error("Unrecognized DeepLink Command! : {}", deepLink);
        auto invalid = std::make_unique<InvalidDeepLink>();
        DeepLinksParameters p;
        p.URL = deepLink;
        invalid->SetParameters(std::move(p));
        return invalid;
    }
    std::unique_ptr<DeepLink> link = factory->second();
    log::Info("DeepLink Parse : 0 : command : {}", command);
    DeepLinksParameters p;
    p.URL = deepLink;
    p.Command = command;
    log::Info("DeepLink Parse : 1");
    if (hasSecond) {
        if (second.find('?') != std::string::npos) {
            std::vector<std::string> pieces;
            std::string piece;
            for (char c : second) {
                if (c == '?' || c == '&' || c == '=') {
                    pieces.push_back(piece);
                    piece.clear();
                } else {
                    piece += c;
                }
            }
            pieces.push_back(piece);
            p.Base = pieces[0];
            for (size_t i = 1; i + 1 < pieces.size(); i += 2) {
                log::Info("Adding Parameter: key[{}] value[{}]", pieces[i], pieces[i + 1]);
                p.values[pieces[i]] = pieces[i + 1]; // a repeated key keeps its last value
            }
        } else {
            p.Base = second;
        }
    }
    log::Info("DeepLink Parse : 2");
    link->SetParameters(std::move(p));
    log::Info("DeepLink Parse : 3");
    link->Initialize();
    log::Info("DeepLink Parse : 4");
    return link;
}

void DeepLinksNativeHandler::SetLaunchLink(std::string link) {
    s_launchLink = std::move(link);
}

void DeepLinksNativeHandler::OnStart() {
    log::Info("DeepLinksNativeHandler - Start");
    if (!s_launchLink.empty()) {
        // The link the game was opened with comes the way a native one does.
        NativeBridge::SendMessage(object().name(), "OnDeepLinks", std::exchange(s_launchLink, ""));
    }
}

void DeepLinksNativeHandler::OnDeepLinks(const std::string& deeplink) {
    log::Info("OnDeepLinks : {}", deeplink);
    auto* system = ServiceContainer::GetService<IDeepLinkSystem>();
    std::unique_ptr<DeepLink> link = system ? system->Parse(deeplink) : nullptr;
    if (link) {
        log::Info("OnDeepLinks : not null");
        link->Execute();
    } else {
        log::Info("OnDeepLinks : ???");
    }
}

bool DeepLinksNativeHandler::OnNativeMessage(const std::string& method, const std::string& text) {
    if (method == "OnDeepLinks") {
        OnDeepLinks(text);
        return true;
    }
    return false;
}

// --- Factories ---

IAppStoreHandler* AppStoreHandlerFactory::ConstructService(const std::string&) {
    AppStoreHandler& handler = AppStoreHandler::Instance();
    handler.Initialize();
    ServiceContainer::AddService<IAppStoreHandler>(&handler);
    return &handler;
}

ISwipeGateService* SwipGateHandlerFactory::ConstructService(const std::string&) {
    SwipGateHandler& handler = SwipGateHandler::Instance();
    handler.Initialize();
    ServiceContainer::AddService<ISwipeGateService>(&handler);
    return &handler;
}

IDeepLinkSystem* DeepLinkSystemFactory::ConstructService(const std::string&) {
    DeepLinkSystem& system = DeepLinkSystem::Instance();
    system.Initialize();
    ServiceContainer::AddService<IDeepLinkSystem>(&system);
    return &system;
}

SceneObject& DeepLinksNativeHandlerFactory::Construct(const std::string& name) {
    return ConstructKeptObject<DeepLinksNativeHandler>(name);
}

} // namespace nuppi
