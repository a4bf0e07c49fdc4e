/*
 * Adds the room prompts, Mum in the hall and both halves of Toffer's run to the component
 * registry, so scene files can name them.
 */
#include "routine/tutorial/register.h"

#include "engine/scene/registry.h"
#include "routine/tutorial/environment_triggers.h"
#include "routine/tutorial/mum_tutorial_blocker.h"
#include "routine/tutorial/toffer_tutorial.h"

namespace nuppi {

void RegisterTutorialComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<EnvironmentTriggers>();
    r.Add<MumTutorialBlocker>();
    r.Add<TofferTutorialSpawn>();
    r.Add<TofferTutorialBehaviour>();
}

} // namespace nuppi
