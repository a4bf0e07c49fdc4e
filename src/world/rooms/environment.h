// A room of the house or the garden. Each room is a scene object with one Environment: markers for
// its walking depths (foreground, midground, background), its left and right borders (screen right
// is world -x, so the right border has the smaller x), the point where Nuppi is put when she jumps
// straight in, its ambient light colours, its camera distances and the links to the rooms beside,
// above and below it. The rooms form a graph through those links; the room manager walks it.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <string>

namespace nuppi {

class AudioSource;
class Environment;
class SceneObject;

// One link from the side of a room to another room: the stairs, a doorway, the front door.
class EnvironmentTransition : public Component {
    NUPPI_COMPONENT(EnvironmentTransition, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Seconds of the walk over; 0 or less jumps straight in.
    float TransitionTime = 2.25f;
    // Where Nuppi walks to in the target room; its midground when not set.
    Ref<SceneObject> NuppiTarget;
    // The room the link leads to.
    Ref<nuppi::Environment> Environment;
    // How far outside the camera's view Nuppi is placed when she must come in from off screen.
    float SpawnTargetXOffset = 2.f;
};

// What a room change announces: the room being entered, how long the change takes (0 for a
// jump) and where Nuppi is sent.
struct EnvironmentTransitionEventArgs {
    nuppi::Environment* Environment = nullptr;
    float TransitionTime = 0;
    Vec3 NuppiTarget{0};

    // From a link: its room and time, and its target object's position, else the room's midground.
    static EnvironmentTransitionEventArgs FromLink(const EnvironmentTransition& link);
    // From a room alone (a jump): no time, and the room's midground.
    static EnvironmentTransitionEventArgs FromRoom(nuppi::Environment& room);
};

class Environment : public Component {
    NUPPI_COMPONENT(Environment, Component)
public:
    void Fields(FieldVisitor& v) override;

    // World positions of the markers; a marker that is not set reads as the room's own position.
    Vec3 Foreground() const;
    Vec3 Midground() const;
    Vec3 Background() const;
    Vec3 BorderLimitLeft() const;
    Vec3 BorderLimitRight() const;
    // The spawn point, or the midground marker when none is set (nullptr when neither is).
    SceneObject* SpawnPoint() const;
    // The camera plane's position, else the midground's, else zero.
    Vec3 CameraStartPosition() const;
    // The room's name: the name of its scene object.
    const std::string& RoomName() const;

    // Fades of the room's own ambient source: in (if set and silent) to full volume, out to
    // silence and then stopped.
    void FadeInAmbientAudio();
    void FadeOutAmbientAudio();
    // Music is the room manager's; the room itself changes nothing.
    void CrossFadeBackgroundMusic(float delayOut, float fadeTimeOut, float delayIn,
                                  float fadeTimeIn);

    Ref<SceneObject> m_foreground;
    Ref<SceneObject> m_midground;
    Ref<SceneObject> m_background;
    Ref<SceneObject> m_borderLimitLeft;
    Ref<SceneObject> m_borderLimitRight;
    Ref<SceneObject> m_spawnPoint;
    Ref<SceneObject> m_cameraPlane;
    Ref<EnvironmentTransition> LeftEnvironmentTransition;
    Ref<EnvironmentTransition> RightEnvironmentTransition;
    Ref<EnvironmentTransition> UpEnvironmentTransition;
    Ref<EnvironmentTransition> DownEnvironmentTransition;
    Ref<AudioSource> m_ambientAudioSource;
    // Depth offset, and its random extra, for things that fall to the floor.
    float ObjectDropZOffset = 1.f;
    float ObjectDropZOffsetRandomness = 0.2f;
    // The room camera's distance in front of the midground and height above it.
    float CameraDistance = 22.f;
    float CameraHeight = 1.75f;
    // Drag depth for things that have no rule of their own.
    float DraggableObjectsDistance = 10.f;
    // The room's ambient light: sky, horizon and ground.
    Color SkyColor{1, 1, 1, 1};
    Color EquatorColor{1, 1, 1, 1};
    Color GroundColor{1, 1, 1, 1};
    bool CanScooter = true;
    // Whether voices echo in this room.
    bool ReverbAudio = false;

private:
    Vec3 MarkerPosition(const Ref<SceneObject>& marker) const;
};

} // namespace nuppi
