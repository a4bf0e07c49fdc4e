// The content shown on the screen cover during a change of scene or activity (a picture panel
// such as the night or the bath). The cover switches it on; Dismiss fades its pictures away and
// switches it off again.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <vector>

namespace nuppi {

class TweenAlpha;

class TransitionPrefab : public Component {
    NUPPI_COMPONENT(TransitionPrefab, Component)
public:
    // Fades every picture below (the active ones) to clear over kFadeDuration and switches the
    // content off kDoneDelay later.
    void Dismiss();
    void Done();

    static constexpr float kFadeDuration = 0.5f;
    // A little after the fade, so the last faded frame is drawn before the content goes.
    static constexpr float kDoneDelay = 0.55f;

private:
    std::vector<Ref<TweenAlpha>> reverseTweens;
};

} // namespace nuppi
