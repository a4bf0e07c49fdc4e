// The second phase of a bake: Nuppi stirs with the wooden spoon while the fillings she owns rise
// into view; each one restarts the stirring. The next button (or the last filling) ends it, and
// Mum brings the tin for the pour.
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/tweens/tweens.h"
#include "routine/activity/activity_ui.h"
#include "routine/baking/baking_activity_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/holder.h"

namespace nuppi {

namespace {
using E = Tweens::EasingMode;
} // namespace

// Runs both for the first stir and, through ContinueMixing, for each restart. It only sets things
// going: the steps that follow are named delayed calls, and the names matter because CancelCall
// finds them by the same strings.
void BakingActivityManager::Mixing() {
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BakingMix();
    }
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (m_spoon && nuppi && nuppi->HandPivotRight) {
        Tweens::PlayTweenPosition(*m_spoon, *nuppi->HandPivotRight, 0.f, kSpoonToHand, E::outQuad,
                                  E::inQuad, E::outQuad, {});
    }
    CallLater("GrabSpoon", kGrabSpoon, &BakingActivityManager::GrabSpoon);
    // A restart finds Mixing already set and skips this block, so the tray does not rise again and
    // input is not blocked again. That is why m_state is written at the end of the method and not
    // at the top.
    if (m_state != BakingState::Mixing) {
        CallLater("BlockInput", kBlockInput, &BakingActivityManager::BlockInput);
        CallLater("AllowInput", kAllowInput, &BakingActivityManager::AllowInput);
        if (SceneObject* tray = m_extraIngredientsGroup.get()) {
            Tweens::PlayTweenPosition(*tray, m_extraIngredientsGroupPosition, kBlockInput,
                                      kFillingsRise, E::inQuad, E::outQuad, E::inQuad,
                                      [this] { PlayEffect(m_itemsAppearAudio); });
        }
    }
    // Index 2 is the source that StopMixing and PostMixing silence, so the number has to stay the
    // same in all three places.
    PlaySound(m_stirringAudio, 2, true);
    CallLater("FinishMixingButton", kFinishMixingButton,
              &BakingActivityManager::FinishMixingButton);
    CallLater("StopMixing", kStopMixing, &BakingActivityManager::StopMixing);
    m_state = BakingState::Mixing;
}

// Runs some time after the spoon began moving to the hand, so character and spoon are looked up
// and checked afresh. If either is gone, nothing is held.
void BakingActivityManager::GrabSpoon() {
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (!nuppi || !m_spoon) {
        return;
    }
    if (Holder* hand = nuppi->object().GetComponentInChildren<Holder>()) {
        hand->Hold(*m_spoon);
    }
}

void BakingActivityManager::FinishMixingButton() {
    CancelCall("FinishMixingButton");
    // With every filling in, two ways out are open at once: the button below and this timer.
    // PostMixing cancels the timer, so a press on the button does not lead to a second ending.
    if (AllFillingsIn()) {
        CallLater("FinishMixing", kFinishMixing, &BakingActivityManager::FinishMixing);
    }
    if (ActivityUI* ui = Overlay()) {
        ui->SetButtonNextAction([this] { PostMixing(); });
        ui->ShowButtonNext(true);
    }
}

void BakingActivityManager::FinishMixing() {
    if (ActivityUI* ui = Overlay()) {
        ui->ShowButtonNext(false);
    }
    PostMixing();
}

void BakingActivityManager::StopMixing() {
    // The size test comes first because indexing a shorter list would be out of bounds; the entry
    // itself may also be empty.
    if (m_audioSources.size() > 2 && m_audioSources[2]) {
        m_audioSources[2]->Stop();
    }
    log::Info("Stop Mixing");
    // The handle is kept so that ContinueMixing and PostMixing can end the routine while it waits.
    // Otherwise it would take the spoon away in the middle of a new stir.
    m_stopMixingBehaviour = StartRoutine(StopMixingBehaviour());
}

Routine BakingActivityManager::StopMixingBehaviour() {
    if (Animator* a = NuppisAnimator()) {
        a->ResetTrigger("BeginStirring");
        a->SetTrigger("StopStirring");
    }
    // A filling that restarts the stirring within this second ends the routine here, so the spoon
    // never leaves the hand.
    co_await Seconds(1.f);
    CameraManager* cameras = CameraManager::GetInstance();
    if (cameras && cameras->GetActiveCamera()) {
        NuppiLooksAt(&cameras->GetActiveCamera()->object());
    }
    if (m_spoon) {
        if (CharacterBehaviour* nuppi = CharacterOrNull()) {
            // Lets go only if the hand holds the spoon itself; anything else in it stays there.
            if (Holder* hand = nuppi->object().GetComponentInChildren<Holder>();
                hand && hand->HeldObject() == m_spoon.get()) {
                hand->Drop();
            }
        }
        // The spoon leaves the hand's hierarchy before the tweens start, so hand movement no
        // longer carries it along. Without a bowl animator this object becomes the parent.
        m_spoon->SetParent(m_bowlAnimator ? &m_bowlAnimator->object() : &object(), true);
        Tweens::PlayTweenPosition(*m_spoon, m_spoonPosition, 0.f, 0.4f, E::outQuad);
        Tweens::PlayTweenRotation(*m_spoon, m_spoonEuler, 0.f, 0.3f, E::outQuad);
    }
}

void BakingActivityManager::ContinueMixing() {
    m_stopMixingBehaviour.Stop();
    log::Info("Continue Mixing");
    // Has to come before Mixing, which schedules a StopMixing of its own under the same name.
    // Cancelled afterwards, the new call would be lost and the stirring would not time out.
    CancelCall("StopMixing");
    NuppiStopsLooking();
    Mixing();
}

// The shared ending for the button and for FinishMixing. It clears what Mixing left pending before
// the closing routine starts.
void BakingActivityManager::PostMixing() {
    log::Info("Post Cleaning");
    m_stopMixingBehaviour.Stop();
    if (Animator* a = NuppisAnimator()) {
        a->ResetTrigger("BeginStirring");
    }
    CancelCall("PostMixing");
    // A StopMixing still pending would start StopMixingBehaviour during the closing routine and
    // pull the spoon back to its resting place while it is being put away.
    CancelCall("StopMixing");
    CancelCall("FinishMixing");
    CancelCall("FinishMixingButton");
    if (m_audioSources.size() > 2 && m_audioSources[2]) {
        m_audioSources[2]->Stop();
    }
    StartRoutine(PostMixingRoutine());
}

// Plays the hand-over on a fixed clock: 0.4 s, 1 s and 1.2 s of waiting, so pouring is prepared
// 2.6 s after the start.
Routine BakingActivityManager::PostMixingRoutine() {
    if (ActivityUI* ui = Overlay()) {
        ui->ShowButtonNext(false);
    }
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (nuppi) {
        if (Holder* hand = nuppi->object().GetComponentInChildren<Holder>()) {
            hand->Drop();
        }
    }
    if (m_spoon) {
        m_spoon->SetParent(m_bowlAnimator ? &m_bowlAnimator->object() : &object(), true);
        Tweens::PlayTweenPosition(*m_spoon, m_spoonPosition + kSpoonPutAway, 0.f, 0.5f, E::outQuad,
                                  E::inQuad, E::outQuad, {});
        Tweens::PlayTweenRotation(*m_spoon, m_spoonEuler, 0.f, 0.4f, E::outQuad);
    }
    m_state = BakingState::PostMixing;
    // An egg still being dragged is released before the box leaves. An index outside the list,
    // such as -1, means there is nothing to release.
    if (m_currentDraggableEggIndex >= 0 &&
        m_currentDraggableEggIndex < static_cast<int>(m_eggStates.size())) {
        EggReleased(static_cast<size_t>(m_currentDraggableEggIndex));
    }
    if (SceneObject* box = m_eggBox.get()) {
        Tweens::PlayTweenPosition(*box, box->position() + Vec3(0, -1, 3), 0.f, 0.75f, E::outQuad,
                                  E::inQuad, E::outQuad, {});
        // The eggs nobody used stand in the box but are not its children: they leave with it,
        // or they would stay standing in the air over Mum's tin for the rest of the bake.
        for (const EggState& egg : m_eggStates) {
            IngredientView* view = egg.view.get();
            if (!view || egg.cracked || !view->object().activeInHierarchy()) {
                continue;
            }
            // Same offset and duration as the box, so the eggs keep their places relative to it:
            // one at (1, 2, 0) ends at (1, 1, 3).
            Tweens::PlayTweenPosition(view->object(), view->object().position() + Vec3(0, -1, 3),
                                      0.f, 0.75f, E::outQuad, E::inQuad, E::outQuad, {});
        }
    }
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BakingIdle();
    }
    SceneObject* tin = m_tinTransform.get();
    if (tin && m_mumHand) {
        // The parent is set first because the position and angles that follow are relative to
        // Mum's hand.
        tin->SetParent(m_mumHand.get(), false);
        tin->SetLocalPosition(kTinCarriedPosition);
        tin->SetLocalEulerAngles(kTinCarriedEuler);
    }
    MumTrigger("Walk");
    if (m_mumTransform && m_mumPickTrayPosition) {
        Tweens::PlayTweenPosition(*m_mumTransform, m_mumPickTrayPosition->position(), 0.6f,
                                  E::outQuad);
        Tweens::PlayTweenRotation(*m_mumTransform, m_mumPickTrayPosition->eulerAngles(), 0.6f,
                                  E::inQuad);
    }
    MumTrigger("ArmsHoldTray");
    if (SceneObject* tray = m_extraIngredientsGroup.get()) {
        Tweens::PlayTweenPosition(*tray, m_extraIngredientsGroupPosition + kOutOfSight, 0.f, 0.75f,
                                  E::outQuad, E::inQuad, E::outQuad, {});
    }
    // Shorter than Mum's 0.6 s walk, so she begins the put-down movement 0.2 s before she arrives.
    co_await Seconds(0.4f);
    MumTrigger("PutDownCake");
    if (tin) {
        Tweens::PlayTweenLocalPosition(*tin, kTinInHandPosition, 0.2f, E::outQuad);
    }
    co_await Seconds(1.f);
    MumVoice(m_mumAcknowledgeAudio, 0);
    co_await Seconds(1.2f);
    PlayEffect(m_putCakeTinDownAudio);
    // The tin is read from the member again, since 2.2 s have passed since its last use.
    if (tin = m_tinTransform.get(); tin) {
        tin->SetParent(m_mixtureGroup.get(), true);
        if (m_tinPouringPosition) {
            Tweens::PlayTweenPosition(*tin, m_tinPouringPosition->position(), 0.3f, E::outQuad);
        }
        Tweens::PlayTweenRotation(*tin, Vec3(0), 0.3f, E::outQuad);
    }
    // Comes last, as it changes the state and starts the pouring routine.
    PrepareToDropMixtureInTin();
}

} // namespace nuppi
