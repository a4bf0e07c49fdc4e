// Where screen tags and the few service events go. The game ships with a service that only writes
// them to the log, so nothing about a child's play leaves the machine; another one may be
// registered in the ServiceContainer under IAnalyticsService.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void TagScreen(std::string_view screen) = 0;
    // An event by name, without attributes.
    virtual void TagEvent(std::string_view event) = 0;
    // An event with text attributes.
    // The operations below do nothing unless a service has a use for them.
    virtual void TagEventWithAttributes(std::string_view /*event*/,
                                        const std::map<std::string, std::string>& /*attributes*/) {}
    virtual void SetCustomDimension(int /*index*/, std::string_view /*value*/) {}
    // Adds values to a profile attribute that holds a set of texts.
    virtual void AddProfileAttributesToSet(std::string_view /*attribute*/,
                                           const std::vector<std::string>& /*values*/) {}
    virtual void SetCustomerId(std::string_view /*id*/) {}
    // The customer id set last ("" when none is); the profile lookup asks for that customer.
    virtual std::string CustomerId() const { return {}; }
    // The value of a custom dimension set last ("" when none is).
    virtual std::string CustomDimension(int /*index*/) const { return {}; }
    // Asks the service for fresh inbox campaigns.
    virtual void RefreshInboxCampaigns() {}
    // The address of the service's profile lookup ("" when it has none).
    virtual std::string ProfileLookupEndpoint() const { return {}; }
};

class LoggingAnalyticsService final : public IAnalyticsService {
public:
    void TagScreen(std::string_view screen) override;
    void TagEvent(std::string_view event) override;
    void TagEventWithAttributes(std::string_view event,
                                const std::map<std::string, std::string>& attributes) override;
    void SetCustomDimension(int index, std::string_view value) override;
    void AddProfileAttributesToSet(std::string_view attribute,
                                   const std::vector<std::string>& values) override;
    void SetCustomerId(std::string_view id) override;
    std::string CustomerId() const override { return m_customerId; }
    std::string CustomDimension(int index) const override;
    void RefreshInboxCampaigns() override;

private:
    // Kept on the machine, never sent anywhere.
    std::string m_customerId;
    std::map<int, std::string> m_dimensions;
};

// The registered service, else the shipped one.
IAnalyticsService& CurrentAnalyticsService();

} // namespace nuppi
