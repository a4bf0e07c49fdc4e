/*
 * Answers questions about one room from its markers and builds the event data that announces a
 * room change. Each marker may be left unset, so positions are read through fallbacks instead of
 * straight from the references. The event data is built either from a link, with its walking time,
 * or from a room alone, with time 0; both end in the room's midground when no other target is
 * given. The room's ambient source is faded by volume tweens.
 */
#include "world/rooms/environment.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"

namespace nuppi {
namespace {

// Seconds of the room's own ambient fades.
constexpr float kAmbientFadeTime = 1.f;

} // namespace

void EnvironmentTransition::Fields(FieldVisitor& v) {
    v("TransitionTime", TransitionTime);
    v("NuppiTarget", NuppiTarget);
    v("Environment", Environment);
    v("SpawnTargetXOffset", SpawnTargetXOffset);
}

EnvironmentTransitionEventArgs
EnvironmentTransitionEventArgs::FromLink(const EnvironmentTransition& link) {
    EnvironmentTransitionEventArgs args;
    args.Environment = link.Environment.get();
    args.TransitionTime = link.TransitionTime;
    // The position is copied now, so a target that moves later does not change the announced one.
    // A link with neither target nor room leaves NuppiTarget at zero.
    if (SceneObject* target = link.NuppiTarget.get()) {
        args.NuppiTarget = target->position();
    } else if (args.Environment) {
        args.NuppiTarget = args.Environment->Midground();
    }
    return args;
}

// The type is written nuppi::Environment because the struct's own member called Environment hides
// the class name here.
EnvironmentTransitionEventArgs EnvironmentTransitionEventArgs::FromRoom(nuppi::Environment& room) {
    EnvironmentTransitionEventArgs args;
    args.Environment = &room;
    args.TransitionTime = 0;
    args.NuppiTarget = room.Midground();
    return args;
}

void Environment::Fields(FieldVisitor& v) {
    v("m_foreground", m_foreground);
    v("m_midground", m_midground);
    v("m_background", m_background);
    v("m_borderLimitLeft", m_borderLimitLeft);
    v("m_borderLimitRight", m_borderLimitRight);
    v("m_spawnPoint", m_spawnPoint);
    v("m_cameraPlane", m_cameraPlane);
    v("LeftEnvironmentTransition", LeftEnvironmentTransition);
    v("RightEnvironmentTransition", RightEnvironmentTransition);
    v("UpEnvironmentTransition", UpEnvironmentTransition);
    v("DownEnvironmentTransition", DownEnvironmentTransition);
    v("m_ambientAudioSource", m_ambientAudioSource);
    v("ObjectDropZOffset", ObjectDropZOffset);
    v("ObjectDropZOffsetRandomness", ObjectDropZOffsetRandomness);
    v("CameraDistance", CameraDistance);
    v("CameraHeight", CameraHeight);
    v("DraggableObjectsDistance", DraggableObjectsDistance);
    v("SkyColor", SkyColor);
    v("EquatorColor", EquatorColor);
    v("GroundColor", GroundColor);
    v("CanScooter", CanScooter);
    v("ReverbAudio", ReverbAudio);
}

Vec3 Environment::MarkerPosition(const Ref<SceneObject>& marker) const {
    SceneObject* m = marker.get();
    return m ? m->position() : object().position();
}

Vec3 Environment::Foreground() const {
    return MarkerPosition(m_foreground);
}
Vec3 Environment::Midground() const {
    return MarkerPosition(m_midground);
}
Vec3 Environment::Background() const {
    return MarkerPosition(m_background);
}
Vec3 Environment::BorderLimitLeft() const {
    return MarkerPosition(m_borderLimitLeft);
}
Vec3 Environment::BorderLimitRight() const {
    return MarkerPosition(m_borderLimitRight);
}

// Gives the object and not just a position, because the room manager also takes Nuppi's rotation
// from it. Callers must handle nullptr.
SceneObject* Environment::SpawnPoint() const {
    if (SceneObject* spawn = m_spawnPoint.get()) {
        return spawn;
    }
    return m_midground.get();
}

Vec3 Environment::CameraStartPosition() const {
    if (SceneObject* plane = m_cameraPlane.get()) {
        return plane->position();
    }
    // The marker is read directly, not through Midground(), which would give the room's own
    // position when the marker is unset; here the result must then be zero.
    if (SceneObject* mid = m_midground.get()) {
        return mid->position();
    }
    return Vec3(0);
}

const std::string& Environment::RoomName() const {
    // Rooms are told apart by this name: the kitchen, hall and ambience checks compare it, so
    // renaming the scene object changes which rules apply to the room.
    return object().name();
}

void Environment::FadeInAmbientAudio() {
    AudioSource* source = m_ambientAudioSource.get();
    // A source that is already playing is left alone, so the clip does not start over and no
    // second tween is added.
    if (!source || source->isPlaying()) {
        return;
    }
    source->Play();
    Tweens::PlayTweenVolume(*source, 1.f, kAmbientFadeTime, Tweens::EasingMode::outQuad, {});
}

void Environment::FadeOutAmbientAudio() {
    AudioSource* source = m_ambientAudioSource.get();
    if (!source) {
        return;
    }
    Ref<AudioSource> keep(*source);
    // The source is stopped only once the fade has ended, and only if it still exists by then.
    Tweens::PlayTweenVolume(*source, 0.f, kAmbientFadeTime, Tweens::EasingMode::outQuad, [keep] {
        if (AudioSource* s = keep.get()) {
            s->Stop();
        }
    });
}

void Environment::CrossFadeBackgroundMusic(float, float, float, float) {}

} // namespace nuppi
