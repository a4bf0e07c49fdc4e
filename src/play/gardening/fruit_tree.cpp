/*
 * Grows fruit at a tree's spots and takes ingredients dropped on the crate into the inventory.
 * GrowFruits runs at start and again on OnDayStarted, and ties new fruits to FruitPressed, which
 * notes the first press in m_picked, the list that Picked searches. The crate shares no state with
 * the tree: it judges a draggable by the components found on it, both while it hovers and when it
 * is dropped.
 */
#include "play/gardening/fruit_tree.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "state/time/time_controller.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_object.h"

#include <algorithm>

namespace nuppi {
namespace {

bool IsBasket(DraggableObject& draggable) {
    return draggable.Target().GetComponentInChildren<BasketView>(true) != nullptr;
}

// Searches the draggable's own object, whereas IsBasket searches its Target, the object that a
// drop takes out of the scene.
IngredientView* IngredientOf(DraggableObject& draggable) {
    return draggable.object().GetComponentInChildren<IngredientView>(true);
}

} // namespace

void FruitTree::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("m_fruitPrefab", m_fruitPrefab);
    v("m_fruitSpots", m_fruitSpots);
    v("m_audioSource", m_audioSource);
}

void FruitTree::OnStart() {
    GrowFruits();
    TimeController::Instance().OnDayStarted.Attach(this, &FruitTree::DayStarted);
}

void FruitTree::OnDestroy() {
    // Covers a teardown in which the controller goes first; while it lives, detaching keeps it
    // from calling a destroyed tree.
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this, &FruitTree::DayStarted);
    }
}

void FruitTree::DayStarted(int /*day*/) {
    GrowFruits();
}

bool FruitTree::Picked(const SceneObject& fruit) const {
    return std::any_of(m_picked.begin(), m_picked.end(),
                       [&fruit](const Ref<SceneObject>& p) { return p.get() == &fruit; });
}

void FruitTree::GrowFruits() {
    // Entries whose fruit is gone are dropped, so the list does not grow day after day.
    std::erase_if(m_picked, [](const Ref<SceneObject>& p) { return !p; });
    for (const Ref<SceneObject>& s : m_fruitSpots) {
        SceneObject* spot = s.get();
        if (spot == nullptr) {
            continue;
        }
        // Any child makes a spot occupied, so a fruit that was pressed but left under its spot is
        // only set straight and stays in m_picked.
        if (spot->childCount() > 0) {
            SceneObject& fruit = spot->child(0);
            fruit.SetLocalPosition(Vec3(0));
            fruit.SetLocalRotation(Quat(1, 0, 0, 0));
            continue;
        }
        SceneObject* fruit = m_fruitPrefab ? m_fruitPrefab->Instantiate(world(), spot) : nullptr;
        if (fruit == nullptr) {
            log::Error("FruitTree::GrowFruits - The tree '{}' has no fruit template.",
                       object().name());
            // The template is shared by all spots, so going on would only repeat the error.
            return;
        }
        fruit->SetLocalPosition(Vec3(0));
        fruit->SetLocalRotation(Quat(1, 0, 0, 0));
        if (auto* pressable = fruit->GetComponent<PressableObject>()) {
            // The handler holds a Ref, not a pointer, so FruitPressed can notice a fruit that no
            // longer exists.
            Ref<SceneObject> ref(*fruit);
            pressable->OnPressed.Attach(this, [this, ref] { FruitPressed(ref); });
        }
    }
}

void FruitTree::FruitPressed(Ref<SceneObject> fruit) {
    SceneObject* f = fruit.get();
    // Three presses on one fruit give one analytics record, one entry and one sound.
    if (f == nullptr || Picked(*f)) {
        return;
    }
    if (auto* view = f->GetComponent<IngredientView>()) {
        AnalyticsManager::Instance().GardenPickFruit(view->ModelId());
    }
    m_picked.push_back(fruit);
    if (AudioSource* source = m_audioSource.get()) {
        source->Play();
    }
}

void SaveIngredientRecipient::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("storageAnimator", storageAnimator);
}

void SaveIngredientRecipient::OnStart() {
    OnHoverEnter.Attach(this, [this](DraggableObject* d) {
        if (d && !IsBasket(*d) && IngredientOf(*d)) {
            if (Animator* a = storageAnimator.get()) {
                // A Close still pending from a recent exit could otherwise shut the lid again.
                a->ResetTrigger("Close");
                a->SetTrigger("Open");
            }
        }
    });
    OnHoverExit.Attach(this, [this](DraggableObject*) {
        if (Animator* a = storageAnimator.get()) {
            a->SetTrigger("Close");
        }
    });
}

Vec3 SaveIngredientRecipient::GetPivotPosition(DraggableObject& draggable) {
    if (IsBasket(draggable) || !IngredientOf(draggable)) {
        return Vec3(0);
    }
    return Recipient::GetPivotPosition(draggable);
}

void SaveIngredientRecipient::DropOnRecipient(DraggableObject& draggable) {
    // Must come first: IngredientOf also searches children, so a basket with fruit under it could
    // pass for an ingredient and be destroyed whole.
    if (IsBasket(draggable)) {
        return;
    }
    log::Info("Save Ingredient Recipient");
    if (IngredientView* ingredient = IngredientOf(draggable)) {
        Inventory::SaveIngredient(ingredient->Model());
        world().Destroy(draggable.Target());
    }
    Recipient::DropOnRecipient(draggable);
}

} // namespace nuppi
