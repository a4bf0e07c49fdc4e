// The ears of the scene: positional sounds are heard from the active listener's object, wherever
// it moves. One listener is active at a time (the first one switched on); the class also holds
// the global pause that dialogs use to hold every sound except those marked to ignore it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace nuppi {

class AudioListener : public Component {
    NUPPI_COMPONENT(AudioListener, Component)
public:
    // The global pause: every source without ignorePause holds where it is until it is lifted.
    static void SetPause(bool paused);
    static bool pause();

    // The listener that positional sounds are heard from; nullptr when there is none.
    static AudioListener* active();
    // Sends the active listener's pose to the output; called once per frame.
    static void SyncActive();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace nuppi
