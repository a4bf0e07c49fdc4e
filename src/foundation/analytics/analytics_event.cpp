/*
 * Builds usage events as text pairs and tracks whether each has been sent. The typed Add overloads
 * turn their value into text and end in the string_view one, which alone changes the payload. Send
 * sets the flag that the destructor and move assignment look at before sending an event that is
 * about to vanish.
 */
#include "foundation/analytics/analytics_event.h"

#include "engine/core/log.h"
#include "foundation/core/xml_extensions.h"

#include <algorithm>

namespace nuppi {

QBAnalyticsEvent::~QBAnalyticsEvent() {
    if (!_hasBeenSent) {
        Send();
    }
}

// The source is marked sent, so its destructor does not send the emptied event.
QBAnalyticsEvent::QBAnalyticsEvent(QBAnalyticsEvent&& other) noexcept
    : _payload(std::move(other._payload)), _name(std::move(other._name)),
      _hasBeenSent(std::exchange(other._hasBeenSent, true)) {}

QBAnalyticsEvent& QBAnalyticsEvent::operator=(QBAnalyticsEvent&& other) noexcept {
    if (this != &other) {
        // The event this one was stands dropped now.
        if (!_hasBeenSent) {
            Send();
        }
        _payload = std::move(other._payload);
        _name = std::move(other._name);
        _hasBeenSent = std::exchange(other._hasBeenSent, true);
    }
    return *this;
}

// The text is copied into the payload, so the views need to live only for the call. That is why
// the number overloads can pass a view of a temporary string.
QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, std::string_view value) {
    auto it = std::find_if(_payload.begin(), _payload.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it != _payload.end()) {
        it->second = value;
    } else {
        _payload.emplace_back(key, value);
    }
    return *this;
}

// Without this overload a string literal would pick the bool one, as pointer to bool is a built-in
// conversion and is preferred to building a string_view. Null is stored as empty text.
QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, const char* value) {
    return Add(key, std::string_view(value ? value : ""));
}

QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, const std::string& value) {
    return Add(key, std::string_view(value));
}

QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, bool value) {
    return Add(key, std::string_view(value ? "True" : "False"));
}

QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, std::int64_t value) {
    return Add(key, std::string_view(fmt::format("{}", value)));
}

QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, int value) {
    return Add(key, std::string_view(fmt::format("{}", value)));
}

QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, std::int16_t value) {
    return Add(key, std::string_view(fmt::format("{}", value)));
}

QBAnalyticsEvent& QBAnalyticsEvent::Add(std::string_view key, float value) {
    // The number form the game writes everywhere: a decimal point on every device.
    return Add(key, std::string_view(xml_values::FormatPropertyFloat(value)));
}

// The flag is set with verbose logging off too, so the destructor does not send again. It is not
// checked here: a second explicit call logs the event again.
void QBAnalyticsEvent::Send() {
    if (_verboseLogging) {
        log::Info("{}", ToString());
    }
    _hasBeenSent = true;
}

void QBAnalyticsEvent::Send(std::string name) {
    QBAnalyticsEvent event(std::move(name));
    event.Send();
}

void QBAnalyticsEvent::EnableVerboseLogging() {
    _verboseLogging = true;
}

std::string QBAnalyticsEvent::ToString() const {
    std::string text = fmt::format("Event \"{}\" logged with payload:\n{{\n", _name);
    for (const auto& [key, value] : _payload) {
        text += fmt::format("\t{{{},{}}}\n", key, value);
    }
    text += "}";
    return text;
}

QBAnalyticsEvent& QBAnalyticsEventExtensions::Add(QBAnalyticsEvent& item, std::string_view key,
                                                  std::string_view xAxisLabelPrefix, int value,
                                                  int threshold) {
    // Above the threshold the event goes on without this key; an entry already stored under it
    // stays as it was.
    if (value > threshold) {
        return item;
    }
    return item.Add(key, std::string_view(fmt::format("{}_{:03}{}", xAxisLabelPrefix, value,
                                                      value == threshold ? "+" : "")));
}

} // namespace nuppi
