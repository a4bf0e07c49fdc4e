// Sends a released object back to where it rested when the room was made (a toy back on its shelf),
// after an optional delay. A newer release or UpdatePosition makes a waiting return lapse. It
// returns on its own release and on that of the first pressable of its object (its draggable),
// which is the one the press router releases.
#pragma once

#include "engine/math/math.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

class SceneObject;

class ReturnToPosition : public PressableObject {
    NUPPI_COMPONENT(ReturnToPosition, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    // Starts the return when enabled; also run on every release of the object.
    void Return();
    // Cancels a waiting return and, unless one is moving, rests where the object is now.
    void UpdatePosition();
    void ChangePosition(const Vec3& localPosition) { m_restPosition = localPosition; }

    bool lerping() const { return m_lerping; }

    float tweenDuration = 1;
    float m_delay = 0;
    Ref<SceneObject> parent;
    Vec3 m_restPosition{0};
    Vec3 m_restEulerAngles{0};
    int m_routineIndex = 0;

protected:
    void OnStart() override;

private:
    Routine ReturnRoutine();

    bool m_lerping = false;
};

} // namespace nuppi
