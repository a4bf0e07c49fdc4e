/*
 * Runs the parcel close-up as a handful of routines that share one flag, parcelOpened. OnStart
 * resets the stage, borrows the camera and starts the zoom and the lid's rattling; from then on
 * OnFrame polls for a finger on the box. OpenBox sets the flag, which ends the rattling and starts
 * OpenAndPresent. That routine shows the models strictly one after another through PresentModel,
 * covers the screen and raises onPresentationFinished last. OnDestroy hands the camera back.
 */
#include "routine/parcel/parcel_screen.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/ui/screen_transition_manager.h"
#include "routine/parcel/parcel_rewards.h"
#include "world/narrator/narrator_manager.h"

#include <cmath>

namespace nuppi {
namespace {

constexpr const char* kWobbleTrigger = "Wobble";
constexpr const char* kOpenTrigger = "Open";
// A model leaves along the world's left, which is the screen's right.
constexpr Vec3 kWorldLeft{-1, 0, 0};

float DeltaTime(World& world) {
    return world.time().deltaTime;
}

// The step is multiplied on the right, so the model turns about its own up axis even when the
// start marker is tilted. Over a whole showing of 5.3 seconds this comes to about 42 degrees.
void Turn(SceneObject& model, float dt) {
    model.SetLocalRotation(model.localRotation() * AngleAxis(ParcelScreen::kTurnRate * dt, kUp));
}

} // namespace

void ParcelScreen::Fields(FieldVisitor& v) {
    v("spotLightRenderer", spotLightRenderer);
    v("parcelAnimator", parcelAnimator);
    v("parcelParticleSystems", parcelParticleSystems);
    v("parcelCamera", parcelCamera);
    v("camRefTransform", camRefTransform);
    v("parcelCollider", parcelCollider);
    v("lidWobblePeriod", lidWobblePeriod);
    v("itemStartPosRef", itemStartPosRef);
    v("itemFloatingPosRef", itemFloatingPosRef);
    v("boxRenderers", boxRenderers);
    v("AudioSource", AudioSource);
    v("OpenAudio", OpenAudio);
    v("RattleAudio", RattleAudio);
    v("RevealAudio", RevealAudio);
}

void ParcelScreen::SetBoxColor(const Color& color) {
    parcel_rewards::Tint(boxRenderers, color);
}

// The flag and the stage are reset before the routines start, since LidWobble loops on
// parcelOpened. The models stay hidden until OpenAndPresent reaches each of them.
void ParcelScreen::OnStart() {
    parcelOpened = false;
    SetEmission(false);
    SetSpotlightAlpha(0.f);
    for (const Ref<SceneObject>& model : itemsToPresent) {
        if (SceneObject* m = model.get()) {
            m->SetActive(false);
        }
    }
    // The close-up's camera takes over while it is up, so that the house behind the stage is
    // not drawn for nothing; the camera before it comes back when the close-up goes.
    CameraManager* cameras = CameraManager::GetInstance();
    if (cameras != nullptr && parcelCamera.get() != nullptr) {
        // With no active camera m_cameraBefore stays empty, and OnDestroy then falls back to the
        // main camera.
        if (Camera* before = cameras->GetActiveCamera()) {
            m_cameraBefore = Ref<Camera>(*before);
        }
        cameras->SetCamera(*parcelCamera);
    }
    StartRoutine(LidWobble());
    StartRoutine(CameraZoom());
    // The cover clears over the same 0.67 seconds as the zoom, so the camera comes to rest as the
    // picture is fully visible.
    if (ScreenTransitionManager* cover = ScreenTransitionManager::Instance()) {
        cover->ScreenFadeIn(kFadeDuration);
    }
}

void ParcelScreen::OnDestroy() {
    CameraManager* cameras = CameraManager::GetInstance();
    // The camera is given back only while the close-up's own is still the active one; a camera
    // that took over meanwhile is left in place. The null test is needed as well, because no
    // active camera and no parcel camera would compare equal.
    if (cameras == nullptr || cameras->GetActiveCamera() != parcelCamera.get() ||
        parcelCamera.get() == nullptr) {
        return;
    }
    if (Camera* before = m_cameraBefore.get()) {
        cameras->SetCamera(*before);
    } else {
        cameras->ReturnToMainCamera();
    }
}

void ParcelScreen::OnFrame() {
    if (!parcelOpened && BoxTouched()) {
        OpenBox();
    }
}

bool ParcelScreen::BoxTouched() const {
    Camera* camera = parcelCamera.get();
    Collider* box = parcelCollider.get();
    if (camera == nullptr || box == nullptr) {
        return false;
    }
    // A finger on the interface (the parents' menu over the close-up, the cover while it
    // fades) is not on the box.
    auto hits = [&](const Vec2& point) {
        // One interface element under the point is enough to reject it, before any ray is cast at
        // the box.
        if (ui::EventSystem::current() && !ui::EventSystem::GraphicRaycast(point).empty()) {
            return false;
        }
        RaycastHit hit;
        return box->Raycast(camera->ScreenPointToRay(point), hit, camera->farClip);
    };
    // Every finger counts each frame, so one that came down beside the box and slid onto it
    // opens it too.
    for (const Touch& touch : Input::touches()) {
        if (hits(touch.position)) {
            return true;
        }
    }
    // Unlike a finger, the mouse counts only in the frame its button goes down, so dragging a held
    // button onto the box does not open it.
    return Input::GetMouseButtonDown(0) && hits(Input::mousePosition());
}

void ParcelScreen::OpenBox() {
    if (parcelOpened) {
        return;
    }
    log::Info("ParcelScreen - Opened");
    // Set before the routine starts, so the box opens once at most: OnFrame stops polling and the
    // guard above turns away a second call.
    parcelOpened = true;
    StartRoutine(OpenAndPresent());
}

Routine ParcelScreen::CameraZoom() {
    Camera* camera = parcelCamera.get();
    SceneObject* reference = camRefTransform.get();
    if (camera == nullptr || reference == nullptr) {
        co_return;
    }
    SceneObject& eye = camera->object();
    const Vec3 target = reference->position();
    // The rotation has to be set first, because the starting point is measured back along the
    // eye's forward direction.
    eye.SetPositionAndRotation(target, reference->rotation());
    const Vec3 start = target - eye.forward() * kZoomDistance;
    eye.SetPosition(start);
    for (float t = 0; t < kZoomDuration; t += DeltaTime(world())) {
        const float u = t / kZoomDuration;
        // The ease starts fast and slows down: halfway through the time u is 0.5 and the eased
        // value 0.75, leaving 1.25 of the 5 units to go.
        eye.SetPosition(Lerp(start, target, EaseOutQuad(u)));
        co_await NextFrame();
    }
    // The loop ends without drawing u = 1, so the last step is set exactly here.
    eye.SetPosition(target);
}

// The flag is looked at only after each wait. A box opened during a wait gets no further rattle,
// and one opened within the first second never rattles at all.
Routine ParcelScreen::LidWobble() {
    co_await Seconds(kFirstWobbleDelay);
    while (!parcelOpened) {
        PlayClip(RattleAudio);
        if (Animator* box = parcelAnimator.get()) {
            box->SetTrigger(kWobbleTrigger);
        }
        co_await Seconds(lidWobblePeriod);
    }
}

Routine ParcelScreen::SpotlightFade() {
    for (float t = 0; t < kSpotlightFade; t += DeltaTime(world())) {
        SetSpotlightAlpha(kSpotlightAlpha * t / kSpotlightFade);
        co_await NextFrame();
    }
    SetSpotlightAlpha(kSpotlightAlpha);
}

// With one model the finish is raised about 6.3 seconds after the tap: 5.3 for the model, 0.35 of
// pause and 0.67 for the cover. An empty list still reaches the end, so whoever waits for the
// event is released.
Routine ParcelScreen::OpenAndPresent() {
    PlayClip(OpenAudio);
    if (Animator* box = parcelAnimator.get()) {
        box->SetTrigger(kOpenTrigger);
    }
    SetEmission(true);
    StartRoutine(SpotlightFade());

    // The list is the crate's too, which destroys what is left in it; take each model by
    // reference so that one destroyed meanwhile is skipped.
    const std::vector<Ref<SceneObject>> models = itemsToPresent;
    for (const Ref<SceneObject>& ref : models) {
        SceneObject* model = ref.get();
        if (model == nullptr) {
            continue;
        }
        model->SetActive(true);
        if (SceneObject* start = itemStartPosRef.get()) {
            model->SetPositionAndRotation(start->position(), start->rotation());
        }
        // PresentModel grows the model from this doubled size, so it ends at 2 * 1.3 = 2.6 times
        // its original scale.
        model->SetLocalScale(model->localScale() * 2.f);
        co_await PresentModel(*model);
    }

    co_await Seconds(kAfterLastModel);
    if (ScreenTransitionManager* cover = ScreenTransitionManager::Instance()) {
        cover->ScreenFadeOut(kFadeDuration, "");
    }
    // The event waits until the cover has closed, so that a listener can take the stage away
    // unseen. Nothing here touches the screen after raising it.
    co_await Seconds(kFadeDuration);
    onPresentationFinished.Raise();
}

Routine ParcelScreen::PresentModel(SceneObject& model) {
    // The model may be destroyed while this routine is suspended, which would leave the plain
    // reference dangling. The Ref is therefore asked after every wait, before the model is touched
    // again.
    Ref<SceneObject> alive(&model);
    const Vec3 from = itemStartPosRef.get() ? itemStartPosRef->position() : model.position();
    const Vec3 floating =
        itemFloatingPosRef.get() ? itemFloatingPosRef->position() : from + kUp * 2.f;

    // Rise, growing by half again and a bit. The sparkle rings over the unwrapping on the same
    // source: the box opens and the first model rises at once, and both are heard.
    PlayClipOver(RevealAudio);
    const Vec3 startScale = model.localScale();
    for (float t = 0; t < kRiseDuration && alive.get(); t += DeltaTime(world())) {
        const float u = t / kRiseDuration;
        // Height runs ahead of size: at half time the model has covered 87.5 percent of the way
        // but has only grown to 1.15 times.
        model.SetPosition(Lerp(from, floating, EaseOutCubic(u)));
        model.SetLocalScale(Lerp(startScale, startScale * kRiseGrowth, u));
        Turn(model, DeltaTime(world()));
        co_await NextFrame();
    }
    if (!alive.get()) {
        co_return;
    }
    model.SetPosition(floating);
    model.SetLocalScale(startScale * kRiseGrowth);

    // Float, bobbing gently, while the line is spoken.
    if (!VoiceOver.IsNone()) {
        if (NarratorManager* narrator = NarratorManager::GetInstance()) {
            narrator->StartDialog(VoiceOver);
        }
    }
    // The float lasts its 4 seconds whatever the length of the spoken line.
    for (float t = 0; t < kFloatDuration && alive.get(); t += DeltaTime(world())) {
        Vec3 p = model.position();
        // The cosine less one is 0 at the start, so the bob begins without a jump. It only dips
        // below the floating point, by 0.2 at most, after about 3.1 seconds.
        p.y = floating.y + (std::cos(t) - 1.f) * kFloatBob;
        model.SetPosition(p);
        Turn(model, DeltaTime(world()));
        co_await NextFrame();
    }
    if (!alive.get()) {
        co_return;
    }

    // Leave towards the screen's right (the world's left).
    const Vec3 away = model.position();
    const Vec3 gone = away + kWorldLeft * kLeaveDistance;
    for (float t = 0; t < kLeaveDuration && alive.get(); t += DeltaTime(world())) {
        const float u = t / kLeaveDuration;
        // Squaring u makes the model start slowly and speed up: at half time it has moved 1 of the
        // 4 units.
        model.SetPosition(Lerp(away, gone, u * u));
        Turn(model, DeltaTime(world()));
        co_await NextFrame();
    }
    if (alive.get()) {
        world().Destroy(model);
    }
}

void ParcelScreen::PlayClip(const std::shared_ptr<AudioClip>& clip) {
    nuppi::AudioSource* source = AudioSource.get();
    if (source == nullptr || clip == nullptr) {
        return;
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->PlaySound(source, clip, false);
    } else {
        source->clip = clip;
        source->loop = false;
        source->Play();
    }
}

void ParcelScreen::PlayClipOver(const std::shared_ptr<AudioClip>& clip) {
    nuppi::AudioSource* source = AudioSource.get();
    if (source == nullptr || clip == nullptr) {
        return;
    }
    // An idle source goes through PlayClip, so that AudioManager gets to handle the sound when
    // there is one.
    if (!source->isPlaying()) {
        PlayClip(clip);
        return;
    }
    // The source already carries the effects' routing and volume of the sound it plays.
    source->PlayOneShot(clip);
}

void ParcelScreen::SetSpotlightAlpha(float alpha) {
    if (Renderer* spot = spotLightRenderer.get()) {
        for (const std::shared_ptr<Material>& m : spot->materials()) {
            m->color = Color{1.f, 1.f, 1.f, alpha};
        }
    }
}

void ParcelScreen::SetEmission(bool on) {
    for (const Ref<ParticleSystem>& p : parcelParticleSystems) {
        if (ParticleSystem* system = p.get()) {
            // A system that is already playing is not started again. Switching off only stops new
            // particles and leaves the system itself running.
            if (on && !system->isPlaying()) {
                system->Play();
            }
            system->SetEmissionEnabled(on);
        }
    }
}

} // namespace nuppi
