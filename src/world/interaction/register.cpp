#include "world/interaction/register.h"

#include "engine/scene/registry.h"
#include "foundation/ui/modal_pause.h"
#include "world/drag/drag_manager.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/interaction_reach.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/picture_frame.h"
#include "world/interaction/pressable_animations.h"
#include "world/interaction/pressable_character_actions.h"
#include "world/interaction/pressable_gates.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/pressable_sounds.h"
#include "world/interaction/pressable_switches.h"
#include "world/interaction/pressable_with_state.h"
#include "world/interaction/reset_controller.h"
#include "world/interaction/selectable_object.h"
#include "world/interaction/selection_manager.h"
#include "world/interaction/touch_demo.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

// The shell's screens hold the world's touches through these: the gesture source switched off,
// presses kept from the world, and no menu opened in the middle of a drag. Each looks up the
// scene's own piece when it is used, so a scene without one is skipped.
void LinkWorldInputToShell() {
    WorldInputLinks& links = WorldInputLinks::Current();
    links.gesturesEnabled = [] {
        InputHandler* gestures = InputHandler::GetInstance();
        return gestures == nullptr || gestures->enabled();
    };
    links.setGesturesEnabled = [](bool on) {
        if (InputHandler* gestures = InputHandler::GetInstance()) {
            gestures->SetEnabled(on);
        }
    };
    links.inputSuspended = [] {
        WorldInteractionManager* router = WorldInteractionManager::GetInstance();
        return router != nullptr && router->SuspendInput();
    };
    links.setInputSuspended = [](bool suspend) {
        if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
            router->SetSuspendInput(suspend);
        }
    };
    links.isDragging = [] {
        DragManager* drag = DragManager::GetInstance();
        return drag != nullptr && drag->IsDragging();
    };
}

} // namespace

void RegisterWorldInteractionComponents() {
    LinkWorldInputToShell();
    auto& r = ComponentRegistry::Instance();
    // Gestures and press routing.
    r.Add<InputHandler>();
    r.Add<LayerMasksDefinitions>();
    r.Add<WorldInteractionManager>();
    r.Add<SelectionManager>();
    // Pressable objects and their gates.
    r.Add<PressableObject>();
    r.Add<CustomPressableObject>();
    r.Add<SelectableObject>();
    r.Add<PressableObjectRequireCharacterState>();
    r.Add<PressableObjectRequireEnvironment>();
    r.Add<PressableObjectInterval>();
    r.Add<PressableWithState>();
    r.Add<PictureFrame>();
    r.Add<ResetController>();
    // Pressables that answer with an animation, a sound or a switch.
    r.Add<PressableAnimation>();
    r.Add<PressableAnimator>();
    r.Add<PressablePlayAudioSource>();
    r.Add<PressablePlayAlternateAudioSources>();
    r.Add<PressableActivateObjects>();
    r.Add<PressableAllowInputs>();
    r.Add<PressableEnableCollider>();
    r.Add<PressableParticleSystem>();
    r.Add<PressableSwitchParticleSystem>();
    // Pressables that act on Nuppi, the rooms and the cameras.
    r.Add<PressableAllowMovement>();
    r.Add<PressableCharacterDropObject>();
    r.Add<PressableCharacterLookAtCamera>();
    r.Add<PressableGoToEnvironment>();
    r.Add<PressableGoUpstairs>();
    r.Add<PressableLockEnvironment>();
    r.Add<PressableMoveCharacter>();
    r.Add<PressableMoveCharacterPath>();
    r.Add<PressableTransitionCamera>();
    // The touch demo scene.
    r.Add<TouchDemo>();
    r.Add<TouchDemoToy>();
    // The play driver's aim follows the press router.
    RegisterWorldInteractionReach();
}

} // namespace nuppi
