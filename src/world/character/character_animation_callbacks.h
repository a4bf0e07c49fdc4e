// Receives the animation events of Nuppi's model: a clip that lands her on the floor sends
// "LandOnFloor", raised here as LandedOnFloor.
#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace nuppi {

class CharacterAnimationCallbacks : public Component, public AnimationEventReceiver {
    NUPPI_COMPONENT(CharacterAnimationCallbacks, Component)
public:
    void OnAnimationEvent(const AnimationEvent& event) override;
    void LandOnFloor();

    Event<> LandedOnFloor;
};

} // namespace nuppi
