// A small set of named text values the maker can change without an update, kept as
// "remoteconfig.xml" in the data folder and refreshed by its ETag. At start the copy on disk is
// read, then refreshed and read again; readers look the values up once isReady holds.
#pragma once

#include "engine/assets/xml_serializer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

struct ConfigVar {
    std::string name;
    std::string value;
    bool overrideIfUserSet = false;
    std::string _overideIfUserSetAsString() const { return overrideIfUserSet ? "true" : "false"; }
    void Xml(XmlMap& m);
};

struct ConfigVars {
    // Whether the file had the element at all (a file without it is unreadable).
    bool present = false;
    std::vector<ConfigVar> vars;
    void Xml(XmlMap& m);
};

struct RemoteConfig {
    static constexpr const char* kXmlRoot = "AppRemoteConfig";
    ConfigVars config;
    void Xml(XmlMap& m);
};

class QBRemoteConfig : public Component {
    NUPPI_COMPONENT(QBRemoteConfig, Component)
public:
    static constexpr const char* _sRemoteConfigETagKey = "quillowby.etags.remote_config";
    static constexpr const char* _sKey_InAppReviewEnabled = "Common.Marketing.InAppReview.Enabled";
    static constexpr const char* _sKey_InAppReviewMinRuns =
        "Common.Marketing.InAppReview.MinimumRuns";
    static constexpr const char* _sKey_InAppReviewMinRunTime =
        "Common.Marketing.InAppReview.MinimumRunTimeS";
    static constexpr const char* kUrlFormat = "{}.production/app.remoteconfig.xml";

    static QBRemoteConfig* instance() { return _sInstance.get(); }
    bool isReady() const { return _isReady; }
    const std::map<std::string, std::string>& configVars() const { return _configVars; }
    // The value of a name, when the configuration has it.
    std::optional<std::string> Value(std::string_view name) const;

    std::string _remoteConfigUrl;
    std::filesystem::path _remoteConfigPath;
    // Whether the load routine has run to its end (tests).
    bool loadFinished = false;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Routine Load();
    Routine ReadLocalFile();

    static inline Ref<QBRemoteConfig> _sInstance;
    std::map<std::string, std::string> _configVars;
    bool _isReady = false;
};

} // namespace nuppi
