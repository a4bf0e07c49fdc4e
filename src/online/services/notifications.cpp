/*
 * Hands out localised notification texts in turn, logs the course of marketing messages, and runs
 * a panel that sends a test event on a touch in the right half of the screen. The text list is
 * rebuilt from an XML resource at initialisation and at each locale change, while the position in
 * it lives in the settings store, so the turn carries on across runs. The sample listener counts
 * frames from the moment a message is shown; the panel switches between waiting for a touch and
 * showing its sent text.
 */
#include "online/services/notifications.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "foundation/analytics/analytics_event.h"
#include "foundation/localisation/localisation_manager.h"
#include "online/services/online_settings.h"

#include <pugixml.hpp>

namespace nuppi {

void NotificationManager::OnInitialize() {
    ReadKeys();
    // The list holds finished texts, not keys, so a change of locale has to rebuild it; otherwise
    // the texts would stay in the earlier language.
    LocalisationManager::Instance().LocaleChanged.Attach(this, &NotificationManager::LocaleChanged);
    Singleton::OnInitialize();
}

void NotificationManager::LocaleChanged(LocalePtr, LocalePtr) {
    ReadKeys();
}

void NotificationManager::OnPause(bool paused) {
    log::Info("NotificationManager - the app {}", paused ? "is paused" : "is resumed");
}

void NotificationManager::ReadKeys() {
    // Clearing comes before the early returns, so a missing resource or a root other than "Items"
    // leaves an empty list, which GetNotificationString answers with its error text.
    m_notificationKeys.clear();
    auto text = Resources::TryLoad<TextAsset>(kKeysResource);
    if (!text) {
        log::Warning("NotificationManager::ReadKeys - '{}' is missing", kKeysResource);
        return;
    }
    pugi::xml_document doc;
    if (pugi::xml_parse_result r = doc.load_buffer(text->text.data(), text->text.size()); !r) {
        throw std::runtime_error(std::string("NotificationManager::ReadKeys - ") + r.description());
    }
    pugi::xml_node items = doc.document_element();
    if (std::string_view(items.name()) != "Items") {
        return;
    }
    LocalisationManager& localisation = LocalisationManager::Instance();
    for (pugi::xml_node item : items.children("Item")) {
        // pugixml gives an empty value for a missing attribute, so an Item without a Key is still
        // looked up and keeps its place in the turn.
        m_notificationKeys.push_back(localisation.GetText(item.attribute("Key").value()));
    }
}

std::string NotificationManager::GetNotificationString() {
    if (m_notificationKeys.empty()) {
        return "(ERROR) No Index Keys";
    }
    SettingsStore& store = SettingsStore::Current();
    const int count = static_cast<int>(m_notificationKeys.size());
    int index = store.GetInt(NotificationStringIndexKey, 0);
    if (index < 0 || index >= count) {
        index = 0; // the list was shortened since: start again from the first text
    }
    // What is stored is the index of the next text, wrapped at the end. With three texts, a stored
    // 2 hands out the third and stores 0; a stored 5 is first reset to 0, hands out the first and
    // stores 1.
    store.SetInt(NotificationStringIndexKey, (index + 1) % count);
    store.Save();
    const std::string& text = m_notificationKeys[static_cast<size_t>(index)];
    log::Info("NotificationManager::GetNotificationString - '{}'", text);
    return text;
}

void DemoMarketingMessageListenerImpl::Init() {
    // A new call replaces the listener, so the frame count starts afresh and a reference taken
    // from Instance() before must not be used afterwards.
    _instance = std::make_unique<DemoMarketingMessageListenerImpl>(100);
}

DemoMarketingMessageListenerImpl& DemoMarketingMessageListenerImpl::Instance() {
    if (!_instance) {
        Init();
    }
    return *_instance;
}

void DemoMarketingMessageListenerImpl::OnMessageShow(QBMarketingMessage& message) {
    log::Info("DemoCampaignMessageListener: Showing campaign message - {}", message._name());
    _campaignMessageFrameCount = 0;
}

void DemoMarketingMessageListenerImpl::OnMessageShowing(QBMarketingMessage& message) {
    // The count is raised before the test: with a limit of 100, calls 1 to 100 only count and call
    // 101 dismisses. Later calls dismiss again until OnMessageShow resets the count.
    if (++_campaignMessageFrameCount > _maxFrames) {
        message.Dismiss();
        log::Info("DemoCampaignMessageListener: Timed manual dismiss of campaign message");
    }
}

void DemoMarketingMessageListenerImpl::OnMessageDismiss(QBMarketingMessage&) {
    log::Info("DemoCampaignMessageListener: Dismissing campaign message after {} frames",
              _campaignMessageFrameCount);
}

void DemoMarketingMessageListenerImpl::OnCustomButtonResponse(const std::string& customResponse) {
    log::Info("DemoCampaignMessageListener: Custom response message: {}", customResponse);
}

void MarketingDemo::Fields(FieldVisitor& v) {
    v("_logEventTextComponent", _logEventTextComponent);
}

void MarketingDemo::OnStart() {
    DemoMarketingMessageListenerImpl::Init();
    if (ui::Text* t = _logEventTextComponent.get()) {
        t->text = _tapTextEvent;
    }
}

void MarketingDemo::OnFrame() {
    // While the sent text is up, touches are ignored, so a finger held down sends at most about
    // one event a second. Unscaled time keeps this wait independent of the game's time scale.
    if (_eventSending) {
        _sendingTime += world().time().unscaledDeltaTime;
        if (_sendingTime >= kSendingSeconds) {
            _eventSending = false;
            if (ui::Text* t = _logEventTextComponent.get()) {
                t->text = _tapTextEvent;
            }
        }
        return;
    }
    // The count is tested first because GetTouch(0) needs a touch to exist. On a screen 1000 wide,
    // x = 500 does nothing and 501 sends.
    if (Input::touchCount() > 0 &&
        Input::GetTouch(0).position.x > static_cast<float>(device::ScreenWidth()) / 2) {
        _eventSending = true;
        _sendingTime = 0;
        if (ui::Text* t = _logEventTextComponent.get()) {
            t->text = _tappedTextEvent;
        }
        QBAnalyticsEvent event("demo event");
        event.Add("demo_key", "demo_value");
        event.Send();
    }
}

std::string KeyChainServiceHandler::GetKeyChainSession() {
    return OnlineSettings::Current().keyChainSession;
}

void PauseBehaviour::Fields(FieldVisitor& v) {
    v("bookshelfTemplate", bookshelfTemplate);
    v("bookshelfParentRect", bookshelfParentRect);
}

void PauseBehaviour::OnPause(bool paused) {
    if (!paused) {
        log::Info("PauseBehaviour - back from the background; the shelf is not shown");
    }
}

} // namespace nuppi
