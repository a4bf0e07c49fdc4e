// A seat Nuppi can sit on: the couch's places and the toilet. It answers only in its own room,
// and tells her where to stand, facing away from it, to sit down.
#pragma once

#include "world/actions/activity_objects.h"
#include "world/interaction/pressable_gates.h"

namespace nuppi {

class SeatView : public PressableObjectRequireEnvironment, public ISeatView {
    NUPPI_COMPONENT(SeatView, PressableObjectRequireEnvironment)
public:
    void Fields(FieldVisitor& v) override;
    SceneObject* FrontPivot() const override { return m_frontPivot.get(); }

    Ref<SceneObject> m_frontPivot;
};

} // namespace nuppi
