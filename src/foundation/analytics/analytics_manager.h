// The persistent analytics facade. Game code reports what happens (an activity began, an
// ingredient went in, a night was slept) and the facade turns each report into screen tags and
// service events for the analytics service, and usage events for the log.
//
// One activity event is open at a time, with the game time it began: beginning an activity opens
// a new one (the one before is dropped unsent); completing, exiting or the game going to the
// background closes it with the reason and the minutes spent. Nights slept and parcels opened are
// counted for the user (across runs, in the settings store) and for this run; the counters are
// written to the store when the game goes to the background and when it quits.
#pragma once

#include "foundation/analytics/analytics_event.h"
#include "foundation/core/singleton.h"

#include <map>
#include <optional>
#include <string>

namespace nuppi {

class AnalyticsManager : public Singleton<AnalyticsManager> {
    NUPPI_COMPONENT(AnalyticsManager, Singleton<AnalyticsManager>)
public:
    // The dream's tallies of stars caught, by kind.
    struct DreamPayload {
        std::map<std::string, int> Stars{{"Default", 0}, {"Special", 0}};
        std::map<std::string, int> ShootingStars{{"Default", 0}, {"Special", 0}};
    };

    // Counts beyond these are no longer told apart in the buckets.
    static constexpr int kCounterThreshold = 50;
    static constexpr int kMinuteThreshold = 20;

    void OnOpenIntroScene();
    void EnvironmentHall();
    void EnvironmentSleep();
    void EnvironmentOpenDelivery();
    void EnvironmentReadBook();
    void BathroomToilet();
    void BathroomBrushTeeth();
    void DressingBeginActivity();
    void DressingSelectOutfit(const std::string& slot, const std::string& item);
    void BakingBeginActivity();
    void BakingAddIngredient(const std::string& ingredient);
    void BakingSetTopping(const std::string& topping);
    void BathStartActivity();
    void GardenStartFruitActivity();
    void GardenStartPlantActivity();
    void GardenPlantSeed(const std::string& seedType);
    void GardenHarvest(const std::string& type);
    void GardenPickFruit(const std::string& fruitType);
    void GardenBasketDrop(const std::string& type);
    void TofferBeginActivity();
    void TofferUpdateCounters(int user, int nuppi);
    void BlocksBeginActivity();
    void KiteBeginActivity();
    void ScooterBeginActivity();
    // Opens the scooter's event name: the event table has no painting name.
    void PaintingBeginActivity();
    void DreamStartActivity();
    void UpdateDreamPayload(const DreamPayload& payload);
    void CompleteActivity();
    void ExitActivity();
    void SettingsMuteAudio() {}
    void SettingsOpenBookshelf() {}

    // The game minutes since the open activity began, a started minute counting whole.
    int TimerToMinutes() const;
    // "Throws: 0-10" ... "Throws: 51+".
    static std::string ThrowBucket(int count);
    // "Count: 0", "Count: 1-10" ... "Count: 41-50".
    static std::string StarBucket(int count);

    int sleepCounterSession() const { return m_sleepCounterSession; }
    int sleepCounterUser() const { return m_sleepCounterUser; }
    int deliveryCounterSession() const { return m_deliveryCounterSession; }
    int deliveryCounterUser() const { return m_deliveryCounterUser; }
    const std::optional<QBAnalyticsEvent>& currentActivityEvent() const {
        return m_currentActivityEvent;
    }

protected:
    void OnInitialize() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void StartSession();
    void SaveSession();
    void OpenActivity(const char* eventName, const char* screen);
    void AbortActivitySession();
    void CloseActivity(const char* reason, const char* timerKey);
    void SendActivityEvent();
    // A one-off event with one payload entry, written to the log and sent.
    void SendLoggedEvent(const char* eventName, const char* key, const std::string& value,
                         const char* logLine);

    int m_sleepCounterSession = 0;
    int m_sleepCounterUser = 0;
    int m_deliveryCounterSession = 0;
    int m_deliveryCounterUser = 0;
    std::optional<QBAnalyticsEvent> m_currentActivityEvent;
    double m_currentActivityStartTime = 0;
};

} // namespace nuppi
