// What switches on everything outside the game at start: it reads the built-in externals
// configuration, sets verbose logging of the game's usage events as the configuration says, sets
// up the analytics service (customer id, the installed-apps profile attribute, custom dimensions,
// the language) and creates the native services (app-store opener, parents' gate, deep links,
// inbox campaigns, installed-apps poller).
#pragma once

#include "engine/scene/component.h"
#include "foundation/localisation/locale_setting.h"

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace nuppi {

class QBExternals : public Component {
    NUPPI_COMPONENT(QBExternals, Component)
public:
    // The analytics service's element in the configuration.
    static constexpr const char* kAnalyticsElement = "Analytics";
    static constexpr const char* kConfigPath = "QBExternalsConfig";
    static constexpr const char* kInstalledAppsAttribute = "com.fenwright.installedapps";
    static constexpr int kDebugBuildDimension = 16;
    static constexpr int kLocaleDimension = 18;
    static constexpr int kInstalledAppsDimension = 19;

    static bool isVerboseLoggingEnabled() { return _isVerboseLoggingEnabled; }
    static std::shared_ptr<pugi::xml_document> LoadXmlRoot(const std::string& path);
    static pugi::xml_node GetFirstElementWithName(pugi::xml_node root, const char* name);
    static int GetIntAttributeFromElement(pugi::xml_node element, const char* attribute);
    static std::string GetStringAttributeFromElement(pugi::xml_node element, const char* attribute);
    void UpdateAnalyticsLocale(LocalePtr newLocale, LocalePtr previousLocale);
    // The advertising identifier's answer (empty on this platform).
    void OnAdvertisingId(const std::string& id);
    // Whether the set-up succeeded (for tests).
    bool setUpSucceeded() const { return _setUpSucceeded; }
    int appIndex() const { return _appIndex; }

    static void ResetForTests() { _isVerboseLoggingEnabled = false; }

protected:
    void OnStart() override;

private:
    bool SetUpAnalytics();
    static inline bool _isVerboseLoggingEnabled = false;
    bool _setUpSucceeded = false;
    int _appIndex = -1;
};

// The constant names of the externals configuration and the build settings that share its file.
struct QBExternalsStrings {
    static constexpr const char* Misc = "Misc";
    static constexpr const char* BuildSettings = "BuildSettings";
    static constexpr const char* iOS_DevKey = "iOS_DevKey";
    static constexpr const char* iOS_ProdKey = "iOS_ProdKey";
    static constexpr const char* iOS_AppIndex = "iOS_AppIndex";
    static constexpr const char* Google_DevKey = "Google_DevKey";
    static constexpr const char* Google_ProdKey = "Google_ProdKey";
    static constexpr const char* Google_AppIndex = "Google_AppIndex";
    static constexpr const char* iOS_ApiKey = "iOS_ApiKey";
    static constexpr const char* Amazon_ApiKey = "Amazon_ApiKey";
    static constexpr const char* GooglePlay_ApiKey = "GooglePlay_ApiKey";
    static constexpr const char* iOS_GameId = "iOS_GameId";
    static constexpr const char* Amazon_GameId = "Amazon_GameId";
    static constexpr const char* GooglePlay_GameID = "GooglePlay_GameID";
    static constexpr const char* DevKey = "DevKey";
    static constexpr const char* ActiveStore = "ActiveStore";
    static constexpr const char* verboseLogging = "verboseLogging";
    static constexpr const char* bundleVersion = "bundleVersion";
    static constexpr const char* bundleIdentifier = "bundleIdentifier";
    static constexpr const char* productName = "productName";
    static constexpr const char* QBExternalsConfig = "QBExternalsConfig";
    static constexpr const char* Framework = "Framework";
    static constexpr const char* Frameworks = "Frameworks";
    static constexpr const char* library = "library";
    static constexpr const char* libraries = "libraries";
    static constexpr const char* CompilerFlag = "CompilerFlag";
    static constexpr const char* CompilerFlags = "CompilerFlags";
    static constexpr const char* PlistPairs = "PlistPairs";
    static constexpr const char* PlistPair = "PlistPair";
    static constexpr const char* name = "name";
    static constexpr const char* flag = "flag";
    static constexpr const char* key = "key";
    static constexpr const char* value = "value";
    static constexpr const char* Analytics = "Analytics";
    static constexpr const char* Messaging = "Messaging";
    static constexpr const char* Attribution = "Attribution";
};

} // namespace nuppi
