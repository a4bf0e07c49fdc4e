// The services that bridge the game to native code of the device: the app-store opener, the
// native parents' gate and deep links. Each is a kept manager registered in the ServiceContainer
// under its interface; native code answers by messages to the manager's scene object. The only
// deep-link command is "showproduct", which shows the native gate and, once it is passed, opens
// the named product in the store.
#pragma once

#include "engine/math/math.h"
#include "engine/platform/native_bridge.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/core/singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace nuppi {

using OnGatePassed = std::function<void(const std::string&)>;
using OnGateCancelled = std::function<void(const std::string&)>;

class IAppStoreHandler {
public:
    virtual ~IAppStoreHandler() = default;
    virtual void OnOpenAppInStore(const std::string& appId) = 0;
};

struct SwipeGateProperties {
    Color TextColor;
    Color ContainerColor;
    Color BackgroundColor;
    std::string SwipeUpText, SwipeDownText, SwipeLeftText, SwipeRightText;
};

class ISwipeGateService {
public:
    virtual ~ISwipeGateService() = default;
    virtual const SwipeGateProperties& Properties() const = 0;
    virtual void SetProperties(const SwipeGateProperties& properties) = 0;
    virtual bool ShowSwipeGate(OnGatePassed onGatePassed, OnGateCancelled onGateCancelled) = 0;
    virtual bool SwipeGateActive() const = 0;
};

struct DeepLinksParameters {
    std::map<std::string, std::string> values;
    std::string URL;
    std::string Command;
    std::string Base;
};

class DeepLink {
public:
    virtual ~DeepLink() = default;
    virtual void Initialize() {}
    virtual void Execute() = 0;
    void SetParameters(DeepLinksParameters parameters) { _params = std::move(parameters); }
    const DeepLinksParameters& parameters() const { return _params; }

protected:
    DeepLinksParameters _params;
};

class DeepLinkAppstore : public DeepLink {
public:
    void Execute() override;
    // Store ids are letters, digits, "." and "_"; anything else is never sent to the store.
    static bool IsValidAppId(std::string_view id);
};

class InvalidDeepLink : public DeepLink {
public:
    void Execute() override;
};

using DeepLinkFactory = std::function<std::unique_ptr<DeepLink>()>;

class IDeepLinkSystem {
public:
    virtual ~IDeepLinkSystem() = default;
    virtual bool RegisterDeepLinkActivator(const std::string& key, DeepLinkFactory factory) = 0;
    virtual bool ReplaceDeepLinkActivator(const std::string& key, DeepLinkFactory factory) = 0;
    virtual std::unique_ptr<DeepLink> Parse(const std::string& deepLink) = 0;
};

class AppStoreHandler : public Singleton<AppStoreHandler>,
                        public IAppStoreHandler,
                        public NativeMessageReceiver {
    NUPPI_COMPONENT(AppStoreHandler, Singleton<AppStoreHandler>)
public:
    static constexpr const char* kNativeClass =
        "com.quillowby.nativeappstore.NativeAppStoreController";
    void OnOpenAppInStore(const std::string& appId) override;
    void OnAppStoreClosed();
    bool OnNativeMessage(const std::string& method, const std::string& text) override;
};

class SwipGateHandler : public Singleton<SwipGateHandler>,
                        public ISwipeGateService,
                        public NativeMessageReceiver {
    NUPPI_COMPONENT(SwipGateHandler, Singleton<SwipGateHandler>)
public:
    static constexpr const char* kNativeClass = "com.quillowby.swipegate.SwipeGate";

    const SwipeGateProperties& Properties() const override { return _properties; }
    void SetProperties(const SwipeGateProperties& properties) override;
    bool ShowSwipeGate(OnGatePassed onGatePassed, OnGateCancelled onGateCancelled) override;
    bool SwipeGateActive() const override { return _operationInProgress; }
    void OnSwipeGatePassed(const std::string& message);
    void OnSwipeGateCancelled(const std::string& message);
    bool OnNativeMessage(const std::string& method, const std::string& text) override;
    // Alpha in the top byte, then red, green and blue.
    static unsigned ColorToUInt(const Color& c);

protected:
    void OnInitialize() override;

private:
    void SendProperties();
    bool _operationInProgress = false;
    OnGatePassed _passDelegate;
    OnGateCancelled _cancelDelegate;
    SwipeGateProperties _properties;
};

class DeepLinkSystem : public Singleton<DeepLinkSystem>, public IDeepLinkSystem {
    NUPPI_COMPONENT(DeepLinkSystem, Singleton<DeepLinkSystem>)
public:
    bool RegisterDeepLinkActivator(const std::string& key, DeepLinkFactory factory) override;
    bool ReplaceDeepLinkActivator(const std::string& key, DeepLinkFactory factory) override;
    std::unique_ptr<DeepLink> Parse(const std::string& deepLink) override;

protected:
    void OnCreate() override;

private:
    std::map<std::string, DeepLinkFactory> FactoryRegistry;
};

class DeepLinksNativeHandler : public Component, public NativeMessageReceiver {
    NUPPI_COMPONENT(DeepLinksNativeHandler, Component)
public:
    void OnDeepLinks(const std::string& deeplink);
    bool OnNativeMessage(const std::string& method, const std::string& text) override;

    // The link the game was opened with; delivered once the handler starts.
    static void SetLaunchLink(std::string link);

protected:
    void OnStart() override;

private:
    static inline std::string s_launchLink;
};

// A new scene object of that name, kept across scene loads, carrying a new T.
template <class T>
SceneObject& ConstructKeptObject(const std::string& name) {
    World& world = World::Current();
    SceneObject& object = world.CreateObject(name);
    object.AddComponent<T>();
    world.DontDestroyOnLoad(object);
    return object;
}

// The factories QBExternals uses: each makes the service (or object) and registers it.
struct AppStoreHandlerFactory {
    static IAppStoreHandler* ConstructService(const std::string& name);
};
struct SwipGateHandlerFactory {
    static ISwipeGateService* ConstructService(const std::string& name);
};
struct DeepLinkSystemFactory {
    static IDeepLinkSystem* ConstructService(const std::string& name);
};
struct DeepLinksNativeHandlerFactory {
    static SceneObject& Construct(const std::string& name);
};

} // namespace nuppi
