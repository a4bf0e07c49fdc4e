/*
 * The routines do not move the transform themselves: they change the stored pose and the locked
 * flag, and AfterFrame writes that pose over whatever the frame did. Starting a routine or calling
 * Unlock raises m_interactionIndex, and a routine acts only while the number it took is current.
 */
#include "foundation/components/lock_position.h"

#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"

namespace nuppi {
namespace {

// The tweens that accompany a timed lock; they show only when the lock is shorter than this
// divided by the moving fifth.
constexpr float kLockTweenSeconds = 0.5f;
// Shares of a timed lock's time: the pin moves until the first, lets go at the second.
constexpr float kMoveShare = 0.2f;
constexpr float kReleaseShare = 0.8f;

} // namespace

void LockPosition::Fields(FieldVisitor& v) {
    v("m_transform", m_transform);
}

void LockPosition::OnCreate() {
    if (!m_transform) {
        m_transform = Ref<SceneObject>(object());
    }
}

void LockPosition::AfterFrame() {
    if (locked) {
        m_transform->SetPosition(m_position);
        m_transform->SetRotation(m_rotation);
    }
}

void LockPosition::Pin() {
    m_position = m_transform->position();
    m_rotation = m_transform->rotation();
}

void LockPosition::Lock(const Vec3& targetPosition, const Quat& targetRotation, float time,
                        std::function<void()> unlockAction) {
    Vec3 targetAngles = ToEuler(targetRotation);
    Tweens::PlayTweenPosition(*m_transform, targetPosition, kLockTweenSeconds,
                              Tweens::EasingMode::outQuad);
    Tweens::PlayTweenRotation(*m_transform, targetAngles, kLockTweenSeconds,
                              Tweens::EasingMode::outQuad);
    // Must precede setting the flag, or AfterFrame could apply a pose left from an earlier lock.
    Pin();
    locked = true;
    StartRoutine(MoveAndRelease(targetPosition, targetAngles, time, std::move(unlockAction)));
}

Routine LockPosition::MoveAndRelease(Vec3 targetPosition, Vec3 targetAngles, float time,
                                     std::function<void()> unlockAction) {
    int run = ++m_interactionIndex;
    double t0 = world().time().time;
    Vec3 initialPosition = m_transform->position();
    Vec3 initialAngles = m_transform->eulerAngles();
    auto elapsed = [&] { return static_cast<float>(world().time().time - t0); };
    // For a time of 2 s the pin moves for 0.4 s and lets go at 1.6 s; 0.1 s in, f is 0.25. With a
    // time of 0 both loops are skipped and the release follows directly.
    float moveTime = kMoveShare * time;
    while (run == m_interactionIndex && elapsed() < moveTime) {
        float f = Clamp01(elapsed() / moveTime);
        m_position = initialPosition + (targetPosition - initialPosition) * f;
        m_rotation = FromEuler(initialAngles + (targetAngles - initialAngles) * f);
        co_await NextFrame();
    }
    // The last step of the loop has f below 1, so the target is set exactly here.
    if (run == m_interactionIndex) {
        m_position = targetPosition;
        m_rotation = FromEuler(targetAngles);
    }
    while (run == m_interactionIndex && elapsed() < kReleaseShare * time) {
        co_await NextFrame();
    }
    if (run == m_interactionIndex) {
        // Cleared before the action runs, so that an action which locks again is not undone.
        locked = false;
        if (unlockAction) {
            unlockAction();
        }
    }
}

void LockPosition::Lock(float duration) {
    Pin();
    locked = true;
    StartRoutine(HoldAndRelease(duration));
}

// After Lock(1) and, half a second later, Lock(3), the first routine wakes to a newer number and
// does nothing; the second releases 3.5 s after the first call.
Routine LockPosition::HoldAndRelease(float duration) {
    int run = ++m_interactionIndex;
    co_await Seconds(duration);
    if (run == m_interactionIndex) {
        locked = false;
    }
}

void LockPosition::Unlock() {
    locked = false;
    // This also drops a pending unlockAction: it is not called after an early Unlock.
    ++m_interactionIndex;
}

} // namespace nuppi
