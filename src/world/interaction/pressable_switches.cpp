/*
 * Turns presses, releases and clicks into on/off changes of scene objects, world input, colliders,
 * sounds and particle effects. The operations that are overridden here change their targets first
 * and then call the base, so the object's event and its children see the new state; the input
 * switch instead listens to its own events. Delays run through a named delayed call or a routine,
 * and empty target slots are skipped.
 */
#include "world/interaction/pressable_switches.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

// --- PressableActivateObjects ---

void PressableActivateObjects::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("m_objects", m_objects);
    v("m_initialState", m_initialState);
    v("m_active", m_active);
    v("m_delay", m_delay);
}

void PressableActivateObjects::OnStart() {
    // The initial state replaces whatever m_active was loaded with, and it is applied at once,
    // without m_delay.
    m_active = m_initialState;
    Apply();
}

void PressableActivateObjects::Apply() {
    for (auto& o : m_objects) {
        if (SceneObject* target = o.get()) {
            target->SetActive(m_active);
        }
    }
}

void PressableActivateObjects::Switch() {
    // The flag is flipped, not the objects: one that was changed elsewhere is brought back in line
    // with the others here.
    m_active = !m_active;
    Apply();
}

void PressableActivateObjects::SwitchAfterDelay() {
    if (m_delay > 0) {
        CallLater("Switch", m_delay, &PressableActivateObjects::Switch);
    } else {
        Switch();
    }
}

void PressableActivateObjects::Pressed() {
    // The flag is tested here as well as in the base, because the switch happens before the base
    // call and would otherwise run with the flag off.
    if (triggerOnPressed) {
        SwitchAfterDelay();
    }
    CustomPressableObject::Pressed();
}

void PressableActivateObjects::Released() {
    if (triggerOnReleased) {
        SwitchAfterDelay();
    }
    CustomPressableObject::Released();
}

void PressableActivateObjects::Clicked() {
    if (triggerOnClicked) {
        SwitchAfterDelay();
    }
    CustomPressableObject::Clicked();
}

void PressableActivateObjects::Reset() {
    // Goes off at once, ignoring m_delay. When m_active is already false the objects are left
    // alone and only the base reset runs.
    if (m_active) {
        Switch();
    }
    CustomPressableObject::Reset();
}

// --- PressableAllowInputs ---

void PressableAllowInputs::Fields(FieldVisitor& v) {
    CustomPressableObject::Fields(v);
    v("allowInput", allowInput);
}

void PressableAllowInputs::OnStart() {
    if (auto* router = world().FindObjectOfType<WorldInteractionManager>(true)) {
        m_router = Ref<WorldInteractionManager>(*router);
    }
    // The flags are read once, at start; turning one on later does not attach the handler for that
    // operation.
    if (triggerOnClicked) {
        OnClicked.Attach(this, &PressableAllowInputs::Apply);
    }
    if (triggerOnPressed) {
        OnPressed.Attach(this, &PressableAllowInputs::Apply);
    }
    if (triggerOnReleased) {
        OnReleased.Attach(this, &PressableAllowInputs::Apply);
    }
}

void PressableAllowInputs::Apply() {
    if (WorldInteractionManager* router = m_router.get()) {
        // The router's flag has the opposite sense: allowInput true means suspend false.
        router->SetSuspendInput(!allowInput);
    }
}

// --- PressableEnableCollider ---

void PressableEnableCollider::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_colliders", m_colliders);
    v("m_delayAfterPress", m_delayAfterPress);
    v("m_delayAfterRelease", m_delayAfterRelease);
}

void PressableEnableCollider::Pressed() {
    StartRoutine(SetColliders(false, m_delayAfterPress));
    PressableObject::Pressed();
}

void PressableEnableCollider::Released() {
    StartRoutine(SetColliders(true, m_delayAfterRelease));
    PressableObject::Released();
}

Routine PressableEnableCollider::SetColliders(bool enable, float delay) {
    // Takes a number that makes older waiting requests stale. With a press delay of 0.5 and a
    // release delay of 0, a press takes 1 and a release 0.1 seconds later takes 2 and switches the
    // colliders on; when the press wakes, 1 no longer equals 2 and it ends without switching them
    // off.
    int index = ++m_routineIndex;
    if (delay > 0) {
        co_await Seconds(delay);
    }
    if (index != m_routineIndex) {
        co_return;
    }
    for (auto& c : m_colliders) {
        if (Collider* collider = c.get()) {
            collider->SetEnabled(enable);
        }
    }
}

// --- PressableParticleSystem ---

void PressableParticleSystem::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_particles", m_particles);
    v("m_audioSource", m_audioSource);
}

void PressableParticleSystem::Pressed() {
    SetParticles(true);
    PressableObject::Pressed();
}

void PressableParticleSystem::Released() {
    SetParticles(false);
    PressableObject::Released();
}

void PressableParticleSystem::SetParticles(bool emit) {
    if (AudioSource* source = m_audioSource.get()) {
        emit ? source->Play() : source->Stop();
    }
    for (auto& p : m_particles) {
        if (ParticleSystem* particles = p.get()) {
            emit ? particles->Play() : particles->Stop();
        }
    }
}

// --- PressableSwitchParticleSystem ---

void PressableSwitchParticleSystem::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_particleSystem", m_particleSystem);
    v("m_playOnAwake", m_playOnAwake);
}

void PressableSwitchParticleSystem::OnCreate() {
    // Emission goes off first because Play returns early while the effect is emitting, and would
    // then never reach the call that starts it.
    Stop();
    if (m_playOnAwake) {
        Play();
    }
}

bool PressableSwitchParticleSystem::isEmitting() const {
    const ParticleSystem* particles = m_particleSystem.get();
    // A missing effect counts as not emitting, so a press goes to Play, which returns without
    // doing anything.
    return particles && particles->isEmitting();
}

void PressableSwitchParticleSystem::Play() {
    ParticleSystem* particles = m_particleSystem.get();
    if (!particles || isEmitting()) {
        return;
    }
    particles->SetEmissionEnabled(true);
    // An effect can still be playing with its emission off, since Stop leaves it running; then
    // switching emission back on is enough.
    if (!particles->isPlaying()) {
        particles->Play();
    }
}

void PressableSwitchParticleSystem::Stop() {
    if (ParticleSystem* particles = m_particleSystem.get()) {
        particles->SetEmissionEnabled(false);
    }
}

void PressableSwitchParticleSystem::Pressed() {
    isEmitting() ? Stop() : Play();
    PressableObject::Pressed();
}

void PressableSwitchParticleSystem::Reset() {
    // The effect ends up off even when m_playOnAwake had it on at the start.
    Stop();
    PressableObject::Reset();
}

} // namespace nuppi
