// The kite. It lies in its room until the child drags it onto Nuppi; she lifts it and, after a
// run-up, it rises on its string and flies high in the open sky, 50 units from the camera. It
// swings wider and climbs higher while she walks and sinks to a gentle hover when she stands; a
// line cheers her on while she walks and another nudges her when she stands too long. Once it
// flies, a finger in the upper half of the screen can grab it and steer it; letting go low on the
// screen, a tap on Nuppi or the overlay's cancel button ends the flight: the kite comes down into
// her hand, the music goes back to the house's and the kite lies ready again.
#pragma once

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "world/actions/activity_objects.h"
#include "world/drag/draggable_object.h"

#include <memory>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class Collider;
class Environment;
class InputHandler;
class MissileBehaviour;
class Recipient;
struct EnvironmentTransitionEventArgs;

class KiteView : public DraggableObject, public IKiteView {
    NUPPI_COMPONENT(KiteView, DraggableObject)
public:
    // Timings in seconds of game time.
    static constexpr float kRunUp = 5.6f;
    static constexpr float kMusicCrossFade = 2.f;
    static constexpr float kAmbientAfter = 2.f;
    static constexpr float kRiseTween = 0.5f;
    static constexpr float kStopButtonAfter = 8.f;
    static constexpr float kPullDown = 0.9f;
    static constexpr float kDownAfter = 1.f;
    static constexpr float kAmbientFadeOut = 1.f;
    static constexpr float kRestartAfter = 2.4f;
    static constexpr float kExcitementGap = 5.f;
    static constexpr float kFirstEncouragement = 4.f;
    static constexpr float kEncouragementAfterWalk = 10.f;
    static constexpr float kEncouragementMin = 5.f;
    static constexpr float kEncouragementMax = 12.f;
    static constexpr float kFlyingLineChance = 0.65f; // above this a flying line, else a giggle
    static constexpr float kSwingRate = 5.f;          // seconds for the swing to widen fully
    static constexpr float kSteadyBlend = 2.f;        // seconds from the kite to its flight point
    static constexpr float kFollow = 5.f;             // the flight point's lerp rate
    static constexpr float kFlightDepth = -50.f;
    static constexpr float kGrabDepth = -40.f;
    static constexpr float kGrabMinHeight = 1.5f;
    static constexpr float kGrabArea = 0.5f; // of the screen height, from the bottom
    static constexpr float kLetGoLow = 0.35f;
    static constexpr Vec3 kRiseOffset{0, 1, 5};
    static constexpr float kStringWidth = 0.01f;

    void Fields(FieldVisitor& v) override;

    // IKiteView: the handle her hand takes and the flying body her head follows.
    SceneObject* KiteHandler() const override { return kiteHandler.get(); }
    SceneObject* FlyingKite() const override;
    void Lift() override;
    void Stop() override;
    void Down();
    void RestartKite();
    void StopButton();
    void FadeInAmbient();
    void FadeOutAmbient();
    void ResetMoveTimer(float offset) {
        m_moveEncouragementTimer = offset + kEncouragementAfterWalk;
    }
    void CreateExtraString();

    // Nuppi's walks.
    void Move(SceneObject& navigator, Vec3 destination, bool userInput);
    void StoppedMoving(SceneObject& navigator, Vec3 destination);
    void StoppedMoving(SceneObject& navigator, Vec3 destination, bool userInput);
    // The finger, once it flies.
    void PlayingPress(Vec2 point);
    void PlayingDrag(Vec2 point, Vec2 delta);
    void PlayingRelease(Vec2 point);

    bool playing() const { return m_playing; }
    bool finishing() const { return m_finishing; }
    bool lifting() const { return m_flightRoutine.running() && !m_playing; }
    bool draggingKite() const { return m_draggingKite; }
    bool moving() const { return m_moving; }
    float moveEncouragementTimer() const { return m_moveEncouragementTimer; }
    float movementFactor() const { return m_movementFactor; }
    LineRenderer* extraString() const { return m_extraString.get(); }

    // Scene settings.
    Ref<Animator> kiteAnimator;
    Ref<SceneObject> kitePositionReference;
    Ref<SceneObject> kiteJoint;
    Ref<SceneObject> kiteJointsGroup;
    Ref<SceneObject> kiteHandler;
    Vec3 kiteRotationOffsetAngles{0};
    Ref<MissileBehaviour> kiteMissileBehaviour;
    Ref<Collider> movementCollider;
    Ref<nuppi::AudioSource> AudioSource;
    std::shared_ptr<AudioClip> TakeOffClip;
    std::shared_ptr<AudioClip> FlyingClip;
    Ref<Environment> kiteEnvironment;
    Ref<SceneObject> nuppiHand;
    Ref<SceneObject> stringRoot;
    Ref<SceneObject> stringParent;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void AfterFrame() override;

private:
    Routine Flight();
    Routine ExtraString();
    void DroppedOn(Recipient* recipient);
    void RoomChangeBegun(const EnvironmentTransitionEventArgs& args);
    void ListenToFinger(bool listen);
    void ListenToWalks(bool listen);
    void SetOwnCollider(bool on);
    void Speak(float chance);
    void Encourage();

    Ref<SceneObject> m_kiteJointParent;
    Vec3 m_groupLocalPosition{0}, m_groupLocalEuler{0};
    Vec3 m_handlerLocalPosition{0}, m_handlerLocalEuler{0};
    Vec3 m_stringInitLocPos{0};
    Ref<LineRenderer> m_extraString;
    Ref<InputHandler> m_inputHandler;
    Ref<Recipient> m_nuppiRecipient;

    RoutineHandle m_flightRoutine;
    bool m_playing = false;
    bool m_updatePosition = false;
    bool m_finishing = false;
    bool m_moving = false;
    bool m_draggingKite = false;
    bool m_renderingExtraString = false;
    bool m_listeningToFinger = false;
    bool m_listeningToWalks = false;
    Vec3 m_draggingKitePosition{0};
    Vec3 m_desiredPosition{0};
    float m_tweenProgress = 0;
    float m_movementFactor = 0;
    double m_startTime = 0;
    float m_moveEncouragementTimer = 0;
    float m_moveExcitementTimer = 0;
};

} // namespace nuppi
