#include "foundation/analytics/analytics_service.h"

#include "engine/core/log.h"
#include "foundation/core/service_container.h"

namespace nuppi {

void LoggingAnalyticsService::TagScreen(std::string_view screen) {
    log::Info("LoggingAnalyticsService::TagScreen - '{}'", screen);
}

void LoggingAnalyticsService::TagEvent(std::string_view event) {
    log::Info("LoggingAnalyticsService::TagEvent - '{}'", event);
}

IAnalyticsService& CurrentAnalyticsService() {
    static LoggingAnalyticsService shipped;
    IAnalyticsService* registered = ServiceContainer::GetService<IAnalyticsService>();
    return registered ? *registered : shipped;
}

} // namespace nuppi
