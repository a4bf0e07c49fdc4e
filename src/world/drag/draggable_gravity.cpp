/*
 * Answers each release of a DraggableObject with a short eased move down to the floor. The
 * target's screen position is projected onto the room's drop plane, and a ray cast down from above
 * that point finds the floor height. The collider's extent turns that height into one for the
 * target's origin, and tweens then carry the target there and, if wanted, to its landing rotation.
 * Without an active camera or a floor hit, nothing is moved.
 */
#include "world/drag/draggable_gravity.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/mathematiks.h"
#include "world/drag/drag_sources.h"
#include "world/drag/draggable_object.h"
#include "world/drag/house_links.h"
#include "world/interaction/layer_masks_definitions.h"

#include <algorithm>

namespace nuppi {
namespace {

// How far below the origin the bottom of the object's collider lies, read upright: a box
// collider in its hierarchy counts over a sphere collider.
float UprightBottomOffset(SceneObject& root, SceneObject& target) {
    // A tilted collider has different vertical bounds, so they are read with the target unrotated;
    // its own rotation is put back before returning.
    Quat rotation = target.rotation();
    target.SetRotation(Quat(1, 0, 0, 0));
    float b = 0;
    if (auto* sphere = root.GetComponentInChildren<SphereCollider>(true)) {
        b = sphere->center.y - sphere->bounds().extents().y;
    }
    if (auto* box = root.GetComponentInChildren<BoxCollider>(true)) {
        b = box->center.y - box->bounds().extents().y;
    }
    target.SetRotation(rotation);
    return b;
}

} // namespace

void DraggableGravity::Fields(FieldVisitor& v) {
    v("m_draggableObject", m_draggableObject);
    v("rotationOffset", rotationOffset);
    v("m_fixRotation", m_fixRotation);
}

void DraggableGravity::OnStart() {
    if (!m_draggableObject) {
        // A reference already set in the scene data wins over this lookup; with neither, nothing
        // is subscribed.
        m_draggableObject = Ref<DraggableObject>(object().GetComponent<DraggableObject>());
    }
    if (DraggableObject* d = m_draggableObject.get()) {
        d->OnReleased.Attach(this, &DraggableGravity::FallDown);
    }
}

void DraggableGravity::FallDown() {
    DraggableObject* d = m_draggableObject.get();
    if (!enabled() || !d || d->rooted > 0) {
        return;
    }
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    if (!camera) {
        return;
    }
    // Without a room manager the room is taken as one centred on the walking line, unbounded.
    DragRoomSource::Room room;
    const DragRoomSource* rooms = HouseLinks::Rooms(world());
    bool bounded = rooms && rooms->CurrentDragRoom(room);
    SceneObject& target = d->Target();
    float b = UprightBottomOffset(d->object(), target);
    Vec2 screen = Vec2(camera->WorldToScreenPoint(target.position()));
    // The depth is counted from the camera: a foreground at 0, an offset of 1 and a camera at z
    // -10 give 11.
    Vec3 p = Mathematiks::FindPointInScreenBasedOnDepth(
        room.foregroundZ + room.objectDropZOffset - camera->object().position().z, screen);
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    LayerMask floor = masks ? masks->floorLayerMask : kDefaultRaycastLayers;
    RaycastHit hit;
    // Starting above the point lets the ray find a floor the point has sunk under: from y -1 it
    // starts at 2.
    Ray ray{p + Vec3(0, kFloorRayHeight, 0), Vec3(0, -1, 0)};
    if (!PhysicsWorld::Of(world()).Raycast(ray, hit, kFloorRayLength, floor)) {
        return;
    }
    Random& random = world().random();
    // std::clamp needs its lower bound first, and the right border normally has the smaller x.
    float x = bounded ? std::clamp(p.x, std::min(room.borderRightX, room.borderLeftX),
                                   std::max(room.borderRightX, room.borderLeftX))
                      : p.x;
    // Subtracting b rests the collider's bottom on the floor: with b at -0.4 and a hit at y 1, the
    // origin lands at 1.4.
    Vec3 drop{x + random.Range(-kSideScatter, kSideScatter), hit.point.y - b,
              p.z + random.Range(0.f, room.objectDropZOffsetRandomness)};
    Tweens::PlayTweenPosition(target, drop, 0.f, kFallTime, Tweens::EasingMode::outQuad,
                              Tweens::EasingMode::inQuad, Tweens::EasingMode::outQuad, nullptr);
    if (m_fixRotation) {
        Tweens::PlayTweenRotation(target, rotationOffset, kFallTime, Tweens::EasingMode::outQuad);
    }
}

} // namespace nuppi
