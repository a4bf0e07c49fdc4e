/*
 * Enters the character's component types in the shared ComponentRegistry, the base walker as well
 * as the character derived from it, so that either can be used by itself; each further component
 * type needs its own Add call.
 */
#include "world/character/register.h"

#include "engine/scene/registry.h"
#include "world/character/character_animation_callbacks.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/character/character_expressions.h"
#include "world/character/navigator_behaviour.h"
#include "world/character/stroll_demo.h"

namespace nuppi {

void RegisterWorldCharacterComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<NavigatorBehaviour>();
    r.Add<CharacterBehaviour>();
    r.Add<CharacterExpressions>();
    r.Add<CharacterBehaviourAudioClips>();
    r.Add<CharacterAnimationCallbacks>();
    // The pattern room's walks.
    r.Add<StrollDemo>();
}

} // namespace nuppi
