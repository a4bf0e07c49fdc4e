// Two small physics helpers for dragged and thrown things: a sound when the object starts touching
// something (a ball's bump), and a touch sphere that grows with the distance from the camera's
// view point, so that far things stay easy for a small finger to hit.
#pragma once

#include "engine/physics/physics_listener.h"
#include "engine/scene/component.h"

#include <memory>

namespace nuppi {

class AudioClip;
class AudioSource;
class SphereCollider;

class CollisionSound : public Component, public PhysicsListener {
    NUPPI_COMPONENT(CollisionSound, Component)
public:
    void Fields(FieldVisitor& v) override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<AudioSource> m_audioSource;
    std::shared_ptr<AudioClip> m_audioClip;
    // Kept for scene files; the audio service decides the level.
    float m_volume = 1;
};

class ColliderRadiusBasedOnDistance : public Component {
    NUPPI_COMPONENT(ColliderRadiusBasedOnDistance, Component)
public:
    // The view point lies this far in front of the active camera.
    static constexpr float kViewPointDistance = 5.f;

    void Fields(FieldVisitor& v) override;

    // The radius for a distance from the view point.
    float RadiusAt(float distance) const;

    Ref<SphereCollider> m_sphereCollider;
    float m_minRadius = 0.5f;
    float m_maxRadius = 3.f;
    float m_maxDistance = 20.f;

protected:
    void OnFrame() override;
};

} // namespace nuppi
