#include "play/dream/dream_star.h"

namespace nuppi {

void DreamStar::Pressed() {
    PressableObject::Pressed();
    if (pressAction) {
        // A copy: the action may give the star a new one.
        Action action = pressAction;
        action();
    }
}

} // namespace nuppi
