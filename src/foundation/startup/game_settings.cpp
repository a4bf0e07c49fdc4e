/*
 * Turns vsync off and hands the scene's own frame rate to the device when it starts.
 */
#include "foundation/startup/game_settings.h"

#include "engine/platform/device.h"

namespace nuppi {

void GameSettings::Fields(FieldVisitor& v) {
    v("TargetFrameRate", TargetFrameRate);
}

void GameSettings::OnStart() {
    device::SetVSync(false);
    device::SetTargetFrameRate(TargetFrameRate);
}

} // namespace nuppi
