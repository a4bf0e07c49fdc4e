/*
 * Runs one timed show per tap: Clicked starts it, and two delayed calls, Pop and then Done, carry
 * it to the end. m_playing spans the whole chain, 5 + 3 = 8 seconds with the default settings, and
 * keeps a second tap from starting another. Without CharacterInteractions a tap starts no show and
 * goes straight to the base class.
 */
#include "world/actions/jack_in_the_box_demo.h"

#include "engine/core/log.h"
#include "foundation/tweens/tweens.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

void JackInTheBoxDemo::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_pivot", m_pivot);
    v("popAfter", popAfter);
    v("releaseAfter", releaseAfter);
}

// The demo has no morning to wake her: she and the world are free from the start.
void JackInTheBoxDemo::OnStart() {
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        c->BeginJackInBoxEvent.Attach(this, &JackInTheBoxDemo::Began);
        c->BlockInteractions(false);
    }
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
}

void JackInTheBoxDemo::Clicked() {
    CharacterInteractions* nuppi = CharacterInteractions::GetInstance();
    if (m_playing || !nuppi) {
        PressableObject::Clicked();
        return;
    }
    m_playing = true;
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        c->SuppressAmbientAudio(true, 0);
    }
    log::Info("JackInTheBoxDemo::Clicked - Nuppi is on her way.");
    nuppi->PlayJackInTheBox(object());
    // The pop is timed from the tap, not from Began, so popAfter has to cover her walk to the toy
    // as well as the winding.
    CallLater("Pop", popAfter, &JackInTheBoxDemo::Pop);
    PressableObject::Clicked();
}

void JackInTheBoxDemo::Began() {
    log::Info("JackInTheBoxDemo::Began - Nuppi winds the toy.");
}

void JackInTheBoxDemo::Pop() {
    log::Info("JackInTheBoxDemo::Pop - The toy pops.");
    // The scale read here has to be the resting one, which m_playing ensures by keeping shows
    // apart. The toy grows to 1.35 times it in 0.15 seconds and shrinks back in 0.3.
    Vec3 rest = object().localScale();
    Tweens::PlayTweenLocalScale(
        object(), rest * kPopBounce, 0.f, kPopTime, Tweens::EasingMode::outQuad, [this, rest] {
            Tweens::PlayTweenLocalScale(object(), rest, kPopTime * 2, Tweens::EasingMode::inQuad);
        });
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->PlayJackInTheBoxEnd();
    }
    CallLater("Done", releaseAfter, &JackInTheBoxDemo::Done);
}

// Ends the audio suppression begun in Clicked; until m_playing is cleared here, further taps reach
// just the base class.
void JackInTheBoxDemo::Done() {
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        c->SuppressAmbientAudio(false, 0);
    }
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
    m_playing = false;
    log::Info("JackInTheBoxDemo::Done - World input released.");
}

} // namespace nuppi
