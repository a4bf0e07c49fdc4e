/*
 * Puts Nuppi to sleep and sets the manager to Sleeping before asking for the new day; a missing
 * verbs object or manager is passed over, and the day still starts.
 */
#include "routine/waking/wake_up_scene_context.h"

#include "engine/core/log.h"
#include "routine/waking/waking_up_manager.h"
#include "state/time/time_controller.h"
#include "world/actions/character_verbs.h"

namespace nuppi {

void WakeUpSceneContext::Apply() {
    log::Info("WakeUpSceneContext::Apply");
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->Sleep();
    }
    if (WakingUpManager* manager = WakingUpManager::GetInstance()) {
        manager->SetState(WakingUpManager::SleepingState::Sleeping);
    }
    TimeController::Instance().StartDayDelayed();
}

} // namespace nuppi
