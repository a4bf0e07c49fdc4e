// Small components of the baking table that stand on their own: a decoratable cake made of slices
// (Cake, CakeSlice) with its piping bag (CakeIcing), a tin that fills with a mix (BakingTin), a
// pressable oven with a rising, browning cake (Oven), and a container that pours an ingredient
// into whatever drop target it is dragged over (IngredientPourer).
#pragma once

#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "state/items/items_definitions.h"
#include "world/drag/draggable_object.h"
#include "world/drag/eating.h"
#include "world/drag/recipient.h"
#include "world/interaction/pressable_object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nuppi {

class Animation;
class Animator;
class BoxCollider;
class Renderer;
class SceneObject;

// One slice of a decoratable cake: edible, with its own icing layer that grows in, its cake
// colour and a basket that holds the topping dropped on it.
class CakeSlice : public EdibleObject {
    NUPPI_COMPONENT(CakeSlice, EdibleObject)
public:
    using ToppingHandler = Event<DraggableObject*>;

    void Fields(FieldVisitor& v) override;

    void SetIcing(const Color& color);
    void SetCakeColor(const Color& color);
    void EnableToppingRecipient(bool enable);
    void EnableDragging(bool enable);

    Ref<SceneObject> ToppingPivot;
    Ref<Renderer> m_icingRenderer;
    Ref<SceneObject> m_icingTransform;
    Ref<Renderer> m_cakeRenderer;
    Ref<BoxCollider> m_recipientCollider;
    Ref<BoxCollider> m_draggingCollider;
    ToppingHandler OnToppingPlaced;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine IcingGrowth();
    void ToppingDropped(DraggableObject* topping);

    Vec3 m_defaultScale{1};
    RoutineHandle m_growth;
};

// A piping bag: a draggable with an icing colour and a dripping animation.
class CakeIcing : public DraggableObject {
    NUPPI_COMPONENT(CakeIcing, DraggableObject)
public:
    void Fields(FieldVisitor& v) override;
    const Color& GetColor() const { return m_color; }
    void DropFluid();

    Color m_color = Color::White();
    Ref<Animation> m_fluid;
};

// A drop target made of slices: a piping bag brought over it ices every slice, and a topping
// dropped on one slice is repeated on every other slice of the same parity.
class Cake : public Recipient {
    NUPPI_COMPONENT(Cake, Recipient)
public:
    using IcingHandler = Event<>;

    void Fields(FieldVisitor& v) override;

    void SetIcing(const Color& color);
    void SetCakeColor(const Color& color);
    void EnableRecipient(bool enable);
    void EnableSliceToppingRecipients(bool enable);
    void EnableSliceDragging(bool enable);
    void RepeatTopping(CakeSlice& slice, DraggableObject* topping, int index);
    Routine IceCakeRoutine(Ref<CakeIcing> icing);

    std::vector<Ref<CakeSlice>> m_slices;
    IcingHandler OnIcedCake;
    Ref<Animation> m_icingAnimation;

protected:
    void OnStart() override;

private:
    void IcingHovered(DraggableObject* draggable);

    bool m_repeatingToppings = false;
};

// A cake tin that fills with the colour mix of its ingredients, and whose drop target can be
// switched on and handed a hover handler.
class BakingTin : public Component {
    NUPPI_COMPONENT(BakingTin, Component)
public:
    using HoverHandler = std::function<void(DraggableObject*)>;

    void Fields(FieldVisitor& v) override;

    // The mixture takes every ingredient's mixing colour multiplied in, and the tin fills.
    void SetIngredients(const std::vector<Ingredient>& ingredients);
    void EnableRecipient(bool enable);
    void SetHoverHandler(HoverHandler handler);

    Ref<Renderer> m_mixtureRenderer;
    Ref<Animator> m_animator;
    Ref<Recipient> m_recipient;
};

// An oven that, pressed once, plays its rising-cake animation and browns the cake inside.
class Oven : public PressableObject {
    NUPPI_COMPONENT(Oven, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    void SetIngredients(const std::vector<Ingredient>& ingredients);
    void EnableTin(bool enable);
    Routine ChangeColor();

    bool WasPressed() const { return m_pressed; }

    Ref<Animator> m_animator;
    Ref<Renderer> m_renderer;
    Color m_bakedColor = Color::White();
    Color m_mixtureColor = Color::White();
    Ref<SceneObject> m_tin;

protected:
    void OnStart() override;

private:
    bool m_pressed = false;
};

// A container that pours: dragged over a drop target it lets go of the finger and, after its
// delay, a new view of its ingredient appears at the spout and slides into the target.
class IngredientPourer : public DraggableObject {
    NUPPI_COMPONENT(IngredientPourer, DraggableObject)
public:
    // Units per second of the poured view's slide, and how near counts as arrived.
    static constexpr float kSlideSpeed = 5.f;
    static constexpr float kArrived = 0.1f;

    void Fields(FieldVisitor& v) override;

    void OnHoverRecipient(Recipient& recipient) override;
    void Pour(Recipient& recipient);
    Routine DropIngredient(Ref<Recipient> recipient);

    Ref<SceneObject> m_pivot;
    float m_delay = 0;
    std::string m_ingredientId;

private:
    std::optional<Ingredient> m_ingredient;
};

} // namespace nuppi
