/*
 * One call adds the shell's component types to the shared component registry, along with the tween
 * and the picture panel that the screen cover uses. A new component in this folder needs its own
 * line here before scene files can name it.
 */
#include "foundation/ui/register.h"

#include "engine/scene/registry.h"
#include "foundation/components/transition_prefab.h"
#include "foundation/tweens/tween_alpha.h"
#include "foundation/ui/dialogs.h"
#include "foundation/ui/main_menu.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/ui/shell_components.h"
#include "foundation/ui/ui_global_interactions.h"

namespace nuppi {

void RegisterFoundationInterfaceComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<TweenAlpha>();
    r.Add<TransitionPrefab>();
    r.Add<ScreenTransitionManager>();
    r.Add<UIGlobalInteractions>();
    r.Add<ExitDialog>();
    r.Add<YesNoDialog>();
    r.Add<InformationDialogManager>();
    r.Add<MainMenu>();
    r.Add<ParentsButton>();
    r.Add<UIMenu>();
    r.Add<AnimateIn>();
    r.Add<AndroidPauseBehaviour>();
}

} // namespace nuppi
