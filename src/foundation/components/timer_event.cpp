/*
 * Each enabling cancels the pending call before arming a new one, so a re-enabled timer counts its
 * full time again.
 */
#include "foundation/components/timer_event.h"

namespace nuppi {

void TimerEvent::Fields(FieldVisitor& v) {
    v("time", time);
}

void TimerEvent::OnEnable() {
    OnTimeUp.Clear();
    CancelAllCalls();
    CallLater("Trigger", time, &TimerEvent::Trigger);
}

void TimerEvent::Trigger() {
    if (!OnTimeUp.Empty()) {
        OnTimeUp();
        OnTimeUp.Clear();
    }
}

} // namespace nuppi
