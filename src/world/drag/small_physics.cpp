/*
 * Plays a clip through the shared audio manager on a collision, and resizes a touch sphere each
 * frame from its distance to a point ahead of the active camera.
 */
#include "world/drag/small_physics.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"

#include <algorithm>

namespace nuppi {

void CollisionSound::Fields(FieldVisitor& v) {
    v("m_audioSource", m_audioSource);
    v("m_audioClip", m_audioClip);
    v("m_volume", m_volume);
}

void CollisionSound::OnCollisionEnter(const Collision&) {
    AudioManager* audio = AudioManager::GetInstance();
    AudioSource* source = m_audioSource.get();
    if (audio && source) {
        audio->PlaySound(source, m_audioClip, false);
    }
}

void ColliderRadiusBasedOnDistance::Fields(FieldVisitor& v) {
    v("m_sphereCollider", m_sphereCollider);
    v("m_minRadius", m_minRadius);
    v("m_maxRadius", m_maxRadius);
    v("m_maxDistance", m_maxDistance);
}

float ColliderRadiusBasedOnDistance::RadiusAt(float distance) const {
    // With the default fields a distance of 10 gives t = 0.5 and a radius of 0.5 + 0.5 * 2.5 =
    // 1.75; from 20 on it stays at 3. A maximum distance of zero or less avoids the division and
    // gives the largest radius.
    float t = m_maxDistance > 0 ? std::clamp(distance / m_maxDistance, 0.f, 1.f) : 1.f;
    return m_minRadius + t * (m_maxRadius - m_minRadius);
}

void ColliderRadiusBasedOnDistance::OnFrame() {
    SphereCollider* sphere = m_sphereCollider.get();
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    // Without a sphere or an active camera the radius keeps its last value.
    if (!sphere || !camera) {
        return;
    }
    SceneObject& eye = camera->object();
    Vec3 viewPoint = eye.position() + eye.forward() * kViewPointDistance;
    sphere->radius = RadiusAt(glm::distance(object().position(), viewPoint));
}

} // namespace nuppi
