/*
 * Keeps named text values from an XML file on disk and refreshes that file when a storage server
 * is set. OnCreate works out the address and the path, then OnStart launches the routine that
 * reads, refreshes and reads again. Parsing runs on a worker while the routine waits frame by
 * frame, and the map is replaced only after a complete read, so a failed one keeps the earlier
 * values.
 */
#include "online/services/remote_config.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/worker.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/core/qb_xml_serializer.h"
#include "online/services/etag_check.h"
#include "online/services/online_settings.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace nuppi {

void ConfigVar::Xml(XmlMap& m) {
    m.Attribute("Name", name);
    m.Attribute("Value", value);
    std::string flag = _overideIfUserSetAsString();
    if (m.reading()) {
        // Cleared so that the flag's former text cannot stand in for a missing attribute. The
        // comparison is made in lower case, so "True" counts as set and anything but "true" as not
        // set.
        flag.clear();
        m.Attribute("OverrideIfUserSet", flag);
        std::transform(flag.begin(), flag.end(), flag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        overrideIfUserSet = flag == "true";
    } else {
        m.Attribute("OverrideIfUserSet", flag);
    }
}

void ConfigVars::Xml(XmlMap& m) {
    present = true;
    m.Elements("ConfigVar", vars);
}

void RemoteConfig::Xml(XmlMap& m) {
    m.Element("ConfigVars", config);
}

std::optional<std::string> QBRemoteConfig::Value(std::string_view name) const {
    auto it = _configVars.find(std::string(name));
    if (it == _configVars.end()) {
        return std::nullopt;
    }
    return it->second;
}

void QBRemoteConfig::OnCreate() {
    _isReady = false;
    _sInstance = Ref<QBRemoteConfig>(*this);
    world().DontDestroyOnLoad(object()); // its root is kept
    const std::string& base = OnlineSettings::Current().storageBase;
    // The parts are joined without a separator, so the base has to bring its own final slash. An
    // empty address is what tells Load to skip the refresh.
    _remoteConfigUrl = base.empty() ? "" : base + fmt::format(kUrlFormat, device::kApplicationId);
    _remoteConfigPath = files::DataDir() / "remoteconfig.xml";
}

void QBRemoteConfig::OnStart() {
    StartRoutine(Load());
}

Routine QBRemoteConfig::Load() {
    co_await ReadLocalFile();
    // Without a storage server the configuration is not refreshed. (No line is logged here: the
    // moment a worker finishes is not the same in two runs, and a run must log the same twice.)
    if (!_remoteConfigUrl.empty()) {
        co_await QBETagCheck::DownloadIfRemoteETagIsNewer(_remoteConfigUrl, _remoteConfigPath,
                                                          _sRemoteConfigETagKey);
        // The first read filled the map from the old copy, so the file is read again after the
        // check, whether or not that brought a newer one.
        co_await ReadLocalFile();
    }
    // Set even when no file could be read; isReady is what tells whether values have been loaded.
    loadFinished = true;
}

Routine QBRemoteConfig::ReadLocalFile() {
    std::filesystem::path path = _remoteConfigPath;
    QBFilePathValidator exists(path);
    while (exists.keepWaiting()) {
        co_await NextFrame();
    }
    if (!exists.exists()) {
        log::Warning("No local remoteconfig.xml found.");
        co_return;
    }
    // The worker gets its own copy of the path and returns its own record, so it touches no member
    // of the component while the routine waits.
    auto read = RunOnWorker([path] {
        std::optional<RemoteConfig> record;
        QBXmlSerializer::DeserializeXmlFile(record, path);
        return record;
    });
    while (!read.done()) {
        co_await NextFrame();
    }
    // A failed job, a file that gave no record and a record without its ConfigVars element all end
    // in the same error, with _configVars and _isReady left as they were.
    std::optional<RemoteConfig> record = read.failed() ? std::nullopt : read.result();
    if (!record || !record->config.present) {
        log::Error("Could not open local remote config!");
        co_return;
    }
    std::map<std::string, std::string> vars;
    for (const ConfigVar& v : record->config.vars) {
        vars.insert_or_assign(v.name, v.value); // of two values with one name the last counts
    }
    _configVars = std::move(vars);
    _isReady = true;
}

} // namespace nuppi
