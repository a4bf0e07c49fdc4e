/*
 * Ties a list of carried items to the objects seen in a basket. Basket changes its list and then
 * raises an event, which BasketView answers by rebuilding what its slots show, so drops and single
 * removals go through the model and the view follows. Tipping out is the exception: OpenBasket
 * moves the slot objects out itself and empties the list without events. Separately,
 * ContentDisplayPositions glides an object, and those of its children, to a place chosen by index.
 */
#include "world/drag/basket.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "state/time/time_controller.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/drag_sources.h"
#include "world/drag/draggable_object.h"
#include "world/drag/holder.h"
#include "world/drag/house_links.h"

#include <algorithm>

namespace nuppi {

// --- Basket ---

void Basket::PutIn(const CarriableItem& item) {
    // A full basket gives up its oldest item: with room for three, A, B, C and then D leaves B, C,
    // D. The check for an empty list matters when the limit is 0, as there is then nothing to
    // remove, and the new item still goes in.
    if (static_cast<int>(CarriedItems.size()) >= m_maxItems && !CarriedItems.empty()) {
        RemoveItem(0);
    }
    std::shared_ptr<const CarriableItem> entry;
    // An ingredient is copied as an Ingredient, since a copy made as the base type would lose its
    // ingredient data.
    if (auto* ingredient = dynamic_cast<const Ingredient*>(&item)) {
        entry = std::make_shared<Ingredient>(*ingredient);
    } else {
        entry = std::make_shared<CarriableItem>(item);
    }
    CarriedItems.push_back(entry);
    OnPutInBasket(*entry);
}

void Basket::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(CarriedItems.size())) {
        return;
    }
    // Holding the entry here keeps the item alive while the call below erases it from the list.
    std::shared_ptr<const CarriableItem> entry = CarriedItems[static_cast<size_t>(index)];
    RemoveItem(*entry);
}

void Basket::RemoveItem(const CarriableItem& item) {
    // Items match by ItemID, not by identity, so a copy of an item will do. Of several with the
    // same ID, only the first goes.
    auto it = std::find_if(CarriedItems.begin(), CarriedItems.end(),
                           [&](const auto& e) { return e->ItemID == item.ItemID; });
    if (it == CarriedItems.end()) {
        return;
    }
    std::shared_ptr<const CarriableItem> removed = *it;
    CarriedItems.erase(it);
    OnRemovedFromBasket(*removed);
}

// --- BasketView ---

void BasketView::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("m_slots", m_slots);
    v("destroyAfterCloning", destroyAfterCloning);
}

void BasketView::OnCreate() {
    m_model.OnPutInBasket.Attach(this, &BasketView::OnBasketChanged);
    m_model.OnRemovedFromBasket.Attach(this, &BasketView::OnBasketChanged);
    // The slots set the capacity, so each item in a full basket has a place to be shown.
    m_model.m_maxItems = static_cast<int>(m_slots.size());
    if (auto* draggable = object().GetComponent<DraggableObject>()) {
        draggable->OnClicked.Attach(this, &BasketView::OnBasketClicked);
    }
    m_startPos = object().position();
    m_startRot = object().rotation();
}

void BasketView::OnStart() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayEnd.Attach(this, &BasketView::DayEnd);
    }
}

void BasketView::OnDestroy() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayEnd.Detach(this, &BasketView::DayEnd);
    }
}

void BasketView::OnBasketChanged(const CarriableItem&) {
    UpdateView();
}

void BasketView::DropOnRecipient(DraggableObject& draggable) {
    if (auto* ingredient = draggable.object().GetComponent<IngredientView>()) {
        // The model is copied first because the object it comes from may be destroyed before the
        // item goes into the basket.
        Ingredient item = ingredient->Model();
        if (destroyAfterCloning) {
            Tweens::StopTweens(ingredient->Target());
            world().Destroy(ingredient->object());
        }
        m_model.PutIn(item);
    }
    Recipient::DropOnRecipient(draggable);
}

void BasketView::UpdateView() {
    for (auto& s : m_slots) {
        SceneObject* slot = s.get();
        if (slot && slot->childCount() > 0) {
            // The old object has to be gone at once, so that the new copy becomes child 0, the one
            // OpenBasket tips out.
            world().DestroyImmediate(slot->child(0));
        }
    }
    auto items = m_model.CarriedItems;
    for (size_t i = 0; i < items.size() && i < m_slots.size(); ++i) {
        SceneObject* slot = m_slots[i].get();
        // Item i belongs to slot i. If its template cannot be loaded the slot stays empty, but the
        // item remains in the list.
        auto prefab = Resources::TryLoad<Template>(items[i]->ItemPrefabPath);
        SceneObject* copy = prefab ? prefab->Instantiate(world(), slot) : nullptr;
        if (!copy) {
            continue;
        }
        if (auto* view = copy->GetComponent<IngredientView>()) {
            copy->SetLocalPosition(view->carriedOffset);
            copy->SetLocalEulerAngles(view->carriedEulerAngles);
        }
    }
}

void BasketView::OpenBasket() {
    for (auto& s : m_slots) {
        SceneObject* slot = s.get();
        if (!slot || slot->childCount() == 0) {
            continue;
        }
        SceneObject& item = slot->child(0);
        item.SetParent(nullptr, true);
        // The item may be destroyed while it is in flight, so the landing step goes through a Ref
        // and releases only what still exists.
        Ref<SceneObject> tipped(item);
        Tweens::PlayTweenPosition(
            item, item.position() + Vec3(0, kTipOutRise, kTipOutForward), 0.f, kTipOutTime,
            Tweens::EasingMode::inQuad, Tweens::EasingMode::outQuad, Tweens::EasingMode::inQuad,
            [tipped] {
                SceneObject* o = tipped.get();
                if (auto* d = o ? o->GetComponent<DraggableObject>() : nullptr) {
                    d->Released();
                }
            });
    }
    // Clearing the list directly raises no OnRemovedFromBasket, so the slots are not rebuilt;
    // their objects have already been moved out above.
    m_model.CarriedItems.clear();
}

void BasketView::OnBasketClicked() {
    // A tap on a filled basket empties it; only a tap on an empty one has the character pick it
    // up.
    if (!m_model.CarriedItems.empty()) {
        OpenBasket();
        return;
    }
    CharacterHands* hands = HouseLinks::MainCharacterHands(world());
    SceneObject* character = HouseLinks::MainCharacterObject(world());
    if (!hands || !character) {
        return;
    }
    hands->SetArmsPosition(CharacterHands::kHoldSide);
    SceneObject* hand = hands->HandPivotRight();
    Ref<SceneObject> who(*character);
    Ref<SceneObject> basket(object());
    // This may run at the end of the tween, so both objects are looked up again then. Without a
    // hand to move to, it runs straight away.
    auto take = [who, basket] {
        SceneObject* c = who.get();
        Holder* holder = c ? c->GetComponent<Holder>() : nullptr;
        if (holder && basket) {
            holder->Hold(*basket);
        }
    };
    if (hand) {
        Tweens::PlayTweenPosition(object(), *hand, 0.f, kToHandTime, Tweens::EasingMode::outQuad,
                                  take);
    } else {
        take();
    }
}

void BasketView::RemoveItem(IngredientView& item) {
    // The object leaves its slot before the model changes, because the removal event rebuilds the
    // slots and would destroy it along with their other contents.
    item.object().SetParent(nullptr, true);
    Ingredient model = item.Model();
    m_model.RemoveItem(model);
}

void BasketView::DayEnd(int) {
    // Only the pose recorded at creation is restored; the contents stay as they are.
    object().SetPositionAndRotation(m_startPos, m_startRot);
}

// --- BasketHolder ---

void BasketHolder::Fields(FieldVisitor& v) {
    v("basketSlots", basketSlots);
}

// --- ContentDisplayPositions ---

void ContentDisplayPositions::Fields(FieldVisitor& v) {
    v("m_transform", m_transform);
    v("m_positions", m_positions);
    v("m_outOfIndexPosition", m_outOfIndexPosition);
    v("m_children", m_children);
}

void ContentDisplayPositions::SetPosition(int index) {
    // With three positions, 0 to 2 pick one of them, while -1 or 3 picks the out-of-index place.
    Ref<SceneObject> target = index >= 0 && index < static_cast<int>(m_positions.size())
                                  ? m_positions[static_cast<size_t>(index)]
                                  : m_outOfIndexPosition;
    StartRoutine(MoveTo(target));
    auto children = m_children;
    for (auto& c : children) {
        if (ContentDisplayPositions* child = c.get()) {
            // Children get the same index and pass it on to their own, so the links must not form
            // a loop.
            child->SetPosition(index);
        }
    }
}

Routine ContentDisplayPositions::MoveTo(Ref<SceneObject> target) {
    while (true) {
        // Both objects are looked up again each frame, since either may be destroyed between
        // frames; the move then just ends.
        SceneObject* moved = m_transform.get();
        SceneObject* to = target.get();
        if (!moved || !to) {
            co_return;
        }
        if (glm::distance(moved->position(), to->position()) <= kArriveDistance) {
            moved->SetPosition(to->position());
            co_return;
        }
        // Each frame covers a share of the distance that is left. With a share of 0.1, a distance
        // of 1 shrinks to 0.9 and then 0.81, never quite to 0, which is why the check above snaps
        // to the target once it is near enough.
        moved->SetPosition(
            Lerp(moved->position(), to->position(), world().time().deltaTime * kMoveRate));
        co_await NextFrame();
    }
}

} // namespace nuppi
