// The small pieces of the online services that stand on their own: the localised texts of the
// app's local notifications, handed out in turn (NotificationManager); the marketing-message
// types with a sample listener; the demonstration panel that sends a test usage event; the
// key-chain stand-in; and the component that notes the app's return from the background.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "foundation/core/singleton.h"
#include "foundation/localisation/locale_setting.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {
namespace ui {
class RectTransform;
class Text;
} // namespace ui

class NotificationManager : public Singleton<NotificationManager> {
    NUPPI_COMPONENT(NotificationManager, Singleton<NotificationManager>)
public:
    static constexpr const char* NotificationStringIndexKey = "NotificationStringIndex";
    static constexpr const char* kKeysResource = "Data/LocalNotificationKeys";

    void ReadKeys();
    std::string GetNotificationString();
    const std::vector<std::string>& notificationKeys() const { return m_notificationKeys; }

protected:
    void OnInitialize() override;
    void OnPause(bool paused) override;

private:
    void LocaleChanged(LocalePtr current, LocalePtr previous);
    std::vector<std::string> m_notificationKeys;
};

class QBMarketingMessage {
public:
    enum class MessageType { Unset = 0, CampaignMessage = 1 };
    const std::string& _name() const { return m_name; }
    void Set_name(std::string name) { m_name = std::move(name); }
    MessageType _messageType = MessageType::Unset;
    void Dismiss() {}

private:
    std::string m_name;
};

class QBMarketingMessageInterface {
public:
    virtual ~QBMarketingMessageInterface() = default;
    virtual void OnMessageShow(QBMarketingMessage& message) = 0;
    virtual void OnMessageShowing(QBMarketingMessage& message) = 0;
    virtual void OnMessageDismiss(QBMarketingMessage& message) = 0;
    virtual void OnCustomButtonResponse(const std::string& customResponse) = 0;
};

class DemoMarketingMessageListenerImpl : public QBMarketingMessageInterface {
public:
    explicit DemoMarketingMessageListenerImpl(int maxFrames = 100) : _maxFrames(maxFrames) {}
    static void Init();
    static DemoMarketingMessageListenerImpl& Instance();

    void OnMessageShow(QBMarketingMessage& message) override;
    void OnMessageShowing(QBMarketingMessage& message) override;
    void OnMessageDismiss(QBMarketingMessage& message) override;
    void OnCustomButtonResponse(const std::string& customResponse) override;
    int frameCount() const { return _campaignMessageFrameCount; }

private:
    static inline std::unique_ptr<DemoMarketingMessageListenerImpl> _instance;
    int _campaignMessageFrameCount = 0;
    int _maxFrames;
};

class MarketingDemo : public Component {
    NUPPI_COMPONENT(MarketingDemo, Component)
public:
    static constexpr const char* _tapTextEvent = "Tap to\nlog event";
    static constexpr const char* _tappedTextEvent = "Log event\nsent";
    static constexpr float kSendingSeconds = 1;

    void Fields(FieldVisitor& v) override;
    Ref<ui::Text> _logEventTextComponent;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool _eventSending = false;
    float _sendingTime = 0;
};

struct KeyChainServiceHandler {
    // The session text of the key-chain service (a setting of the online services).
    static std::string GetKeyChainSession();
};

class PauseBehaviour : public Component {
    NUPPI_COMPONENT(PauseBehaviour, Component)
public:
    void Fields(FieldVisitor& v) override;
    Ref<SceneObject> bookshelfTemplate;
    Ref<ui::RectTransform> bookshelfParentRect;

protected:
    void OnPause(bool paused) override;
};

} // namespace nuppi
