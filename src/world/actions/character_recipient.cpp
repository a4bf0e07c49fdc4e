/*
 * Sorts a drop on her into holding, eating and wearing. One drop event runs three handlers in
 * turn: TakeIntoHand, attached at creation, then CheckForFood and PutOn, attached at start. They
 * test the dropped thing independently and return when it is not their kind, so one object may
 * pass through more than one of them. Her hand is the state they share: food may already be in it
 * when CheckForFood runs, which is why eating also empties the hand.
 */
#include "world/actions/character_recipient.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "world/actions/activity_objects.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_object.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"

namespace nuppi {

void CharacterRecipient::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("mouthPosition", mouthPosition);
    v("headPosition", headPosition);
    v("torsoPosition", torsoPosition);
    v("childRecipients", childRecipients);
    v("wearDroppedGarments", wearDroppedGarments);
    v("m_chompAudio", m_chompAudio);
    v("m_eatingAudio", m_eatingAudio);
}

// Looked up afresh on each call, and null when her object carries no CharacterBehaviour, so the
// callers test the result.
CharacterBehaviour* CharacterRecipient::Character() const {
    return object().GetComponent<CharacterBehaviour>();
}

// Her own reactions come first, in the order she hears them: taking a thing into her hand, facing
// the camera when something hovers over her, her chewing face.
void CharacterRecipient::OnCreate() {
    Recipient::OnCreate();
    OnDroppedObject.Attach(this, &CharacterRecipient::TakeIntoHand);
    OnHoverEnter.Attach(this, &CharacterRecipient::HoveredOver);
    OnAteFood.Attach(this, &CharacterRecipient::AteFood);
}

void CharacterRecipient::OnStart() {
    Recipient::OnStart();
    // A drop on a child target is passed on to her own DropOnRecipient. Empty references in the
    // list are skipped, and so is a null drop, because DropOnRecipient takes a reference.
    for (const auto& r : childRecipients) {
        if (Recipient* child = r.get()) {
            child->OnDroppedObject.Attach(this, [this](DraggableObject* d) {
                if (d) {
                    DropOnRecipient(*d);
                }
            });
        }
    }
    // These two have to follow TakeIntoHand: CheckForFood looks in the hand for food that was put
    // there by the same drop.
    OnDroppedObject.Attach(this, &CharacterRecipient::CheckForFood);
    OnDroppedObject.Attach(this, &CharacterRecipient::PutOn);
}

// Garments are tried first, then food, then the base class's pivot. A missing pivot falls through
// to the next test: a garment using both HEAD and TORSO goes to the head, but to the torso when
// headPosition is empty.
Vec3 CharacterRecipient::GetPivotPosition(DraggableObject& draggable) {
    if (auto* garment = draggable.Target().GetComponent<CosmeticEquipment>()) {
        if ((garment->UsesSlot(CosmeticEquipment::Slot::HELMET) ||
             garment->UsesSlot(CosmeticEquipment::Slot::HEAD)) &&
            headPosition) {
            return headPosition.get()->position();
        }
        if (garment->UsesSlot(CosmeticEquipment::Slot::TORSO) && torsoPosition) {
            return torsoPosition.get()->position();
        }
    }
    if (EdibleObject::Of(draggable) && mouthPosition) {
        SceneObject* mouth = mouthPosition.get();
        // With the mouth at z = 1 and facing +z, food glides to z = 1.5.
        return mouth->position() + mouth->forward() * kInFrontOfMouth;
    }
    return Recipient::GetPivotPosition(draggable);
}

void CharacterRecipient::TakeIntoHand(DraggableObject* draggable) {
    auto* hand = object().GetComponent<Holder>();
    if (!draggable || !hand) {
        return;
    }
    SceneObject& target = draggable->Target();
    // A carriable that forbids carrying does not end the method; it still gets the basket test
    // below.
    if (auto* carriable = FindOn<ICarriableView>(target);
        carriable && !carriable->PreventFromCarrying()) {
        hand->Hold(target);
        return;
    }
    // The basket is searched for under the draggable's own object, and that object, not its
    // target, goes into the hand.
    if (draggable->object().GetComponentInChildren<BasketView>(true)) {
        hand->Hold(draggable->object());
        if (CharacterBehaviour* c = Character()) {
            c->HoldSide();
        }
    }
}

void CharacterRecipient::CheckForFood(DraggableObject* draggable) {
    EdibleObject* food = draggable ? EdibleObject::Of(*draggable) : nullptr;
    if (!food) {
        return;
    }
    // Without a mouth pivot the effect shows just above her object's own position.
    SceneObject* mouth = mouthPosition.get();
    Vec3 at = (mouth ? mouth->position() : object().position()) + kUp * kEatingEffectLift;
    if (EffectsManager* effects = EffectsManager::GetInstance()) {
        effects->EatingEffect(at, food->mainColor, food->detailColor);
    }
    OnAteFood.Raise(*food);
    // Food she took into her hand a moment ago leaves it before it goes, so that she does not go
    // on holding nothing with her arm held out.
    if (auto* hand = object().GetComponent<Holder>()) {
        SceneObject* held = hand->HeldObject();
        // The hand may hold the food itself, a part below it or a parent above it; all three count
        // as holding it. Anything else in her hand stays there.
        if (held && (held == &food->object() || held->IsChildOf(food->object()) ||
                     food->object().IsChildOf(*held))) {
            hand->Drop();
        }
    }
    world().Destroy(food->object());
    if (AudioSource* chomp = m_chompAudio.get()) {
        chomp->Play();
    }
    if (AudioSource* chew = m_eatingAudio.get()) {
        chew->Play();
    }
}

void CharacterRecipient::PutOn(DraggableObject* draggable) {
    auto* wardrobe = object().GetComponent<CosmeticEquipmentHolder>();
    if (!wearDroppedGarments || !draggable || !wardrobe) {
        return;
    }
    SceneObject& carried = draggable->Target();
    auto* garment = carried.GetComponent<CosmeticEquipment>();
    // A garment that already has a holder is being worn, so it is not put on a second time.
    if (!garment || garment->GetCosmeticHolder() != nullptr) {
        return;
    }
    CosmeticEquipment* worn = wardrobe->EquipCosmetic(garment);
    // When the wardrobe gives back no copy, the carried garment stays visible, since it is hidden
    // only after a worn one exists.
    if (!worn) {
        return;
    }
    // The worn copy is part of her now: a press on it is a press on her, not a new drag.
    for (DraggableObject* handle : worn->object().GetComponentsInChildren<DraggableObject>(true)) {
        handle->SetEnabled(false);
    }
    carried.SetActive(false);
}

void CharacterRecipient::HoveredOver(DraggableObject* /*draggable*/) {
    if (CharacterBehaviour* c = Character()) {
        c->HoveredOver();
    }
}

void CharacterRecipient::AteFood(EdibleObject& /*food*/) {
    CharacterBehaviour* c = Character();
    // A missing character and a missing face both end up as one null test here.
    if (CharacterExpressions* face = c ? c->Expressions.get() : nullptr) {
        face->SetExpression(0.f, CharacterExpressions::Expressions::Eating, kChewTime);
    }
}

} // namespace nuppi
