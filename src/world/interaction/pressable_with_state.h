// A pressable that steps through a number of states, one step per press, wrapping to 0 after the
// last (a lamp on and off, a toy's poses). Resetting presses it forward until it is back at 0.
#pragma once

#include "world/interaction/pressable_object.h"

namespace nuppi {

class PressableWithState : public PressableObject {
    NUPPI_COMPONENT(PressableWithState, PressableObject)
public:
    using ChangeStateHandler = Event<int>;

    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Reset() override;

    // One step without the press: the next state, then OnChangeState.
    void IncrementState();
    // Presses the object until currentState equals state. A state outside 0 to totalStates - 1
    // can never be reached: it is refused with a warning and nothing is pressed.
    void SetState(int state);

    ChangeStateHandler OnChangeState;

    int currentState = 0;
    // Scene setting.
    int totalStates = 2;

private:
    // Presses until the state is `state`; at most one full round, so a subclass whose press does
    // not step cannot hang the game.
    void PressUntil(int state);
};

} // namespace nuppi
