// A usage event: a name ("com.qb.nuppi." and an activity or counter) with a payload of text keys
// and values, filled by chained Add calls. Sending one writes it to the log, and only when verbose
// analytics logging has been switched on; an event dropped without having been sent is sent then,
// so that a verbose log shows it too. Events move but are never copied, so each is sent once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nuppi {

class QBAnalyticsEvent {
public:
    explicit QBAnalyticsEvent(std::string name) : _name(std::move(name)) {}
    ~QBAnalyticsEvent();
    QBAnalyticsEvent(QBAnalyticsEvent&& other) noexcept;
    QBAnalyticsEvent& operator=(QBAnalyticsEvent&& other) noexcept;
    QBAnalyticsEvent(const QBAnalyticsEvent&) = delete;
    QBAnalyticsEvent& operator=(const QBAnalyticsEvent&) = delete;

    const std::string& Name() const { return _name; }
    // Sets one payload value (a key added again keeps its place and takes the new value).
    QBAnalyticsEvent& Add(std::string_view key, std::string_view value);
    QBAnalyticsEvent& Add(std::string_view key, const char* value);
    QBAnalyticsEvent& Add(std::string_view key, const std::string& value);
    // "True" or "False".
    QBAnalyticsEvent& Add(std::string_view key, bool value);
    QBAnalyticsEvent& Add(std::string_view key, std::int64_t value);
    QBAnalyticsEvent& Add(std::string_view key, int value);
    QBAnalyticsEvent& Add(std::string_view key, std::int16_t value);
    QBAnalyticsEvent& Add(std::string_view key, float value);

    const std::vector<std::pair<std::string, std::string>>& Payload() const { return _payload; }
    bool HasBeenSent() const { return _hasBeenSent; }

    // Writes the event to the log when verbose logging is on, and marks it sent.
    void Send();
    static void Send(std::string name);
    // For the rest of the run, every send writes the event to the log.
    static void EnableVerboseLogging();
    static bool VerboseLogging() { return _verboseLogging; }
    // Verbose logging off again: a fresh start within one process, as test programs need.
    static void ResetVerboseLogging() { _verboseLogging = false; }

    // 'Event "name" logged with payload:', then the payload between braces, one
    // "\t{key,value}" line an entry.
    std::string ToString() const;

private:
    static inline bool _verboseLogging = false;
    std::vector<std::pair<std::string, std::string>> _payload;
    std::string _name;
    bool _hasBeenSent = false;
};

struct QBAnalyticsEventExtensions {
    // A count as a bucket: nothing when `value` is above `threshold`; otherwise `key` gets the
    // prefix, "_", the value with at least three digits, and "+" at the threshold itself
    // ("Sleep_007", "Sleep_050+").
    static QBAnalyticsEvent& Add(QBAnalyticsEvent& item, std::string_view key,
                                 std::string_view xAxisLabelPrefix, int value, int threshold);
};

// Usage-event names.
struct AnalyticEventNames {
    static constexpr const char* SleepCounter = "com.qb.nuppi.sleepCounter";
    static constexpr const char* DeliveryCounter = "com.qb.nuppi.deliveryCounter";
    static constexpr const char* BookCounter = "com.qb.nuppi.bookCounter";
    static constexpr const char* BathActivity = "com.qb.nuppi.bathActivity";
    static constexpr const char* KiteActivity = "com.qb.nuppi.kiteActivity";
    static constexpr const char* TeethActivity = "com.qb.nuppi.teethActivity";
    static constexpr const char* DreamActivity = "com.qb.nuppi.dreamActivity";
    static constexpr const char* BlocksActivity = "com.qb.nuppi.blockActivity";
    static constexpr const char* BakingActivity = "com.qb.nuppi.bakingActivity";
    static constexpr const char* ToiletActivity = "com.qb.nuppi.toiletActivity";
    static constexpr const char* TofferActivity = "com.qb.nuppi.tofferActivity";
    static constexpr const char* GardenActivity = "com.qb.nuppi.gardenActivity";
    static constexpr const char* ScooterActivity = "com.qb.nuppi.scooterActivity";
    static constexpr const char* DressingActivity = "com.qb.nuppi.dressingActivity";
};

// Screen names of the analytics service.
struct AnalyticScreenNames {
    static constexpr const char* MainMenuScreen = "main_menu";
    static constexpr const char* BakingScreen = "baking_activity";
    static constexpr const char* BathScreen = "bath_activity";
    static constexpr const char* BlockScreen = "block_activity";
    static constexpr const char* DreamScreen = "dream_activity";
    static constexpr const char* DressingScreen = "dressing_activity";
    static constexpr const char* GardenFruitScreen = "gardenfruit_activity";
    static constexpr const char* GardenPlantScreen = "gardenplant_activity";
    static constexpr const char* KiteScreen = "kite_activity";
    static constexpr const char* SleepScreen = "sleep_activity";
    static constexpr const char* TofferScreen = "toffer_activity";
    static constexpr const char* TeethScreen = "teeth_activity";
    static constexpr const char* ToiletScreen = "toilet_activity";
    static constexpr const char* PresentScreen = "present_delivery";
    static constexpr const char* ScooterScreen = "scooter_activity";
    static constexpr const char* PaintingScreen = "painting_activity";
    static constexpr const char* ReadingScreen = "reading_activity";
};

// Payload keys and values; each is its own name.
struct AnalyticPayloadStrings {
    static constexpr const char* SleepCounterUser = "SleepCounterUser";
    static constexpr const char* SleepCounterGlobal = "SleepCounterGlobal";
    static constexpr const char* SleepCounterSession = "SleepCounterSession";
    static constexpr const char* DeliveryCounterUser = "DeliveryCounterUser";
    static constexpr const char* DeliveryCounterGlobal = "DeliveryCounterGlobal";
    static constexpr const char* DeliveryCounterSession = "DeliveryCounterSession";
    static constexpr const char* ActivityEnd = "ActivityEnd";
    static constexpr const char* ActivityExit = "ActivityExit";
    static constexpr const char* ActivityFinished = "ActivityFinished";
    static constexpr const char* ActivitySessionEnded = "ActivitySessionEnded";
    static constexpr const char* ActivityExitTimer = "ActivityExitTimer";
    static constexpr const char* ActivityFinishedTimer = "ActivityFinishedTimer";
    static constexpr const char* ActivitySessionEndedTimer = "ActivitySessionEndedTimer";
};

} // namespace nuppi
