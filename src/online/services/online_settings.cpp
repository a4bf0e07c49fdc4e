/*
 * Supplies the settings of the online services and decides which addresses may be fetched. An
 * override wins while one is set; otherwise the answer is a record read from the built-in XML at
 * the first call that needs it and kept from then on. The address check works on the text alone
 * and resolves no names.
 */
#include "online/services/online_settings.h"

#include "engine/assets/resources.h"
#include "engine/assets/xml_serializer.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cctype>

namespace nuppi {
namespace {

struct OnlineSettingsFile {
    static constexpr const char* kXmlRoot = "OnlineServices";
    OnlineSettings s;
    void Xml(XmlMap& m) {
        m.Attribute("StorageBase", s.storageBase);
        m.Attribute("ProfileEndpoint", s.profileEndpoint);
        m.Attribute("KeyChainSession", s.keyChainSession);
        m.Attribute("TransferTimeoutSeconds", s.transferTimeoutSeconds);
        // The file counts in KB and the field in bytes, so the value is converted, exchanged and
        // converted back: 8388608 becomes 8192 and returns unchanged, while a limit that is no
        // multiple of 1024 is rounded down.
        int maxKb = static_cast<int>(s.maxDownloadBytes / 1024);
        m.Attribute("MaxDownloadKb", maxKb);
        s.maxDownloadBytes = static_cast<long long>(maxKb) * 1024;
    }
};

std::optional<OnlineSettings>& OverrideSlot() {
    static std::optional<OnlineSettings> slot;
    return slot;
}

OnlineSettings ReadShipped() {
    OnlineSettingsFile file;
    if (auto text = Resources::TryLoad<TextAsset>("Data/OnlineServices")) {
        try {
            // The assignment happens only if the whole read succeeds; when it throws, the defaults
            // of the struct stay in force.
            file = XmlRead<OnlineSettingsFile>(text->text);
        } catch (const std::exception& e) {
            log::Exception("OnlineSettings::Current", e);
        }
    }
    return file.s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

const OnlineSettings& OnlineSettings::Current() {
    if (OverrideSlot()) {
        // This reference points into the slot, so it must not be held across a call of Override.
        return *OverrideSlot();
    }
    static const OnlineSettings shipped = ReadShipped();
    return shipped;
}

void OnlineSettings::Override(std::optional<OnlineSettings> settings) {
    OverrideSlot() = std::move(settings);
}

bool IsAllowedRemoteAddress(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) {
        return url.size() > 8;
    }
    if (!StartsWithNoCase(url, "http://")) {
        return false;
    }
    std::string_view rest = url.substr(7);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.find('@') != std::string_view::npos) {
        return false; // a user name could hide the real host
    }
    if (host.starts_with("[::1]")) {
        // "[::1]" has five characters, and only the end or a port may follow, so "[::1]x" is
        // refused.
        return host.size() == 5 || host[5] == ':';
    }
    host = host.substr(0, host.find(':'));
    if (host == "localhost") {
        return true;
    }
    // 127.0.0.0/8, written as four plain numbers.
    if (!host.starts_with("127.")) {
        return false;
    }
    // Running up to and including size() makes a trailing dot count as an empty part, so
    // "127.0.0.1." is refused, as is "127.1" with its two parts. The limit of three digits is
    // tested before std::stoi, which therefore cannot overflow.
    int parts = 0;
    for (size_t i = 0; i <= host.size();) {
        size_t dot = std::min(host.find('.', i), host.size());
        std::string_view part = host.substr(i, dot - i);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        ++parts;
        i = dot + 1;
    }
    return parts == 4;
}

} // namespace nuppi
