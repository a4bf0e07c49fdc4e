// Tweens that scene objects carry as components, set up in scene data: a local move, a world
// turn, a local scale. Each can start by itself and has a finish action for code to set.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "foundation/tweens/tweens.h"

#include <functional>

namespace nuppi {

// Base of the tween components: plays when it starts if asked to.
class Tweener : public Component {
    NUPPI_COMPONENT(Tweener, Component)
public:
    using EasingMode = Tweens::EasingMode;

    void Fields(FieldVisitor& v) override;
    virtual void Play() {}

    bool playOnStart = false;

protected:
    void OnStart() override;
};

// Moves a target's local position to tweenPosition, one easing per axis.
class TweenPosition : public Tweener {
    NUPPI_COMPONENT(TweenPosition, Tweener)
public:
    void Fields(FieldVisitor& v) override;
    void Play() override;
    void Play(SceneObject& target, const Vec3& tweenPosition, float tweenDuration);
    // Ends the move this component started, where it stands, without the finish action.
    void Stop();
    // Runs at the end of this and every later move.
    void SetFinishAction(std::function<void()> action) { m_finishedAction = std::move(action); }

    Ref<SceneObject> target;
    Vec3 tweenPosition{0};
    float tweenDuration = 1;
    EasingMode easingX = EasingMode::inQuad;
    EasingMode easingY = EasingMode::inQuad;
    EasingMode easingZ = EasingMode::inQuad;

private:
    int m_routineIndex = 0;
    std::function<void()> m_finishedAction;
    RoutineHandle m_tween;
};

// Turns a target to world Euler angles on a routine of its own (not listed for StopTweens). A
// newer Play or Stop ends the running turn where it stands, without its finish action.
class TweenRotation : public Tweener {
    NUPPI_COMPONENT(TweenRotation, Tweener)
public:
    void Fields(FieldVisitor& v) override;
    // Plays the turn of its settings.
    void Play() override;
    void Play(SceneObject& target, const Vec3& tweenEuler, float tweenDuration);
    void Stop() { ++m_routineIndex; }
    // Runs once, at the end of the next turn that completes.
    void SetFinishAction(std::function<void()> action) { m_finishedAction = std::move(action); }

    Ref<SceneObject> target;
    Vec3 tweenEuler{0};
    float tweenDuration = 1;
    EasingMode easingMode = EasingMode::inQuad;

private:
    Routine Rotate();

    int m_routineIndex = 0;
    std::function<void()> m_finishedAction;
};

// Scales its own object to finalScale when it starts and on every Play.
class TweenScale : public Component {
    NUPPI_COMPONENT(TweenScale, Component)
public:
    using EasingMode = Tweens::EasingMode;

    void Fields(FieldVisitor& v) override;
    void Play();
    // Runs once, at the end of the next scaling that completes.
    void SetFinishedAction(std::function<void()> action) { m_finishedAction = std::move(action); }

    Vec3 finalScale{0};
    float duration = 1;
    float delay = 0;
    EasingMode easing = EasingMode::inQuad;

protected:
    void OnStart() override;

private:
    std::function<void()> m_finishedAction;
};

} // namespace nuppi
