// A pressable that the selection takes up when it is pressed: the base of everything that can be
// dragged. It adds nothing to the pressable's behaviour; being one is what matters.
#pragma once

#include "world/interaction/pressable_object.h"

namespace nuppi {

class SelectableObject : public PressableObject {
    NUPPI_COMPONENT(SelectableObject, PressableObject)
};

} // namespace nuppi
