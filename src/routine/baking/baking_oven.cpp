// The third and fourth phases of a bake: the dough is poured from the bowl into the tin by a
// sideways swipe (or a tap on the bowl), then the fixed oven sequence plays, in which Mum bakes
// the cake and brings it back on a plate.
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "routine/baking/baking_activity_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/character/character_expressions.h"
#include "world/drag/draggable_object.h"
#include "world/drag/recipient.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {

namespace {
using E = Tweens::EasingMode;
using Expr = CharacterExpressions::Expressions;
} // namespace

// Starts the pouring phase. Nuppi looks at the camera until the first press, whose handler ends
// the look.
void BakingActivityManager::PrepareToDropMixtureInTin() {
    m_state = BakingState::DroppingMixture;
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BakingPreparePourMixture();
    }
    CameraManager* cameras = CameraManager::GetInstance();
    if (cameras && cameras->GetActiveCamera()) {
        NuppiLooksAt(&cameras->GetActiveCamera()->object());
    }
    StartRoutine(PouringOnTinRoutine());
}

void BakingActivityManager::PouringMixtureInputPress(Vec2 position) {
    pouringInput = true;
    pouringPressPosition = position;
    // The drag position starts level with the press. If an old drag ended at x = 500 and the new
    // press is at x = 100, the routine would otherwise read a swipe of 400 pixels before the
    // finger had moved.
    pouringDragPosition = position;
    NuppiStopsLooking();
}

void BakingActivityManager::PouringMixtureInputRelease(Vec2 position) {
    // From the next frame the routine lets the progress run back, unless a tap on the bowl has
    // started the automatic pour.
    pouringInput = false;
    pouringPressPosition = position;
}

void BakingActivityManager::PouringMixtureInputDrag(Vec2 position, Vec2 /*delta*/) {
    // Only stores the point. PouringOnTinRoutine reads it once a frame, so of several drags within
    // one frame the last one counts.
    pouringDragPosition = position;
}

void BakingActivityManager::AutoPourClicked() {
    // Stays set for the rest of this pour: releasing or dragging does not clear it, and the
    // routine resets it only when it starts.
    autoPourMixture = true;
}

// Turns the input flags set by the handlers into a progress from 0 to 1, frame by frame. The pour
// is committed once the progress reaches 1; until then the player can still take it back.
Routine BakingActivityManager::PouringOnTinRoutine() {
    autoPourMixture = false;
    Animator* nuppisAnimator = NuppisAnimator();
    // The loop can run for many frames, so the animator is kept as a Ref and tested on each one.
    Ref<Animator> nuppis = nuppisAnimator;
    InputHandler* input = m_inputHandler.get();
    if (input) {
        // These three handlers are detached after the loop with the same object and method pairs;
        // a change here needs the same change there.
        input->OnPressed.Attach(this, &BakingActivityManager::PouringMixtureInputPress);
        input->OnReleased.Attach(this, &BakingActivityManager::PouringMixtureInputRelease);
        input->OnDragged.Attach(this, &BakingActivityManager::PouringMixtureInputDrag);
    }
    if (m_bowlRecipient) {
        if (auto* bowlPress = m_bowlRecipient->object().GetComponent<PressableObject>()) {
            bowlPress->OnClicked.Attach(this, [this] { AutoPourClicked(); });
        }
    }
    while (pouringProgress < 1.f) {
        const float dt = world().time().deltaTime;
        // The automatic pour is tested first and so wins over a finger that is still down. From
        // zero it takes 1 / kAutoPourRate seconds.
        if (autoPourMixture) {
            pouringProgress += dt * kAutoPourRate;
        } else if (pouringInput) {
            const float height = Graphics::screenSize().y;
            // Progress follows the finger's distance from the press and is not added up, so moving
            // back lowers it. The full distance is kPourSwipeShare of the screen height: half of
            // that to the right gives 0.5, and a swipe to the left goes negative and is clamped to
            // 0. A height of zero gives 0 instead of a division by zero.
            pouringProgress = height > 0.f ? (pouringDragPosition.x - pouringPressPosition.x) /
                                                 (kPourSwipeShare * height)
                                           : 0.f;
        } else {
            // With no finger down, progress drains by 1 per second: a swipe let go at 0.6 is back
            // at 0 after 0.6 s.
            pouringProgress -= dt;
        }
        pouringProgress = Clamp01(pouringProgress);
        if (Animator* a = nuppis.get()) {
            // Nuppi, the bowl and the mixture each get the same value in the same frame, which
            // keeps the three animations in step.
            a->SetFloat("PouringMixture", pouringProgress);
        }
        if (m_bowlAnimator) {
            m_bowlAnimator->SetFloat("PouringMixture", pouringProgress);
        }
        if (m_mixturelAnimator) {
            m_mixturelAnimator->SetFloat("PouringMixture", pouringProgress);
        }
        // Leaves in the frame that completes the pour, after the animators have received the full
        // value. The loop condition alone would notice one frame later.
        if (pouringProgress >= 1.f) {
            break;
        }
        co_await NextFrame();
    }
    PlayEffect(m_pouringMixAudio);
    if (InputHandler* in = m_inputHandler.get()) {
        in->OnPressed.Detach(this, &BakingActivityManager::PouringMixtureInputPress);
        in->OnReleased.Detach(this, &BakingActivityManager::PouringMixtureInputRelease);
        in->OnDragged.Detach(this, &BakingActivityManager::PouringMixtureInputDrag);
    }
    if (m_bowlAnimator) {
        m_bowlAnimator->SetTrigger("PouringEnd");
    }
    if (m_mixturelAnimator) {
        m_mixturelAnimator->SetTrigger("PouringEnd");
    }
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->BakingDropMixture();
    }
    if (m_bowlRecipient) {
        SceneObject& bowl = m_bowlRecipient->object();
        Tweens::PlayTweenPosition(bowl, bowl.position() + kBowlAside, 1.5f, 1.f, E::outQuad);
    }
    CallLater("DroppedMixtureInTin", kDroppedMixtureInTin,
              &BakingActivityManager::DroppedMixtureInTin);
}

// Hangs the mixture under the tin's mixture position, so it follows that transform from here on,
// and then starts the oven sequence.
void BakingActivityManager::DroppedMixtureInTin() {
    if (m_mixturelAnimator && m_tinMixturePosition) {
        m_mixturelAnimator->object().SetParent(m_tinMixturePosition.get(), true);
    }
    m_state = BakingState::Baking;
    StartRoutine(BakingRoutine());
}

// Enters the oven sequence directly, without moving the mixture under the tin position as
// DroppedMixtureInTin does.
void BakingActivityManager::Bake() {
    m_state = BakingState::Baking;
    StartRoutine(BakingRoutine());
}

// Fades the weight of Mum's animation layer 1 from its present value to the given one over 1 s,
// after the delay. An animator with fewer than two layers has no layer 1, so nothing happens.
void BakingActivityManager::SetMumsArmsValue(float value, float delay) {
    Animator* mum = m_mumAnimator.get();
    if (!mum || mum->layerCount() < 2) {
        return;
    }
    // The tween's callback outlives this call, so it captures a Ref and checks it on each step
    // instead of holding the bare pointer.
    Ref<Animator> held = mum;
    Tweens::TweenValue(
        mum->GetLayerWeight(1), value, delay, 1.f, E::outQuad,
        [held](float w) {
            if (Animator* a = held.get()) {
                a->SetLayerWeight(1, w);
            }
        },
        {}, this);
}

// Plays the oven sequence on a fixed clock. The waits add up to about 19.4 s, and the tweens run
// beside them without being awaited, so changing a duration means checking it against the waits
// that follow.
Routine BakingActivityManager::BakingRoutine() {
    CharacterBehaviour* nuppi = CharacterOrNull();
    CharacterVerbs* verbs = CharacterVerbs::GetInstance();
    auto* clips = nuppi ? nuppi->AudioClips() : nullptr;
    NarratorManager* narrator = NarratorManager::GetInstance();
    SceneObject* mum = m_mumTransform.get();
    SceneObject* tin = m_tinTransform.get();
    SceneObject* plate = m_plateTransform.get();
    const auto showAll = [](std::vector<Ref<SceneObject>>& list, bool on) {
        for (auto& o : list) {
            if (o) {
                o->SetActive(on);
            }
        }
    };
    const auto showRenderers = [](std::vector<Ref<Renderer>>& list, bool on) {
        for (auto& r : list) {
            if (r) {
                r->SetEnabled(on);
            }
        }
    };
    // 0: Mum comes to the table.
    showAll(m_ovenGloves, false);
    MumTrigger("Walk");
    if (mum && m_mumPickTrayPosition) {
        Tweens::PlayTweenPosition(*mum, m_mumPickTrayPosition->position(), 0.5f, E::outQuad);
        Tweens::PlayTweenRotation(*mum, m_mumPickTrayPosition->eulerAngles(), 0.5f, E::inQuad);
    }
    co_await Seconds(0.5f);
    // 1: Nuppi picks the tin up.
    if (nuppi && nuppi->Expressions) {
        nuppi->Expressions->SetExpression(0.f, Expr::Smiling, 3.f);
    }
    if (verbs) {
        verbs->PickUpTray();
    }
    if (narrator && clips) {
        const auto& set = clips->Kitchen.BakingHandTrayToMum;
        // The lines belong together in pairs, 0 with 1 and 2 with 3; one draw picks the pair, so
        // the two are never mixed.
        if (world().random().Value() <= 0.5f) {
            narrator->StartDialog(LineAt(set, 0), LineAt(set, 1));
        } else {
            narrator->StartDialog(LineAt(set, 2), LineAt(set, 3));
        }
    }
    MumTrigger("PickCake");
    co_await Seconds(0.72f);
    // 2: in her hands, looking at Mum.
    NuppiLooksAt(m_mumFaceTransform.get());
    if (tin && nuppi && nuppi->HandPivotLeft) {
        tin->SetParent(nuppi->HandPivotLeft.get(), true);
        // A local tween, because the target is relative to the hand: the tin keeps its course even
        // while the hand moves.
        Tweens::PlayTweenLocalPosition(*tin, kTinInNuppisHand, 0.6f, E::outQuad);
    }
    MumTrigger("Smile");
    co_await Seconds(1.28f);
    // 3: handed to Mum.
    MumVoice(m_mumAcknowledgeAudio, 1);
    if (tin && m_mumHand) {
        tin->SetParent(m_mumHand.get(), true);
        Tweens::PlayTweenLocalPosition(*tin, kTinInHandPosition, 0.2f, E::outQuad);
    }
    co_await Seconds(1.88f);
    // 4: gloves on, to the oven.
    if (m_mixtureTransform) {
        // The poured mixture gives way to the separate rising dough, which step 9 scales up in the
        // oven.
        m_mixtureTransform->SetActive(false);
    }
    if (m_raisingDough) {
        m_raisingDough->SetActive(true);
    }
    if (tin) {
        // Set at once, without a tween. The 0.2 s tween of step 3 is over after the 1.88 s wait,
        // so nothing else is moving the tin, and the jump falls together with the change of
        // camera.
        tin->SetLocalPosition(kTinCarriedPosition);
        tin->SetLocalEulerAngles(kTinCarriedEuler);
    }
    showAll(m_ovenGloves, true);
    // Gloves and hands are switched in opposite directions here and back again in step 14. For the
    // hands only the renderers go off; their objects stay active.
    showRenderers(m_mumHandsRenderers, false);
    if (CameraManager* cameras = CameraManager::GetInstance(); cameras && m_ovenCamera) {
        cameras->SetCamera(*m_ovenCamera);
    }
    PlayEffect(m_ovenSequenceAudio);
    MumTrigger("ArmsHoldTray");
    SetMumsArmsValue(1.f, 0.f);
    MumTrigger("Walk");
    if (mum && m_mumPutInOvenPosition) {
        Tweens::PlayTweenRotation(*mum, m_mumPutInOvenPosition->eulerAngles(), 0.2f, E::outQuad);
        Tweens::PlayTweenPosition(*mum, m_mumPutInOvenPosition->position(), 1.f, E::outQuad);
    }
    co_await Seconds(1.f);
    // 5: into the oven.
    MumTrigger("PutCakeInOven");
    // The fade starts 1 s from now and lasts 1 s, so the arm layer is still fading out when the
    // door shuts. The fade up from step 4 lasted 1 s and has ended by now.
    SetMumsArmsValue(0.f, 1.f);
    MumVoice(m_mumHummingAudio, 0);
    co_await Seconds(0.44f);
    // 6: the door opens.
    if (m_ovenDoorTransform) {
        Tweens::PlayTweenRotation(*m_ovenDoorTransform, kOvenDoorOpen, kOvenDoorSwing, E::outQuad);
    }
    co_await Seconds(0.44f);
    // 7: the tin goes in.
    if (tin && m_ovenTransform) {
        // The tin passes from the hand to the oven, so that it stays behind when Mum's hand moves
        // away.
        tin->SetParent(m_ovenTransform.get(), true);
        Tweens::PlayTweenPosition(*tin, m_ovenTransform->position(), 0.3f, E::outQuad);
        Tweens::PlayTweenRotation(*tin, m_ovenTransform->eulerAngles(), 0.3f, E::outQuad);
    }
    co_await Seconds(0.52f);
    // 8: the door shuts.
    if (m_ovenDoorTransform) {
        Tweens::PlayTweenRotation(*m_ovenDoorTransform, Vec3(0), kOvenDoorSwing, E::outQuad);
    }
    if (narrator && clips) {
        narrator->StartDialog(NextLine(clips->Kitchen.BakingIntoOven));
    }
    co_await Seconds(0.34f);
    // 9: the cake rises.
    if (m_raisingDough) {
        // The growth takes 5 s, and the two waits of 3 s after it leave 1 s to spare before Mum
        // reaches for the cake.
        Tweens::PlayTweenLocalScale(*m_raisingDough, Vec3(1), 5.f, E::outQuad);
    }
    co_await Seconds(3.f);
    // 10: Mum hums.
    MumVoice(m_mumHummingAudio, 1);
    co_await Seconds(3.f);
    // 11: she reaches for it.
    MumTrigger("GetCakeFromOven");
    co_await Seconds(0.54f);
    // 12: the door opens.
    if (m_ovenDoorTransform) {
        Tweens::PlayTweenRotation(*m_ovenDoorTransform, kOvenDoorOpen, kOvenDoorSwing, E::outQuad);
    }
    co_await Seconds(0.92f);
    // 13: out of the oven.
    if (tin && m_mumHand) {
        // The tin has to be back under Mum's hand before she walks, or it would stay in the oven.
        tin->SetParent(m_mumHand.get(), true);
        Tweens::PlayTweenLocalPosition(*tin, kTinInHandPosition, 0.3f, E::outQuad, E::inQuad,
                                       E::outQuad, {});
    }
    co_await Seconds(0.27f);
    // 14: back to the table, the cake now on its plate.
    MumTrigger("ArmsHoldTray");
    SetMumsArmsValue(1.f, 0.f);
    MumTrigger("Walk");
    if (mum && m_mumPickTrayPosition) {
        Tweens::PlayTweenPosition(*mum, m_mumPickTrayPosition->position(), 1.f, E::outQuad);
        Tweens::PlayTweenRotation(*mum, m_mumPickTrayPosition->eulerAngles(), 0.5f, E::inQuad);
    }
    if (m_mixtureGroup) {
        // The tin was moved out of this group in step 3, so switching the group off does not hide
        // it; it is switched off by itself further down.
        m_mixtureGroup->SetActive(false);
    }
    if (m_decorationGroup) {
        m_decorationGroup->SetActive(true);
    }
    if (m_icingGroup) {
        // A move relative to the present position, like the one for the toppings below: run twice,
        // it would shift the group twice.
        m_icingGroup->SetPosition(m_icingGroup->position() + Vec3(0, -2, 5));
    }
    if (m_toppingGroup) {
        m_toppingGroup->SetPosition(m_toppingGroup->position() + Vec3(0, -1, 2));
    }
    if (m_cakeWhole) {
        m_cakeWhole->SetActive(true);
    }
    if (m_cakeSliced) {
        m_cakeSliced->SetActive(false);
    }
    showAll(m_ovenGloves, false);
    showRenderers(m_mumHandsRenderers, true);
    TableCamera();
    if (tin) {
        tin->SetLocalPosition(kTinInHandPosition);
        tin->SetLocalEulerAngles(kTinFromOvenEuler);
    }
    if (plate && m_mumHand) {
        // The plate goes to the hand that holds the tin, and the tin is switched off in the same
        // step with no wait between, so the two change places within one frame.
        plate->SetParent(m_mumHand.get(), true);
        plate->SetLocalPosition(kPlateInMumsHand);
        Tweens::PlayTweenRotation(*plate, Vec3(0), 2.f, E::outQuad);
    }
    if (tin) {
        tin->SetActive(false);
    }
    co_await Seconds(0.8f);
    // 15: handed down to Nuppi.
    if (plate) {
        // Starts after 0.3 s, the same delay as the fade of Mum's arm layer below, so plate and
        // arms go down together.
        Tweens::PlayTweenLocalPosition(*plate, kPlateSetDown, 0.3f, 0.3f, E::inQuad);
    }
    MumVoice(m_mumAcknowledgeAudio, 0);
    MumTrigger("PutDownCake");
    SetMumsArmsValue(0.f, 0.3f);
    if (verbs) {
        verbs->PutDownTray();
    }
    if (narrator && clips) {
        narrator->StartDialog(ListExtensions::Pick(clips->Kitchen.BakingOutOfOven));
    }
    co_await Seconds(1.7f);
    // 16: in Nuppi's hands.
    if (nuppi && nuppi->Expressions) {
        nuppi->Expressions->SetExpression(0.f, Expr::Smiling, 2.f);
    }
    if (plate && nuppi && nuppi->HandPivotLeft) {
        plate->SetParent(nuppi->HandPivotLeft.get(), true);
        // Uses the same offset as the tin in step 2, so a change to kTinInNuppisHand moves both.
        Tweens::PlayTweenLocalPosition(*plate, kTinInNuppisHand, 0.2f, E::outQuad);
    }
    co_await Seconds(0.8f);
    // 17: set down for decorating.
    NuppiLooksAt(m_cakeWhole.get());
    PlayEffect(m_putCakeTinDownAudio);
    if (plate) {
        // The decoration group was switched on in step 14, so the plate stays visible under its
        // new parent.
        plate->SetParent(m_decorationGroup.get(), true);
        if (m_platePosition) {
            Tweens::PlayTweenPosition(*plate, m_platePosition->position(), 0.3f, E::outQuad);
            Tweens::PlayTweenRotation(*plate, m_platePosition->eulerAngles(), 0.4f, E::outQuad);
        }
    }
    PrepareIcing();
    co_await Seconds(1.2f);
    // 18: the piping bags can be picked up.
    log::Info("Enabling piping bags");
    NuppiStopsLooking();
    if (m_icingGroup) {
        // The bags are enabled at the very end: the plate's tweens of 0.3 s and 0.4 s finish
        // within the 1.2 s wait, so no bag is switched on here while the cake is still moving.
        for (DraggableObject* d : m_icingGroup->GetComponentsInChildren<DraggableObject>(true)) {
            d->SetEnabled(true);
        }
    }
}

} // namespace nuppi
