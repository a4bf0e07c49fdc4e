// The scene's registry of cameras: the main camera, the active one and the one active before it.
// Switching enables only the active camera and moves the audio listener to it, so that exactly one
// camera draws and hears (other cameras of the scene must start disabled). Everything that turns
// screen points into world rays asks it for the active camera.
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class CameraManager : public Component {
    NUPPI_COMPONENT(CameraManager, Component)
public:
    // The scene's registry, found by type on first use and kept; nullptr when there is none.
    static CameraManager* GetInstance();

    void Fields(FieldVisitor& v) override;

    // Makes a camera the active one; the one active before becomes the previous camera.
    void SetCamera(Camera& camera);
    void ReturnToMainCamera();
    void ReturnToPreviousCamera();

    Camera* GetActiveCamera() const { return m_activeCamera.get(); }
    Camera* GetMainCamera() const { return m_mainCamera.get(); }
    Camera* GetPreviousCamera() const { return m_previousCamera.get(); }

    // (previous camera, active camera), after every switch.
    Event<Camera*, Camera*> OnSwitchedCamera;

    // Set by scene data; a scene built in code sets it before the registry is created.
    Ref<Camera> m_mainCamera;

protected:
    void OnCreate() override;

private:
    Ref<Camera> m_activeCamera;
    Ref<Camera> m_previousCamera;
};

} // namespace nuppi
