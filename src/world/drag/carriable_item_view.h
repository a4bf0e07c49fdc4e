// The draggable scene view of a thing that can be carried about (a carrot, an egg, a teddy), shown
// from its item definition: it knows its item by id, can be made from the item's template, sits in
// a basket slot with its own offsets, and is told when a holder takes it and lets it go.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "state/items/items_definitions.h"
#include "world/drag/draggable_object.h"

#include <memory>
#include <optional>
#include <string>

namespace nuppi {

class SceneObject;
class World;

// What a holder tells a carried view, and whether Nuppi may take it into her hand.
class ICarriableView {
public:
    virtual ~ICarriableView() = default;
    virtual void Carried() = 0;
    virtual void Dropped() = 0;
    virtual bool PreventFromCarrying() const = 0;
    virtual void SetPreventFromCarrying(bool prevent) = 0;
};

// The part shared by every kind of carriable view.
class CarriableViewBase : public DraggableObject, public ICarriableView {
public:
    using CarryHandler = Event<>;

    void Fields(FieldVisitor& v) override;

    void Carried() override { OnCarried(); }
    void Dropped() override { OnDropped(); }
    bool PreventFromCarrying() const override { return m_preventFromCarrying; }
    void SetPreventFromCarrying(bool prevent) override { m_preventFromCarrying = prevent; }
    const std::string& ModelId() const { return m_modelId; }
    void SetModelId(std::string id) { m_modelId = std::move(id); }

    CarryHandler OnCarried;
    CarryHandler OnDropped;
    // Local pose in a basket slot.
    Vec3 carriedOffset{0};
    Vec3 carriedEulerAngles{0};

protected:
    // The copy of a template's view, or nullptr when the template is missing or holds none.
    template <class View>
    static View* CreateFrom(World& world, const std::string& prefabPath);
    static SceneObject* Copy(World& world, const std::string& prefabPath);

    std::string m_modelId;
    bool m_preventFromCarrying = false;
};

template <class View>
View* CarriableViewBase::CreateFrom(World& world, const std::string& prefabPath) {
    SceneObject* copy = Copy(world, prefabPath);
    return copy ? copy->GetComponent<View>() : nullptr;
}

// A view of one kind of item: T is CarriableItem or one of its kinds.
template <class T>
class CarriableItemViewOf : public CarriableViewBase {
public:
    // The item set on the view, else the one its id names in the item definitions (looked up once).
    virtual const T& Model() = 0;
    void SetModel(const T& model) { m_model = model; }

protected:
    std::optional<T> m_model;
};

class CarriableItemView : public CarriableItemViewOf<CarriableItem> {
    NUPPI_COMPONENT(CarriableItemView, DraggableObject)
public:
    const CarriableItem& Model() override;
    // A copy of the item's template; its ModelId is whatever the template holds.
    static CarriableItemView* Create(World& world, const CarriableItem& model);
    static CarriableItemView* Create(World& world, const CarriableItem& model, const Vec3& position,
                                     const Quat& rotation);
};

class Template;

// The view of a cooking ingredient, which baskets collect and baking puts in the bowl or on the
// cake.
class IngredientView : public CarriableItemViewOf<Ingredient> {
    NUPPI_COMPONENT(IngredientView, DraggableObject)
public:
    void Fields(FieldVisitor& v) override;
    const Ingredient& Model() override;
    // What decorates the cake when this food is its topping; without one the view itself is
    // copied.
    std::shared_ptr<Template> toppingPrefab;
    static IngredientView* Create(World& world, const Ingredient& model);
    static IngredientView* Create(World& world, const Ingredient& model, const Vec3& position,
                                  const Quat& rotation);
};

} // namespace nuppi
