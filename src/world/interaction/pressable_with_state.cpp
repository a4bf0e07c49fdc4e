/*
 * Moves a state counter round by one per press, and reaches a wanted state by repeating real
 * presses, so events, children and subclass reactions run for the steps in between too.
 */
#include "world/interaction/pressable_with_state.h"

#include "engine/core/log.h"

namespace nuppi {

void PressableWithState::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("currentState", currentState);
    v("totalStates", totalStates);
}

void PressableWithState::IncrementState() {
    // With totalStates 3 the states run 0, 1, 2, 0; a total of 0 or 1 gives 0 every time.
    int next = currentState + 1 < totalStates ? currentState + 1 : 0;
    currentState = next;
    OnChangeState(next);
}

void PressableWithState::Pressed() {
    IncrementState();
    PressableObject::Pressed();
}

void PressableWithState::Reset() {
    PressableObject::Reset();
    PressUntil(0);
}

void PressableWithState::SetState(int state) {
    if (state < 0 || state >= totalStates) {
        log::Warning("PressableWithState::SetState - State '{}' is outside 0 to '{}' on '{}'.",
                     state, totalStates - 1, name());
        return;
    }
    PressUntil(state);
}

void PressableWithState::PressUntil(int state) {
    // Going from 2 to 1 with three states takes two presses, through 0. A total of 0 or less still
    // allows one press, which brings the state to 0.
    int presses = totalStates > 0 ? totalStates : 1;
    for (int i = 0; i < presses && currentState != state; ++i) {
        Pressed();
    }
}

} // namespace nuppi
