// The last phases of a bake: the toppings she owns decorate the iced cake, the next button serves
// it in slices, and the slices are fed to Nuppi and Mum. The last one eaten completes the bake.
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "routine/activity/activity_ui.h"
#include "routine/baking/baking_activity_manager.h"
#include "world/actions/character_recipient.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_gravity.h"
#include "world/drag/eating.h"
#include "world/drag/recipient.h"
#include "world/interaction/pressable_object.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {

namespace {
using E = Tweens::EasingMode;
} // namespace

// Ingredient i goes to pivot i and the surplus of the longer list is ignored, so five ingredients
// and three pivots give at most three views. An entry with no pivot, no loadable prefab or no
// IngredientView is skipped.
void BakingActivityManager::CreateToppingViews() {
    const size_t count = std::min(m_toppingIngredients.size(), m_toppingIngredientsPivots.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* pivot = m_toppingIngredientsPivots[i].get();
        auto prefab = Resources::TryLoad<Template>(m_toppingIngredients[i].ItemPrefabPath);
        SceneObject* copy = pivot && prefab ? prefab->Instantiate(world()) : nullptr;
        IngredientView* view = copy ? copy->GetComponent<IngredientView>() : nullptr;
        if (!view) {
            // A copy without the needed view is removed at once, otherwise it would stay in the
            // world with nothing managing it.
            if (copy) {
                world().DestroyImmediate(*copy);
            }
            continue;
        }
        if (m_cakeRecipient) {
            view->AddSpecifiedRecipient(*m_cakeRecipient);
        }
        view->SetPreventFromCarrying(true);
        copy->SetParent(pivot, false);
        copy->SetLocalPosition(Vec3(0));
        copy->SetLocalRotation(Quat(1, 0, 0, 0));
        view->LerpToZOffset = true;
        // This is the slot the push_back below will fill. It can differ from i: if entry 1 is
        // skipped, entry 2 gets slot 1. Handlers keep the index because growing the vector may
        // move its elements, so entries must not be reordered or erased while the handlers are
        // attached.
        const size_t index = m_toppingViews.size();
        view->OnPressed.Attach(this, [this, index] {
            if (IngredientView* v = m_toppingViews[index].view.get()) {
                NuppiLooksAt(&v->object());
            }
        });
        view->OnReleased.Attach(this, [this, index] { ToppingReleased(index); });
        view->OnClicked.Attach(this, [this, index] { AddTopping(m_toppingViews[index].prefab); });
        // With the gravity component gone, a released view is left to the tween in ToppingReleased
        // that returns it to its pivot.
        if (auto* gravity = copy->GetComponent<DraggableGravity>()) {
            world().DestroyImmediate(*gravity);
        }
        m_toppingViews.push_back({m_toppingIngredientsPivots[i], view, prefab, false});
    }
    // Attached once after the loop, since a single handler serves all the views and finds the
    // dropped one itself.
    if (Recipient* cake = m_cakeRecipient.get(); cake && !m_toppingViews.empty()) {
        cake->OnDroppedObject.Attach(this, &BakingActivityManager::ToppingDroppedOnCake);
    }
}

// Runs for every release, whether or not the view landed on the cake, and ToppingDroppedOnCake
// cancels the glide for a view that did.
void BakingActivityManager::ToppingReleased(size_t i) {
    OfferView& offer = m_toppingViews[i];
    if (offer.view && offer.pivot) {
        Tweens::PlayTweenPosition(offer.view->object(), offer.pivot->position(), 0.f, 0.5f,
                                  E::outQuad, E::inQuad, E::outQuad, {});
    }
    NuppiStopsLooking();
}

// The dropped object is matched by pointer against the offered views, and anything else is
// ignored. The view is not used up: it goes back to its pivot and can be dropped again.
void BakingActivityManager::ToppingDroppedOnCake(DraggableObject* draggable) {
    for (OfferView& offer : m_toppingViews) {
        IngredientView* view = offer.view.get();
        if (!view || view != draggable) {
            continue;
        }
        AddTopping(offer.prefab);
        // A return tween may still be running from the release, and it would overwrite the pose
        // set next.
        Tweens::StopTweens(view->object());
        if (offer.pivot) {
            view->object().SetPositionAndRotation(offer.pivot->position(), offer.pivot->rotation());
        }
        return;
    }
}

// Changes what a tap on the whole cake does, from icing it to placing a topping. The flag is set
// only once a PressableObject was found, so a call that finds none can be repeated later.
void BakingActivityManager::SubscribePlaceTopping() {
    if (m_placeToppingSubscribed || !m_cakeWhole) {
        return;
    }
    if (auto* p = m_cakeWhole->GetComponent<PressableObject>()) {
        // The cast names the overload without arguments, so the handler to detach is unambiguous.
        // Left attached, it would ice the cake again on each topping tap.
        p->OnClicked.Detach(
            this, static_cast<void (BakingActivityManager::*)()>(&BakingActivityManager::IceCake));
        p->OnClicked.Attach(this, &BakingActivityManager::PlaceTopping);
        // Every icing ends here; one tap must place one topping, however often the cake was iced.
        m_placeToppingSubscribed = true;
    }
}

// May run after every icing, so its steps tolerate repetition. Once the cake is served it does
// nothing, which keeps a late call from bringing back the next button or moving the state
// backwards.
void BakingActivityManager::FinishCakeButton() {
    if (m_state == BakingState::Served) {
        return;
    }
    if (ActivityUI* ui = Overlay()) {
        ui->SetButtonNextAction([this] { Serve(); });
        ui->ShowButtonNext(true);
    }
    if (SceneObject* tray = m_toppingGroup.get(); tray && m_decorationGroup) {
        Tweens::PlayTweenPosition(*tray, m_decorationGroup->position(), 0.f, 0.5f, E::inQuad,
                                  E::outQuad, E::inQuad, [this] {
                                      // The flag works as "already played": the sound comes while
                                      // it is false, and setting it keeps later slides of the tray
                                      // silent.
                                      if (!m_playToppingChime) {
                                          PlayEffect(m_itemsAppearAudio);
                                      }
                                      m_playToppingChime = true;
                                  });
    }
    m_state = BakingState::Toppings;
    // Without toppings the tap handler is left as it was, since PlaceTopping would have nothing to
    // place.
    if (!m_toppingIngredients.empty()) {
        SubscribePlaceTopping();
    }
}

// The empty check comes first because Pick needs at least one element. A prefab that fails to load
// arrives in AddTopping as null and is ignored there.
void BakingActivityManager::PlaceTopping() {
    if (m_toppingIngredients.empty()) {
        return;
    }
    const Ingredient& pick = ListExtensions::Pick(m_toppingIngredients);
    AddTopping(Resources::TryLoad<Template>(pick.ItemPrefabPath));
}

// Shared end point of taps on the cake, clicks on an offered view and drops. It puts one copy on
// every topping pivot, replacing what was there, so the cake shows one kind of topping at a time.
void BakingActivityManager::AddTopping(const std::shared_ptr<Template>& ingredientViewPrefab) {
    if (!ingredientViewPrefab) {
        return;
    }
    // The template's own view tells what the topping is and what to put on the cake; a copy
    // made only to read it goes at once.
    SceneObject* probe = ingredientViewPrefab->Instantiate(world());
    IngredientView* probeView = probe ? probe->GetComponent<IngredientView>() : nullptr;
    // Copying the shared pointer keeps the decoration template alive after the probe is destroyed.
    // If there is none, the ingredient's own prefab is placed instead.
    std::shared_ptr<Template> decoration = probeView ? probeView->toppingPrefab : nullptr;
    // Each call overwrites the previous ingredient, so Serve reports just the last topping used.
    if (probeView) {
        m_usedToppingIngredient = probeView->Model();
    }
    for (auto& place : m_cakeToppingPivots) {
        SceneObject* pivot = place.get();
        if (!pivot) {
            continue;
        }
        // The old decoration is destroyed immediately, before the new one is parented, so a pivot
        // does not hold two at once.
        if (pivot->childCount() > 0) {
            world().DestroyImmediate(pivot->child(0));
        }
        SceneObject* copy = decoration ? decoration->Instantiate(world())
                                       : ingredientViewPrefab->Instantiate(world());
        if (!copy) {
            continue;
        }
        if (Collider* c = copy->GetComponentInChildren<Collider>()) {
            world().DestroyImmediate(*c);
        }
        // A decoration is no longer something to pick up.
        for (DraggableObject* d : copy->GetComponentsInChildren<DraggableObject>()) {
            d->SetEnabled(false);
        }
        copy->SetParent(pivot, false);
        copy->SetLocalPosition(Vec3(0));
        copy->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    if (probe) {
        world().DestroyImmediate(*probe);
    }
    PlayEffect(m_itemPlaceOnCake);
    CharacterBehaviour* nuppi = CharacterOrNull();
    // The line is spoken when the draw exceeds the constant, so a larger value means less talk:
    // for a uniform draw from 0 to 1, a constant of 0.7 would give a line in about 30% of calls.
    if (world().random().Value() > kToppingLineChance && nuppi && nuppi->AudioClips()) {
        SayNuppi(NextLine(nuppi->AudioClips()->Kitchen.BakingAddToppings));
    }
}

// Ends decorating and opens the eating phase. The slice count is set before the mouths are
// connected, because EatSlice counts down from it.
void BakingActivityManager::Serve() {
    log::Info("BakingActivityManager::Serve");
    if (!m_analyticsTracked) {
        AnalyticsManager& analytics = AnalyticsManager::Instance();
        bool reported = false;
        // Flour, milk and egg are left out of the report. A list of Flour, Egg and one other item
        // sends only that item, while a list of just the basics sends a single "None".
        for (const Ingredient& used : m_usedIngredients) {
            if (used.ItemID != "Flour" && used.ItemID != "Milk" && used.ItemID != "Egg") {
                analytics.BakingAddIngredient(used.ItemID);
                reported = true;
            }
        }
        if (!reported) {
            analytics.BakingAddIngredient("None");
        }
        analytics.BakingSetTopping(m_usedToppingIngredient ? m_usedToppingIngredient->ItemID
                                                           : std::string("None"));
        analytics.CompleteActivity();
        m_analyticsTracked = true;
    }
    m_updateInventory = true;
    m_slicesRemaining = static_cast<int>(m_slices.size());
    for (auto* tray : {m_icingGroup.get(), m_toppingGroup.get()}) {
        if (tray) {
            Tweens::PlayTweenPosition(*tray, tray->position() + kOutOfSight, 0.f, 0.5f, E::outQuad,
                                      E::inQuad, E::outQuad, {});
        }
    }
    // From here on FinishCakeButton returns early, so the topping phase cannot be reopened.
    m_state = BakingState::Served;
    if (m_cakeWhole) {
        m_cakeWhole->SetActive(false);
    }
    if (m_cakeSliced) {
        m_cakeSliced->SetActive(true);
    }
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->Cheer();
    }
    MumTrigger("Smile");
    MumTrigger("Cheer");
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (nuppi) {
        // Nuppi's recipient is sought on the character's own object, Mum's among the children of
        // her animator's object. Both handlers end in EatSlice, so it does not matter who eats
        // which slice.
        if (auto* mouth = nuppi->object().GetComponent<CharacterRecipient>()) {
            mouth->OnAteFood.Attach(this, &BakingActivityManager::EatSlice);
        }
    }
    if (m_mumAnimator) {
        if (auto* mumMouth = m_mumAnimator->object().GetComponentInChildren<CharacterRecipient>()) {
            mumMouth->OnAteFood.Attach(this, &BakingActivityManager::MumAteFood);
        }
    }
    if (nuppi && nuppi->AudioClips()) {
        SayNuppi(ListExtensions::Pick(nuppi->AudioClips()->Kitchen.BakingCakeReady));
    }
    if (ActivityUI* ui = Overlay()) {
        ui->ShowButtonNext(false);
    }
}

// Records each slice's resting pose at the moment of the call, so it must run while the slices
// still lie in place.
void BakingActivityManager::WireSlices() {
    m_sliceStates.clear();
    for (size_t i = 0; i < m_slices.size(); ++i) {
        SliceState state;
        state.slice = m_slices[i];
        if (DraggableObject* slice = m_slices[i].get()) {
            slice->LerpToZOffset = true;
            state.position = slice->object().position();
            state.rotation = slice->object().rotation();
            slice->OnReleased.Attach(this, [this, i] { SliceReleased(i); });
        }
        // An empty slot also gets a state, which keeps m_sliceStates aligned with m_slices; the
        // release handlers rely on that shared index.
        m_sliceStates.push_back(state);
    }
}

// Returns a slice to its recorded pose, with position and rotation both taking half a second so
// that they finish together. The stored quaternion is converted because the rotation tween is
// given Euler angles.
void BakingActivityManager::SliceReleased(size_t i) {
    SliceState& state = m_sliceStates[i];
    if (DraggableObject* slice = state.slice.get()) {
        Tweens::PlayTweenPosition(slice->object(), state.position, 0.f, 0.5f, E::outQuad, E::inQuad,
                                  E::outQuad, {});
        Tweens::PlayTweenRotation(slice->object(), ToEuler(state.rotation), 0.5f, E::outQuad);
    }
}

// Adds Mum's own animation and then joins the common count.
void BakingActivityManager::MumAteFood(EdibleObject& food) {
    MumTrigger("Eat");
    EatSlice(food);
}

// The food argument is not examined: each call counts as one slice, whoever ate it. The count
// drops before both checks, so they see what is left after this bite. With six slices, the sixth
// call reaches zero and raises OnBakingComplete.
void BakingActivityManager::EatSlice(EdibleObject& /*food*/) {
    --m_slicesRemaining;
    // Equality rather than a range lets the line start at one point of the countdown instead of at
    // every later bite.
    if (m_slicesRemaining == kEatLineAtRemaining) {
        CharacterBehaviour* nuppi = CharacterOrNull();
        NarratorManager* narrator = NarratorManager::GetInstance();
        if (narrator && nuppi && nuppi->AudioClips()) {
            narrator->StartDialog(kEatLineDelay,
                                  NextLine(nuppi->AudioClips()->Kitchen.BakingEatCake));
        }
    }
    if (m_slicesRemaining <= 0) {
        OnBakingComplete.Raise();
    }
}

} // namespace nuppi
