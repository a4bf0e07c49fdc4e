// The close-up in which the child opens Uncle Wimble's parcel. The crate makes it from its
// template while the screen is covered, hands it the models to show and the line to speak, and
// colours its box like the crate. The screen has its own camera, stage and box: it zooms in,
// wobbles the lid every few seconds until the box is tapped, then opens it in a burst of sparkles
// under a spotlight; each model rises out of the box growing, floats and turns while its line is
// spoken, and slides away; then the screen covers again and onPresentationFinished is raised.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "foundation/localisation/voice_overs.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Collider;
class ParticleSystem;
class Renderer;

class ParcelScreen : public Component {
    NUPPI_COMPONENT(ParcelScreen, Component)
public:
    enum class State { Closed, Open };

    // Seconds of the screen's own timeline.
    static constexpr float kFadeDuration = 0.67f;
    static constexpr float kZoomDuration = 0.67f;
    static constexpr float kZoomDistance = 5.f;
    static constexpr float kFirstWobbleDelay = 1.f;
    static constexpr float kSpotlightFade = 1.f;
    static constexpr float kSpotlightAlpha = 0.5f;
    static constexpr float kRiseDuration = 1.f;
    static constexpr float kRiseGrowth = 1.3f;
    static constexpr float kFloatDuration = 4.f;
    static constexpr float kFloatBob = 0.1f;
    static constexpr float kLeaveDuration = 0.3f;
    static constexpr float kLeaveDistance = 4.f;
    static constexpr float kTurnRate = 8.f; // degrees per second about the model's up axis
    static constexpr float kAfterLastModel = 0.35f;

    static float EaseOutQuad(float t) { return -(t - 2.f) * t; }
    static float EaseOutCubic(float t) { return (t - 1.f) * (t - 1.f) * (t - 1.f) + 1.f; }

    void Fields(FieldVisitor& v) override;

    // Sets the material colour of every renderer of boxRenderers.
    void SetBoxColor(const Color& color);

    State state() const { return parcelOpened ? State::Open : State::Closed; }

    // Scene data.
    Ref<Renderer> spotLightRenderer;
    Ref<Animator> parcelAnimator;
    std::vector<Ref<ParticleSystem>> parcelParticleSystems;
    Ref<Camera> parcelCamera;
    Ref<SceneObject> camRefTransform;
    Ref<Collider> parcelCollider;
    float lidWobblePeriod = 3.f;
    Ref<SceneObject> itemStartPosRef;
    Ref<SceneObject> itemFloatingPosRef;
    std::vector<Ref<Renderer>> boxRenderers;
    Ref<nuppi::AudioSource> AudioSource;
    std::shared_ptr<AudioClip> OpenAudio;
    std::shared_ptr<AudioClip> RattleAudio;
    std::shared_ptr<AudioClip> RevealAudio;

    // Set by the crate before the screen starts.
    std::vector<Ref<SceneObject>> itemsToPresent;
    VoiceOverItemReference VoiceOver;

    Event<> onPresentationFinished;
    bool parcelOpened = false;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Routine CameraZoom();
    Routine LidWobble();
    Routine SpotlightFade();
    Routine OpenAndPresent();
    Routine PresentModel(SceneObject& model);
    bool BoxTouched() const;
    void OpenBox();
    void PlayClip(const std::shared_ptr<AudioClip>& clip);
    // Plays a clip on the screen's source without cutting the sound it is playing.
    void PlayClipOver(const std::shared_ptr<AudioClip>& clip);
    void SetSpotlightAlpha(float alpha);
    void SetEmission(bool on);

    Ref<Camera> m_cameraBefore;
};

} // namespace nuppi
