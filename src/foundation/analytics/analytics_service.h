// Where screen tags and the few service events go. The game ships with a service that only writes
// them to the log, so nothing about a child's play leaves the machine; another one may be
// registered in the ServiceContainer under IAnalyticsService.
#pragma once

#include <string_view>

namespace nuppi {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void TagScreen(std::string_view screen) = 0;
    // An event by name, without attributes.
    virtual void TagEvent(std::string_view event) = 0;
};

class LoggingAnalyticsService final : public IAnalyticsService {
public:
    void TagScreen(std::string_view screen) override;
    void TagEvent(std::string_view event) override;
};

// The registered service, else the shipped one.
IAnalyticsService& CurrentAnalyticsService();

} // namespace nuppi
