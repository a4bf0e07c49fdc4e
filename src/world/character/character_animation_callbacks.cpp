/*
 * Raises LandedOnFloor when the animation event named "LandOnFloor" arrives; other event names
 * have no effect.
 */
#include "world/character/character_animation_callbacks.h"

namespace nuppi {

void CharacterAnimationCallbacks::OnAnimationEvent(const AnimationEvent& event) {
    if (event.functionName == "LandOnFloor") {
        LandOnFloor();
    }
}

void CharacterAnimationCallbacks::LandOnFloor() {
    LandedOnFloor();
}

} // namespace nuppi
