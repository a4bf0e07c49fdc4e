/*
 * Provides the analytics service that the game tags through: an implementation that writes its
 * calls to the log, and the function that chooses between it and a registered one. Custom
 * dimensions and the customer id are also kept in the object.
 */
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

void LoggingAnalyticsService::TagEventWithAttributes(
    std::string_view event, const std::map<std::string, std::string>& attributes) {
    std::string text;
    for (auto& [k, v] : attributes) {
        // The separator is left out only while the text is empty: a=1 and b=2 give 'a'='1',
        // 'b'='2', in key order as the map is sorted.
        text += fmt::format("{}'{}'='{}'", text.empty() ? "" : ", ", k, v);
    }
    log::Info("LoggingAnalyticsService::TagEvent - '{}' {}", event, text);
}

void LoggingAnalyticsService::SetCustomDimension(int index, std::string_view value) {
    log::Info("LoggingAnalyticsService::SetCustomDimension - '{}' '{}'", index, value);
    m_dimensions[index] = std::string(value);
}

// An index that was never set gives empty text, the same as one set to empty.
std::string LoggingAnalyticsService::CustomDimension(int index) const {
    auto it = m_dimensions.find(index);
    return it == m_dimensions.end() ? "" : it->second;
}

void LoggingAnalyticsService::AddProfileAttributesToSet(std::string_view attribute,
                                                        const std::vector<std::string>& values) {
    log::Info("LoggingAnalyticsService::AddProfileAttributesToSet - '{}' ({} values)", attribute,
              values.size());
}

void LoggingAnalyticsService::SetCustomerId(std::string_view id) {
    // The id identifies a family: it is not written to the log.
    log::Info("LoggingAnalyticsService::SetCustomerId - set");
    m_customerId = std::string(id);
}

void LoggingAnalyticsService::RefreshInboxCampaigns() {
    log::Info("LoggingAnalyticsService::RefreshInboxCampaigns - no campaigns off the machine");
}

IAnalyticsService& CurrentAnalyticsService() {
    static LoggingAnalyticsService shipped;
    // Looked up on every call, so a service registered later takes over from the next call on.
    // Keeping the returned reference would miss that change.
    IAnalyticsService* registered = ServiceContainer::GetService<IAnalyticsService>();
    return registered ? *registered : shipped;
}

} // namespace nuppi
