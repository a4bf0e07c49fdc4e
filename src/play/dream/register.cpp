/*
 * Adds both dream component types to the single registry instance, so one call covers them.
 */
#include "play/dream/register.h"

#include "engine/scene/registry.h"
#include "play/dream/dream_sequence_manager.h"
#include "play/dream/dream_star.h"

namespace nuppi {

void RegisterDreamComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<DreamSequenceManager>();
    r.Add<DreamStar>();
}

} // namespace nuppi
