#include "foundation/core/register.h"

#include "engine/scene/registry.h"
#include "foundation/startup/game_settings.h"
#include "foundation/startup/scene_transition.h"

namespace nuppi {

// The persistent managers are made in code, never placed in a scene, so only the components that
// scenes carry are listed.
void RegisterFoundationCoreComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<AutoLoadScene>();
    r.Add<GameSettings>();
    r.Add<GameModeSelection>();
    r.Add<EditorAA>();
}

} // namespace nuppi
