/*
 * Runs the scooter through approach, ride and return by attaching handlers to the character's
 * movement events. A tap sends her to the pivot with world input suspended; her arrival ends the
 * approach and parents the scooter to her, and a tap on her ends the ride and leaves it without a
 * parent. The flags m_approaching and m_riding record which handlers are attached, so they must
 * change together with them. After a room change, a scooter left out of view goes back to the
 * place and parent stored at creation.
 */
#include "play/scooter/scooter_view.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/tweens/tweens.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;
using Mask = LayerMasksDefinitions::InteractionMask;

void SetInteraction(Mask mask) {
    if (LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance()) {
        masks->interactionType = mask;
    }
}

void SuspendWorldInput(bool suspend) {
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

} // namespace

void ScooterView::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_pivot", m_pivot);
    v("scooterAudio", scooterAudio);
}

void ScooterView::OnCreate() {
    PressableObject::OnCreate();
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        m_character = Ref<CharacterBehaviour>(*c);
    }
    // World place and parent as they stand at creation; ReturnHome puts them back.
    m_position = object().position();
    m_eulerAngles = object().eulerAngles();
    if (SceneObject* home = object().parent()) {
        m_homeParent = Ref<SceneObject>(*home);
    }
}

void ScooterView::OnStart() {
    // The character may not have existed yet in OnCreate, so she is looked up again.
    if (!m_character.get()) {
        if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
            m_character = Ref<CharacterBehaviour>(*c);
        }
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->EndTransition.Attach(this, &ScooterView::ReturnHome);
        m_listeningToRoomChanges = true;
    }
}

void ScooterView::OnDestroy() {
    ListenToApproach(false);
    ListenToRide(false);
    // Detached only if OnStart attached it, and only while the manager still exists.
    if (m_listeningToRoomChanges) {
        if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
            rooms->EndTransition.Detach(this, &ScooterView::ReturnHome);
        }
    }
}

CharacterBehaviour* ScooterView::Character() const {
    // The kept reference comes first; the current instance stands in when that is empty.
    if (CharacterBehaviour* c = m_character.get()) {
        return c;
    }
    return CharacterBehaviour::GetInstance();
}

// --- Getting to it ---

void ScooterView::ListenToApproach(bool listen) {
    CharacterBehaviour* c = Character();
    // Acts only on a change, so the handlers are not attached or detached twice in a row; without
    // a character the flag keeps its value.
    if (c == nullptr || listen == m_approaching) {
        return;
    }
    m_approaching = listen;
    if (listen) {
        c->OnArrivedAtPosition.Attach(this, &ScooterView::ArrivedAtScooter);
        c->OnMoveToPosition.Attach(this, &ScooterView::CancelScooter);
        c->OnChangedPath.Attach(this, &ScooterView::CancelScooter);
        c->OnCanceledMovement.Attach(this, &ScooterView::CancelScooter);
    } else {
        c->OnArrivedAtPosition.Detach(this, &ScooterView::ArrivedAtScooter);
        c->OnMoveToPosition.Detach(this, &ScooterView::CancelScooter);
        c->OnChangedPath.Detach(this, &ScooterView::CancelScooter);
        c->OnCanceledMovement.Detach(this, &ScooterView::CancelScooter);
    }
}

void ScooterView::Clicked() {
    log::Info("ScooterView::Clicked");
    CharacterBehaviour* c = Character();
    if (c == nullptr || !c->CanMove()) {
        log::Info("ScooterView::Clicked - Can't Move.");
        return;
    }
    SceneObject* pivot = m_pivot.get();
    if (pivot == nullptr) {
        return;
    }
    // Drops the handlers of an approach still under way, so a second tap does not attach them
    // twice.
    ListenToApproach(false);
    // Her arrival first, then her walk, then the cancels: the walk's own start must not call it
    // off.
    c->OnArrivedAtPosition.Attach(this, &ScooterView::ArrivedAtScooter);
    c->Move(pivot->position(), false);
    c->OnMoveToPosition.Attach(this, &ScooterView::CancelScooter);
    c->OnChangedPath.Attach(this, &ScooterView::CancelScooter);
    c->OnCanceledMovement.Attach(this, &ScooterView::CancelScooter);
    m_approaching = true;
    // Held until EndApproach, on arrival or cancel, gives the input back.
    SuspendWorldInput(true);
    PressableObject::Clicked();
}

// Reached when she gets a new destination, a changed path or a cancelled walk. With userInput true
// the approach always ends; otherwise it goes on only while her navigator is moving and has a
// currentObstacle.
void ScooterView::CancelScooter(SceneObject& navigator, Vec3, bool userInput) {
    // A detour round furniture on the way is part of the walk to the scooter, not a new one.
    if (auto* walker = navigator.GetComponent<NavigatorBehaviour>();
        !userInput && walker && walker->Moving() && walker->currentObstacle) {
        return;
    }
    EndApproach();
}

void ScooterView::EndApproach() {
    log::Info("ScooterView::CancelScooter");
    ListenToApproach(false);
    SuspendWorldInput(false);
}

void ScooterView::ArrivedAtScooter(SceneObject&, Vec3) {
    // The approach handlers go before the ride begins; otherwise her first move on the scooter
    // would reach CancelScooter.
    EndApproach();
    JumpOnScooter();
}

// --- Riding ---

void ScooterView::ListenToRide(bool listen) {
    CharacterBehaviour* c = Character();
    if (c == nullptr || listen == m_riding) {
        return;
    }
    // The flag changes only here, and JumpOnScooter and JumpOffScooter use it to ignore calls that
    // come at the wrong time.
    m_riding = listen;
    using Arrived = void (ScooterView::*)(SceneObject&, Vec3);
    using Cancelled = void (ScooterView::*)(SceneObject&, Vec3, bool);
    // A tap on her ends the ride through this component. The casts below choose between the two
    // StopScooterAudio overloads: arrival passes two arguments, a cancel three.
    auto* her = c->object().GetComponent<PressableObject>();
    if (listen) {
        if (her) {
            her->OnClicked.Attach(this, &ScooterView::JumpOffScooter);
        }
        c->OnMoveToPosition.Attach(this, &ScooterView::ScooterSound);
        c->OnArrivedAtPosition.Attach(this, static_cast<Arrived>(&ScooterView::StopScooterAudio));
        c->OnCanceledMovement.Attach(this, static_cast<Cancelled>(&ScooterView::StopScooterAudio));
    } else {
        if (her) {
            her->OnClicked.Detach(this, &ScooterView::JumpOffScooter);
        }
        c->OnMoveToPosition.Detach(this, &ScooterView::ScooterSound);
        c->OnArrivedAtPosition.Detach(this, static_cast<Arrived>(&ScooterView::StopScooterAudio));
        c->OnCanceledMovement.Detach(this, static_cast<Cancelled>(&ScooterView::StopScooterAudio));
    }
}

void ScooterView::JumpOnScooter() {
    CharacterBehaviour* c = Character();
    CharacterInteractions* nuppi = CharacterInteractions::GetInstance();
    if (c == nullptr || nuppi == nullptr || m_riding) {
        return;
    }
    AnalyticsManager::Instance().ScooterBeginActivity();
    SuspendWorldInput(false);
    log::Info("ScooterView::JumpOnScooter");
    m_moved = true;
    ListenToRide(true);
    SceneObject& scooter = object();
    // Parented before the tweens start, because kRidePosition and the zero rotation are relative
    // to her.
    scooter.SetParent(&c->object(), true);
    Tweens::PlayTweenLocalPosition(scooter, kRidePosition, kRideTween, Ease::outQuad);
    Tweens::PlayTweenLocalRotation(scooter, Vec3(0), kRideTween, Ease::outQuad);
    nuppi->JumpOnScooter();
    SetInteraction(Mask::CharacterAndDoors);
}

void ScooterView::JumpOffScooter() {
    if (!m_riding) {
        return;
    }
    AnalyticsManager::Instance().ExitActivity();
    // Her own jump off clicks her again; with this handler gone first, that click ends here.
    if (CharacterBehaviour* c = Character()) {
        if (auto* her = c->object().GetComponent<PressableObject>()) {
            her->OnClicked.Detach(this, &ScooterView::JumpOffScooter);
        }
    }
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->JumpOffScooter();
    }
    // A jump off within the tween's 0.25 seconds would otherwise leave it running, and without a
    // parent it would pull the scooter towards kRidePosition as a world position.
    Tweens::StopTweens(object());
    // Having no parent marks a scooter left behind, which ReturnHome looks for.
    object().SetParent(nullptr, true);
    SetInteraction(Mask::CharacterAndObjects);
    if (AudioSource* sound = scooterAudio.get()) {
        sound->Stop();
    }
    ListenToRide(false);
    log::Info("ScooterView::JumpOffScooter");
}

void ScooterView::ScooterSound(SceneObject&, Vec3, bool) {
    // A new destination during the ride leaves the playing sound alone instead of starting it
    // over.
    if (AudioSource* sound = scooterAudio.get(); sound && !sound->isPlaying()) {
        sound->Play();
    }
}

void ScooterView::StopScooterAudio(SceneObject&, Vec3) {
    if (AudioSource* sound = scooterAudio.get()) {
        sound->Stop();
    }
}

void ScooterView::StopScooterAudio(SceneObject&, Vec3, bool) {
    if (AudioSource* sound = scooterAudio.get()) {
        sound->Stop();
    }
}

// --- Back to its place ---

void ScooterView::ReturnHome() {
    // Passes only a scooter that was ridden and then left; during the ride its parent is the
    // character.
    if (!m_moved || object().parent() != nullptr) {
        return;
    }
    auto* r = object().GetComponentInChildren<Renderer>();
    // Still in view, it stays put and is tried again after the next room change, as m_moved
    // remains true.
    if (r != nullptr && r->isVisible()) {
        return;
    }
    m_moved = false;
    // Back under its room, so that it is shown and hidden with it again.
    if (SceneObject* home = m_homeParent.get()) {
        object().SetParent(home, true);
    }
    // Set after the parent, so the stored world place holds whatever the room's own transform is.
    object().SetPosition(m_position);
    object().SetEulerAngles(m_eulerAngles);
    log::Info("ScooterView::ReturnHome - The scooter is back in its place.");
}

} // namespace nuppi
