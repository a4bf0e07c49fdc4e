/*
 * Enters the drag folder's component types, one by one, into the single shared component registry.
 * Nothing is created here: the function only makes the types known, so it has to run before a
 * scene that uses them is loaded.
 */
#include "world/drag/register.h"

#include "engine/scene/registry.h"
#include "world/drag/basket.h"
#include "world/drag/bone_tools.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/drag_demo.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_gravity.h"
#include "world/drag/draggable_object.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/drag/input_manager.h"
#include "world/drag/pickups.h"
#include "world/drag/recipient.h"
#include "world/drag/return_to_position.h"
#include "world/drag/small_physics.h"
#include "world/drag/trigger_event.h"

namespace nuppi {

// A new component of this folder needs both its header above and a line here. Headers and lines do
// not pair up one to one: pickups.h alone supplies PickupManager, PickupObject and
// DropPickupOnDrag. InputHandler, which PickupManager refers to, belongs to the interaction folder
// and is not added here.
void RegisterWorldDragComponents() {
    auto& r = ComponentRegistry::Instance();
    // Dragging, drop targets, falling and returning.
    r.Add<DragManager>();
    r.Add<DraggableObject>();
    r.Add<Recipient>();
    r.Add<DraggableGravity>();
    r.Add<ReturnToPosition>();
    // Holding and carrying.
    r.Add<Holder>();
    r.Add<Holdable>();
    r.Add<CarriableItemView>();
    r.Add<IngredientView>();
    r.Add<BasketView>();
    r.Add<BasketHolder>();
    r.Add<ContentDisplayPositions>();
    r.Add<PickupManager>();
    r.Add<PickupObject>();
    r.Add<DropPickupOnDrag>();
    // Eating and small physics helpers.
    r.Add<EdibleObject>();
    r.Add<FoodEater>();
    r.Add<EffectsManager>();
    r.Add<EatEffect>();
    r.Add<CollisionSound>();
    r.Add<ColliderRadiusBasedOnDistance>();
    // Pointer tracker, trigger relay and bone tools.
    r.Add<InputManager>();
    r.Add<TriggerEvent>();
    r.Add<OverrideBones>();
    r.Add<ReplaceBones>();
    r.Add<RetargetBones>();
    r.Add<RemoveUnusedBones>();
    // The drag demo scene.
    r.Add<DragDemo>();
    r.Add<DragDemoNuppi>();
}

} // namespace nuppi
