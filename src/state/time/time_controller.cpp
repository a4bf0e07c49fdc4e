/*
 * Advances the day by adding up frame time and activity minutes until a period's time is used up,
 * and tells listeners through events. StartDay resets the period, its time and the charged
 * activities, then counts the day up; EndDay runs the closing scripts and saves that number. The
 * stored count is thus the last day that ended, and a day broken off midway is counted again after
 * a restart.
 */
#include "state/time/time_controller.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/settings_store.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/core/saved_keys.h"
#include "state/unlocks/unlock_manager.h"

#include <algorithm>

namespace nuppi {
namespace {

// A day is three timed periods; Night lasts until the next day.
constexpr float kTimedPeriods = 3.f;
constexpr float kSecondsPerMinute = 60.f;
// World input comes back twice after dawn: soon after the day starts, and again once the
// morning's presentation has surely ended.
constexpr float kEarlyInputRelease = 1.5f;
constexpr float kLateInputRelease = 6.5f;

} // namespace

const char* TimeController::ToString(TimePeriod period) {
    switch (period) {
    case TimePeriod::Morning:
        return "Morning";
    case TimePeriod::Afternoon:
        return "Afternoon";
    case TimePeriod::Evening:
        return "Evening";
    case TimePeriod::Night:
        return "Night";
    }
    // Reached only by a number outside the enum, which a cast from int can produce.
    return "Morning";
}

// The configured length is in minutes and is shared among the three timed periods: 12 gives 4
// minutes, or 240 s, for each. Without a gameplay configuration the length, and so the period
// time, is 0.
void TimeController::OnCreate() {
    float dayLength = 0.f;
    const auto& gameplay = GameConfigurationManager::Instance().Gameplay();
    if (gameplay) {
        dayLength = gameplay->DayLength;
    }
    float periodMinutes = dayLength / kTimedPeriods;
    log::Info("Period Time: {}", periodMinutes);
    m_periodTime = periodMinutes * kSecondsPerMinute;
    m_day = SettingsStore::Current().GetInt(SavedKeys::DaysElapsed);
}

void TimeController::OnFrame() {
    m_elapsedPeriodTime += world().time().deltaTime;
    if (m_elapsedPeriodTime > m_periodTime) {
        AdvancePeriod();
        // Time beyond the limit is dropped, not carried over: at 250 s of 240 the next period
        // starts from 0. Even a large activity charge therefore moves the day on by one period at
        // most.
        m_elapsedPeriodTime = 0.f;
    }
    if (Input::GetKeyDown(Key::Space)) {
        AdvancePeriod();
    }
}

bool TimeController::AdvancePeriod() {
    if (m_period == TimePeriod::Night) {
        return false;
    }
    // Changed before the event is raised, so a listener that asks for the current period gets the
    // new one.
    m_period = static_cast<TimePeriod>(static_cast<int>(m_period) + 1);
    log::Info("TimeController::AdvancePeriod - Moved to '{}'.", ToString(m_period));
    OnTimePeriodChange.Raise(m_period);
    return true;
}

void TimeController::StartDayDelayed() {
    StartRoutine(StartDayDelayedRoutine());
}

Routine TimeController::StartDayDelayedRoutine() {
    co_await NextFrame();
    StartDay();
    // Adds the early release to the late one that StartDay books; a direct call of StartDay brings
    // just the late one.
    CallLater("EnableInput", kEarlyInputRelease, &TimeController::EnableInput);
}

// The clock's own state is complete before scripts and listeners run, so they see the new day
// number, Morning and no charged activities. With 0 stored, the first call starts day 1.
void TimeController::StartDay() {
    CallLater("EnableInput", kLateInputRelease, &TimeController::EnableInput);
    m_completedActivitiesForDay.clear();
    m_period = TimePeriod::Morning;
    m_elapsedPeriodTime = 0.f;
    ++m_day;
    // Evaluated before the event, so listeners of the new day find the unlocks already decided.
    UnlockManager::Instance().EvaluateAll(EvaluationTrigger::StartDay);
    OnDayStarted.Raise(m_day);
}

// Scripts and listeners come first and the save last, so that one save also covers what they put
// in the store. The day number stays as it is until StartDay.
void TimeController::EndDay() {
    AnalyticsManager::Instance().EnvironmentSleep();
    UnlockManager::Instance().EvaluateAll(EvaluationTrigger::EndDay);
    OnDayEnd.Raise(m_day);
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(SavedKeys::DaysElapsed, m_day);
    // Saved with the end-of-day effects, so the two never part.
    store.Save();
}

void TimeController::EndActivity(const Object* sender, float activityMinutes) {
    if (sender == nullptr) {
        log::Warning("TimeController::EndActivity - An activity ended without a sender.");
        return;
    }
    const std::shared_ptr<Handle>& handle = sender->handle();
    // An entry whose object is gone locks to null and so matches no live handle. The weak pointers
    // do not keep finished activities alive.
    if (std::any_of(m_completedActivitiesForDay.begin(), m_completedActivitiesForDay.end(),
                    [&](const std::weak_ptr<Handle>& done) { return done.lock() == handle; })) {
        return;
    }
    m_completedActivitiesForDay.push_back(handle);
    // Only the time is charged here, 2 minutes as 120 s; OnFrame makes any period change on its
    // next run.
    m_elapsedPeriodTime += activityMinutes * kSecondsPerMinute;
}

void TimeController::OverrideTime(float elapsedTime, float periodTime, TimePeriod period) {
    // Setting new times within the same period raises no event.
    if (period != m_period) {
        OnTimePeriodChange.Raise(period);
    }
    m_elapsedPeriodTime = elapsedTime;
    m_periodTime = periodTime;
    m_period = period;
}

void TimeController::EnableInput() {
    InputReleased.Raise();
}

} // namespace nuppi
