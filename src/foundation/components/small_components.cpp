/*
 * These components are independent of each other and run from engine callbacks. Several store a
 * reference value when created or started, such as a size, position or rotation, and compute each
 * frame's state from it instead of from the last frame's result, so errors do not build up.
 * Delayed work goes through CallLater or a routine.
 */
#include "foundation/components/small_components.h"

#include "engine/audio/audio_high_pass_filter.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "foundation/tweens/tweens.h"

#include <cmath>
#include <fmt/format.h>
#include <numeric>

namespace nuppi {

void SelfDestroy::Fields(FieldVisitor& v) {
    v("m_delay", m_delay);
}

void SelfDestroy::OnStart() {
    CallLater("Destroy", m_delay, &SelfDestroy::Destroy);
}

void SelfDestroy::Destroy() {
    // Done while the object still exists, so no tween is left working on a destroyed one.
    Tweens::StopTweens(object());
    world().Destroy(object());
}

void AutoRotate::Fields(FieldVisitor& v) {
    v("angles", angles);
}

void AutoRotate::OnFrame() {
    // Scaling by the frame time keeps the speed independent of frame rate: 90 degrees per second
    // turns 1.8 degrees in 0.02 s.
    object().Rotate(angles * world().time().deltaTime);
}

void SizeBasedOnDistance::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_minSize", m_minSize);
    v("m_maxDistance", m_maxDistance);
}

void SizeBasedOnDistance::OnCreate() {
    m_maxSize = object().localScale();
    // If the target is set only after creation, the full-size distance stays at its default of 1.
    if (m_target) {
        m_minDistance = glm::distance(object().position(), m_target->position());
    }
}

void SizeBasedOnDistance::OnFrame() {
    float distance = glm::distance(object().position(), m_target->position());
    // With a starting distance of 2 and m_maxDistance 8, a distance of 6 gives t = 0.5, halfway
    // between the sizes. Closer than 2 stays at full size, beyond 10 at the smallest.
    float t = Clamp01((distance - m_minDistance) / m_maxDistance);
    object().SetLocalScale(m_minSize + (m_maxSize - m_minSize) * (1 - t));
}

void StopOnCollision::OnStart() {
    m_rigidBody = Ref<Rigidbody>(object().GetComponent<Rigidbody>());
}

void StopOnCollision::OnCollisionEnter(const Collision& collision) {
    if (m_rigidBody && collision.object().CompareTag("StopOnCollision")) {
        m_rigidBody->SetVelocity(Vec3(0));
    }
}

void Oscilation::Fields(FieldVisitor& v) {
    v("m_direction", m_direction);
    v("m_speed", m_speed);
}

void Oscilation::OnStart() {
    m_origin = object().localPosition();
}

void Oscilation::OnFrame() {
    // Uses the world's clock, not time since start, so objects of equal speed swing in step. The
    // sine stays within -1 and 1, so the length of m_direction is the reach to either side.
    float s = std::sin(static_cast<float>(world().time().time) * m_speed);
    object().SetLocalPosition(m_origin + m_direction * s);
}

void RandomRotation::Fields(FieldVisitor& v) {
    v("m_axis", m_axis);
    v("m_minValue", m_minValue);
    v("m_maxValue", m_maxValue);
}

void RandomRotation::OnStart() {
    // One draw serves all three axes: with m_axis (1, 1, 0) and a draw of 12, x and y both get 12
    // degrees.
    object().Rotate(m_axis * world().random().Range(m_minValue, m_maxValue));
}

void FixedRotation::OnStart() {
    m_rotation = object().rotation();
}

void FixedRotation::AfterFrame() {
    object().SetRotation(m_rotation);
}

void PlayAudioSource::Fields(FieldVisitor& v) {
    v("audioSource", audioSource);
    v("delay", delay);
}

void PlayAudioSource::OnEnable() {
    if (!audioSource) {
        audioSource = Ref<AudioSource>(object().GetComponent<AudioSource>());
    }
    CallLater("Play", delay, &PlayAudioSource::Play);
}

void PlayAudioSource::Play() {
    audioSource->Play();
}

void ShowBones::OnStart() {
    StartRoutine(AfterFirstFrame());
}

Routine ShowBones::AfterFirstFrame() {
    co_await EndOfFrame();
    GetBones();
}

void ShowBones::GetBones() {
    if (auto* skin = object().GetComponent<SkinnedMeshRenderer>()) {
        // Fills the list with a copy, so later changes to the mesh's bones do not show here.
        bones = skin->bones;
    }
}

void HighPassFilerWithDistance::Fields(FieldVisitor& v) {
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("minCutoff", minCutoff);
    v("maxCutoff", maxCutoff);
    v("m_filter", m_filter);
    v("m_audioListener", m_audioListener);
}

void HighPassFilerWithDistance::OnFrame() {
    const float span = maxDistance - minDistance;
    // minDistance must not exceed maxDistance, as std::clamp requires ordered bounds.
    const float d = std::clamp(glm::distance(m_audioListener->position(), object().position()),
                               minDistance, maxDistance);
    // Equal distances would divide by zero, so they give minCutoff. With the defaults, a distance
    // of 19 gives x = 0.5 and a cutoff of 1250.
    const float x = span > 0 ? (d - minDistance) / span : 0.f;
    m_filter->cutoffFrequency = minCutoff + x * x * (maxCutoff - minCutoff);
}

void FrameRateIndicator::Fields(FieldVisitor& v) {
    v("m_text", m_text);
    v("m_framesUsedForAverage", m_framesUsedForAverage);
}

void FrameRateIndicator::OnStart() {
    StartRoutine(Show());
}

void FrameRateIndicator::OnFrame() {
    m_frameDeltas.push_back(world().time().deltaTime);
    // Keeps at least one sample even for a setting of zero or less, and drops the oldest first.
    while (static_cast<int>(m_frameDeltas.size()) > std::max(1, m_framesUsedForAverage)) {
        m_frameDeltas.erase(m_frameDeltas.begin());
    }
}

Routine FrameRateIndicator::Show() {
    while (true) {
        co_await Seconds(kInterval);
        if (m_frameDeltas.empty()) {
            continue;
        }
        // Averages times, not rates: frames of 0.01 s and 0.03 s give a mean of 0.02 s, shown as
        // 50.
        const float mean = std::accumulate(m_frameDeltas.begin(), m_frameDeltas.end(), 0.f) /
                           static_cast<float>(m_frameDeltas.size());
        // A zero mean leaves the last text standing.
        if (mean > 0) {
            m_text->text = fmt::format("{}", 1.f / mean);
        }
    }
}

} // namespace nuppi
