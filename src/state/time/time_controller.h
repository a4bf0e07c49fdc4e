// The day clock: counts the days of play, splits each day into Morning, Afternoon, Evening and
// Night, moves on when a period's time is used up or a finished activity charges its minutes,
// runs the unlock scripts at the start and the end of every day, and tells the game about new
// days, ended days and period changes.
//
// "DaysElapsed" (the last day that ended) is saved at once when a day ends, together with what
// that day's end-of-day scripts wrote, so a stop in the dream never plays an ended day again.
#pragma once

#include "foundation/core/singleton.h"

#include <memory>
#include <vector>

namespace nuppi {

class TimeController : public Singleton<TimeController> {
    NUPPI_COMPONENT(TimeController, Singleton<TimeController>)
public:
    enum class TimePeriod { Morning = 0, Afternoon = 1, Evening = 2, Night = 3 };
    static const char* ToString(TimePeriod period);

    int Day() const { return m_day; }
    void SetDay(int day) { m_day = day; }
    TimePeriod CurrentTimePeriod() const { return m_period; }
    float ElapsedPeriodTime() const { return m_elapsedPeriodTime; }
    // How many activities have charged the clock since the day started.
    int ActivitiesChargedToday() const {
        return static_cast<int>(m_completedActivitiesForDay.size());
    }
    float PeriodTime() const { return m_periodTime; }

    // One frame later starts the day, then releases world input 1.5 s after that.
    void StartDayDelayed();
    void StartDay();
    void EndDay();
    // False, and nothing happens, at Night.
    bool AdvancePeriod();
    // Charges a finished activity once per sender per day. Senders are told apart by the object
    // itself, not by its address: one made anew (after a scene load, say) charges again even
    // where it took the place of the old one.
    void EndActivity(const Object* sender, float activityMinutes);
    void OverrideTime(float elapsedTime, float periodTime, TimePeriod period);

    Event<int> OnDayStarted;
    Event<int> OnDayEnd;
    Event<TimePeriod> OnTimePeriodChange;
    // Raised where world input is to be released (1.5 s and 6.5 s after a day starts); the press
    // router attaches to it.
    Event<> InputReleased;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Routine StartDayDelayedRoutine();
    void EnableInput();

    int m_day = 0;
    TimePeriod m_period = TimePeriod::Morning;
    float m_elapsedPeriodTime = 0.f;
    float m_periodTime = 0.f;
    std::vector<std::weak_ptr<Handle>> m_completedActivitiesForDay;
};

} // namespace nuppi
