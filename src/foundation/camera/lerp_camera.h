// An extra camera that blends its pose from the active camera to the pose it had when created,
// and from there back to the main camera (followed while it moves), announcing each blend's end.
// A newer blend makes an older one jump to its own end at its next step. It only moves its own
// camera: switching cameras is the caller's business.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class LerpCamera : public Component {
    NUPPI_COMPONENT(LerpCamera, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Activates its object and blends from the active camera's pose to its own.
    void FromMainToMyPosition();
    // Activates its object and blends from its own pose to the main camera's.
    void FromMyPositionToMain();

    Event<> OnFinished;

    float m_time = 1.5f; // seconds of a blend

protected:
    void OnCreate() override;

private:
    Routine BlendIn();
    Routine BlendOut();

    Vec3 m_myPosition{0};
    Quat m_myRotation{1, 0, 0, 0};
    int m_routineIndex = 0;
};

} // namespace nuppi
