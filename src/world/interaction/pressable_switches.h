// Pressables that switch things of the room on and off when tapped: objects shown and hidden
// (a lamp's glow, a curtain's open pose), colliders, the world's input, and particle effects (a
// tap's steam, a bubbling pot). Several can sit on one object and are chained with the children
// and replay lists of the pressable base.
#pragma once

#include "world/interaction/pressable_object.h"

#include <vector>

namespace nuppi {

class AudioSource;
class Collider;
class ParticleSystem;
class SceneObject;
class WorldInteractionManager;

// Switches a list of objects on and off, on the operations its flags allow.
class PressableActivateObjects : public CustomPressableObject {
    NUPPI_COMPONENT(PressableActivateObjects, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;
    void Clicked() override;
    // Switches the objects off when they are on (whatever the initial state), then resets.
    void Reset() override;

    // Toggles m_active and sets every object to match; also the delayed call "Switch".
    void Switch();

    std::vector<Ref<SceneObject>> m_objects;
    bool m_initialState = true;
    bool m_active = true;
    // Seconds between the operation and the switch; 0 or less switches at once.
    float m_delay = 0;

protected:
    void OnStart() override;

private:
    void SwitchAfterDelay();
    void Apply();
};

// Lets the world's input go (allowInput true) or holds it, on the operations its flags allow.
class PressableAllowInputs : public CustomPressableObject {
    NUPPI_COMPONENT(PressableAllowInputs, CustomPressableObject)
public:
    void Fields(FieldVisitor& v) override;

    bool allowInput = false;

protected:
    void OnStart() override;

private:
    void Apply();

    Ref<WorldInteractionManager> m_router;
};

// Switches colliders off while pressed and on again on release, each after its own delay; the
// newest request wins, so a quick tap ends with what the release asks for.
class PressableEnableCollider : public PressableObject {
    NUPPI_COMPONENT(PressableEnableCollider, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;

    Routine SetColliders(bool enable, float delay);

    std::vector<Ref<Collider>> m_colliders;
    float m_delayAfterPress = 0;
    float m_delayAfterRelease = 0;
    int m_routineIndex = 0;
};

// Plays particle effects (and a sound) while pressed and stops them on release.
class PressableParticleSystem : public PressableObject {
    NUPPI_COMPONENT(PressableParticleSystem, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void Released() override;

    // Plays (true) or stops the sound, then every effect.
    void SetParticles(bool emit);
    void PlayParticles() { SetParticles(true); }
    void StopParticles() { SetParticles(false); }

    std::vector<Ref<ParticleSystem>> m_particles;
    Ref<AudioSource> m_audioSource;
};

// Each tap switches an effect's emission on or off; particles already out live their time.
class PressableSwitchParticleSystem : public PressableObject {
    NUPPI_COMPONENT(PressableSwitchParticleSystem, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    // Switches emission off, then resets.
    void Reset() override;

    bool isEmitting() const;
    void Play();
    void Stop();

    Ref<ParticleSystem> m_particleSystem;
    bool m_playOnAwake = false;

protected:
    // Starts with emission off (on with m_playOnAwake); this object replays no children when its
    // reaction ends.
    void OnCreate() override;
};

} // namespace nuppi
