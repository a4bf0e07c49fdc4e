// Lets a released object fall onto the room's floor in front of the camera: it lands under where
// it was let go, a little in front of the room's foreground, never beyond the room's borders, and
// turns to its landing rotation on the way down.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class DraggableObject;

class DraggableGravity : public Component {
    NUPPI_COMPONENT(DraggableGravity, Component)
public:
    // Seconds of the fall and of the turn.
    static constexpr float kFallTime = 0.3f;
    // The landing point wanders this far either way along x.
    static constexpr float kSideScatter = 0.15f;
    // The fall looks for the floor from this far above the point under the object, this far down.
    static constexpr float kFloorRayHeight = 3.f;
    static constexpr float kFloorRayLength = 100.f;

    void Fields(FieldVisitor& v) override;

    // The fall; nothing while disabled or rooted, or when there is no floor under the object.
    void FallDown();

    // Empty: the DraggableObject on the same object.
    Ref<DraggableObject> m_draggableObject;
    Vec3 rotationOffset{0};
    bool m_fixRotation = true;

protected:
    void OnStart() override;
};

} // namespace nuppi
