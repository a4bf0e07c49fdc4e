/*
 * Answers with fixed defaults whatever narrator is passed in: nothing is attached, no scooter ride
 * is reported and line references are default-constructed.
 */
#include "world/narrator/narrator_character_links.h"

#include "world/narrator/narrator_manager.h"

namespace nuppi {

void NarratorCharacterLinks::Hook(NarratorManager&) {}
bool NarratorCharacterLinks::RidesScooter(const NarratorManager&) {
    return false;
}
VoiceOverItemReference NarratorCharacterLinks::HurryLine(NarratorManager&) {
    return {};
}
VoiceOverItemReference NarratorCharacterLinks::ScooterLine(NarratorManager&) {
    return {};
}

} // namespace nuppi
