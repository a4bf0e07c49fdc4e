/*
 * Lets scene data describe a move, a turn or a scaling and plays it on request or at start. The
 * move and the scaling are handed to the shared Tweens functions, while the turn runs its own
 * routine on the component. The playing calls that take a target store their arguments in the
 * fields, so a later plain Play repeats the last one.
 */
#include "foundation/tweens/tween_components.h"

#include "engine/scene/world.h"
#include "foundation/util/mathematiks.h"

namespace nuppi {
void Tweener::Fields(FieldVisitor& v) {
    v("playOnStart", playOnStart);
}

void Tweener::OnStart() {
    if (playOnStart) {
        Play();
    }
}

void TweenPosition::Fields(FieldVisitor& v) {
    Tweener::Fields(v);
    v("target", target);
    v("tweenPosition", tweenPosition);
    v("tweenDuration", tweenDuration);
    v("easingX", easingX);
    v("easingY", easingY);
    v("easingZ", easingZ);
}

void TweenPosition::Play() {
    // Without a target in the scene data there is nothing to move.
    if (SceneObject* moved = target.get()) {
        Play(*moved, tweenPosition, tweenDuration);
    }
}

void TweenPosition::Play(SceneObject& newTarget, const Vec3& position, float seconds) {
    target = Ref<SceneObject>(newTarget);
    tweenPosition = position;
    tweenDuration = seconds;
    // The component keeps its action, so it runs at the end of every move.
    Ref<TweenPosition> self(this);
    m_tween = Tweens::PlayTweenLocalPosition(newTarget, position, seconds, easingX, easingY,
                                             easingZ, [self] {
                                                 if (self && self->m_finishedAction) {
                                                     // Runs a copy, because the action may call
                                                     // SetFinishAction and so replace the stored one
                                                     // while it is still running.
                                                     auto action = self->m_finishedAction;
                                                     action();
                                                 }
                                             });
}

void TweenPosition::Stop() {
    ++m_routineIndex;
    m_tween.Stop();
    // Stop has ended the routine already; this takes its handle off the target's list without
    // waiting for the timer.
    if (target) {
        Tweens::RemoveTween(*target, m_tween);
    }
}

void TweenRotation::Fields(FieldVisitor& v) {
    Tweener::Fields(v);
    v("target", target);
    v("tweenEuler", tweenEuler);
    v("tweenDuration", tweenDuration);
    v("easingMode", easingMode);
}

void TweenRotation::Play() {
    if (SceneObject* turned = target.get()) {
        Play(*turned, tweenEuler, tweenDuration);
    }
}

void TweenRotation::Play(SceneObject& newTarget, const Vec3& euler, float seconds) {
    target = Ref<SceneObject>(newTarget);
    tweenEuler = euler;
    tweenDuration = seconds;
    StartRoutine(Rotate());
}

Routine TweenRotation::Rotate() {
    // Each run takes a new number and ends once the number has moved on. If run 1 is turning and
    // Play starts run 2, run 1 sees 2 at its next frame and leaves.
    int run = ++m_routineIndex;
    double start = world().time().time;
    Quat goal = FromEuler(tweenEuler);
    Quat initial = target->rotation();
    for (;;) {
        if (run != m_routineIndex || !target) {
            co_return;
        }
        float elapsed = static_cast<float>(world().time().time - start);
        if (elapsed >= tweenDuration) {
            break;
        }
        if (easingMode == EasingMode::inQuad || easingMode == EasingMode::outQuad) {
            float f = easingMode == EasingMode::inQuad
                          ? Mathematiks::easeInQuad(elapsed, 0, 1, tweenDuration)
                          : Mathematiks::easeOutQuad(elapsed, 0, 1, tweenDuration);
            target->SetRotation(Nlerp(initial, goal, f));
        }
        co_await NextFrame();
    }
    target->SetRotation(goal);
    if (m_finishedAction) {
        // Emptied before the call, so an action that sets the next finish action does not have it
        // wiped afterwards.
        auto action = std::move(m_finishedAction);
        m_finishedAction = nullptr;
        action();
    }
}

void TweenScale::Fields(FieldVisitor& v) {
    v("finalScale", finalScale);
    v("duration", duration);
    v("delay", delay);
    v("easing", easing);
}

// Unlike the Tweener components this has no switch: it scales whenever it starts.
void TweenScale::OnStart() {
    Play();
}

void TweenScale::Play() {
    // The tween can outlast this component, so the callback holds a Ref and tests it instead of
    // using a bare this.
    Ref<TweenScale> self(this);
    Tweens::PlayTweenLocalScale(object(), finalScale, delay, duration, easing, [self] {
        if (self && self->m_finishedAction) {
            auto action = std::move(self->m_finishedAction);
            self->m_finishedAction = nullptr;
            action();
        }
    });
}

} // namespace nuppi
