// Small behaviours that scene objects and templates carry, set up in scene data: timed
// self-destruction, constant turning, size by distance, a stop on collision, oscillation, a
// random start rotation, a fixed world rotation, a sound muffled by distance, a frame-rate display,
// a delayed sound and a bone list for inspection.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/math/math.h"
#include "engine/physics/physics_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <vector>

namespace nuppi {

class AudioHighPassFilter;
namespace ui {
class Text;
}

// Destroys its object m_delay seconds after it starts, ending the object's tweens first.
class SelfDestroy : public Component {
    NUPPI_COMPONENT(SelfDestroy, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Its delayed call.
    void Destroy();

    float m_delay = 15;

protected:
    void OnStart() override;
};

// Turns its object every frame by `angles` degrees per second about its own axes.
class AutoRotate : public Component {
    NUPPI_COMPONENT(AutoRotate, Component)
public:
    void Fields(FieldVisitor& v) override;

    Vec3 angles{0};

protected:
    void OnFrame() override;
};

// Full size at its starting distance from a target, shrinking to m_minSize as it gets
// m_maxDistance farther away.
class SizeBasedOnDistance : public Component {
    NUPPI_COMPONENT(SizeBasedOnDistance, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<SceneObject> m_target;
    Vec3 m_minSize{0};
    float m_maxDistance = 8;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Vec3 m_maxSize{1};
    float m_minDistance = 1;
};

// Halts its rigid body when it meets an object tagged "StopOnCollision".
class StopOnCollision : public Component, public PhysicsListener {
    NUPPI_COMPONENT(StopOnCollision, Component)
public:
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void OnStart() override;

private:
    Ref<Rigidbody> m_rigidBody;
};

// Swings its local position along m_direction on a sine of game time.
class Oscilation : public Component {
    NUPPI_COMPONENT(Oscilation, Component)
public:
    void Fields(FieldVisitor& v) override;

    Vec3 m_direction{0};
    float m_speed = 1; // radians per second

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Vec3 m_origin{0};
};

// Turns its object once, when it starts, by m_axis times a random angle in degrees.
class RandomRotation : public Component {
    NUPPI_COMPONENT(RandomRotation, Component)
public:
    void Fields(FieldVisitor& v) override;

    Vec3 m_axis{0, 1, 0};
    float m_minValue = -20;
    float m_maxValue = 20;

protected:
    void OnStart() override;
};

// Keeps the world rotation it had when it started, whatever its parent does.
class FixedRotation : public Component {
    NUPPI_COMPONENT(FixedRotation, Component)
protected:
    void OnStart() override;
    void AfterFrame() override;

private:
    Quat m_rotation{1, 0, 0, 0};
};

// Thins the bass of a sound as its object moves away from the listener: the filter's cutoff
// rises from minCutoff at minDistance to maxCutoff at maxDistance, with the square of the way.
class HighPassFilerWithDistance : public Component {
    NUPPI_COMPONENT(HighPassFilerWithDistance, Component)
public:
    void Fields(FieldVisitor& v) override;

    float minDistance = 8;
    float maxDistance = 30;
    float minCutoff = 0;
    float maxCutoff = 5000;
    Ref<AudioHighPassFilter> m_filter;
    Ref<SceneObject> m_audioListener;

protected:
    void OnFrame() override;
};

// A debug display of frames per second: the mean of the last few frame times, shown every half
// second.
class FrameRateIndicator : public Component {
    NUPPI_COMPONENT(FrameRateIndicator, Component)
public:
    static constexpr float kInterval = 0.5f;

    void Fields(FieldVisitor& v) override;

    Ref<ui::Text> m_text;
    int m_framesUsedForAverage = 5;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Routine Show();

    std::vector<float> m_frameDeltas;
};

// Plays an audio source `delay` seconds after each enabling.
class PlayAudioSource : public Component {
    NUPPI_COMPONENT(PlayAudioSource, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Its delayed call.
    void Play();

    Ref<AudioSource> audioSource; // the one on its object when not set
    float delay = 0;

protected:
    void OnEnable() override;
};

// Lists the bones of the skinned mesh on its object at the end of its first frame, for
// inspection.
class ShowBones : public Component {
    NUPPI_COMPONENT(ShowBones, Component)
public:
    void GetBones();

    std::vector<Ref<SceneObject>> bones;

protected:
    void OnStart() override;

private:
    Routine AfterFirstFrame();
};

} // namespace nuppi
