// The flight, its camera, the music, Nuppi's reactions and the ending.
#include "play/dream/dream_sequence_manager.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "foundation/audio/audio_properties.h"
#include "foundation/components/look_at_override.h"
#include "foundation/components/small_components.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/ui/screen_transition_manager.h"
#include "play/dream/dream_star.h"
#include "world/character/character_expressions.h"
#include "world/drag/trigger_event.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

#include <cmath>

namespace nuppi {

namespace {

using Expressions = CharacterExpressions::Expressions;

// Timings of the dream's frame.
constexpr float kCancelButtonDelay = 2.f;
// The intro, the loop and the fade-in all wait this long, which keeps them aligned.
constexpr float kMusicDelay = 0.2f;
constexpr float kMusicFadeIn = 1.f;
constexpr float kMusicFadeOut = 1.f;
constexpr float kEndGlideSeconds = 8.f;
constexpr float kEndGlideDrop = 10.f;
// Shorter than the glide, so the fade begins while she is still sinking.
constexpr float kEndActivityDelay = 6.f;
constexpr float kBackToRealWorldDelay = 0.1f;
constexpr float kGiggleFaceSeconds = 2.f;
// Tilt of her body while she climbs or dives, degrees, and how fast she turns into it.
constexpr float kSteerTilt = 10.f;
constexpr float kTiltRate = 3.f;
// The camera: a little above her, rising and falling by 60% of her climb within the band.
constexpr float kCameraLift = 1.f;
constexpr float kCameraCounterMove = -0.4f;
constexpr float kCameraDepthRate = 8.f;
constexpr float kCameraRate = 5.f;
constexpr float kCameraDepthPerStar = 1.5f;
constexpr float kCameraDepthPerSpeed = 0.25f;

} // namespace

DreamSequenceManager::DreamSequenceManager() = default;

void DreamSequenceManager::Fields(FieldVisitor& v) {
    v("buttonCancel", buttonCancel);
    v("characterPivot", characterPivot);
    v("characterAnimator", characterAnimator);
    v("characterPressable", characterPressable);
    v("maxFloatPosition", maxFloatPosition);
    v("minFloatPosition", minFloatPosition);
    v("activityCamera", activityCamera);
    v("cameraOffset", cameraOffset);
    v("characterExpressions", characterExpressions);
    v("characterTrigger", characterTrigger);
    v("lookAtTrigger", lookAtTrigger);
    v("characterAudioSource", characterAudioSource);
    v("musicIntro", musicIntro);
    v("musicLoop", musicLoop);
    v("sfxSources", sfxSources);
    v("nuppiClips", nuppiClips);
    v("starTemplates", starTemplates);
    v("starGroup", starGroup);
    v("starGroupPivot", starGroupPivot);
    v("starColor", starColor);
    v("specialStarColor", specialStarColor);
    v("shootingStarTemplate", shootingStarTemplate);
    v("rewardTemplates", rewardTemplates);
    v("starSFX", starSFX);
    v("specialStarSFX", specialStarSFX);
    v("specialStarRevealedSFX", specialStarRevealedSFX);
    v("starCircleSFX", starCircleSFX);
    v("shootingStarSFX", shootingStarSFX);
    v("nuppiHighSpeedVO", nuppiHighSpeedVO);
    v("cloudTemplates", cloudTemplates);
    v("cloudTrailTemplates", cloudTrailTemplates);
    v("cloudGroup", cloudGroup);
    v("StaticCloudGroup", StaticCloudGroup);
    v("cloudDepths", cloudDepths);
    v("cloudHeights", cloudHeights);
    v("cloudSFX", cloudSFX);
    v("backgroundStarColor", backgroundStarColor);
    v("backgroundStarColor2", backgroundStarColor2);
    v("floatSpeed", floatSpeed);
    v("moveSpeed", moveSpeed);
    v("bonusMoveSpeed", bonusMoveSpeed);
    v("bonusMoveSpeedIncrement", bonusMoveSpeedIncrement);
    v("bonusMoveSpeedLimit", bonusMoveSpeedLimit);
    v("speedFactor", speedFactor);
    v("easing", easing);
    v("starEasing", starEasing);
    v("cameraMaximumLag", cameraMaximumLag);
    v("startingMoveSpeed", startingMoveSpeed);
    v("shootingStarBounceFrequency", shootingStarBounceFrequency);
    v("shootingStarBounceRange", shootingStarBounceRange);
    v("circleFormationRadius", circleFormationRadius);
    v("maxShootingStars", maxShootingStars);
}

// --- Start-up --------------------------------------------------------------------------------

void DreamSequenceManager::OnStart() {
    // The layers are looked up before any spawning, because InstantiateBackgroundStar puts its
    // stars on skyLayer.
    skyLayer = Layers::NameToLayer(kSkyLayer);
    starsLayer = Layers::NameToLayer(kStarsLayer);

    if (InputHandler* input = InputHandler::GetInstance()) {
        input->OnPressed.Attach(this, &DreamSequenceManager::OnPress);
        input->OnReleased.Attach(this, &DreamSequenceManager::OnRelease);
        input->OnHold.Attach(this, &DreamSequenceManager::OnPointerMoved);
        input->OnDragged.Attach(this, &DreamSequenceManager::OnPointerDragged);
    }

    // The three kinds of pool must be filled before the first spawns below, which skip their work
    // when a pool list is empty. Index records each pool's place in its list.
    for (size_t i = 0; i < starTemplates.size(); ++i) {
        m_starPools.emplace_back(starTemplates[i].get());
        m_starPools.back().Index = static_cast<int>(i);
    }
    for (size_t i = 0; i < cloudTemplates.size(); ++i) {
        m_cloudPools.emplace_back(cloudTemplates[i].get());
        m_cloudPools.back().Index = static_cast<int>(i);
    }
    for (size_t i = 0; i < cloudTrailTemplates.size(); ++i) {
        m_cloudTrailPools.emplace_back(cloudTrailTemplates[i].get());
        m_cloudTrailPools.back().Index = static_cast<int>(i);
    }
    // Clouds placed in the scene bounce like spawned ones. Empty entries and clouds without a
    // press target are passed over.
    for (auto& cloud : StaticCloudGroup) {
        if (DreamStar* press = cloud ? PressTarget(*cloud) : nullptr) {
            Ref<SceneObject> target(*cloud);
            press->pressAction = TapAction(target, &DreamSequenceManager::TappedCloud);
        }
    }

    if (characterExpressions) {
        characterExpressions->SetExpression(0, Expressions::PokerFace, 1, Expressions::PokerFace);
    }

    InstantiateBottomClouds();
    // Fills the sky at once with seven stars, so that it isn't bare until the first ones drift in.
    for (float x : {0.2f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}) {
        InstantiateBackgroundStar(x);
    }
    // Each of those seven calls booked a follow-up of its own. They are dropped here and the next
    // line starts a single chain; without this, seven chains would add stars side by side.
    CancelCall("InstantiateBackgroundStar");
    InstantiateBackgroundStar(1.1f);
    // Replaces whatever the scene gave for startingMoveSpeed. FollowWithCamera divides by it to
    // tell how much faster than at the start she flies.
    startingMoveSpeed = moveSpeed;
    InstantiateStar();

    if (characterPivot) {
        headLookAt = Ref<LookAtOverride>(characterPivot->GetComponentInChildren<LookAtOverride>());
    }
    if (characterTrigger) {
        characterTrigger->OnTriggerEnterEvent.Attach(this, &DreamSequenceManager::CollectStar);
    }
    if (lookAtTrigger) {
        lookAtTrigger->OnTriggerEnterEvent.Attach(this, &DreamSequenceManager::LookAtStar);
    }

    if (starGroupPivot) {
        if (auto* spin = starGroupPivot->GetComponent<AutoRotate>()) {
            // Keeps the spin set in the scene as the reference value for the star circle.
            circleFormationAutoRotateAngles = spin->angles;
        }
    }

    PlaySong();

    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }

    m_cloudTrailRoutine = StartRoutine(CloudTrailRoutine());

    if (characterPressable) {
        characterPressable->OnPressed.Attach(this, &DreamSequenceManager::NuppiTapped);
    }
    if (buttonCancel) {
        if (auto* button = buttonCancel->GetComponent<ui::Button>()) {
            button->onClick.Attach(this, &DreamSequenceManager::ExitActivity);
        }
    }

    AnalyticsManager::Instance().DreamStartActivity();

    CallLater("EnableCancelButton", kCancelButtonDelay, &DreamSequenceManager::EnableCancelButton);
}

// AudioProperties is a shared instance, so a subscription left behind would call into a destroyed
// object. The flag skips this when StopSong has already detached.
void DreamSequenceManager::OnDestroy() {
    if (m_musicVolumeAttached) {
        AudioProperties::Instance().MusicVolumeChanged.Detach(
            this, &DreamSequenceManager::MusicVolumeChanged);
        m_musicVolumeAttached = false;
    }
}

// --- Input -----------------------------------------------------------------------------------

void DreamSequenceManager::OnPress(Vec2 position) {
    pointerPosition = GetWorldPointerPosition(position.x, position.y);
    // The flag does two jobs: it lets Steer follow the finger and it applies kTouchSpeedFactor in
    // GetMoveSpeed.
    touching = true;
}

void DreamSequenceManager::OnRelease(Vec2 position) {
    pointerPosition = GetWorldPointerPosition(position.x, position.y);
    touching = false;
}

void DreamSequenceManager::OnPointerMoved(Vec2 position) {
    // Handles holding as well: the camera moves on under a still finger, so the same screen point
    // comes to mean another point in the world and has to be converted again.
    pointerPosition = GetWorldPointerPosition(position.x, position.y);
}

void DreamSequenceManager::OnPointerDragged(Vec2 position, Vec2) {
    pointerPosition = GetWorldPointerPosition(position.x, position.y);
}

// A tap while her voice source is playing is ignored, so giggles don't cut off a line or restart
// each other.
void DreamSequenceManager::NuppiTapped() {
    if (!characterAudioSource || characterAudioSource->isPlaying() || !nuppiClips) {
        return;
    }
    VoiceOverItemReference line = ListExtensions::Pick(nuppiClips->VoiceGiggles);
    std::shared_ptr<AudioClip> clip;
    VoiceOverCharacterSource speaker{};
    // If no clip can be loaded, the source and her face stay as they were.
    if (!LocalisationManager::Instance().TryLoadVoiceOverClip(line, clip, speaker)) {
        return;
    }
    characterAudioSource->clip = clip;
    characterAudioSource->Play();
    log::Info("DreamSequenceManager::NuppiTapped - Nuppi giggles '{}'.", line.Reference);
    if (characterExpressions) {
        characterExpressions->SetExpression(0, Expressions::Smiling_EyesClosed, kGiggleFaceSeconds);
    }
}

// Unlike NuppiTapped this doesn't ask whether a line is playing; the new clip takes over the
// source. A line that can't be loaded leaves the current one alone.
void DreamSequenceManager::PlayVoice(const VoiceOverItemReference& line) {
    if (!characterAudioSource) {
        return;
    }
    std::shared_ptr<AudioClip> clip;
    VoiceOverCharacterSource speaker{};
    if (LocalisationManager::Instance().TryLoadVoiceOverClip(line, clip, speaker)) {
        characterAudioSource->clip = clip;
        characterAudioSource->Play();
    }
}

// --- Speeds and the world under a finger -----------------------------------------------------

float DreamSequenceManager::GetMoveSpeed() const {
    // The factors multiply: a moveSpeed of 5, a bonus of 1.2 and a speedFactor of 2 give 12,
    // before the touch factor. The bonus and the touch leave GetFloatSpeed unchanged, so they
    // speed up her flight but not her climb.
    return moveSpeed * bonusMoveSpeed * speedFactor * (touching ? kTouchSpeedFactor : 1.f);
}

float DreamSequenceManager::GetFloatSpeed() const {
    return floatSpeed * speedFactor;
}

// Converts a screen point at her distance from the camera. That distance is the straight line,
// sideways lag included: 3 across and 4 deep count as 5. Without a camera or a pivot the result is
// the origin.
Vec3 DreamSequenceManager::GetWorldPointerPosition(float screenX, float screenY) const {
    if (!activityCamera || !characterPivot) {
        return Vec3(0);
    }
    float depth = glm::length(activityCamera->object().position() - characterPivot->position());
    return GetWorldPointerPosition(screenX, screenY, depth);
}

Vec3 DreamSequenceManager::GetWorldPointerPosition(float screenX, float screenY,
                                                   float depth) const {
    if (!activityCamera) {
        return Vec3(0);
    }
    return activityCamera->ScreenToWorldPoint(Vec3(screenX, screenY, depth));
}

float DreamSequenceManager::CameraExtraDepth() const {
    // Negative values draw the camera back. With cameraOffset.z at -20, a speedFactor of 3 and two
    // collected stars, speed gives -20 * 2 * 0.25 = -10 and the stars give -3, so -13 in all.
    return cameraOffset.z * (speedFactor - 1) * kCameraDepthPerSpeed -
           kCameraDepthPerStar * static_cast<float>(collectedStars.size());
}

float DreamSequenceManager::yMin() const {
    // Without its marker the limit is 0. If both markers are absent the band has no height, a case
    // FollowWithCamera handles.
    return minFloatPosition ? minFloatPosition->position().y : 0.f;
}

float DreamSequenceManager::yMax() const {
    return maxFloatPosition ? maxFloatPosition->position().y : 0.f;
}

float DreamSequenceManager::ScreenWidth() const {
    return static_cast<float>(device::ScreenWidth());
}

float DreamSequenceManager::ScreenHeight() const {
    return static_cast<float>(device::ScreenHeight());
}

// --- The flight ------------------------------------------------------------------------------

void DreamSequenceManager::AfterFrame() {
    // Steer and FollowWithCamera use the pivot without testing it, so this check guards them too.
    if (!characterPivot) {
        return;
    }
    float dt = world().time().deltaTime;
    float screenHeight = ScreenHeight();
    // Taken before she moves, so that her position and the camera's belong to the same moment.
    float pivotScreenHeight =
        activityCamera ? activityCamera->WorldToScreenPoint(characterPivot->position()).y : 0.f;

    // The order matters: Steer sets the vertical speed, the forward speed is added, she moves, and
    // the camera then follows her new position.
    Steer(dt);
    // CloudTrailRoutine reads this flag to decide whether she trails puffs.
    characterBetweenClouds = characterPivot->position().y < yMin() + kSteerDeadZone;
    movementValue.x = GetMoveSpeed();
    // During the ending the glide's tween owns her position, and moving her here as well would
    // fight it. The camera goes on following her.
    if (!endTransition) {
        characterPivot->Translate(movementValue * dt, true);
    }
    FollowWithCamera(dt, screenHeight, pivotScreenHeight);
    FollowTrail(dt);
    FlyShootingStar(dt);

    if (Input::GetKeyDown(Key::Space)) {
        EndDream();
    }
}

// Turns the finger's height into vertical speed and tilt. The finger sets a direction only; how
// far away it is doesn't change the speed.
void DreamSequenceManager::Steer(float dt) {
    SceneObject& pivot = *characterPivot;
    float target = 0;
    float tilt = 0;
    bool steered = false;
    // Within kSteerDeadZone of her height the finger counts as level, which keeps her from bobbing
    // up and down around it.
    if (touching && pointerPosition.y > pivot.position().y + kSteerDeadZone) {
        // Above the upper limit plus its margin she gets no target, so the climb eases out instead
        // of stopping dead. The lower limit below has no such margin.
        if (pivot.position().y < yMax() + kUpperMarginal) {
            target = GetFloatSpeed();
            tilt = -kSteerTilt;
            steered = true;
        }
    } else if (touching && pointerPosition.y < pivot.position().y - kSteerDeadZone &&
               pivot.position().y > yMin()) {
        target = -GetFloatSpeed();
        tilt = kSteerTilt;
        steered = true;
    }
    // Closes a share of the gap each frame. With an easing of 2 and a frame of 0.05 seconds that
    // is a tenth, so a target of 6 takes her from rest to 0.6 in the first frame. Without steering
    // the target is 0 and she levels out.
    movementValue.y = Lerp(movementValue.y, steered ? target : 0.f, dt * easing);
    // The yaw of 90 degrees turns her along the x axis, the way she flies. The tilt enters as
    // pitch and, with its sign reversed, as roll, so she leans as she climbs or dives.
    Quat goal = FromEuler(Vec3(tilt, 90, -tilt));
    pivot.SetRotation(Slerp(pivot.rotation(), goal, Clamp01(dt * kTiltRate)));
}

void DreamSequenceManager::FollowWithCamera(float dt, float screenHeight, float pivotScreenHeight) {
    if (!activityCamera) {
        return;
    }
    SceneObject& camera = activityCamera->object();
    Vec3 p = characterPivot->position() + cameraOffset;
    float yC = characterPivot->position().y;
    float band = yMax() - yMin();
    // Zero at the starting speed and one at twice that speed or more. With moveSpeed unchanged and
    // a speedFactor of 1.5 it is 0.5, which shifts the camera by half of cameraMaximumLag.
    float k = Clamp01(moveSpeed * speedFactor / startingMoveSpeed - 1);
    Vec3 target;
    target.x = p.x + k * cameraMaximumLag;
    // Her place in the band, 0 at the bottom and 1 at the top. A band without height counts as the
    // middle, which avoids dividing by zero.
    float share = band > 0 ? (yC - yMin()) / band : 0.5f;
    // In a band 10 high the last term runs from +2 at the bottom to -2 at the top, so while she
    // climbs 10 the camera's target climbs 6.
    target.y = p.y + kCameraLift + (share - 0.5f) * band * kCameraCounterMove;
    // Depth is eased here and once more by the final Lerp, so the camera's distance changes more
    // gently than its height and its place along the flight.
    target.z = Lerp(camera.position().z, p.z + CameraExtraDepth(), dt * kCameraDepthRate);
    // Zero when she is at mid-screen and 0.5 at the top or bottom edge. On a screen 1080 high,
    // with her at 270, it is 0.25 and the camera catches up 1.25 times as fast.
    float offCentre =
        screenHeight > 0 ? std::abs((0.5f * screenHeight - pivotScreenHeight) / screenHeight) : 0;
    camera.SetPosition(
        Lerp(camera.position(), target, bonusMoveSpeed * dt * (offCentre + 1) * kCameraRate));
}

void DreamSequenceManager::LookAtStar(Collider* collider) {
    // She doesn't turn her head while sped up or during the ending, when EndDream has already
    // stopped the look.
    if (speedFactor > 1 || endTransition || !collider || !headLookAt) {
        return;
    }
    SceneObject& thing = collider->object();
    if (thing.CompareTag(kStarTag) || thing.CompareTag(kCharacterTag)) {
        headLookAt->LookAt(thing);
    }
}

// Uses the sources in turn so that sounds can overlap. With three sources, the fourth sound is the
// first to replace an earlier one.
void DreamSequenceManager::PlaySFX(const std::shared_ptr<AudioClip>& clip) {
    if (sfxSources.empty()) {
        return;
    }
    // The list can be shorter than the stored index, so the index is brought back into range
    // before use.
    if (currentSfxSource >= static_cast<int>(sfxSources.size())) {
        currentSfxSource = 0;
    }
    if (AudioSource* source = sfxSources[static_cast<size_t>(currentSfxSource)].get()) {
        source->clip = clip;
        source->Play();
    }
    // Moves on even past an empty slot; otherwise one empty slot would silence all later sounds.
    currentSfxSource = (currentSfxSource + 1) % static_cast<int>(sfxSources.size());
}

void DreamSequenceManager::EnableCancelButton() {
    if (buttonCancel) {
        buttonCancel->SetActive(true);
    }
}

// --- Music -----------------------------------------------------------------------------------

void DreamSequenceManager::PlaySong() {
    // The flag keeps the handler from being attached twice, and tells StopSong and OnDestroy
    // whether there is anything to detach.
    if (!m_musicVolumeAttached) {
        AudioProperties::Instance().MusicVolumeChanged.Attach(
            this, &DreamSequenceManager::MusicVolumeChanged);
        m_musicVolumeAttached = true;
    }
    float introLength = 0;
    if (musicIntro) {
        // Both sources start silent, and the fade below raises them together.
        musicIntro->volume = 0;
        musicIntro->PlayDelayed(kMusicDelay);
        introLength = musicIntro->clip ? static_cast<float>(musicIntro->clip->length()) : 0.f;
    }
    if (musicLoop) {
        musicLoop->volume = 0;
        // The loop is scheduled now to follow the intro: after an intro of 12 seconds it starts at
        // 12.2. Without an intro or its clip it starts after 0.2.
        musicLoop->PlayDelayed(introLength + kMusicDelay);
    }
    Tweens::TweenValue(
        0, AudioProperties::Instance().MusicVolume(), kMusicDelay, kMusicFadeIn,
        Tweens::EasingMode::inQuad, [this](float v) { MusicVolumeChanged(v); }, nullptr, this);
}

void DreamSequenceManager::StopSong() {
    // Detaching comes before the fade, or a change of the volume setting would push the music up
    // again while it fades.
    if (m_musicVolumeAttached) {
        AudioProperties::Instance().MusicVolumeChanged.Detach(
            this, &DreamSequenceManager::MusicVolumeChanged);
        m_musicVolumeAttached = false;
    }
    // Starts from the volume heard at this moment, so leaving during the fade-in causes no jump.
    float from = musicLoop ? musicLoop->volume : 0.f;
    Tweens::TweenValue(
        from, 0, 0, kMusicFadeOut, Tweens::EasingMode::inQuad,
        [this](float v) { MusicVolumeChanged(v); },
        [this] {
            if (musicLoop) {
                musicLoop->Stop();
            }
        },
        this);
}

// Serves both as the handler for the volume setting and as the step of both fades, which keeps
// intro and loop equally loud.
void DreamSequenceManager::MusicVolumeChanged(float volume) {
    if (musicIntro) {
        musicIntro->volume = volume;
    }
    if (musicLoop) {
        musicLoop->volume = volume;
    }
}

// --- The ending ------------------------------------------------------------------------------

void DreamSequenceManager::EndDream() {
    if (endTransition) {
        return;
    }
    // Stops the spawning chains. It has to come before EndActivity is booked below, or that call
    // would be cancelled with the rest.
    CancelAllCalls();
    // From here AfterFrame no longer moves her, LookAtStar ignores new things, and a second
    // EndDream returns at once.
    endTransition = true;
    log::Info("DreamSequenceManager::EndDream - Nuppi glides down to wake.");
    if (characterPivot) {
        Vec3 p = characterPivot->position();
        // The goal is five seconds of flight ahead and well below the lower limit. At a speed of 6
        // that is 30 units in an 8-second glide; outQuad sets off at twice the mean pace, about
        // 7.5, so she doesn't seem to brake as the glide begins.
        Vec3 glide(p.x + GetMoveSpeed() * 5, yMin() - kEndGlideDrop, p.z);
        Tweens::PlayTweenPosition(*characterPivot, glide, 0, kEndGlideSeconds,
                                  Tweens::EasingMode::outQuad);
    }
    if (headLookAt) {
        headLookAt->Stop();
    }
    if (characterExpressions) {
        characterExpressions->SetExpression(Expressions::Sleeping);
    }
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // The payload is handed over before the activity is reported as finished; ExitActivity keeps
    // the same order.
    analytics.UpdateDreamPayload(analyticsPayload);
    analytics.CompleteActivity();
    CallLater("EndActivity", kEndActivityDelay, &DreamSequenceManager::EndActivity);
}

void DreamSequenceManager::ExitActivity() {
    // Once the fade has begun, a further press (a double tap, or cancel in the glide's last
    // moment) has nothing left to end.
    if (m_fading) {
        return;
    }
    log::Info("DreamSequenceManager::ExitActivity - The dream is left.");
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // EndActivity has the same m_fading test, but the one above must stay: it also keeps a second
    // press from reporting the exit again.
    analytics.UpdateDreamPayload(analyticsPayload);
    analytics.ExitActivity();
    EndActivity();
}

// Reached by the delayed call from EndDream or directly from ExitActivity. Whichever comes first
// sets m_fading, and the other then does nothing.
void DreamSequenceManager::EndActivity() {
    if (m_fading) {
        return;
    }
    m_fading = true;
    // When cancel is pressed during the glide, the call booked by EndDream is still waiting and is
    // dropped here.
    CancelCall("EndActivity");
    StopSong();
    ScreenTransitionManager* cover = ScreenTransitionManager::Instance();
    // Without a cover there is no callback to wait for, so the house is loaded directly and she
    // isn't left in the dream.
    if (!cover) {
        log::Warning("DreamSequenceManager::EndActivity - No screen cover, waking at once.");
        BackToRealWorld();
        return;
    }
    // The cover is a separate object and may call back after this one is gone, so the callback
    // holds a Ref and tests it rather than capturing this.
    Ref<DreamSequenceManager> self(*this);
    cover->Transition(
        0, 1,
        [self] {
            if (self) {
                self->CallLater("BackToRealWorld", kBackToRealWorldDelay,
                                &DreamSequenceManager::BackToRealWorld);
            }
        },
        ScreenTransitionManager::TransitionColors::Blue, "TransitionHouse");
}

void DreamSequenceManager::BackToRealWorld() {
    // A second ending (cancel pressed during the glide) finds the house already on its way.
    if (m_leaving) {
        return;
    }
    // Set before the load is requested, so that a repeated call can't request the scene twice.
    m_leaving = true;
    world().LoadScene(kHouseScene);
    Resources::UnloadUnused();
}

} // namespace nuppi
