/*
 * Plays one round of the toy at a time, with m_playing set from the tap until Finish clears it.
 * Clicked draws both the wait and the outcome at once and queues Pop or Fail; meanwhile the
 * character's event starts the crank sound by way of BeganPlaying. Pop and Fail both silence the
 * crank, tell her which ending to play and hand over to Finish, which speaks her line and gives
 * back the ambient sound and the world's input.
 */
#include "routine/livingroom/jack_in_the_box.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/list_extensions.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {

void JackInTheBox::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_pivot", m_pivot);
    v("m_windingSource", m_windingSource);
    v("m_popSource", m_popSource);
}

void JackInTheBox::OnStart() {
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        c->BeginJackInBoxEvent.Attach(this, &JackInTheBox::BeganPlaying);
    }
}

void JackInTheBox::Clicked() {
    if (m_playing) {
        return;
    }
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    // Seated on the couch she cannot come to play: the toy waits, rather than pop and end her
    // play where she sits, which would free her standing on the cushion.
    if (c && c->Sitting()) {
        log::Info("JackInTheBox - Nuppi is sitting; the toy waits for her.");
        return;
    }
    if (c) {
        c->SuppressAmbientAudio(true, 0);
    }
    m_playing = true;
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->PlayJackInTheBox(object());
    }
    if (auto* toy = object().GetComponent<Animator>()) {
        // A trigger left set from an earlier round could fire in this one, so both are cleared.
        toy->ResetTrigger("Pop");
        toy->ResetTrigger("Fail");
    }
    const float wait = world().random().Range(kMinWait, kMaxWait);
    // With kPopOutOfTen at 7 the test is draw > 2: 3 to 9 pop, 0 to 2 fail.
    if (world().random().Range(0, 10) > 9 - kPopOutOfTen) {
        CallLater("Pop", wait, &JackInTheBox::Pop);
    } else {
        CallLater("Fail", wait, &JackInTheBox::Fail);
    }
    PressableObject::Clicked();
}

void JackInTheBox::BeganPlaying() {
    CallLater("StartWinding", kCrankAfter, &JackInTheBox::StartWinding);
}

void JackInTheBox::StartWinding() {
    if (AudioSource* crank = m_windingSource.get()) {
        crank->Play();
    }
}

void JackInTheBox::Pop() {
    // If she began late, the crank's start may still be pending: with a wait of 4 s and play begun
    // at 3.5 s it is due at 4.5 s, and would sound after the jack is out.
    CancelCall("StartWinding");
    if (AudioSource* crank = m_windingSource.get()) {
        crank->Stop();
    }
    if (AudioSource* pop = m_popSource.get()) {
        pop->PlayDelayed(kPopSoundAfter);
    }
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->PlayJackInTheBoxEnd();
    }
    log::Info("JackInTheBox::Pop - The jack pops out.");
    StartRoutine(Finish(true));
}

void JackInTheBox::Fail() {
    CancelCall("StartWinding");
    if (AudioSource* crank = m_windingSource.get()) {
        crank->Stop();
    }
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->PlayJackInTheBoxFail();
    }
    log::Info("JackInTheBox::Fail - The jack stays in.");
    StartRoutine(Finish(false));
}

Routine JackInTheBox::Finish(bool popped) {
    co_await Seconds(kFinishAfter);
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    NarratorManager* narrator = NarratorManager::GetInstance();
    if (c && c->AudioClips() && narrator) {
        const VoiceSet& set =
            popped ? c->AudioClips()->Toys.JackPop : c->AudioClips()->Toys.JackFail;
        if (!set.empty()) {
            narrator->StartDialog(ListExtensions::Pick(set));
        }
    }
    // These last steps run even when no line could be spoken; otherwise m_playing would stay set
    // and further taps would be ignored.
    m_playing = false;
    if (c) {
        c->SuppressAmbientAudio(false, 0);
    }
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
    log::Info("JackInTheBox::Finish - Ready to be wound again.");
}

} // namespace nuppi
