/*
 * Forwards each trigger callback to its matching event, passing the collider as a pointer that is
 * never null.
 */
#include "world/drag/trigger_event.h"

namespace nuppi {

void TriggerEvent::OnTriggerEnter(Collider& other) {
    OnTriggerEnterEvent(&other);
}

void TriggerEvent::OnTriggerStay(Collider& other) {
    OnTriggerStayEvent(&other);
}

void TriggerEvent::OnTriggerExit(Collider& other) {
    OnTriggerExitEvent(&other);
}

} // namespace nuppi
