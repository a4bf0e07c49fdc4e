/*
 * Tweens carry the object between its stored home pose and the previous camera's pose, and the
 * registry is switched before the flight in but after the flight out, so the view stays with this
 * camera on both ways. OnStart must run before either flight, as it stores the home pose and finds
 * the camera component.
 */
#include "foundation/camera/transition_camera.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/camera_manager.h"

namespace nuppi {

void TransitionCamera::Fields(FieldVisitor& v) {
    v("previousCamera", previousCamera);
    v("transitionTime", transitionTime);
    v("easingX", easingX);
    v("easingY", easingY);
    v("easingZ", easingZ);
    v("easingXReturn", easingXReturn);
    v("easingYReturn", easingYReturn);
    v("easingZReturn", easingZReturn);
}

void TransitionCamera::OnStart() {
    m_originPosition = object().position();
    m_originAngles = object().eulerAngles();
    m_camera = Ref<Camera>(object().GetComponent<Camera>());
}

void TransitionCamera::ActivateCamera() {
    SceneObject& self = object();
    // Ends an unfinished flight first, so that two flights do not pull at the same object.
    Tweens::StopTweens(self);
    // A close-up without a camera to come from flies in from where it stands.
    if (Camera* previous = previousCamera.get()) {
        // The jump comes before the switch, so this camera takes over at the pose of the one it
        // replaces.
        SceneObject& from = previous->object();
        self.SetPositionAndRotation(from.position(), from.rotation());
    } else {
        log::Warning("TransitionCamera::ActivateCamera - '{}' has no previous camera.",
                     self.name());
    }
    CameraManager* manager = CameraManager::GetInstance();
    if (manager && m_camera) {
        manager->SetCamera(*m_camera);
    }
    Tweens::PlayTweenPosition(self, m_originPosition, 0, transitionTime, easingX, easingY, easingZ,
                              nullptr);
    Tweens::PlayTweenRotation(self, m_originAngles, transitionTime, EasingMode::outQuad);
}

void TransitionCamera::ReturnToPreviousCamera() {
    CameraManager* manager = CameraManager::GetInstance();
    // A second call during the flight back still passes this test, and restarts the flight from
    // the present pose.
    if (!manager || !m_camera || manager->GetActiveCamera() != m_camera.get()) {
        return;
    }
    if (!previousCamera) {
        // Nowhere to fly back to: the close-up stays until another camera is chosen.
        log::Warning("TransitionCamera::ReturnToPreviousCamera - '{}' has no previous camera.",
                     object().name());
        return;
    }
    SceneObject& self = object();
    Tweens::StopTweens(self);
    SceneObject& to = previousCamera->object();
    Tweens::PlayTweenRotation(self, to.eulerAngles(), transitionTime, EasingMode::outQuad);
    // The callback runs when the flight ends, so it holds a Ref instead of the bare pointer and
    // checks again that both the component and the previous camera are still there.
    Ref<TransitionCamera> me(this);
    Tweens::PlayTweenPosition(self, to, 0, transitionTime, easingXReturn, easingYReturn,
                              easingZReturn, [me] {
                                  if (!me || !me->previousCamera) {
                                      return;
                                  }
                                  if (CameraManager* m = CameraManager::GetInstance()) {
                                      m->SetCamera(*me->previousCamera);
                                  }
                              });
}

} // namespace nuppi
