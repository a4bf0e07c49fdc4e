// A stand-in for the day clock in the sky's tests: a period and the two events the sky follows,
// bound as the sky's clock.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "state/sky/sky_manager.h"

namespace nuppi {

enum Period { Morning, Afternoon, Evening, Night };

// A stand-in for the day clock: a period and the two events the sky follows.
class StandInClock : public Component {
    NUPPI_COMPONENT(StandInClock, Component)
public:
    int period = Morning;
    Event<int> OnTimePeriodChange;
    Event<int> OnDayStarted;
    int followers = 0;

    void Advance(int next) {
        period = next;
        OnTimePeriodChange.Raise(next);
    }
    void StartDay(int day) {
        period = Morning;
        OnDayStarted.Raise(day);
    }
    // Makes this the clock of every sky; the test's TearDown unbinds it.
    void BindSky() {
        StandInClock* c = this;
        SkyClock::Current() = SkyClock{
            [c] { return c->period; },
            [c](SkyManager& sky) {
                ++c->followers;
                c->OnTimePeriodChange.Attach(&sky, &SkyManager::AdvancePeriod);
                c->OnDayStarted.Attach(&sky, &SkyManager::DayStarted);
            },
            [c](SkyManager& sky) {
                --c->followers;
                c->OnTimePeriodChange.Detach(&sky);
                c->OnDayStarted.Detach(&sky);
            },
        };
    }
};

} // namespace nuppi
