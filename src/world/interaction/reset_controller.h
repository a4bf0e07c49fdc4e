// Holds a list of pressables that can be put back into their starting state together.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace nuppi {

class PressableObject;

class ResetController : public Component {
    NUPPI_COMPONENT(ResetController, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Resets every listed pressable that still exists.
    void ResetPressableObjects();
    // For the day clock's day-ended event; nothing subscribes it yet.
    void DayEnd(int day);

    std::vector<Ref<PressableObject>> m_objects;
};

} // namespace nuppi
