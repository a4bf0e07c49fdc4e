/*
 * Sends the character to a clicked pickup and puts it in her hand when she arrives. A click casts
 * a ray, starts the walk and remembers one target, which the arrival event uses up by passing it
 * to the Holder on her object. Separately, a pickup can follow a hand without becoming its child:
 * its pose is set after each frame until a drag stops it. Targets can vanish in between, so
 * references are tested at each use.
 */
#include "world/drag/pickups.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "world/character/navigator_behaviour.h"
#include "world/drag/draggable_object.h"
#include "world/drag/holder.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"

#include <vector>

namespace nuppi {

// --- PickupObject ---

void PickupObject::Fields(FieldVisitor& v) {
    v("HandPivot", HandPivot);
}

void PickupObject::FollowHand(SceneObject& hand, SceneObject& character) {
    m_hand = Ref<SceneObject>(hand);
    // Must come before the next line, which measures the offset from this rotation. With the
    // character at a yaw of 90 and the hand at 30 the offset is 60, so when the hand turns to 50
    // the object turns to 110.
    object().SetRotation(character.rotation());
    m_angles = object().eulerAngles() - hand.eulerAngles();
}

void PickupObject::AfterFrame() {
    SceneObject* hand = m_hand.get();
    if (!hand) {
        return;
    }
    SceneObject* grip = HandPivot.get();
    // Shifts the object back by the grip's local position: a hand at (2, 1, 0) and a grip at (0,
    // 0.5, 0) put it at (2, 0.5, 0). Without a grip its origin goes to the hand.
    object().SetPosition(hand->position() - (grip ? grip->localPosition() : Vec3(0)));
    object().SetEulerAngles(hand->eulerAngles() + m_angles);
}

// --- PickupManager ---

void PickupManager::Fields(FieldVisitor& v) {
    v("m_inputHandler", m_inputHandler);
    v("m_characterBehaviour", m_characterBehaviour);
}

void PickupManager::OnStart() {
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnClicked.Attach(this, &PickupManager::CheckPickupObject);
    }
    if (NavigatorBehaviour* nuppi = m_characterBehaviour.get()) {
        nuppi->OnArrivedAtPosition.Attach(this, &PickupManager::ArrivedAtPickupObject);
    }
}

void PickupManager::CheckPickupObject(Vec2 screenPosition) {
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    NavigatorBehaviour* nuppi = m_characterBehaviour.get();
    if (!camera || !nuppi) {
        return;
    }
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    // Without a definitions component in the scene, the engine's default raycast layers are used.
    LayerMask mask = masks ? masks->interactiveLayerMask : kDefaultRaycastLayers;
    RaycastHit hit;
    if (!PhysicsWorld::Of(world()).Raycast(camera->ScreenPointToRay(screenPosition), hit, kReach,
                                           mask)) {
        return;
    }
    // The component must be on the very object that was hit; parents and children are not
    // searched.
    auto* pickup = hit.object().GetComponent<PickupObject>();
    if (!pickup) {
        return;
    }
    // A walk of her own, not the finger's.
    std::vector<Vec3> path{pickup->object().position()};
    nuppi->Move(path);
    // Only one target is remembered, so clicking another pickup during the walk replaces it.
    m_pickingUpObject = Ref<PickupObject>(*pickup);
    log::Info("Pickup {}", pickup->object().name());
}

void PickupManager::ArrivedAtPickupObject(SceneObject&, Vec3) {
    PickupObject* pickup = m_pickingUpObject.get();
    NavigatorBehaviour* nuppi = m_characterBehaviour.get();
    // Arrivals from walks that had no pickup as their goal end here, as do those whose pickup was
    // destroyed on the way.
    if (!pickup || !nuppi) {
        return;
    }
    // Cleared before Hold, so an arrival raised by its listeners, or any later one, does not pick
    // the object up again.
    m_pickingUpObject = Ref<PickupObject>();
    if (auto* holder = nuppi->object().GetComponent<Holder>()) {
        holder->Hold(pickup->object());
    }
}

// --- DropPickupOnDrag ---

void DropPickupOnDrag::Fields(FieldVisitor& v) {
    v("m_pickupObject", m_pickupObject);
    v("m_draggableObject", m_draggableObject);
}

void DropPickupOnDrag::OnStart() {
    // The dragged part and the pickup are separate references, so a handle can be dragged while
    // another object does the following.
    if (DraggableObject* d = m_draggableObject.get()) {
        d->OnDragged.Attach(this, &DropPickupOnDrag::Dragged);
    }
}

void DropPickupOnDrag::Dragged(Vec3, Vec3) {
    if (PickupObject* pickup = m_pickupObject.get()) {
        pickup->StopFollowing();
    }
}

} // namespace nuppi
