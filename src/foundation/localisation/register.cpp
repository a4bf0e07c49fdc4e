#include "foundation/localisation/register.h"

#include "engine/scene/registry.h"
#include "foundation/localisation/localized_ui_text.h"

namespace nuppi {

// The localisation and font managers are made in code at start-up, never placed in a scene.
void RegisterFoundationLocalisationComponents() {
    ComponentRegistry::Instance().Add<LocalizedUIText>();
}

} // namespace nuppi
