// The bath toy: one of the owned toys floats in front of Nuppi; a tap (or a drop on the tub's toy
// target) has her play with it, the child can lift it out and put it back or throw it away, and
// now and then she drops it over the edge until a tap brings it back.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "routine/bath/bath_activity_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/character/character_expressions.h"
#include "world/drag/draggable_object.h"
#include "world/drag/recipient.h"
#include "world/interaction/pressable_object.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;
using Expr = CharacterExpressions::Expressions;

// A null source is skipped, so callers pass a sound the scene may leave unset without testing it
// first. A delay of zero or less plays at once.
void Play(AudioSource* source, float delay = 0) {
    if (source) {
        if (delay > 0) {
            source->PlayDelayed(delay);
        } else {
            source->Play();
        }
    }
}

// Does nothing when the object or its collider is missing, which lets StopPlayingWithToy and
// DropToy call it before they have tested the toy.
void SetCollider(SceneObject* object, bool enabled) {
    if (object) {
        if (auto* collider = object->GetComponent<Collider>()) {
            collider->SetEnabled(enabled);
        }
    }
}

} // namespace

// Hooks one toy's gestures to the handlers below. A draggable doubles as the pressable; a toy that
// is only pressable gets tap handling but is never dropped on a target. The handlers compare the
// toy with m_toy, so toys that aren't the current one don't react.
void BathActivityManager::SetupToy(SceneObject& toy) {
    auto* drag = toy.GetComponent<DraggableObject>();
    PressableObject* pressable = drag ? drag : toy.GetComponent<PressableObject>();
    if (!pressable) {
        log::Warning("BathActivityManager::SetupToy - '{}' has no pressable; it only floats.",
                     toy.name());
        return;
    }
    // The callbacks hold a Ref and resolve it on each call, because a plain reference would dangle
    // if the toy were destroyed while still attached.
    Ref<SceneObject> self(toy);
    pressable->OnPressed.Attach(this, [this, self] {
        if (SceneObject* t = self.get()) {
            ToyPressed(*t);
        }
    });
    pressable->OnClicked.Attach(this, [this, self] {
        if (SceneObject* t = self.get()) {
            ToyClicked(*t);
        }
    });
    pressable->OnReleased.Attach(this, [this, self] {
        if (SceneObject* t = self.get()) {
            ToyReleased(*t);
        }
    });
    if (drag) {
        drag->OnDroppedOnRecipient.Attach(this, [this, self](Recipient* target) {
            if (SceneObject* t = self.get()) {
                ToyDropped(*t, target);
            }
        });
    }
}

// Swaps the floating toy for a random owned one and floats it in. m_droppedToy stays true until it
// has risen, which keeps MoveToyPivot from shifting the rest position meanwhile.
Routine BathActivityManager::BringToyBoat() {
    if (m_toyInstances.empty()) {
        co_return;
    }
    // Hidden before the pick because the same toy may be chosen again; whichever is chosen is
    // shown only after the wait.
    if (SceneObject* old = m_toy.get()) {
        old->SetActive(false);
    }
    m_droppedToy = true;
    // The upper bound must be exclusive, as the result indexes the list: three toys give 0, 1 or
    // 2.
    const int pick = world().random().Range(0, static_cast<int>(m_toyInstances.size()));
    m_toy = m_toyInstances[static_cast<size_t>(pick)];
    if (SceneObject* toy = m_toy.get()) {
        toy->SetParent(&object(), true);
        toy->SetPosition(m_toyPosition + kToyArrivalOffset);
        toy->SetEulerAngles(m_toyEuler + kToyArrivalTilt);
    }
    co_await Seconds(kToyArrives);
    // Looked up again because m_toy may have changed or gone during the five-second wait.
    if (SceneObject* toy = m_toy.get()) {
        toy->SetActive(true);
        Tweens::PlayTweenPosition(*toy, m_toyPosition, kToyRise, Ease::outQuad);
        // The turn starts half a second into the one-second rise, so it ends at 1.5 seconds, half
        // a second after the toy has reached its place.
        Tweens::PlayTweenRotation(*toy, m_toyEuler, kToyTurnDelay, kToyRise, Ease::inQuad);
    }
    co_await Seconds(kToyRise);
    m_droppedToy = false;
    Play(m_toyAudioSource.get());
    log::Info("BathActivityManager::BringToyBoat - {} floats in.",
              m_toy.get() ? m_toy->name() : std::string("nothing"));
}

void BathActivityManager::ToyPressed(SceneObject& toy) {
    if (&toy != m_toy.get()) {
        return;
    }
    // Marks that a press began on the current toy; ToyReleased ignores a release without it.
    m_pickingToy = true;
    Play(m_pickUpToyAudioSource.get());
}

// m_droppedToy decides what a tap means: play with the toy, or fetch it back.
void BathActivityManager::ToyClicked(SceneObject& toy) {
    if (&toy != m_toy.get()) {
        return;
    }
    if (!m_droppedToy) {
        PlayWithToy();
        return;
    }
    // Lying outside the tub: a tap brings it back over the edge into the water.
    Tweens::StopTweens(toy);
    // Without the marker the first leg already leads to the rest position and the second has no
    // distance to cover.
    const Vec3 over = m_toyFallingPosition.get() ? m_toyFallingPosition->position() : m_toyPosition;
    // Both legs start now: the second waits out the first and carries straight on into the water.
    Ref<SceneObject> self(toy);
    Tweens::PlayTweenPosition(toy, over, 0.f, kToyBackOver, Ease::outQuad, Ease::inQuad,
                              Ease::outQuad, nullptr);
    Tweens::PlayTweenPosition(toy, m_toyPosition, kToyBackOver, kToyBackIn, Ease::outQuad,
                              Ease::inQuad, Ease::inQuad, [this, self] {
                                  if (SceneObject* t = self.get()) {
                                      SplashWater(t->position());
                                  }
                              });
    // The turn takes 0.6 seconds, the sum of the two legs (0.4 + 0.2), so the toy is upright as it
    // lands.
    Tweens::PlayTweenRotation(toy, m_toyEuler, kToyTurnBack, Ease::outQuad);
    // Cleared at take-off rather than on landing, so another tap during the flight already asks
    // her to play.
    m_droppedToy = false;
    Play(m_toyAudioSource.get());
}

// Sorts the end of a press into three cases: a tap, a put-down into the water, or a throw. In the
// last two m_pickingToy stays set until the tween ends.
void BathActivityManager::ToyReleased(SceneObject& toy) {
    if (!m_pickingToy || &toy != m_toy.get()) {
        return;
    }
    auto* drag = toy.GetComponent<DraggableObject>();
    // A tap lifts nothing: the click that follows has her play with the toy.
    if (!drag || glm::length(Vec2(drag->GetDragAmount())) < kToyLiftedBy) {
        m_pickingToy = false;
        return;
    }
    // Left is the side with the larger x. A missing limit becomes a huge value that passes every
    // x, leaving the height alone to decide.
    const float left = m_bathtubLimitLeft.get() ? m_bathtubLimitLeft->position().x : 1e9f;
    const float right = m_bathtubLimitRight.get() ? m_bathtubLimitRight->position().x : -1e9f;
    const Vec3 at = toy.position();
    Ref<SceneObject> self(toy);
    // All three tests must hold for a put-down; otherwise the release counts as a throw.
    if (at.x > right && at.x < left && at.y > m_toyPosition.y + kToyAboveWater) {
        Tweens::StopTweens(toy);
        // Sinks straight down from where it was let go: x is kept, while height and depth come
        // from the rest position, 0.05 lower. m_toyPosition itself doesn't change, so later moves
        // still lead back to it.
        Tweens::PlayTweenPosition(toy, Vec3(at.x, m_toyPosition.y - kToyUnderRest, m_toyPosition.z),
                                  0.f, kToyIntoWater, Ease::outQuad, Ease::inQuad, Ease::outQuad,
                                  [this] {
                                      m_droppedToy = false;
                                      m_pickingToy = false;
                                  });
        Tweens::PlayTweenRotation(toy, m_toyEuler, kToyTurnBack, Ease::outQuad);
        return;
    }
    // The throw aims along the last drag step, fifty times as far: a step of 0.02 in x aims one
    // unit away.
    Tweens::PlayTweenPositionWithGravity(toy, at + kThrowFactor * drag->GetDelta(), kThrowTime,
                                         Ease::outQuad, [this] {
                                             m_droppedToy = false;
                                             m_pickingToy = false;
                                             // The bath may have ended during the one-second
                                             // flight, and then no new toy should arrive.
                                             if (m_started) {
                                                 StartRoutine(BringToyBoat());
                                             }
                                         });
}

void BathActivityManager::ToyDropped(SceneObject& toy, Recipient* target) {
    if (&toy != m_toy.get() || !target || target != m_toyRecipient.get()) {
        return;
    }
    Play(m_putDownToyAudioSource.get(), kToyPutDownAfter);
    PlayWithToy();
}

// Runs only if the action gate is open, and closes it for ten seconds. The play ends through
// exactly one of the two calls scheduled at the bottom.
void BathActivityManager::PlayWithToy() {
    TryAction(kGateToy, [this] {
        SceneObject* toy = m_toy.get();
        if (!toy) {
            return;
        }
        if (world().random().Value() > 0.5f) {
            CharacterBehaviour* c = Character();
            NarratorManager* narrator = NarratorManager::GetInstance();
            if (c && c->AudioClips() && narrator) {
                const auto& sets = c->AudioClips()->Bathroom;
                // The toy's kind is read from its object name, case-sensitively and with "Boat"
                // tested first; a toy with neither word gets no line.
                if (toy->name().find("Boat") != std::string::npos && !sets.BoatSongs.empty()) {
                    narrator->StartDialog(NextLine(sets.BoatSongs));
                } else if (toy->name().find("Duck") != std::string::npos &&
                           !sets.DuckyInteractions.empty()) {
                    narrator->StartDialog(NextLine(sets.DuckyInteractions));
                }
            }
        }
        Play(m_splashAudioSource.get(), kToySplashAfter);
        // Keeps taps off the toy while she holds it. Both StopPlayingWithToy and DropToy switch
        // the collider back on.
        SetCollider(toy, false);
        Tweens::StopTweens(*toy);
        Tweens::PlayTweenPosition(*toy, m_toyPosition, kToyToPlay, Ease::outQuad);
        Tweens::PlayTweenRotation(*toy, kToyPlayEuler, kToyToPlay, Ease::outQuad);
        m_playingToy = true;
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->Bath();
            verbs->BathPlayWithToy(*toy);
        }
        // An even chance: 0 to 4 drops the toy after 10 seconds, 5 to 9 ends the play quietly
        // after 10.5.
        if (world().random().Range(0, 10) < 5) {
            CallLater("DropToy", kToyDropAfter, &BathActivityManager::DropToy);
        } else {
            CallLater("StopPlayingWithToy", kToyStopAfter,
                      &BathActivityManager::StopPlayingWithToy);
        }
        log::Info("BathActivityManager::PlayWithToy - Nuppi plays with {}.", toy->name());
    });
}

void BathActivityManager::StopPlayingWithToy() {
    // Both timers are cancelled because this can also run early, and a leftover call would end or
    // drop a later play.
    CancelCall("DropToy");
    CancelCall("StopPlayingWithToy");
    m_lastActionTime = Now();
    SceneObject* toy = m_toy.get();
    SetCollider(toy, true);
    m_playingToy = false;
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BathStopPlayingWithToy();
        verbs->Bath();
    }
    // Tested only here, so that the flags, timers and her pose are reset even when the toy is
    // gone.
    if (!toy) {
        return;
    }
    toy->SetParent(&object(), true);
    Tweens::StopTweens(*toy);
    Tweens::PlayTweenPosition(*toy, m_toyPosition, kToyStopPosition, Ease::inQuad);
    Tweens::PlayTweenRotation(*toy, m_toyEuler, kToyStopRotation, Ease::inQuad);
    log::Info("Stop Playig");
    Tweens::PlayTweenPosition(*toy, m_toyPosition, kToyStopSettle, Ease::outQuad);
    Tweens::PlayTweenLocalRotation(*toy, kToyPlayEuler, kToyStopSettle, Ease::outQuad);
}

// Ends the play by letting the toy fall outside the tub. m_droppedToy then makes the next tap
// bring it back through ToyClicked.
void BathActivityManager::DropToy() {
    // While the child is rubbing her, the toy goes back to the water instead of falling.
    if (m_rubbing) {
        log::Info("Cancel Drop");
        StopPlayingWithToy();
        return;
    }
    SceneObject* toy = m_toy.get();
    SetCollider(toy, true);
    m_droppedToy = true;
    m_playingToy = false;
    m_lastActionTime = Now() + kGateDrop;
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BathDropToy();
    }
    log::Info("Drop toy");
    if (CharacterBehaviour* c = Character(); c && c->Expressions.get()) {
        c->Expressions->SetExpression(kDropFaceAfter, Expr::OhNoes, kDropFace);
    }
    if (toy) {
        toy->SetParent(&object(), true);
        // Each missing marker falls back on the point before it; with neither, the toy stays where
        // she let go.
        const Vec3 over =
            m_toyFallingPosition.get() ? m_toyFallingPosition->position() : toy->position();
        const Vec3 down = m_toyDropPosition.get() ? m_toyDropPosition->position() : over;
        Tweens::PlayTweenPosition(*toy, over, 0.f, kDropOver, Ease::outQuad, Ease::inQuad,
                                  Ease::outQuad, nullptr);
        // Delayed by the length of the first leg, so the toy reaches the bottom after 1.25
        // seconds.
        Tweens::PlayTweenPosition(*toy, down, kDropOver, kDropDown, Ease::outQuad, Ease::inQuad,
                                  Ease::outQuad, nullptr);
        if (SceneObject* drop = m_toyDropPosition.get()) {
            Tweens::PlayTweenRotation(*toy, drop->eulerAngles(), 0.f, kDropDown, Ease::inQuad);
        }
    }
    Play(m_splashAudioSource.get());
    if (CharacterBehaviour* c = Character(); c && c->AudioClips()) {
        if (NarratorManager* narrator = NarratorManager::GetInstance()) {
            const VoiceSet& set = c->AudioClips()->Bathroom.DropItemsOutOfBath;
            if (!set.empty()) {
                narrator->StartDialog(kDropLineAfter, ListExtensions::Pick(set));
            }
        }
    }
}

// Shifts the rest position that the toy's moves aim for, not the toy itself. A dropped toy is left
// alone.
void BathActivityManager::MoveToyPivot() {
    if (m_droppedToy) {
        return;
    }
    if (m_moveToyPivotRoutine.running()) {
        StopRoutine(m_moveToyPivotRoutine);
        // Restored before the routine saves it again, or the offset would add up: from x = 1.0, a
        // second call would save 0.7 as the rest, move to 0.4 and finally settle at 0.7.
        m_toyPosition = m_toyRestBeforeMove;
    }
    m_moveToyPivotRoutine = StartRoutine(MoveToyPivotRoutine());
}

Routine BathActivityManager::MoveToyPivotRoutine() {
    m_toyRestBeforeMove = m_toyPosition;
    co_await Seconds(kMakeRoomAfter);
    m_toyPosition = m_toyRestBeforeMove + kMakeRoomOffset;
    co_await Seconds(kMakeRoomFor);
    m_toyPosition = m_toyRestBeforeMove;
}

void BathActivityManager::ReturnToyToRest() {
    SceneObject* toy = m_toy.get();
    if (!toy) {
        return;
    }
    // Stopped first, since a running tween would carry the toy away from the place set below.
    Tweens::StopTweens(*toy);
    toy->SetActive(false);
    toy->SetParent(&object(), true);
    toy->SetPosition(m_toyPosition);
    toy->SetEulerAngles(m_toyEuler);
}

} // namespace nuppi
