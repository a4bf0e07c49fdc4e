// The scene context of every arrival in the house, from the title or from the dream: Nuppi is put
// to sleep in her bed, the bedroom's manager learns that she sleeps, and the new day starts one
// frame later. The scene flow holds one from the start; going to bed hands it a new one before
// the dream is loaded.
#pragma once

#include "foundation/startup/scene_transition.h"

namespace nuppi {

class WakeUpSceneContext : public SceneTransitionContext {
public:
    void Apply() override;
};

} // namespace nuppi
