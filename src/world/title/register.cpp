/*
 * Adds the title screen's controller type to the shared component registry.
 */
#include "world/title/register.h"

#include "engine/scene/registry.h"
#include "world/title/intro_scene_script.h"

namespace nuppi {

void RegisterWorldTitleComponents() {
    ComponentRegistry::Instance().Add<IntroSceneScript>();
}

} // namespace nuppi
