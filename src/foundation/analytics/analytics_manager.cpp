/*
 * Turns reports from the game into service tags and usage events. An activity runs from
 * OpenActivity, which stores the event and its start time, through calls that add payload to it,
 * to CloseActivity, which adds the reason and the minutes and passes on to SendActivityEvent.
 * Calls that add to or close an activity do nothing when no event is open. The user counters are
 * loaded by StartSession and handed to the settings store by SaveSession, while the session
 * counters start at zero on each initialisation.
 */
#include "foundation/analytics/analytics_manager.h"

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "foundation/analytics/analytics_service.h"
#include "foundation/core/saved_keys.h"

#include <cmath>
#include <ctime>

namespace nuppi {
namespace {

using Names = AnalyticEventNames;
using Screens = AnalyticScreenNames;
using Payload = AnalyticPayloadStrings;

constexpr const char* kMainMenuEvent = "messaging.main_menu";
constexpr const char* kEntersHouseEvent = "messaging.nuppi_enters_house";
constexpr double kSecondsPerMinute = 60.0;

// Bucket edges of the throw and star tallies: tens up to fifty.
constexpr int kBucketWidth = 10;
constexpr int kLastBucketEnd = 50;

// The local date and time, as the stamp of the first start.
std::string LocalDateTime(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills the caller's own struct rather than a shared static one. The formatted
    // stamp takes 19 characters and a terminator, well within the buffer.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

// --- Initialisation and the application's notifications ---

void AnalyticsManager::OnInitialize() {
    StartSession();
    Singleton::OnInitialize();
    SettingsStore& store = SettingsStore::Current();
    // Stamped only when the key is absent, so later runs keep the date of the first start.
    if (!store.HasKey(SavedKeys::StartDate.text)) {
        store.SetString(SavedKeys::StartDate.text, LocalDateTime(world().time().Now()));
        store.Save();
    }
}

// Assigns all four counters, so anything counted earlier is discarded. The session values that
// SaveSession stores are not read back here.
void AnalyticsManager::StartSession() {
    SettingsStore& store = SettingsStore::Current();
    m_sleepCounterSession = 0;
    m_deliveryCounterSession = 0;
    m_sleepCounterUser = store.GetInt(Payload::SleepCounterUser, 0);
    m_deliveryCounterUser = store.GetInt(Payload::DeliveryCounterUser, 0);
}

// Only sets the values in the store; Save is not called here.
void AnalyticsManager::SaveSession() {
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(Payload::SleepCounterUser, m_sleepCounterUser);
    store.SetInt(Payload::SleepCounterSession, m_sleepCounterSession);
    store.SetInt(Payload::DeliveryCounterUser, m_deliveryCounterUser);
    store.SetInt(Payload::DeliveryCounterSession, m_deliveryCounterSession);
}

void AnalyticsManager::OnPause(bool paused) {
    if (!paused) {
        log::Info("AnalyticsManager::OnApplicationPause - Resumed!");
        return;
    }
    log::Info("AnalyticsManager::OnApplicationPause - Paused!");
    SaveSession();
    // Going to the background ends the open activity for good. After a resume there is no open
    // event, so CompleteActivity and ExitActivity do nothing until another activity begins.
    AbortActivitySession();
}

// Quitting without going to the background first must not lose the counters: the app saves the
// store right after the quit notification.
void AnalyticsManager::OnQuit() {
    SaveSession();
}

// --- Activity events ---

void AnalyticsManager::OpenActivity(const char* eventName, const char* screen) {
    // The event open before is dropped unsent (and so sent as it goes).
    m_currentActivityEvent.emplace(eventName);
    m_currentActivityStartTime = world().time().time;
    CurrentAnalyticsService().TagScreen(screen);
}

// Rounds up: 60 seconds give 1 minute, 61 give 2, and exactly 0 gives 0.
int AnalyticsManager::TimerToMinutes() const {
    double seconds = world().time().time - m_currentActivityStartTime;
    return static_cast<int>(std::ceil(seconds / kSecondsPerMinute));
}

// Each reason comes with its own timer key. With the threshold of 20, 1200 seconds are stored as
// "Minute_020+", while 1201 seconds count as 21 minutes and leave the timer entry out; the reason
// is still added.
void AnalyticsManager::CloseActivity(const char* reason, const char* timerKey) {
    if (!m_currentActivityEvent) {
        return;
    }
    m_currentActivityEvent->Add(Payload::ActivityEnd, reason);
    QBAnalyticsEventExtensions::Add(*m_currentActivityEvent, timerKey, "Minute", TimerToMinutes(),
                                    kMinuteThreshold);
    SendActivityEvent();
}

void AnalyticsManager::SendActivityEvent() {
    if (IsInitialized() && m_currentActivityEvent) {
        log::Info("AnalyticsManager::SendActivityEvent - {}", m_currentActivityEvent->Name());
        // Logged here whatever the verbose setting, so with verbose logging on the payload appears
        // twice, once more from Send.
        log::Info("{}", m_currentActivityEvent->ToString());
        m_currentActivityEvent->Send();
    }
    // Done in either case, so no closed activity stays open. After Send the destructor finds the
    // flag set and stays quiet; if the manager was not initialised, the event is still unsent and
    // its destructor sends it.
    m_currentActivityEvent.reset();
}

void AnalyticsManager::AbortActivitySession() {
    CloseActivity(Payload::ActivitySessionEnded, Payload::ActivitySessionEndedTimer);
}

void AnalyticsManager::CompleteActivity() {
    CloseActivity(Payload::ActivityFinished, Payload::ActivityFinishedTimer);
}

void AnalyticsManager::ExitActivity() {
    CloseActivity(Payload::ActivityExit, Payload::ActivityExitTimer);
}

void AnalyticsManager::DressingBeginActivity() {
    OpenActivity(Names::DressingActivity, Screens::DressingScreen);
}

void AnalyticsManager::BakingBeginActivity() {
    OpenActivity(Names::BakingActivity, Screens::BakingScreen);
}

void AnalyticsManager::BathStartActivity() {
    OpenActivity(Names::BathActivity, Screens::BathScreen);
}

void AnalyticsManager::TofferBeginActivity() {
    OpenActivity(Names::TofferActivity, Screens::TofferScreen);
}

void AnalyticsManager::BlocksBeginActivity() {
    OpenActivity(Names::BlocksActivity, Screens::BlockScreen);
}

void AnalyticsManager::KiteBeginActivity() {
    OpenActivity(Names::KiteActivity, Screens::KiteScreen);
}

void AnalyticsManager::ScooterBeginActivity() {
    OpenActivity(Names::ScooterActivity, Screens::ScooterScreen);
}

void AnalyticsManager::PaintingBeginActivity() {
    OpenActivity(Names::ScooterActivity, Screens::PaintingScreen);
}

void AnalyticsManager::DreamStartActivity() {
    OpenActivity(Names::DreamActivity, Screens::DreamScreen);
}

// The slot is the payload key, so choosing again for the same slot replaces the earlier item and
// the event carries the last choice.
void AnalyticsManager::DressingSelectOutfit(const std::string& slot, const std::string& item) {
    if (m_currentActivityEvent) {
        m_currentActivityEvent->Add(slot, item);
    }
}

std::string AnalyticsManager::ThrowBucket(int count) {
    if (count <= kBucketWidth) {
        return "Throws: 0-10";
    }
    if (count > kLastBucketEnd) {
        return "Throws: 51+";
    }
    // Subtracting 1 first keeps round tens in the lower bucket: 20 gives 19 / 10 * 10 + 1 = 11, so
    // "11-20", while 21 gives "21-30".
    int low = (count - 1) / kBucketWidth * kBucketWidth + 1;
    return fmt::format("Throws: {}-{}", low, low + kBucketWidth - 1);
}

std::string AnalyticsManager::StarBucket(int count) {
    // Zero has a label of its own here, unlike in ThrowBucket, so the formula below starts at 1: a
    // count of 10 gives "1-10".
    if (count <= 0) {
        return "Count: 0";
    }
    if (count > kLastBucketEnd - kBucketWidth) {
        return "Count: 41-50";
    }
    int low = (count - 1) / kBucketWidth * kBucketWidth + 1;
    return fmt::format("Count: {}-{}", low, low + kBucketWidth - 1);
}

// Expects running totals, not increments: each call replaces the two entries written by the one
// before.
void AnalyticsManager::TofferUpdateCounters(int user, int nuppi) {
    if (m_currentActivityEvent) {
        m_currentActivityEvent->Add("UserThrowCount", ThrowBucket(user));
        m_currentActivityEvent->Add("NuppiThrowCount", ThrowBucket(nuppi));
    }
}

void AnalyticsManager::UpdateDreamPayload(const DreamPayload& payload) {
    if (!m_currentActivityEvent) {
        return;
    }
    // The kind becomes the start of the key, as in "DefaultStars" and "DefaultShootingStars",
    // which keeps the two tallies apart. Stars are stored as a bucket and shooting stars as the
    // exact number: 12 becomes "Count: 11-20" in the first and "Count: 12" in the second.
    for (const auto& [kind, count] : payload.Stars) {
        m_currentActivityEvent->Add(kind + "Stars", StarBucket(count));
    }
    for (const auto& [kind, count] : payload.ShootingStars) {
        m_currentActivityEvent->Add(kind + "ShootingStars", fmt::format("Count: {}", count));
    }
}

// --- Counters and one-off events ---

void AnalyticsManager::EnvironmentSleep() {
    // A night counted before initialisation would be lost, since StartSession overwrites the
    // counters.
    if (!IsInitialized()) {
        return;
    }
    // Raised before the event is built, so the first night of a run reports "Sleep_001" for the
    // session.
    ++m_sleepCounterUser;
    ++m_sleepCounterSession;
    QBAnalyticsEvent event(Names::SleepCounter);
    event.Add(Payload::SleepCounterGlobal, "Total");
    // The two counters drop out separately. With 51 nights for the user and 1 in this run, the
    // user key is left out while the session key still gets "Sleep_001".
    QBAnalyticsEventExtensions::Add(event, Payload::SleepCounterUser, "Sleep", m_sleepCounterUser,
                                    kCounterThreshold);
    QBAnalyticsEventExtensions::Add(event, Payload::SleepCounterSession, "Sleep",
                                    m_sleepCounterSession, kCounterThreshold);
    event.Send();
    CurrentAnalyticsService().TagScreen(Screens::SleepScreen);
}

void AnalyticsManager::EnvironmentOpenDelivery() {
    if (!IsInitialized()) {
        return;
    }
    // Same order as for sleep: count first, then report, with "Crate" as the prefix and the same
    // threshold.
    ++m_deliveryCounterUser;
    ++m_deliveryCounterSession;
    QBAnalyticsEvent event(Names::DeliveryCounter);
    event.Add(Payload::DeliveryCounterGlobal, "Total");
    QBAnalyticsEventExtensions::Add(event, Payload::DeliveryCounterUser, "Crate",
                                    m_deliveryCounterUser, kCounterThreshold);
    QBAnalyticsEventExtensions::Add(event, Payload::DeliveryCounterSession, "Crate",
                                    m_deliveryCounterSession, kCounterThreshold);
    event.Send();
    CurrentAnalyticsService().TagScreen(Screens::PresentScreen);
}

void AnalyticsManager::OnOpenIntroScene() {
    CurrentAnalyticsService().TagScreen(Screens::MainMenuScreen);
    CurrentAnalyticsService().TagEvent(kMainMenuEvent);
}

void AnalyticsManager::EnvironmentHall() {
    CurrentAnalyticsService().TagEvent(kEntersHouseEvent);
}

void AnalyticsManager::EnvironmentReadBook() {
    // Sends an event with a name and no payload. It is separate from the open activity event,
    // which stays as it is.
    QBAnalyticsEvent::Send(Names::BookCounter);
    CurrentAnalyticsService().TagScreen(Screens::ReadingScreen);
}

void AnalyticsManager::BathroomToilet() {
    QBAnalyticsEvent::Send(Names::ToiletActivity);
    CurrentAnalyticsService().TagScreen(Screens::ToiletScreen);
}

void AnalyticsManager::BathroomBrushTeeth() {
    QBAnalyticsEvent::Send(Names::TeethActivity);
    CurrentAnalyticsService().TagScreen(Screens::TeethScreen);
}

// Builds its own event and leaves the open activity event untouched. The payload is logged even
// when verbose logging is off.
void AnalyticsManager::SendLoggedEvent(const char* eventName, const char* key,
                                       const std::string& value, const char* logLine) {
    QBAnalyticsEvent event(eventName);
    event.Add(key, value);
    log::Info("{}", logLine);
    log::Info("{}", event.ToString());
    event.Send();
}

void AnalyticsManager::BakingAddIngredient(const std::string& ingredient) {
    // The open event is only a condition here. Each ingredient goes out in an event of its own,
    // because adding it to the open one under the same key would keep just the last.
    if (m_currentActivityEvent) {
        SendLoggedEvent(Names::BakingActivity, "Ingredient", ingredient,
                        "AnalyticsManager::BakingAddIngredient");
    }
}

void AnalyticsManager::BakingSetTopping(const std::string& topping) {
    if (m_currentActivityEvent) {
        SendLoggedEvent(Names::BakingActivity, "Topping", topping,
                        "AnalyticsManager::BakingSetTopping");
    }
}

// Tags the screen without opening an activity event, so there is no garden event to complete or
// exit. The garden reports below are therefore sent without checking for an open one.
void AnalyticsManager::GardenStartFruitActivity() {
    CurrentAnalyticsService().TagScreen(Screens::GardenFruitScreen);
}

void AnalyticsManager::GardenStartPlantActivity() {
    CurrentAnalyticsService().TagScreen(Screens::GardenPlantScreen);
}

void AnalyticsManager::GardenPlantSeed(const std::string& seedType) {
    SendLoggedEvent(Names::GardenActivity, "SeedsPlanted", seedType,
                    "AnalyticsManager::GardenPlantSeed");
}

void AnalyticsManager::GardenHarvest(const std::string& type) {
    SendLoggedEvent(Names::GardenActivity, "GardenHarvest", type,
                    "AnalyticsManager::GardenHarvestPlant");
}

void AnalyticsManager::GardenPickFruit(const std::string& fruitType) {
    SendLoggedEvent(Names::GardenActivity, "FruitPicked", fruitType,
                    "AnalyticsManager::GardenPickFruit");
}

void AnalyticsManager::GardenBasketDrop(const std::string& type) {
    SendLoggedEvent(Names::GardenActivity, "BasketDrop", type,
                    "AnalyticsManager::GardenBasketDrop");
}

} // namespace nuppi
