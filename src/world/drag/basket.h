// A basket that collects ingredients: one dropped on it is taken in and a copy sits in one of its
// slots, the oldest making room when it is full. Tapping an empty basket makes Nuppi take it in her
// hand; tapping a full one tips the contents out onto the floor. It goes back to its place at the
// end of each day, contents and all.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "state/items/items_definitions.h"
#include "world/drag/recipient.h"

#include <memory>
#include <vector>

namespace nuppi {

class IngredientView;
class SceneObject;

// What a basket holds, oldest first.
class Basket {
public:
    using BasketItemEventHandler = Event<const CarriableItem&>;

    // Adds an item; a full basket first lets go of its oldest.
    void PutIn(const CarriableItem& item);
    void RemoveItem(int index);
    // Removes the first item with the same id.
    void RemoveItem(const CarriableItem& item);

    // Each entry keeps the kind it was put in as (an ingredient stays an ingredient).
    std::vector<std::shared_ptr<const CarriableItem>> CarriedItems;
    BasketItemEventHandler OnPutInBasket;
    BasketItemEventHandler OnRemovedFromBasket;
    int m_maxItems = 1;
};

class BasketView : public Recipient {
    NUPPI_COMPONENT(BasketView, Recipient)
public:
    // The basket glides to Nuppi's hand in this many seconds when she is to take it.
    static constexpr float kToHandTime = 0.5f;
    // Tipped-out contents rise and come forward by this much in this many seconds.
    static constexpr float kTipOutRise = 1.f;
    static constexpr float kTipOutForward = 1.f;
    static constexpr float kTipOutTime = 0.5f;

    void Fields(FieldVisitor& v) override;

    // Takes in a dropped ingredient, then raises OnDroppedObject.
    void DropOnRecipient(DraggableObject& draggable) override;
    // Tips the contents out; the list is emptied without basket events.
    void OpenBasket();
    // Rebuilds the slot contents from the basket.
    void UpdateView();
    // Back to where the basket stood when it was made.
    void DayEnd(int day);

    Basket& Model() { return m_model; }
    void PutIn(const CarriableItem& item) { m_model.PutIn(item); }
    void RemoveItem(IngredientView& item);
    void RemoveItem(const CarriableItem& item) { m_model.RemoveItem(item); }

    std::vector<Ref<SceneObject>> m_slots;
    bool destroyAfterCloning = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnBasketChanged(const CarriableItem& item);
    void OnBasketClicked();

    Basket m_model;
    Vec3 m_startPos{0};
    Quat m_startRot{1, 0, 0, 0};
};

// The places on a carrier where carried items go, one per slot.
class BasketHolder : public Component {
    NUPPI_COMPONENT(BasketHolder, Component)
public:
    void Fields(FieldVisitor& v) override;
    std::vector<Ref<SceneObject>> basketSlots;
};

// Moves a transform to the target of an index (a display of contents that shifts as it fills),
// and has its children follow the same index.
class ContentDisplayPositions : public Component {
    NUPPI_COMPONENT(ContentDisplayPositions, Component)
public:
    // The move ends when this close, and closes in at this rate per second.
    static constexpr float kArriveDistance = 0.05f;
    static constexpr float kMoveRate = 5.f;

    void Fields(FieldVisitor& v) override;
    void SetPosition(int index);

    Ref<SceneObject> m_transform;
    std::vector<Ref<SceneObject>> m_positions;
    Ref<SceneObject> m_outOfIndexPosition;
    std::vector<Ref<ContentDisplayPositions>> m_children;

private:
    Routine MoveTo(Ref<SceneObject> target);
};

} // namespace nuppi
