#include "foundation/components/small_components.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"

#include <cmath>

namespace nuppi {

void SelfDestroy::Fields(FieldVisitor& v) {
    v("m_delay", m_delay);
}

void SelfDestroy::OnStart() {
    CallLater("Destroy", m_delay, &SelfDestroy::Destroy);
}

void SelfDestroy::Destroy() {
    Tweens::StopTweens(object());
    world().Destroy(object());
}

void AutoRotate::Fields(FieldVisitor& v) {
    v("angles", angles);
}

void AutoRotate::OnFrame() {
    object().Rotate(angles * world().time().deltaTime);
}

void SizeBasedOnDistance::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_minSize", m_minSize);
    v("m_maxDistance", m_maxDistance);
}

void SizeBasedOnDistance::OnCreate() {
    m_maxSize = object().localScale();
    if (m_target) {
        m_minDistance = glm::distance(object().position(), m_target->position());
    }
}

void SizeBasedOnDistance::OnFrame() {
    float distance = glm::distance(object().position(), m_target->position());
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
    float s = std::sin(static_cast<float>(world().time().time) * m_speed);
    object().SetLocalPosition(m_origin + m_direction * s);
}

void RandomRotation::Fields(FieldVisitor& v) {
    v("m_axis", m_axis);
    v("m_minValue", m_minValue);
    v("m_maxValue", m_maxValue);
}

void RandomRotation::OnStart() {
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
        bones = skin->bones;
    }
}

} // namespace nuppi
