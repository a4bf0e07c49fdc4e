/*
 * Adds the three scene component types to the one shared registry; a scene file can name them only
 * after this has run.
 */
#include "foundation/scenes/register.h"

#include "engine/scene/registry.h"
#include "foundation/scenes/in_game_splash.h"
#include "foundation/scenes/intro_uncle_wimble.h"
#include "foundation/scenes/scene_preloader.h"

namespace nuppi {

void RegisterFoundationSceneComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<InGameSplash>();
    r.Add<IntroUncleWimble>();
    r.Add<ScenePreloader>();
}

} // namespace nuppi
