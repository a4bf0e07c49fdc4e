/*
 * Runs the bathroom's water, sounds and toothbrush. A click on the toothbrush or the sink passes
 * the object to CharacterInteractions, while pouring, brushing and stopping are separate methods,
 * to be called in pairs so that water, sound and camera are put back. SinkTap instead follows the
 * on and off state of its base class, and TapWater ends by itself through a delayed call. The
 * fixtures trigger their animators through one helper, and the toothbrush and the sink share the
 * fading tap sounds.
 */
#include "routine/bathroom/bathroom_fixtures.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/camera/transition_camera.h"
#include "foundation/components/look_at_override.h"
#include "foundation/tweens/tweens.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"

#include <algorithm>

namespace nuppi {

namespace {

constexpr float kTapFade = 0.25f;

void Trigger(const Ref<Animator>& animator, const char* name) {
    if (Animator* a = animator.get()) {
        a->SetTrigger(name);
    }
}

} // namespace

// StopTapSound leaves the volume at 0, so starting must raise it again as well as play.
void StartTapSound(AudioSource* source) {
    if (!source) {
        return;
    }
    source->Play();
    Tweens::PlayTweenVolume(*source, 1.f, kTapFade, Tweens::EasingMode::outQuad, nullptr);
}

// Fades out first and stops the source only when the fade is done. The Ref covers a source that is
// destroyed during that quarter of a second; one that isn't playing is left as it is.
void StopTapSound(AudioSource* source) {
    if (!source || !source->isPlaying()) {
        return;
    }
    Ref<AudioSource> ref(*source);
    Tweens::PlayTweenVolume(*source, 0.f, kTapFade, Tweens::EasingMode::outQuad, [ref] {
        if (AudioSource* s = ref.get()) {
            s->Stop();
        }
    });
}

// --- The tooth brush ---

void ToothBrush::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("pivot", pivot);
    v("m_toothbrushAndPasteAnimator", m_toothbrushAndPasteAnimator);
    v("m_tapWaterAnimator", m_tapWaterAnimator);
    v("m_tapAudioSource", m_tapAudioSource);
    v("m_brushingAudioSource", m_brushingAudioSource);
    v("transitionCamera", transitionCamera);
}

void ToothBrush::Clicked() {
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->BathroomGoBrushTeeth(object());
    }
    PressableObject::Clicked();
}

void ToothBrush::BrushTeeth() {
    CallLater("StartBrushingTeethAudio", kBrushingSoundFrom, &ToothBrush::StartBrushingTeethAudio);
    CallLater("StoptBrushingTeethAudio", kBrushingSoundTo, &ToothBrush::StoptBrushingTeethAudio);
    if (Animator* a = m_toothbrushAndPasteAnimator.get()) {
        a->Play("Brushteeth");
    }
    if (AudioSource* brushing = m_brushingAudioSource.get()) {
        // Stop fades this source to 0, so it is raised here, ahead of the delayed call that plays
        // it.
        Tweens::PlayTweenVolume(*brushing, 1.f, kFade, Tweens::EasingMode::outQuad, nullptr);
    }
    if (TransitionCamera* camera = transitionCamera.get()) {
        camera->ActivateCamera();
    }
    TakeIntoPaw();
}

// Hangs the brush on a temporary grip under her right paw, so that it follows the paw. If the paw,
// the mouth or the brush's parent is missing, nothing changes. An existing grip also ends it: a
// second call would otherwise record the grip as the cup.
void ToothBrush::TakeIntoPaw() {
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    SceneObject* paw = nuppi ? nuppi->HandPivotRight.get() : nullptr;
    SceneObject* mouth = nuppi ? nuppi->object().FindDeep(kMouth) : nullptr;
    if (!paw || !mouth || m_grip.get() || !object().parent()) {
        return;
    }
    m_cup = Ref(*object().parent());
    // Her paw is at her muzzle by now: the brush runs from her fist to her teeth, its head there.
    SceneObject& grip = world().CreateObject("ToothbrushGrip", paw);
    Vec3 along = mouth->position() - paw->position();
    // When paw and mouth all but coincide there is no direction to normalize, so straight up is
    // used.
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : Vec3(0, 1, 0);
    // The grip lies kBrushHead short of the mouth, with its y axis pointing there. With the paw at
    // height 1 and the mouth right above at 1.3, the grip sits at 1.3 - kBrushHead and isn't
    // turned.
    grip.SetPositionAndRotation(mouth->position() - along * kBrushHead,
                                FromToRotation(Vec3(0, 1, 0), along));
    m_grip = Ref(grip);
    object().SetParent(&grip, false);
}

void ToothBrush::PutBackInCup() {
    SceneObject* grip = m_grip.get();
    if (!grip) {
        return;
    }
    if (SceneObject* cup = m_cup.get()) {
        // The brush is a child of the grip, so it has to move out before the grip is destroyed.
        object().SetParent(cup, false);
    }
    m_grip = {};
    world().Destroy(*grip);
}

void ToothBrush::StartBrushingTeethAudio() {
    if (AudioSource* brushing = m_brushingAudioSource.get()) {
        brushing->Play();
    }
}

void ToothBrush::StoptBrushingTeethAudio() {
    if (AudioSource* brushing = m_brushingAudioSource.get()) {
        brushing->Stop();
    }
}

void ToothBrush::Tap() {
    Trigger(m_tapWaterAnimator, "PourStraight");
    StartTapSound(m_tapAudioSource.get());
}

void ToothBrush::StopTap() {
    Trigger(m_tapWaterAnimator, "Stop");
    StopTapSound(m_tapAudioSource.get());
}

void ToothBrush::Stop() {
    PutBackInCup();
    StopTapSound(m_brushingAudioSource.get());
    if (TransitionCamera* camera = transitionCamera.get()) {
        camera->ReturnToPreviousCamera();
    }
}

// --- The sink ---

void WashHands::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_pivot", m_pivot);
    v("m_tapAnimator", m_tapAnimator);
    v("m_tapAudioSource", m_tapAudioSource);
    v("transitionCamera", transitionCamera);
}

void WashHands::Clicked() {
    PressableObject::Clicked();
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->BathroomGoWashHands(object());
    }
}

void WashHands::Tap() {
    log::Info("WashHands::Tap - Nuppi washes her hands.");
    Trigger(m_tapAnimator, "PourStraight");
    StartTapSound(m_tapAudioSource.get());
}

void WashHands::Stop() {
    Trigger(m_tapAnimator, "Stop");
    StopTapSound(m_tapAudioSource.get());
}

// --- The sink's tap ---

void SinkTap::Fields(FieldVisitor& v) {
    PressableSwitchParticleSystem::Fields(v);
    v("m_character", m_character);
    v("m_waterFlowMesh", m_waterFlowMesh);
    v("m_waterFlowCurve", m_waterFlowCurve);
    v("m_scaleFactor", m_scaleFactor);
}

// The base runs first, because isEmitting is read as the state after this press. With no
// m_character the method ends there and leaves the flow mesh alone.
void SinkTap::Pressed() {
    PressableSwitchParticleSystem::Pressed();
    CharacterBehaviour* c = m_character.get();
    if (!c) {
        return;
    }
    LookAtOverride* head = c->HeadLookAt.get();
    if (isEmitting()) {
        if (head) {
            head->LookAt(object());
        }
        CallLater("Stop", kLookFor, &SinkTap::StopLooking);
        if (MeshRenderer* flow = m_waterFlowMesh.get()) {
            flow->object().SetActive(true);
        }
        StartRoutine(WaterRoutine());
    } else {
        // Turning the water off ends the look at once; the pending call is cancelled under the
        // same name, or it would cut short a look begun by a quick new press.
        CancelCall("Stop");
        StopLooking();
        if (MeshRenderer* flow = m_waterFlowMesh.get()) {
            flow->object().SetActive(false);
        }
    }
}

void SinkTap::Reset() {
    if (MeshRenderer* flow = m_waterFlowMesh.get()) {
        flow->object().SetActive(false);
    }
    PressableSwitchParticleSystem::Reset();
}

void SinkTap::StopLooking() {
    if (CharacterBehaviour* c = m_character.get()) {
        if (LookAtOverride* head = c->HeadLookAt.get()) {
            head->Stop();
        }
    }
}

float SinkTap::FlowAt(float t) const {
    if (m_waterFlowCurve.empty()) {
        return 1.f;
    }
    if (t <= m_waterFlowCurve.front().x) {
        return m_waterFlowCurve.front().y;
    }
    for (size_t i = 1; i < m_waterFlowCurve.size(); ++i) {
        const Vec2 a = m_waterFlowCurve[i - 1];
        const Vec2 b = m_waterFlowCurve[i];
        if (t <= b.x) {
            // Two points with the same x would divide by zero, so the later y is taken.
            return b.x > a.x ? Lerp(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
        }
    }
    return m_waterFlowCurve.back().y;
}

// Widens and narrows the stream while the water runs. The scale found at the start is the base for
// every frame, so the factors don't multiply up, and it is put back at the end for the next run.
Routine SinkTap::WaterRoutine() {
    MeshRenderer* flow = m_waterFlowMesh.get();
    if (!flow || m_waterFlowCurve.empty()) {
        co_return;
    }
    Ref<MeshRenderer> mesh(*flow);
    const Vec3 scale = flow->object().localScale();
    const Vec3 position = flow->object().localPosition();
    float t = 0;
    while (isEmitting()) {
        // m_scaleFactor sets the pace along the curve: at 2, a curve that ends at x = 2 is through
        // after one second.
        t += world().time().deltaTime * m_scaleFactor;
        const float a = FlowAt(t);
        if (MeshRenderer* m = mesh.get()) {
            m->object().SetLocalScale(Vec3(a * scale.x, scale.y, a * scale.z));
        }
        co_await NextFrame();
    }
    if (MeshRenderer* m = mesh.get()) {
        m->object().SetLocalScale(scale);
        m->object().SetLocalPosition(position);
    }
}

// --- A water tap ---

void TapWater::Fields(FieldVisitor& v) {
    PressableObjectInterval::Fields(v);
    v("m_animator", m_animator);
    v("m_tapLoopAudio", m_tapLoopAudio);
    v("m_tapFinishAudio", m_tapFinishAudio);
}

void TapWater::Clicked() {
    Trigger(m_animator, "QuickTap");
    if (AudioSource* loop = m_tapLoopAudio.get()) {
        loop->Play();
    }
    // Finish is what ends the looping sound, so without this call the tap would go on running.
    CallLater("Finish", kRunsFor, &TapWater::Finish);
    PressableObjectInterval::Clicked();
}

void TapWater::Finish() {
    Trigger(m_animator, "Stop");
    if (AudioSource* loop = m_tapLoopAudio.get()) {
        loop->Stop();
    }
    if (AudioSource* finish = m_tapFinishAudio.get()) {
        finish->Play();
    }
}

} // namespace nuppi
