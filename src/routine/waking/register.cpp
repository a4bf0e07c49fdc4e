#include "routine/waking/register.h"

#include "engine/scene/registry.h"
#include "routine/waking/wake_up_scene_context.h"
#include "routine/waking/waking_up_manager.h"

#include <memory>

namespace nuppi {

void RegisterWakingComponents() {
    ComponentRegistry::Instance().Add<WakingUpManager>();
    // Every arrival in the house, the first one too, begins with Nuppi asleep and a new day.
    SceneTransitionManager::SetStartContextFactory(
        [] { return std::make_shared<WakeUpSceneContext>(); });
}

} // namespace nuppi
