/*
 * Fits box colliders around what the active camera sees and hangs them on it, brings a walker in
 * from the side of the view, and turns billboards to face the eye. The three jobs are independent
 * and share only the lookup of the active camera, without which they do nothing. The walls are
 * worked out once per SetupColliders call, so a change of field of view, aspect or offsets needs
 * another call.
 */
#include "world/cameras/camera_bounds_colliders.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/camera_manager.h"
#include "world/cameras/camera_behaviour.h"
#include "world/character/navigator_behaviour.h"
#include "world/rooms/environment.h"

#include <cmath>

namespace nuppi {
namespace {

Camera* ActiveCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

// Positions and turns are local, so the walls' figures hold in the camera's frame when the walls
// sit directly under the group. A wall that is not set is skipped.
void Place(BoxCollider* wall, const Vec3& size, const Vec3& center, const Vec3& degrees,
           const Vec3& position) {
    if (wall == nullptr) {
        return;
    }
    wall->size = size;
    wall->center = center;
    wall->object().SetLocalEulerAngles(degrees);
    wall->object().SetLocalPosition(position);
}

} // namespace

void CameraBoundsColliders::Fields(FieldVisitor& v) {
    v("m_leftCollider", m_leftCollider);
    v("m_rightCollider", m_rightCollider);
    v("m_topCollider", m_topCollider);
    v("m_bottomCollider", m_bottomCollider);
    v("m_nearPlaneCollider", m_nearPlaneCollider);
    v("m_farPlaneCollider", m_farPlaneCollider);
    v("m_colliderGroup", m_colliderGroup);
    v("m_nearPlaneDistance", m_nearPlaneDistance);
    v("m_farPlaneDistance", m_farPlaneDistance);
    v("m_horizontalOffset", m_horizontalOffset);
    v("m_verticalOffset", m_verticalOffset);
}

void CameraBoundsColliders::SetupColliders() {
    Camera* camera = ActiveCamera();
    SceneObject* group = m_colliderGroup.get();
    if (camera == nullptr || group == nullptr) {
        return;
    }
    const float v = camera->fieldOfView;
    const float tanV = std::tan(glm::radians(v / 2.f));
    // Aspect scales the tangent, not the angle: a vertical 60 degrees at 16:9 gives about 91.5
    // degrees across, not 106.7.
    const float h = glm::degrees(2.f * std::atan(tanV * camera->aspect()));
    const float tanH = std::tan(glm::radians(h / 2.f));
    const float nearD = m_nearPlaneDistance;
    const float farD = m_farPlaneDistance;
    // The four side walls are centred at the middle depth. With near 2, far 10 and tanH 1, that
    // depth is 6, the view's half width there is 6, and s is 30 against a visible far width of 20.
    const float mid = (nearD + farD) / 2.f;
    const float s = farD * tanH * 3.f;
    const float l = farD - nearD;
    const float t = kWallThickness;
    // Shifting each box by half its thickness, away from the view, puts its inner face rather than
    // its middle on the boundary. Positive offsets move the side walls further out.
    const float ht = t / 2.f;
    const float ho = m_horizontalOffset;
    const float vo = m_verticalOffset;

    Place(m_leftCollider.get(), {t, s, l + 2 * ho}, {-ht, 0, 0}, {0, -h / 2, 0},
          {-mid * tanH - ho, 0, mid});
    Place(m_rightCollider.get(), {t, s, l + 2 * ho}, {ht, 0, 0}, {0, h / 2, 0},
          {mid * tanH + ho, 0, mid});
    Place(m_topCollider.get(), {s, t, l + 2 * vo}, {0, ht, 0}, {-v / 2, 0, 0},
          {0, mid * tanV + vo, mid});
    Place(m_bottomCollider.get(), {s, t, l + 2 * vo}, {0, -ht, 0}, {v / 2, 0, 0},
          {0, -mid * tanV - vo, mid});
    Place(m_farPlaneCollider.get(), {s, s, t}, {0, 0, ht}, {0, 0, 0}, {0, 0, farD});
    Place(m_nearPlaneCollider.get(), {2 * nearD * tanH + 2 * ho, 2 * nearD * tanH + 2 * vo, t},
          {0, 0, -ht}, {0, 0, 0}, {0, 0, nearD});

    group->SetActive(true);
    // With the group at the camera's origin and without a turn of its own, distances measured from
    // the eye hold as they stand, and the walls travel with the camera.
    group->SetParent(&camera->object(), false);
    group->SetLocalPosition(Vec3(0));
    group->SetLocalEulerAngles(Vec3(0));
}

// Puts the walker half a view width to the +x side of the room's foreground point and has it walk
// in to that point. A walker that cannot move is left where it is, since it would be stranded at
// the edge.
void CameraBoundsColliders::MoveToEnvironment(Environment& room, NavigatorBehaviour& walker) {
    if (!walker.CanMove()) {
        return;
    }
    Camera* camera = ActiveCamera();
    if (camera == nullptr) {
        return;
    }
    // The room camera's distance to the room; the room's own figure when there is no room camera.
    auto* follow = world().FindObjectOfType<CameraBehaviour>();
    const float distance = follow ? follow->Offset().z : room.CameraDistance;
    const float tanV = std::tan(glm::radians(camera->fieldOfView) / 2.f);
    // Half the width seen at that distance: 22 with a vertical 60 degrees at 16:9 gives about
    // 22.6.
    const float halfWidth = distance * tanV * camera->aspect();
    const Vec3 foreground = room.Foreground();
    walker.object().SetPosition(foreground + Vec3(halfWidth, 0, 0));
    walker.Move(foreground, false);
}

void Billboard::OnEnable() {
    // An unset transform falls back to this object. Facing at once avoids waiting for the first
    // OnFrame with an old rotation.
    if (m_transform == nullptr) {
        m_transform = &object();
    }
    Face();
}

void Billboard::OnFrame() {
    Face();
}

void Billboard::Face() {
    Camera* camera = ActiveCamera();
    if (camera == nullptr || m_transform == nullptr) {
        return;
    }
    // Aims at the camera's position, not against its viewing direction, so billboards at different
    // places turn by different angles.
    m_transform->LookAt(camera->object().position());
}

} // namespace nuppi
