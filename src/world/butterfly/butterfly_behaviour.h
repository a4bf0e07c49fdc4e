// The garden butterfly. It sits at its place slowly flapping its wings; a tap makes it play a
// sound and fly off on a wobbling, swerving path, climbing until it reaches a height where it
// stops, out of sight. Once Nuppi goes into a room that is not outdoors it is back at its place,
// in a freshly chosen colour, ready for the next tap.
#pragma once

#include "engine/math/math.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class SkinnedMeshRenderer;
struct EnvironmentTransitionEventArgs;

enum class ButterflyState { Idle = 0, Flight = 1, Stopped = 2 };

class ButterflyBehaviour : public PressableObject {
    NUPPI_COMPONENT(ButterflyBehaviour, PressableObject)
public:
    // Wing limits: half open while resting, the whole stroke in flight.
    static constexpr float kIdleWingUpper = 0.4f;
    static constexpr float kFlightWingUpper = 1.f;
    // How far inside a limit the wing turns back.
    static constexpr float kWingTurnBack = 0.0005f;
    // Seconds of flight before the next swerve, at least and at most.
    static constexpr float kSwerveGapMin = 2.f;
    static constexpr float kSwerveGapMax = 5.f;
    // How far each wobble period strays from changeDirFrequency.
    static constexpr float kWobblePeriodSpread = 0.3f;
    // A reset picks red for a draw of 0..99 up to this, yellow above it.
    static constexpr int kRedUpTo = 50;

    void Fields(FieldVisitor& v) override;

    void Clicked() override;
    void Reset() override;
    // The resting flap on its own.
    void Idle();
    ButterflyState state() const { return m_state; }

    // The quadratic ease in and out from b at t = 0 to b + c at t = d.
    static float QuadInOut(float t, float b, float c, float d);

    Ref<SceneObject> spawn;
    Ref<SkinnedMeshRenderer> m_renderer;
    Ref<AudioSource> m_interactionAudioSource;
    std::vector<std::shared_ptr<AudioClip>> m_interactionAudioClips;
    float idleFlapSpeed = 0.1f;
    float flightFlapSpeed = 4.5f;
    float flightSpeed = 2.f;
    float maxHeight = 10.f;
    float changeDirection = 3.f;
    float changeDirectionTimer = 0;
    float turnRate = 1.f;
    float changeDirFrequency = 1.f;
    float path = 0;
    float xGimbal = 0;
    float yGimbal = 0;
    Vec3 angles{0};
    float blendWeightValue = 0;
    float blendWeightDir = 1;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Flap(float speed, float lower, float upper);
    void Fly(float dt);
    Routine Swerve(float direction);
    Routine Wobble(float* angle, float b1, float c1, float b2, float c2);
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    const std::shared_ptr<AudioClip>& NextClip();

    ButterflyState m_state = ButterflyState::Idle;
    int m_nextClip = 0;
    bool m_hooked = false;
};

} // namespace nuppi
