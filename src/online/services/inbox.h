// Marketing data of the analytics service kept in the game: inbox campaigns that the service's
// native fragment sends back, and the list of the maker's apps installed for this customer,
// looked up every 100 s and kept in custom dimension 19. Nothing in the game reads either.
#pragma once

#include "engine/platform/http.h"
#include "engine/platform/native_bridge.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nuppi {

struct InboxCampaignValue {
    std::string Value;
    bool OverridIdUserSet = false;
};

class InboxCampaign {
public:
    enum class InboxCampaignType {
        CrossSell = 0,
        UpSell = 1,
        RemoteConfig = 2,
        NewsWidget = 3,
        LocalNotifications = 4,
        Invalid = 5
    };

    static std::vector<InboxCampaign> InboxCampaigns; // defined where the class is complete
    static const std::map<std::string, InboxCampaignType>& stringToCampaignType();

    bool SetCampaignType(const std::string& text);

    std::map<std::string, InboxCampaignValue> Attributes;
    InboxCampaignType CampaignType = InboxCampaignType::Invalid;
    int CampaignID = 0;
};

class InboxCampaignReceiver : public Component, public NativeMessageReceiver {
    NUPPI_COMPONENT(InboxCampaignReceiver, Component)
public:
    static constexpr const char* kObjectName = "InboxCampaignReceiver";
    static constexpr float kRefreshSeconds = 100;

    void RecieveCampaign(const std::string& campaignString);
    void RecieveTestMessage(const std::string& testString);
    bool OnNativeMessage(const std::string& method, const std::string& text) override;

protected:
    void OnCreate() override;

private:
    Routine Refresh();
};

class EndpointPoller : public Component {
    NUPPI_COMPONENT(EndpointPoller, Component)
public:
    static constexpr int kWaitMilliseconds = 100000;
    // One poll: the installed apps as the profile lookup answers them, or nothing.
    static std::optional<std::string> InstalledAppsFrom(const std::string& answer);

protected:
    void OnStart() override;

private:
    Routine PollEndPoint();
    HttpJob _request;
};

struct InboxReceiverFactory {
    static SceneObject& Construct(const std::string& name);
};
struct EndpointPollerFactory {
    static SceneObject& Construct(const std::string& name);
};

} // namespace nuppi
