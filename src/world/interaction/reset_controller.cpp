/*
 * Resets a list of pressables in list order, skipping empty slots.
 */
#include "world/interaction/reset_controller.h"

#include "engine/scene/scene_object.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

void ResetController::Fields(FieldVisitor& v) {
    v("m_objects", m_objects);
}

void ResetController::ResetPressableObjects() {
    // Works on a copy, because a reset runs handlers and a change to m_objects would upset the
    // loop.
    auto objects = m_objects;
    for (auto& o : objects) {
        if (PressableObject* p = o.get()) {
            p->Reset();
        }
    }
}

void ResetController::DayEnd(int /*day*/) {
    ResetPressableObjects();
}

} // namespace nuppi
