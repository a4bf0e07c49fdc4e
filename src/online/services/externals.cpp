/*
 * Reads the externals configuration at start and brings up analytics and the native services from
 * it. OnStart sets verbose logging and then calls SetUpAnalytics, which checks the whole
 * configuration before it creates anything. The rest waits for OnAdvertisingId, called later
 * through CallLater: it sets the customer id and dimensions, follows the language and only then
 * creates the inbox receiver and the poller. The static helpers read XML and answer bad input with
 * null, -1 or empty text instead of throwing.
 */
#include "online/services/externals.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_event.h"
#include "foundation/analytics/analytics_service.h"
#include "foundation/localisation/localisation_manager.h"
#include "online/native/native_services.h"
#include "online/services/inbox.h"

#include <cstring>

namespace nuppi {

std::shared_ptr<pugi::xml_document> QBExternals::LoadXmlRoot(const std::string& path) {
    auto text = Resources::TryLoad<TextAsset>(path);
    if (!text) {
        log::Error("Failed to load XML file : {}", path);
        return nullptr;
    }
    // Nodes are only handles into the document, so a caller must hold the returned pointer for as
    // long as it uses them. load_buffer parses a copy, so the text asset need not outlive this
    // call.
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(text->text.data(), text->text.size())) {
        log::Error("Failed to load XML file : {}", path);
        return nullptr;
    }
    return doc;
}

// Searches depth first through all descendants and compares the name without its namespace prefix,
// so "x:Misc" matches "Misc". Without a match the node is null; reading attributes from it gives
// empty ones, so callers may chain the calls.
pugi::xml_node QBExternals::GetFirstElementWithName(pugi::xml_node root, const char* name) {
    return root.find_node([name](pugi::xml_node n) {
        if (n.type() != pugi::node_element) {
            return false;
        }
        const char* local = std::strchr(n.name(), ':');
        return std::strcmp(local ? local + 1 : n.name(), name) == 0;
    });
}

int QBExternals::GetIntAttributeFromElement(pugi::xml_node element, const char* attribute) {
    if (!attribute) {
        log::Error("Null Attribute");
        return -1;
    }
    pugi::xml_attribute a = element.attribute(attribute);
    if (!a) {
        return -1;
    }
    char* end = nullptr;
    long v = std::strtol(a.value(), &end, 10);
    // The whole text must be a number: "12" gives 12, while "12a" and "" give -1. A missing
    // attribute gives -1 too, so -1 cannot serve as a real value.
    return end != a.value() && *end == '\0' ? static_cast<int>(v) : -1;
}

std::string QBExternals::GetStringAttributeFromElement(pugi::xml_node element,
                                                       const char* attribute) {
    if (!attribute) {
        log::Error("Null Attribute");
        return "";
    }
    // A missing attribute and an empty one both give an empty text.
    return element.attribute(attribute).value();
}

void QBExternals::OnStart() {
    if (auto doc = LoadXmlRoot(kConfigPath)) {
        pugi::xml_node misc = GetFirstElementWithName(*doc, QBExternalsStrings::Misc);
        // A missing document, element or attribute leaves the flag as it was.
        if (pugi::xml_attribute verbose = misc.attribute(QBExternalsStrings::verboseLogging)) {
            _isVerboseLoggingEnabled = verbose.as_bool();
            // "false" means off: usage events reach the log only when asked for.
            if (_isVerboseLoggingEnabled) {
                QBAnalyticsEvent::EnableVerboseLogging();
            }
        }
    }
    log::Info("QBExternals - setting up the analytics service");
    _setUpSucceeded = SetUpAnalytics();
    if (_setUpSucceeded) {
        log::Info("QBExternals - the analytics service is set up");
    } else {
        log::Error("QBExternals - the analytics service could not be set up");
    }
    // Reached whether or not the set-up succeeded, so the object is kept in both cases.
    world().DontDestroyOnLoad(object()); // its root is kept
}

bool QBExternals::SetUpAnalytics() {
    auto doc = LoadXmlRoot(kConfigPath);
    if (!doc) {
        log::Error("settings xml file not found");
        return false;
    }
    pugi::xml_node analytics = GetFirstElementWithName(*doc, kAnalyticsElement);
    if (!analytics) {
        log::Error("QBExternals - no '{}' element in '{}'", kAnalyticsElement, kConfigPath);
        return false;
    }
    pugi::xml_node misc = GetFirstElementWithName(*doc, QBExternalsStrings::Misc);
    if (!misc) {
        log::Error("QBExternals - no '{}' element in '{}'", QBExternalsStrings::Misc, kConfigPath);
        return false;
    }
    // The store number picks the attribute that holds the app index: 2 the Google one, 0 the iOS
    // one. A missing or malformed ActiveStore comes back as -1 and ends as an invalid store.
    int store = GetIntAttributeFromElement(misc, QBExternalsStrings::ActiveStore);
    const char* indexName = nullptr;
    if (store == 2) {
        indexName = QBExternalsStrings::Google_AppIndex;
    } else if (store == 0) {
        indexName = QBExternalsStrings::iOS_AppIndex;
    } else if (store == 1) {
        log::Error("QBExternals - invalid app index: the store has none");
        return false;
    } else {
        log::Error("Invalid Store");
        return false;
    }
    // Must be set before the call below is scheduled, since OnAdvertisingId sends it as the
    // installed-apps attribute.
    _appIndex = GetIntAttributeFromElement(analytics, indexName);
    if (_appIndex < 0) {
        log::Error("QBExternals - invalid app index");
        return false;
    }
    // The identifier answers a frame later, as a device's does. This platform has no advertising
    // identifier, so the answer is empty and no profile is ever looked up.
    CallLater("AdvertisingId", 0, [this] { OnAdvertisingId(""); });
    // Created only after every check has passed, so a failed set-up leaves none of these objects
    // behind.
    AppStoreHandlerFactory::ConstructService("AppStoreHandler");
    SwipGateHandlerFactory::ConstructService("SwipeGateHandler");
    DeepLinkSystemFactory::ConstructService("DeepLinkSystem");
    DeepLinksNativeHandlerFactory::Construct("DeepLinksHandler");
    return true;
}

void QBExternals::OnAdvertisingId(const std::string& id) {
    IAnalyticsService& analytics = CurrentAnalyticsService();
    // Comes before the poller is created, as the poller asks the analytics service for this id and
    // makes no request while it is empty.
    analytics.SetCustomerId(id);
    analytics.AddProfileAttributesToSet(kInstalledAppsAttribute, {std::to_string(_appIndex)});
    analytics.SetCustomDimension(kDebugBuildDimension, device::IsDebugBuild() ? "true" : "false");
    LocalisationManager& localisation = LocalisationManager::Instance();
    localisation.LocaleChanged.Attach(this, &QBExternals::UpdateAnalyticsLocale);
    // Attach only covers later changes, so the current language is reported by hand. The null
    // previous locale sets the dimension without a language-changed event.
    UpdateAnalyticsLocale(localisation.CurrentLocale(), nullptr);
    InboxReceiverFactory::Construct(InboxCampaignReceiver::kObjectName);
    EndpointPollerFactory::Construct("EndpointPoller");
}

void QBExternals::UpdateAnalyticsLocale(LocalePtr newLocale, LocalePtr previousLocale) {
    if (!newLocale) {
        return;
    }
    IAnalyticsService& analytics = CurrentAnalyticsService();
    analytics.SetCustomDimension(kLocaleDimension, newLocale->LocaleString);
    // Only a real change is an event: from "en" to "fr" sends both names, while "en" to "en" just
    // sets the dimension again.
    if (previousLocale && previousLocale->LocaleString != newLocale->LocaleString) {
        analytics.TagEventWithAttributes("options.language_changed",
                                         {{"changed_to", newLocale->LocaleString},
                                          {"changed_from", previousLocale->LocaleString}});
    }
}

} // namespace nuppi
