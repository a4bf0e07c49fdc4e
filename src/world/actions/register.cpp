/*
 * Enters four component types in the shared ComponentRegistry, the demo's toy among them; a scene
 * that uses one needs this call to have run first.
 */
#include "world/actions/register.h"

#include "engine/scene/registry.h"
#include "world/actions/character_interactions.h"
#include "world/actions/character_recipient.h"
#include "world/actions/character_verbs.h"
#include "world/actions/jack_in_the_box_demo.h"

namespace nuppi {

void RegisterWorldActionComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<CharacterInteractions>();
    r.Add<CharacterVerbs>();
    r.Add<CharacterRecipient>();
    // The play demo scene.
    r.Add<JackInTheBoxDemo>();
}

} // namespace nuppi
