// What a finger does to a star or a cloud of the dream: the ordinary press (its event, its child
// pressables) and then the one action the dream gave it, which it may change at any time (a
// star's chime follows its place in the trail).
#pragma once

#include "world/interaction/pressable_object.h"

#include <functional>

namespace nuppi {

class DreamStar : public PressableObject {
    NUPPI_COMPONENT(DreamStar, PressableObject)
public:
    using Action = std::function<void()>;

    void Pressed() override;
    void SetPressAction(Action action) { pressAction = std::move(action); }

    // Empty at first, and in every copy: the dream sets it when it places the star.
    Action pressAction;
};

} // namespace nuppi
