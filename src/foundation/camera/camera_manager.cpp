/*
 * Keeps one of the cameras it is given enabled, moves the audio listener along with it, and
 * remembers the camera before it for a way back.
 */
#include "foundation/camera/camera_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace nuppi {
namespace {

Ref<CameraManager>& Cached() {
    static Ref<CameraManager> instance;
    return instance;
}

AudioListener* ListenerOf(Camera& camera) {
    return camera.object().GetComponent<AudioListener>();
}

} // namespace

CameraManager* CameraManager::GetInstance() {
    Ref<CameraManager>& cached = Cached();
    if (!cached) {
        cached = Ref<CameraManager>(World::Current().FindObjectOfType<CameraManager>());
    }
    return cached.get();
}

void CameraManager::Fields(FieldVisitor& v) {
    v("m_mainCamera", m_mainCamera);
}

void CameraManager::OnCreate() {
    // With main as both previous and new camera, the first switch has a valid previous one.
    m_previousCamera = m_mainCamera;
    SetCamera(*m_mainCamera);
}

void CameraManager::SetCamera(Camera& camera) {
    log::Info("Set Camera: {}", camera.name());
    if (Camera* active = m_activeCamera.get()) {
        m_previousCamera = Ref<Camera>(active);
        active->SetEnabled(false);
    }
    m_activeCamera = Ref<Camera>(camera);
    camera.SetEnabled(true);
    // The old listener goes off before the new one comes on. When both cameras are the same, as at
    // creation, the reverse order would leave it off.
    if (Camera* previous = m_previousCamera.get()) {
        if (AudioListener* listener = ListenerOf(*previous)) {
            listener->SetEnabled(false);
        }
    }
    if (AudioListener* listener = ListenerOf(camera)) {
        listener->SetEnabled(true);
    }
    OnSwitchedCamera(m_previousCamera.get(), m_activeCamera.get());
}

void CameraManager::ReturnToMainCamera() {
    SetCamera(*m_mainCamera);
}

void CameraManager::ReturnToPreviousCamera() {
    // The switch makes the camera being left the previous one, so calling this twice returns to
    // where it began.
    SetCamera(*m_previousCamera);
}

} // namespace nuppi
