// What the narrator asks of Nuppi for its scooter commentary.
#pragma once

#include "foundation/localisation/voice_overs.h"

namespace nuppi {

class NarratorManager;

struct NarratorCharacterLinks {
    static void Hook(NarratorManager& narrator);
    static bool RidesScooter(const NarratorManager& narrator);
    // A random line of her urging set, and the next line of her scooter set.
    static VoiceOverItemReference HurryLine(NarratorManager& narrator);
    static VoiceOverItemReference ScooterLine(NarratorManager& narrator);
};

} // namespace nuppi
