// The bathroom's small things. The tooth brush and the sink send Nuppi over to brush her teeth or
// wash her hands (her own routines, which drive the tap, the brushing sound and the close-up
// through the interfaces the world declares); a water tap runs its water at each tap; the sink's
// tap switches its stream on and off, and she turns her head to look at it.
#pragma once

#include "foundation/camera/transition_camera.h"
#include "world/actions/activity_objects.h"
#include "world/interaction/pressable_gates.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/pressable_switches.h"

namespace nuppi {

class Animator;
class AudioSource;
class CharacterBehaviour;
class MeshRenderer;

// Fades a tap's running sound in and out; a stop of a silent tap changes nothing.
void StartTapSound(AudioSource* source);
void StopTapSound(AudioSource* source);

class ToothBrush : public PressableObject, public IToothBrush {
    NUPPI_COMPONENT(ToothBrush, PressableObject)
public:
    static constexpr float kBrushingSoundFrom = 5.f;
    static constexpr float kBrushingSoundTo = 8.f;
    static constexpr float kFade = 0.25f;

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    SceneObject* Pivot() const override { return pivot.get(); }
    void BrushTeeth() override;
    void Tap() override;
    void StopTap() override;
    void Stop() override;
    void StartBrushingTeethAudio();
    void StoptBrushingTeethAudio();
    // Her right paw holds the brush while she brushes; Stop puts it back in its cup. The grip is
    // an object of its own under her paw, so that the cup's animator, which keeps posing the
    // brush in its parent, poses it in the paw.
    void TakeIntoPaw();
    void PutBackInCup();

    // The pivot at her muzzle, and how far up the brush its head is.
    static constexpr const char* kMouth = "Mouth";
    static constexpr float kBrushHead = 0.27f;

    Ref<SceneObject> pivot;
    Ref<Animator> m_toothbrushAndPasteAnimator;
    Ref<Animator> m_tapWaterAnimator;
    Ref<AudioSource> m_tapAudioSource;
    Ref<AudioSource> m_brushingAudioSource;
    Ref<TransitionCamera> transitionCamera;

private:
    Ref<SceneObject> m_cup;  // where the brush stands when it is not in her paw
    Ref<SceneObject> m_grip; // under her paw while she brushes
};

class WashHands : public PressableObject, public IWashHands {
    NUPPI_COMPONENT(WashHands, PressableObject)
public:
    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    SceneObject* Pivot() const override { return m_pivot.get(); }
    TransitionCamera* CloseUpCamera() const override { return transitionCamera.get(); }
    void Tap() override;
    void Stop() override;

    Ref<SceneObject> m_pivot;
    Ref<Animator> m_tapAnimator;
    Ref<AudioSource> m_tapAudioSource;
    Ref<TransitionCamera> transitionCamera;
};

// The sink's own tap: each tap switches its water on or off; running, it shows a stream that
// swells and thins over time, and Nuppi looks at it for a few seconds.
class SinkTap : public PressableSwitchParticleSystem {
    NUPPI_COMPONENT(SinkTap, PressableSwitchParticleSystem)
public:
    static constexpr float kLookFor = 3.f;

    void Fields(FieldVisitor& v) override;
    void Pressed() override;
    void Reset() override;

    Ref<CharacterBehaviour> m_character;
    Ref<MeshRenderer> m_waterFlowMesh;
    // The stream's width over time: (time, width) keys, linear between them.
    std::vector<Vec2> m_waterFlowCurve;
    float m_scaleFactor = 0.02f;

private:
    Routine WaterRoutine();
    void StopLooking();
    float FlowAt(float t) const;
};

// A water tap: each tap runs its water for a moment (the click itself is let through at most
// once per interval).
class TapWater : public PressableObjectInterval {
    NUPPI_COMPONENT(TapWater, PressableObjectInterval)
public:
    static constexpr float kRunsFor = 2.f;

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    void Finish();

    Ref<Animator> m_animator;
    Ref<AudioSource> m_tapLoopAudio;
    Ref<AudioSource> m_tapFinishAudio;
};

} // namespace nuppi
