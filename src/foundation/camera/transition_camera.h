// A close-up camera that flies in from the camera it replaces to the pose it had when it started,
// and back again, switching the camera registry to itself on the way in and back to the other
// camera at the end of the way out.
#pragma once

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "foundation/tweens/tweens.h"

namespace nuppi {

class TransitionCamera : public Component {
    NUPPI_COMPONENT(TransitionCamera, Component)
public:
    using EasingMode = Tweens::EasingMode;

    void Fields(FieldVisitor& v) override;

    // Jumps to the previous camera's pose, becomes the active camera and flies to its own pose.
    void ActivateCamera();
    // While it is the active camera: flies back to the previous camera, then makes it active.
    void ReturnToPreviousCamera();

    Ref<Camera> previousCamera;
    float transitionTime = 2.f; // seconds of each flight
    EasingMode easingX = EasingMode::outQuad;
    EasingMode easingY = EasingMode::outQuad;
    EasingMode easingZ = EasingMode::outQuad;
    EasingMode easingXReturn = EasingMode::outQuad;
    EasingMode easingYReturn = EasingMode::outQuad;
    EasingMode easingZReturn = EasingMode::outQuad;

protected:
    void OnStart() override;

private:
    Ref<Camera> m_camera;
    Vec3 m_originPosition{0};
    Vec3 m_originAngles{0};
};

} // namespace nuppi
