#include "state/register.h"

#include "engine/scene/registry.h"

namespace nuppi {

void RegisterStateComponents() {
    [[maybe_unused]] auto& r = ComponentRegistry::Instance();
}

} // namespace nuppi
