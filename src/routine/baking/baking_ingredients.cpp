// The first phase of a bake: the flour bag, the cocoa bag, the milk box, the eggs and the fillings
// go into the bowl by tap or by drag, and the bowl keeps the book of what went in and the colours
// of dough and filling.
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "routine/activity/activity_ui.h"
#include "routine/baking/baking_activity_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_gravity.h"
#include "world/drag/eating.h"
#include "world/drag/recipient.h"

#include <algorithm>

namespace nuppi {

namespace {

using E = Tweens::EasingMode;

void PlayAll(const std::vector<Ref<ParticleSystem>>& effects) {
    for (const auto& p : effects) {
        if (p) {
            p->Play();
        }
    }
}

void FireTrigger(const Ref<Animator>& animator, const char* name) {
    if (Animator* a = animator.get()) {
        a->SetTrigger(name);
    }
}

// Ends the drag of a prop at once, leaving it where it is.
void EndDragInPlace(SceneObject& prop) {
    if (DragManager* drag = DragManager::GetInstance()) {
        drag->Release();
    }
    prop.SetPosition(prop.position());
}

} // namespace

// --- Wiring, at start ---

void BakingActivityManager::WirePacks() {
    if (DraggableObject* flour = m_flourBag.get()) {
        // World position at the time of wiring. SendBack uses it whenever the bag is let go
        // unpoured, so the pack must already stand in its place here.
        m_flourState.start = flour->object().position();
        flour->OnPressed.Attach(
            this, [this] { NuppiLooksAt(m_flourBag ? &m_flourBag->object() : nullptr); });
        flour->OnReleased.Attach(this, [this] { FlourReleased(); });
        flour->OnClicked.Attach(this, [this] { FlourClicked(); });
        flour->OnDragged.Attach(this, &BakingActivityManager::FlourDragged);
    }
    if (DraggableObject* cocoa = m_cocoaBag.get()) {
        m_cocoaState.start = cocoa->object().position();
        cocoa->OnPressed.Attach(this, [this] { CocoaPressed(); });
        cocoa->OnReleased.Attach(this, [this] { CocoaReleased(); });
        cocoa->OnClicked.Attach(this, [this] { CocoaClicked(); });
    }
    if (DraggableObject* milk = m_milkBox.get()) {
        m_milkState.start = milk->object().position();
        milk->OnPressed.Attach(
            this, [this] { NuppiLooksAt(m_milkBox ? &m_milkBox->object() : nullptr); });
        milk->OnReleased.Attach(this, [this] { MilkReleased(); });
        milk->OnClicked.Attach(this, [this] { MilkClicked(); });
        milk->OnDragged.Attach(this, &BakingActivityManager::MilkDragged);
    }
}

void BakingActivityManager::WireBowl() {
    if (Recipient* bowl = m_bowlRecipient.get()) {
        bowl->OnHoverEnter.Attach(this, &BakingActivityManager::BowlHoverEnter);
        // DroppedInBowl has two overloads; the cast picks the one that takes a draggable.
        bowl->OnDroppedObject.Attach(this,
                                     static_cast<void (BakingActivityManager::*)(DraggableObject*)>(
                                         &BakingActivityManager::DroppedInBowl));
    }
}

// Builds one EggState for each entry of m_eggs, empty ones too, because the callbacks find their
// state by the index in m_eggs.
void BakingActivityManager::WireEggs() {
    m_eggStates.clear();
    for (size_t i = 0; i < m_eggs.size(); ++i) {
        EggState state;
        state.view = m_eggs[i];
        if (IngredientView* egg = m_eggs[i].get()) {
            state.start = egg->object().position();
            state.rotation = egg->object().rotation();
            egg->OnPressed.Attach(this, [this, i] { EggPressed(i); });
            egg->OnReleased.Attach(this, [this, i] { EggReleased(i); });
            egg->OnClicked.Attach(this, [this, i] { EggClicked(i); });
        }
        m_eggStates.push_back(state);
    }
}

void BakingActivityManager::CreateFillingViews() {
    // Ingredients and pivots are paired by index, and whatever the longer list has beyond the
    // shorter one is not offered.
    const size_t count = std::min(m_extraIngredients.size(), m_extraIngredientPivots.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* pivot = m_extraIngredientPivots[i].get();
        IngredientView* view =
            pivot ? IngredientView::Create(world(), m_extraIngredients[i]) : nullptr;
        if (!view) {
            continue;
        }
        view->object().SetParent(pivot, false);
        view->object().SetLocalPosition(Vec3(0));
        view->object().SetLocalRotation(Quat(1, 0, 0, 0));
        view->LerpToZOffset = true;
        // The index into m_fillingViews, not i, because skipped pairs leave no entry. With three
        // pairs and no pivot for the second, the third has i = 2 but index 1. The callbacks keep
        // this number, so entries must not be removed or reordered later, and the push_back below
        // has to stay the only one in this pass.
        const size_t index = m_fillingViews.size();
        view->OnPressed.Attach(this, [this, index] {
            OfferView& offer = m_fillingViews[index];
            // A filling already on its way into the bowl is left alone, since stopping its tweens
            // would also stop the callback that ends its fall.
            if (!offer.dropped && offer.view) {
                Tweens::StopTweens(offer.view->object());
                NuppiLooksAt(&offer.view->object());
            }
        });
        view->OnReleased.Attach(this, [this, index] { FillingReleased(index); });
        view->OnClicked.Attach(this, [this, index] { FillingClicked(index); });
        if (auto* gravity = view->object().GetComponent<DraggableGravity>()) {
            // With the gravity component gone, a filling that is let go is brought back to its
            // pivot by the tween in FillingReleased.
            world().DestroyImmediate(*gravity);
        }
        m_fillingViews.push_back({m_extraIngredientPivots[i], view, nullptr, false});
    }
}

// --- The flour bag ---

void BakingActivityManager::FlourReleased() {
    if (DraggableObject* flour = m_flourBag.get()) {
        if (m_pouredFlour) {
            FlyOff(flour->object(), 0.f, kPackFlyOff);
        } else {
            SendBack(flour->object(), m_flourState.start, 0.f, kPackReturn);
        }
    }
    NuppiStopsLooking();
}

void BakingActivityManager::FlourClicked() {
    if (m_pouredFlour || !CanTapOnIngredient()) {
        return;
    }
    if (DraggableObject* flour = m_flourBag.get()) {
        // Must come before PourFlour, which starts the pouring tweens; stopping afterwards would
        // cancel those as well. The fly-off waits kPackFlyOffDelay so that the pouring can be seen
        // first.
        Tweens::StopTweens(flour->object());
        PourFlour();
        FlyOff(flour->object(), kPackFlyOffDelay, kPackFlyOff);
    }
}

// Time counts only after the flour is poured, so a full bag can be carried about for as long as
// the player likes. Once the total passes kFlourDragLimit, the empty bag is taken out of the hand
// and sent off.
void BakingActivityManager::FlourDragged(Vec3 /*position*/, Vec3 /*delta*/) {
    if (!m_pouredFlour) {
        return;
    }
    m_flourState.dragTimer += world().time().deltaTime;
    if (m_flourState.dragTimer > kFlourDragLimit && m_flourBag) {
        EndDragInPlace(m_flourBag->object());
        FlourReleased();
    }
}

// Reached by a tap and by dragging the bag over the bowl. The flag is set first, so whichever
// comes second does nothing and the flour counts once in m_actionsPerformed.
void BakingActivityManager::PourFlour() {
    if (m_pouredFlour) {
        return;
    }
    m_pouredFlour = true;
    ++m_actionsPerformed;
    FireTrigger(m_flourBagAnimator, "Open");
    if (DraggableObject* flour = m_flourBag.get()) {
        if (m_flourPouringPosition) {
            Tweens::PlayTweenPosition(flour->object(), m_flourPouringPosition->position(),
                                      kPourTween, E::outQuad);
        }
        Tweens::PlayTweenLocalRotation(flour->object(), kPourEuler, kPourTween, E::outQuad);
    }
    PlayAll(m_flourParticles);
    if (flourIngredient) {
        // If milk and egg are already in, this call starts the mixing before PourFlour has
        // returned.
        DroppedInBowl(*flourIngredient);
    }
    PlayEffect(m_flourPouringAudio);
    if (DraggableObject* flour = m_flourBag.get()) {
        // With its collider off, the emptied bag offers nothing more to hit while it pours and
        // flies away.
        if (Collider* c = flour->object().GetComponentInChildren<Collider>()) {
            c->SetEnabled(false);
        }
    }
}

// --- The cocoa bag ---

void BakingActivityManager::CocoaPressed() {
    FireTrigger(m_cocoaBagAnimator, "HalfOpen");
    NuppiLooksAt(m_cocoaBag ? &m_cocoaBag->object() : nullptr);
}

// Closes the bag that CocoaPressed half opened, then chooses by m_pouredCocoa between flying off
// and going back.
void BakingActivityManager::CocoaReleased() {
    FireTrigger(m_cocoaBagAnimator, "Close");
    if (DraggableObject* cocoa = m_cocoaBag.get()) {
        if (m_pouredCocoa) {
            FlyOff(cocoa->object(), 0.f, kPackFlyOff);
        } else {
            SendBack(cocoa->object(), m_cocoaState.start, 0.f, kPackReturn);
        }
    }
    NuppiStopsLooking();
}

// The cocoa is poured by a tap; BowlHoverEnter has no case for this bag. As with the flour, old
// tweens are stopped before the pouring starts new ones.
void BakingActivityManager::CocoaClicked() {
    if (!CanTapOnIngredient()) {
        return;
    }
    if (DraggableObject* cocoa = m_cocoaBag.get()) {
        Tweens::StopTweens(cocoa->object());
        PourCocoa();
        m_pouredCocoa = true;
        FlyOff(cocoa->object(), kPackFlyOffDelay, kPackFlyOff);
    }
}

void BakingActivityManager::PourCocoa() {
    FireTrigger(m_cocoaBagAnimator, "Open");
    ++m_actionsPerformed;
    if (DraggableObject* cocoa = m_cocoaBag.get()) {
        if (m_cocoaPouringPosition) {
            Tweens::PlayTweenPosition(cocoa->object(), m_cocoaPouringPosition->position(),
                                      kPourTween, E::outQuad);
        }
        Tweens::PlayTweenLocalRotation(cocoa->object(), kPourEuler, kPourTween, E::outQuad);
    }
    PlayAll(m_cocoaParticles);
    // Called directly as well as through DroppedInBowl, so the dough turns to chocolate even when
    // no cocoaIngredient is set.
    SetChocolateCake();
    if (cocoaIngredient) {
        DroppedInBowl(*cocoaIngredient);
    }
}

// --- The milk box ---

void BakingActivityManager::MilkReleased() {
    if (m_pouredMilk) {
        const float since = static_cast<float>(world().time().time - m_pouredMilkTime);
        CallLater("DiscardMilk", std::clamp(kMilkDiscardAfterPour - since, 0.f, kPackFlyOffDelay),
                  &BakingActivityManager::DiscardMilk);
    } else if (DraggableObject* milk = m_milkBox.get()) {
        SendBack(milk->object(), m_milkState.start, 0.f, kPackReturn);
    }
    NuppiStopsLooking();
}

void BakingActivityManager::MilkClicked() {
    if (m_pouredMilk || !CanTapOnIngredient()) {
        return;
    }
    if (DraggableObject* milk = m_milkBox.get()) {
        Tweens::StopTweens(milk->object());
        PourMilk();
        FlyOff(milk->object(), kPackFlyOffDelay, kPackFlyOff);
        // On a tap the stream is stopped by its own timer, apart from the fly-off, so the two can
        // be tuned separately.
        CallLater("StopPouringMilkAnimator", kMilkStreamStop,
                  &BakingActivityManager::StopPouringMilkAnimator);
    }
}

// Works as FlourDragged does, with its own limit. MilkReleased only schedules the discard, so the
// stream is stopped here at once instead of running on until then.
void BakingActivityManager::MilkDragged(Vec3 /*position*/, Vec3 /*delta*/) {
    if (!m_pouredMilk) {
        return;
    }
    m_milkState.dragTimer += world().time().deltaTime;
    if (m_milkState.dragTimer > kMilkDragLimit && m_milkBox) {
        EndDragInPlace(m_milkBox->object());
        MilkReleased();
        StopPouringMilkAnimator();
    }
}

// Shared by the tap and by hovering over the bowl, with m_pouredMilk letting only the first
// through. It does not stop the stream itself; each caller's path has to lead to
// StopPouringMilkAnimator.
void BakingActivityManager::PourMilk() {
    if (m_pouredMilk) {
        return;
    }
    m_pouredMilk = true;
    ++m_actionsPerformed;
    if (DraggableObject* milk = m_milkBox.get()) {
        milk->SetSupressDrag(true);
        if (m_milkPouringPosition) {
            Tweens::PlayTweenPosition(milk->object(), m_milkPouringPosition->position(), kPourTween,
                                      E::outQuad);
        }
        Tweens::PlayTweenLocalRotation(milk->object(), kPourEuler, kPourTween, E::outQuad);
    }
    PlayAll(m_milkParticles);
    FireTrigger(m_milkFlowAnimator, "PourCurved");
    PlayEffect(m_milkPouringAudio);
    if (milkIngredient) {
        DroppedInBowl(*milkIngredient);
    }
    // The starting point from which MilkReleased works out how long the box must still stay.
    m_pouredMilkTime = world().time().time;
}

void BakingActivityManager::DiscardMilk() {
    if (DraggableObject* milk = m_milkBox.get()) {
        FlyOff(milk->object(), 0.f, kPackFlyOff);
    }
    StopPouringMilkAnimator();
}

// One pour can come here more than once, for example straight from MilkDragged and again through
// DiscardMilk.
void BakingActivityManager::StopPouringMilkAnimator() {
    if (Animator* stream = m_milkFlowAnimator.get()) {
        // Hung under this manager's object so that the stream does not travel along with the box
        // when that flies off.
        stream->object().SetParent(&object(), true);
        stream->SetTrigger("Stop");
    }
}

// --- The eggs ---

void BakingActivityManager::EggPressed(size_t i) {
    m_currentDraggableEggIndex = static_cast<int>(i);
    if (IngredientView* egg = m_eggStates[i].view.get()) {
        Tweens::StopTweens(egg->object());
        NuppiLooksAt(&egg->object());
    }
}

void BakingActivityManager::EggReleased(size_t i) {
    EggState& state = m_eggStates[i];
    IngredientView* egg = state.view.get();
    // A cracked egg belongs to the tweens started in EggClicked; a return tween would compete with
    // them and pull it out of its fall.
    if (state.cracked || !egg) {
        return;
    }
    m_currentDraggableEggIndex = -1;
    // Once the bake is past mixing, an egg has no use on the table any more, so it goes to its
    // start plus kEggOutOfSight instead of back to its start.
    const bool stillWanted =
        m_state == BakingState::DroppingIngredients || m_state == BakingState::Mixing;
    const Vec3 to = stillWanted ? state.start : state.start + kEggOutOfSight;
    Tweens::PlayTweenPosition(egg->object(), to, 0.f, kPackReturn, E::outQuad, E::inQuad,
                              E::outQuad, {});
    Tweens::PlayTweenRotation(egg->object(), ToEuler(state.rotation), kPackReturn, E::outQuad);
    NuppiStopsLooking();
}

// Sends the egg over the bowl, cracks it there and lets it fall in. The egg counts as an
// ingredient only when the fall ends, so mixing cannot start on the tap itself.
void BakingActivityManager::EggClicked(size_t i) {
    EggState& state = m_eggStates[i];
    IngredientView* egg = state.view.get();
    if (state.cracked || !egg || !CanTapOnIngredient()) {
        return;
    }
    ++m_actionsPerformed;
    Tweens::StopTweens(egg->object());
    Recipient* bowl = m_bowlRecipient.get();
    if (bowl) {
        // A random shift in x, up to kEggSpread to either side, keeps several eggs from cracking
        // on exactly the same spot.
        const Vec3 over = bowl->GetPivotPosition(*egg) +
                          Vec3(world().random().Range(-kEggSpread, kEggSpread), 0.f, 0.f);
        Ref<IngredientView> view = egg;
        Tweens::PlayTweenPosition(egg->object(), over, 0.f, kPourTween, E::outQuad, [this, view] {
            PlayEffect(m_eggCrackAudio);
            if (IngredientView* e = view.get()) {
                if (Animator* a = e->object().GetComponentInChildren<Animator>()) {
                    a->SetTrigger("Split");
                }
            }
        });
        // Starts 0.8 seconds after the tap and lasts 1.5, so the egg lands after 2.3 seconds. Its
        // model is handed to the bowl before the object is destroyed, since the model comes from
        // the view.
        Tweens::PlayTweenPosition(egg->object(), bowl->object().position(), 0.8f, 1.5f, E::inQuad,
                                  [this, view] {
                                      if (IngredientView* e = view.get()) {
                                          DroppedInBowl(e->Model());
                                          world().Destroy(e->object());
                                      }
                                  });
    }
    m_currentDraggableEggIndex = -1;
    // Set now and not on landing, so a second tap or a release during the flight finds the egg
    // already used.
    state.cracked = true;
}

// --- The fillings on offer ---

void BakingActivityManager::FillingReleased(size_t i) {
    OfferView& offer = m_fillingViews[i];
    // A dropped filling is not called back, because its tweens into the bowl are still running.
    // One still on offer returns to its pivot and to the pivot's rotation.
    if (!offer.dropped && offer.view && offer.pivot) {
        Tweens::PlayTweenPosition(offer.view->object(), *offer.pivot, 0.f, kPackReturn, E::outQuad,
                                  E::inQuad, E::outQuad, {});
        Tweens::PlayTweenLocalRotation(offer.view->object(), Vec3(0), kPackReturn, E::outQuad);
    }
    NuppiStopsLooking();
}

void BakingActivityManager::FillingClicked(size_t i) {
    OfferView& offer = m_fillingViews[i];
    IngredientView* view = offer.view.get();
    Recipient* bowl = m_bowlRecipient.get();
    if (offer.dropped || !view || !bowl || !CanTapOnIngredient()) {
        return;
    }
    Tweens::StopTweens(view->object());
    const Vec3 at = bowl->object().position();
    Ref<IngredientView> held = view;
    Tweens::PlayTweenPosition(view->object(), at + Vec3(0, 1, 0), kPourTween, E::outQuad);
    // The second tween waits for as long as the first one lasts, so the filling rises above the
    // bowl and then falls in. The bowl gets the ingredient at the end of the fall.
    Tweens::PlayTweenPosition(view->object(), at, kPourTween, kPourTween, E::inQuad, [this, held] {
        if (IngredientView* v = held.get()) {
            DroppedInBowl(v->Model());
            world().Destroy(v->object());
        }
    });
    // Marks the offer as used while the view is still in the air, which shuts out further taps,
    // presses and releases.
    offer.dropped = true;
}

// --- The bowl ---

void BakingActivityManager::BowlHoverEnter(DraggableObject* draggable) {
    if (!draggable) {
        return;
    }
    if (!m_pouredFlour && draggable == m_flourBag.get()) {
        PourFlour();
        return;
    }
    if (!m_pouredMilk && draggable == m_milkBox.get()) {
        PourMilk();
        return;
    }
    for (size_t i = 0; i < m_eggStates.size(); ++i) {
        if (m_eggStates[i].view.get() == draggable && !m_eggStates[i].cracked) {
            // Ending the drag may move the egg, so its position is noted first and put back
            // afterwards.
            const Vec3 at = draggable->object().position();
            EggClicked(i);
            if (DragManager* drag = DragManager::GetInstance()) {
                drag->Release();
            }
            // If EggClicked accepted the egg, this returns at once because it is cracked. If it
            // refused, the egg is still whole and is sent back to its start.
            EggReleased(i);
            draggable->object().SetPosition(at);
            return;
        }
    }
    for (size_t i = 0; i < m_fillingViews.size(); ++i) {
        OfferView& offer = m_fillingViews[i];
        IngredientView* view = offer.view.get();
        if (view != draggable || offer.dropped) {
            continue;
        }
        // Unlike a tapped filling, a dragged one counts at once, before its fall is shown.
        DroppedInBowl(view->Model());
        if (Collider* c = view->object().GetComponentInChildren<Collider>()) {
            // Removed at once so that the filling cannot be grabbed again during its short way
            // into the bowl.
            world().DestroyImmediate(*c);
        }
        Recipient* bowl = m_bowlRecipient.get();
        const Vec3 at = view->object().position();
        // Set before the drag is released, so that a FillingReleased set off by the release sees
        // the offer as dropped and starts no return tween.
        offer.dropped = true;
        if (DragManager* drag = DragManager::GetInstance()) {
            drag->Release();
        }
        NuppiStopsLooking();
        view->object().SetPosition(at);
        Ref<IngredientView> held = view;
        const Vec3 bowlAt = bowl->object().position();
        Tweens::PlayTweenPosition(
            view->object(), bowl->GetPivotPosition(*view), 0.f, 0.25f, E::outQuad, [held, bowlAt] {
                if (IngredientView* v = held.get()) {
                    Ref<IngredientView> again = v;
                    // Started only when the first tween has ended. The Ref is checked at both
                    // stages because the view may be destroyed in between.
                    Tweens::PlayTweenPosition(v->object(), bowlAt, 0.f, kPourTween, E::inQuad,
                                              [again] {
                                                  if (IngredientView* w = again.get()) {
                                                      w->object().world().Destroy(w->object());
                                                  }
                                              });
                }
            });
        return;
    }
}

// Takes real drops from the recipient. The comparison relies on the order of BakingState: anything
// after Mixing is turned away. A draggable without an IngredientView adds nothing.
void BakingActivityManager::DroppedInBowl(DraggableObject* draggable) {
    if (!draggable || static_cast<int>(m_state) > static_cast<int>(BakingState::Mixing)) {
        return;
    }
    if (auto* view = draggable->object().GetComponent<IngredientView>()) {
        DroppedInBowl(view->Model());
    }
}

// Every ingredient ends up here, whether poured, tapped or dragged. It is entered in the book
// first, because UpdateFillPieces reads the book to find its colour; after that come the sounds
// and the progress of the phase.
void BakingActivityManager::DroppedInBowl(const Ingredient& ingredient) {
    const auto same = [&](const Ingredient& i) { return i.ItemID == ingredient.ItemID; };
    // The book holds each ItemID once, so three eggs make a single entry, and dropping the same
    // filling again does not move it to the end.
    if (std::none_of(m_usedIngredients.begin(), m_usedIngredients.end(), same)) {
        m_usedIngredients.push_back(ingredient);
    }
    if (cocoaIngredient && ingredient.ItemID == cocoaIngredient->ItemID) {
        SetChocolateCake();
    }
    if (ingredient.isFilling) {
        UpdateFillPieces();
    }
    if (ingredient.ItemID == "Egg") {
        m_ingredients |= Eggs;
    } else if (ingredient.ItemID == "Milk") {
        m_ingredients |= Milk;
    } else if (ingredient.ItemID == "Flour") {
        m_ingredients |= Flour;
    } else {
        PlayEffect(m_itemPlaceInBowlAudio);
    }
    CharacterBehaviour* nuppi = CharacterOrNull();
    auto* clips = nuppi ? nuppi->AudioClips() : nullptr;
    if (m_state == BakingState::Mixing) {
        // Counts different ingredients. With four extras on offer, fewer than seven entries just
        // keep the mixing going, and from the seventh on the mixing is brought to its end.
        if (m_usedIngredients.size() < m_extraIngredients.size() + 3) {
            ContinueMixing();
        } else {
            // The button must neither appear later nor stay visible, as PostMixing is now due by
            // itself and a press could end the mixing a second time.
            CancelCall("FinishMixingButton");
            if (ActivityUI* ui = Overlay()) {
                ui->ShowButtonNext(false);
            }
            ContinueMixing();
            CallLater("PostMixing", kPostMixingAfterLastFilling,
                      &BakingActivityManager::PostMixing);
        }
    } else if (m_state == BakingState::DroppingIngredients) {
        // Only the IDs Egg, Milk and Flour set bits here, so cocoa and fillings can go in early
        // without starting the mixer.
        if (m_ingredients == All) {
            if (clips) {
                SayNuppi(ListExtensions::Pick(clips->Kitchen.BakingMixing));
            }
            // If Range leaves out its upper bound, as its use for list indices suggests, numbers 6
            // to 9 give a giggle in 4 of 10 cases. The second draw, 5 to 9, gives a spoken line in
            // half of the rest, about 3 of 10, and otherwise Nuppi stays quiet.
            Mixing();
        } else if (world().random().Range(0, 10) > 5) {
            if (clips) {
                SayNuppi(NextLine(clips->VoiceGiggles));
            }
            if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
                verbs->BakingGiggle();
            }
        } else if (world().random().Range(0, 10) > 4 && clips) {
            SayNuppi(NextLine(clips->Kitchen.BakingAddEggs));
        }
    }
}

// --- Colours ---

void BakingActivityManager::SetChocolateCake() {
    m_cakeColor = m_chocolateCakeColor;
    for (auto& r : m_cakeRenderers) {
        if (r) {
            r->material()->color = m_cakeColor;
        }
    }
    for (auto& r : m_sliceRenderers) {
        if (!r) {
            continue;
        }
        // Slot 1 of a slice is the dough; slices with fewer materials have none to paint. The
        // edible part gets the same colour so that it matches what is seen.
        if (r->materials().size() > 1) {
            r->materials()[1]->color = m_cakeColor;
        }
        if (auto* edible = r->object().GetComponent<EdibleObject>()) {
            edible->mainColor = m_cakeColor;
        }
    }
}

// Takes the colour from the filling that entered the book last. If nothing in the book is on
// offer, for instance when an ingredient is marked as a filling but missing from
// m_extraIngredients, the filling takes the dough's colour.
void BakingActivityManager::UpdateFillPieces() {
    Color filling = m_cakeColor;
    const bool chocolate =
        cocoaIngredient &&
        std::any_of(m_usedIngredients.begin(), m_usedIngredients.end(),
                    [&](const Ingredient& i) { return i.ItemID == cocoaIngredient->ItemID; });
    if (chocolate) {
        SetChocolateCake();
    }
    // Goes backwards, so the newest match wins. With flour, jam, egg and cherries in the book, and
    // jam and cherries on offer, the cherries decide.
    for (auto it = m_usedIngredients.rbegin(); it != m_usedIngredients.rend(); ++it) {
        const bool offered =
            std::any_of(m_extraIngredients.begin(), m_extraIngredients.end(),
                        [&](const Ingredient& i) { return i.ItemID == it->ItemID; });
        if (offered) {
            filling = Color::FromVec(it->mixingColor);
            break;
        }
    }
    for (auto& r : m_fillPiecesRenderers) {
        if (r) {
            // The fill pieces are switched on here, so a cake whose bowl got no filling does not
            // have them turned on by this code.
            r->SetEnabled(true);
            r->material()->color = filling;
        }
    }
    for (auto& r : m_sliceRenderers) {
        if (r && r->materials().size() > 2) {
            r->materials()[2]->color = filling;
        }
    }
}

} // namespace nuppi
