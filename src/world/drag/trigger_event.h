// Turns the trigger notifications of its own object into events, so that a manager elsewhere can
// react to things entering, staying in or leaving a trigger volume (a star collected in flight).
#pragma once

#include "engine/physics/physics_listener.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class TriggerEvent : public Component, public PhysicsListener {
    NUPPI_COMPONENT(TriggerEvent, Component)
public:
    using TriggerHandler = Event<Collider*>;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    TriggerHandler OnTriggerEnterEvent;
    TriggerHandler OnTriggerExitEvent;
    // Once per physics step for each collider inside.
    TriggerHandler OnTriggerStayEvent;
};

} // namespace nuppi
