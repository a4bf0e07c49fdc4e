// A one-shot timer: each enabling drops the subscribers of OnTimeUp and arms it for `time`
// seconds of game time; when it fires it calls the subscribers added since, then drops them. So
// subscribe after activating the object.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class TimerEvent : public Component {
    NUPPI_COMPONENT(TimerEvent, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Its delayed call.
    void Trigger();

    float time = 0; // seconds
    Event<> OnTimeUp;

protected:
    void OnEnable() override;
};

} // namespace nuppi
