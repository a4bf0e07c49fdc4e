/*
 * Receives inbox campaigns from the native side and regularly asks a profile endpoint for the
 * installed apps. InboxCampaignReceiver starts the native inbox, asks for a refresh at a fixed
 * interval and gets campaigns back through OnNativeMessage, which leads to RecieveCampaign and the
 * shared list InboxCampaigns. EndpointPoller works apart from it: each round it posts to the
 * endpoint for the current customer id and puts the answer into an analytics dimension. Both loops
 * log a failure and carry on with the next round.
 */
#include "online/services/inbox.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_service.h"
#include "online/native/native_services.h"
#include "online/native/native_stand_ins.h"
#include "online/services/etag_check.h"
#include "online/services/online_settings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace nuppi {

std::vector<InboxCampaign> InboxCampaign::InboxCampaigns;

const std::map<std::string, InboxCampaign::InboxCampaignType>&
InboxCampaign::stringToCampaignType() {
    static const std::map<std::string, InboxCampaignType> map{
        {"cross-sell", InboxCampaignType::CrossSell},
        {"up-sell", InboxCampaignType::UpSell},
        {"remote-config", InboxCampaignType::RemoteConfig},
        {"news-widget", InboxCampaignType::NewsWidget},
        {"local-notification", InboxCampaignType::LocalNotifications}};
    return map;
}

bool InboxCampaign::SetCampaignType(const std::string& text) {
    // The text must match a key exactly, letter case included; an unknown one leaves CampaignType
    // untouched.
    auto it = stringToCampaignType().find(text);
    if (it == stringToCampaignType().end()) {
        return false;
    }
    CampaignType = it->second;
    return true;
}

void InboxCampaignReceiver::OnCreate() {
    log::Info("InboxCampaignReceiver - starting the analytics service's inbox");
    try {
        // The native side gets this object's name. A failure is only logged, and the refresh
        // routine starts all the same.
        NativeBridge::CallStatic(kInboxFragmentClass, "start", {object().name()});
    } catch (const NativeError& e) {
        log::Exception("InboxCampaignReceiver::Awake", e);
    }
    StartRoutine(Refresh());
}

Routine InboxCampaignReceiver::Refresh() {
    while (true) {
        CurrentAnalyticsService().RefreshInboxCampaigns();
        // The try sits inside the loop, so a failed native call costs one round and not the
        // routine. The first refresh runs at once, before any wait.
        try {
            NativeBridge::CallStatic(kInboxFragmentClass, "refreshInboxCampaigns");
        } catch (const NativeError& e) {
            log::Exception("InboxCampaignReceiver::Refresh", e);
        }
        co_await RealSeconds(kRefreshSeconds);
    }
}

void InboxCampaignReceiver::RecieveTestMessage(const std::string& testString) {
    log::Info("Analytics inbox RecieveTestMessage: {}", testString);
}

void InboxCampaignReceiver::RecieveCampaign(const std::string& campaignString) {
    log::Info("Analytics inbox campaign: {}", campaignString);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and is refused by the next test.
    nlohmann::json json = nlohmann::json::parse(campaignString, nullptr, false);
    if (!json.is_object() || !json.contains("type") || !json.contains("id")) {
        log::Warning("Analytics inbox - the campaign is invalid");
        return;
    }
    auto text = [](const nlohmann::json& v) {
        // Strings are taken without their quotes, anything else as its JSON text: 7 becomes "7",
        // true becomes "true".
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    InboxCampaign campaign;
    const std::string type = text(json["type"]);
    if (!campaign.SetCampaignType(type)) {
        log::Warning("Analytics inbox - invalid campaign type '{}'", type);
        return;
    }
    try {
        const nlohmann::json& id = json["id"];
        // The id may come as a number or as text, so 42 and "42" name the same campaign. Text that
        // stoi cannot read throws and drops the campaign.
        campaign.CampaignID = id.is_number_integer() ? id.get<int>() : std::stoi(text(id));
    } catch (const std::exception& e) {
        log::Error("Analytics inbox - parsing the campaign id failed");
        log::Exception("InboxCampaignReceiver::RecieveCampaign", e);
        return;
    }
    // What is left after these two are removed becomes the attributes. The reference to the id
    // points into this object, so it must not be used past this point.
    json.erase("type");
    json.erase("id");
    for (auto& [key, value] : json.items()) {
        std::vector<std::string> pieces;
        std::string piece;
        // The added comma closes the last piece, so no extra step is needed after the loop.
        // "red,true" gives the pieces "red" and "true", hence Value "red" with the flag set; "red"
        // alone leaves the flag at its default. Empty pieces are dropped, and those after the
        // second are ignored.
        for (char c : text(value) + ",") {
            if (c == ',') {
                if (!piece.empty()) {
                    pieces.push_back(piece);
                }
                piece.clear();
            } else {
                piece += c;
            }
        }
        InboxCampaignValue v; // an empty value gives an empty text
        if (!pieces.empty()) {
            v.Value = pieces[0];
        }
        if (pieces.size() > 1) {
            std::string flag = pieces[1];
            std::transform(flag.begin(), flag.end(), flag.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            v.OverridIdUserSet = flag == "true";
        }
        campaign.Attributes[key] = v;
    }
    auto& list = InboxCampaign::InboxCampaigns;
    // A campaign with a known id replaces the earlier one and moves to the end of the list. This
    // comes after all checks, so a refused message leaves the list as it was.
    std::erase_if(list,
                  [&](const InboxCampaign& c) { return c.CampaignID == campaign.CampaignID; });
    list.push_back(std::move(campaign));
}

bool InboxCampaignReceiver::OnNativeMessage(const std::string& method, const std::string& text) {
    // Names are compared exactly as spelled here, so the sender must use the same spelling; false
    // tells the caller that the method is not known.
    if (method == "RecieveCampaign") {
        RecieveCampaign(text);
        return true;
    }
    if (method == "RecieveTestMessage") {
        RecieveTestMessage(text);
        return true;
    }
    return false;
}

void EndpointPoller::OnStart() {
    StartRoutine(PollEndPoint());
}

std::optional<std::string> EndpointPoller::InstalledAppsFrom(const std::string& answer) {
    nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    const char* key = "com.fenwright.installedapps";
    if (!json.is_object() || !json.contains(key) || !json[key].is_array()) {
        // Nothing is returned only when the answer has no such array. An empty array gives an
        // empty text, which is still a valid result and clears the dimension; ["a", 5] gives
        // "a,5".
        return std::nullopt;
    }
    std::string joined;
    for (const nlohmann::json& app : json[key]) {
        if (!joined.empty()) {
            joined += ",";
        }
        joined += app.is_string() ? app.get<std::string>() : app.dump();
    }
    return joined;
}

Routine EndpointPoller::PollEndPoint() {
    while (true) {
        IAnalyticsService& analytics = CurrentAnalyticsService();
        // Read anew each round, so a changed setting or customer id takes effect without a restart
        // of the routine.
        const std::string endpoint = OnlineSettings::Current().profileEndpoint;
        std::string customer;
        try {
            customer = analytics.CustomerId();
        } catch (const std::exception& e) {
            log::Error("EndpointPoller - failed to get Customer ID");
            log::Exception("EndpointPoller::PollEndPoint", e);
        }
        // Without an id of our own (none, or none to be read) nobody's profile is asked for.
        if (http::NetworkReachable() && !endpoint.empty() && !customer.empty()) {
            // The two are joined as they are, so the endpoint must bring its own separator at the
            // end.
            std::string url = endpoint + customer;
            if (!IsAllowedRemoteAddress(url)) {
                log::Error("EndpointPoller - refused address '{}'", url);
            } else {
                _request = http::Post(url, OnlineTransferOptions());
                while (!_request.done()) {
                    co_await NextFrame();
                }
                const HttpResponse& r = _request.response();
                if (!r.error.empty()) {
                    log::Error("EndpointPoller - {}", r.error);
                } else if (auto apps = InstalledAppsFrom(r.text()); apps && r.ok()) {
                    // The list counts only with a success status. 19 is also the value of
                    // QBExternals::kInstalledAppsDimension, and the two must stay equal.
                    analytics.SetCustomDimension(19, *apps);
                } else {
                    log::Error("EndpointPoller - no 'com.fenwright.installedapps' in the answer");
                    log::Error("EndpointPoller - {}", r.text());
                }
                // Lets go of the finished request before the long wait. r refers into it, so this
                // has to come after the last use of r.
                _request = HttpJob();
            }
        }
        // Reached by every round, also when no request was made, so the loop always yields.
        // Dividing by a float keeps fractions of a second.
        co_await RealSeconds(kWaitMilliseconds / 1000.f);
    }
}

SceneObject& InboxReceiverFactory::Construct(const std::string& name) {
    // The name matters here, since the receiver's OnCreate passes it to the native start call.
    return ConstructKeptObject<InboxCampaignReceiver>(name);
}

SceneObject& EndpointPollerFactory::Construct(const std::string& name) {
    return ConstructKeptObject<EndpointPoller>(name);
}

} // namespace nuppi
