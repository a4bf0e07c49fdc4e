// The animation step of the frame. Every enabled animation player (Animator, Animation) on an
// active object advances and poses its objects in World's Animate phase: after routines and before
// AfterFrame, so code in AfterFrame may still bend a bone (a head turned towards the camera) before
// the frame is drawn.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace nuppi {

class World;

// Base of the components the animation step drives.
class AnimationPlayer : public Component {
    NUPPI_COMPONENT(AnimationPlayer, Component)
public:
    // Plays on real time, so it keeps moving while the game is paused (time scale 0).
    bool unscaledTime = false;

    // Advances by dt seconds and writes the pose (the animation step calls it).
    virtual void Advance(float dt) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class AnimationSystem {
public:
    // Registers the controller loader and the animation components with the scene files.
    static void Register();
    // Adds the animation step to a world's frame.
    static void Install(World& world);
    // Advances every enabled player of a world once (the step itself).
    static void Step(World& world);
};

} // namespace nuppi
