/*
 * Drives a cake, a tin, an oven and a pouring container through hover, press and drop events, with
 * the slower changes run as coroutines. An icing bag hovering over the cake is released and
 * carried by the icing animation, while its colour goes to the slices, where each layer grows from
 * zero. A topping dropped in a slice's basket travels as an event up to the cake, which hands it
 * on to matching slices. The oven reads its mixed colour at the press, so ingredients are set
 * first, and setting them also allows another press. Coroutines hold Ref handles and test them
 * after waiting, because an object can be destroyed meanwhile.
 */
#include "routine/baking/baking_props.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/drag_manager.h"
#include "world/drag/return_to_position.h"

namespace nuppi {

namespace {

// Both overloads compare the length of the difference with a small tolerance. The fading loops
// below cover a fraction of the remaining gap each frame, so an exact comparison might not end
// them.
bool NearlyEqual(const Vec3& a, const Vec3& b) {
    return glm::length(a - b) < 1e-5f;
}

bool NearlyEqual(const Color& a, const Color& b) {
    return glm::length(a.vec() - b.vec()) < 1e-5f;
}

} // namespace

// --- CakeSlice ---

void CakeSlice::Fields(FieldVisitor& v) {
    EdibleObject::Fields(v);
    v("ToppingPivot", ToppingPivot);
    v("m_icingRenderer", m_icingRenderer);
    v("m_icingTransform", m_icingTransform);
    v("m_cakeRenderer", m_cakeRenderer);
    v("m_recipientCollider", m_recipientCollider);
    v("m_draggingCollider", m_draggingCollider);
}

// The authored scale has to be stored before the layer is flattened to zero, because IcingGrowth
// uses it as its goal.
void CakeSlice::OnStart() {
    if (SceneObject* layer = m_icingTransform.get()) {
        m_defaultScale = layer->localScale();
        layer->SetLocalScale(Vec3(0));
    }
    if (auto* basket = object().GetComponentInChildren<BasketView>()) {
        basket->OnDroppedObject.Attach(this, &CakeSlice::ToppingDropped);
    }
}

// The dragging collider's object is destroyed explicitly, so it goes with the slice even where it
// is not one of the slice's children.
void CakeSlice::OnDestroy() {
    if (BoxCollider* area = m_draggingCollider.get()) {
        world().Destroy(area->object());
    }
}

void CakeSlice::ToppingDropped(DraggableObject* topping) {
    OnToppingPlaced.Raise(topping);
}

// Icing again restarts the growth from zero in the new colour. The earlier routine is stopped
// first, otherwise two routines would write the same scale.
void CakeSlice::SetIcing(const Color& color) {
    if (Renderer* r = m_icingRenderer.get()) {
        r->material()->color = color;
    }
    detailColor = color;
    m_growth.Stop();
    m_growth = StartRoutine(IcingGrowth());
}

void CakeSlice::SetCakeColor(const Color& color) {
    if (Renderer* r = m_cakeRenderer.get()) {
        r->material()->color = color;
    }
    mainColor = color;
}

// Switches every collider on the recipient's object, not just the referenced one, and leaves the
// object itself active. EnableDragging instead switches its whole object on or off.
void CakeSlice::EnableToppingRecipient(bool enable) {
    if (BoxCollider* area = m_recipientCollider.get()) {
        for (Collider* c : area->object().GetComponents<Collider>()) {
            c->SetEnabled(enable);
        }
    }
}

void CakeSlice::EnableDragging(bool enable) {
    if (BoxCollider* area = m_draggingCollider.get()) {
        area->object().SetActive(enable);
    }
}

// Each frame closes 2 * deltaTime of the remaining gap, so growth starts fast and slows down. With
// 0.02 s frames and a goal of 1, the scale goes 0, 0.04, 0.0784. The layer is tested again after
// each wait, and the final assignment removes the leftover within the tolerance.
Routine CakeSlice::IcingGrowth() {
    Ref<SceneObject> layer = m_icingTransform;
    if (!layer) {
        co_return;
    }
    layer->SetLocalScale(Vec3(0));
    while (layer && !NearlyEqual(layer->localScale(), m_defaultScale)) {
        layer->SetLocalScale(
            Lerp(layer->localScale(), m_defaultScale, 2.f * world().time().deltaTime));
        co_await NextFrame();
    }
    if (layer) {
        layer->SetLocalScale(m_defaultScale);
    }
}

// --- CakeIcing ---

void CakeIcing::Fields(FieldVisitor& v) {
    DraggableObject::Fields(v);
    v("m_color", m_color);
    v("m_fluid", m_fluid);
}

void CakeIcing::DropFluid() {
    if (Animation* fluid = m_fluid.get()) {
        fluid->Stop();
        fluid->Play();
    }
}

// --- Cake ---

void Cake::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("m_slices", m_slices);
    v("m_icingAnimation", m_icingAnimation);
}

// Handlers capture the slot index, which RepeatTopping needs for parity, and look the slice up
// again when the event arrives, so a slice destroyed by then is skipped. Slices start out not
// draggable.
void Cake::OnStart() {
    OnHoverEnter.Attach(this, &Cake::IcingHovered);
    for (size_t i = 0; i < m_slices.size(); ++i) {
        if (CakeSlice* slice = m_slices[i].get()) {
            const int index = static_cast<int>(i);
            slice->OnToppingPlaced.Attach(this, [this, index](DraggableObject* topping) {
                CakeSlice* s = m_slices[static_cast<size_t>(index)].get();
                if (!m_repeatingToppings && s) {
                    RepeatTopping(*s, topping, index);
                }
            });
        }
    }
    EnableSliceDragging(false);
}

void Cake::IcingHovered(DraggableObject* draggable) {
    auto* icing = draggable ? draggable->object().GetComponent<CakeIcing>() : nullptr;
    if (!icing) {
        return;
    }
    if (DragManager* drag = DragManager::GetInstance()) {
        drag->Release();
    }
    StartRoutine(IceCakeRoutine(icing));
}

// Taking a Ref lets the routine notice that the bag was destroyed during the short wait. The local
// tween to zero brings the bag to the origin of the animated object, so it then follows that
// object's motion.
Routine Cake::IceCakeRoutine(Ref<CakeIcing> icing) {
    co_await Seconds(0.1f);
    CakeIcing* bag = icing.get();
    if (!bag) {
        co_return;
    }
    if (Animation* motion = m_icingAnimation.get()) {
        bag->object().SetParent(&motion->object(), true);
    }
    if (auto* back = bag->object().GetComponent<ReturnToPosition>()) {
        back->Return();
    }
    Tweens::PlayTweenLocalPosition(bag->object(), Vec3(0), 0.3f, Tweens::EasingMode::outQuad);
    if (Animation* motion = m_icingAnimation.get()) {
        motion->Stop();
        motion->Play();
    }
    SetIcing(bag->GetColor());
    bag->DropFluid();
}

// OnIcedCake is raised once per call, after the slices have been told to start growing, so
// listeners run while the icing is still small.
void Cake::SetIcing(const Color& color) {
    for (auto& s : m_slices) {
        if (s) {
            s->SetIcing(color);
        }
    }
    OnIcedCake.Raise();
}

void Cake::SetCakeColor(const Color& color) {
    for (auto& s : m_slices) {
        if (s) {
            s->SetCakeColor(color);
        }
    }
}

void Cake::EnableRecipient(bool enable) {
    if (auto* box = object().GetComponent<BoxCollider>()) {
        box->SetEnabled(enable);
    }
}

void Cake::EnableSliceToppingRecipients(bool enable) {
    for (auto& s : m_slices) {
        if (s) {
            s->EnableToppingRecipient(enable);
        }
    }
}

void Cake::EnableSliceDragging(bool enable) {
    for (auto& s : m_slices) {
        if (s) {
            s->EnableDragging(enable);
        }
    }
}

// With six slices and a topping on index 1, indices 3 and 5 receive it: 1 is the source, and 0, 2
// and 4 differ in parity. The flag covers the whole loop so that a OnToppingPlaced raised by one
// of these drops does not start another round of repeats.
void Cake::RepeatTopping(CakeSlice& slice, DraggableObject* topping, int index) {
    if (!topping) {
        return;
    }
    m_repeatingToppings = true;
    for (size_t j = 0; j < m_slices.size(); ++j) {
        CakeSlice* other = m_slices[j].get();
        if (!other || other == &slice || static_cast<int>(j) % 2 != index % 2) {
            continue;
        }
        if (auto* basket = other->object().GetComponentInChildren<BasketView>()) {
            basket->DropOnRecipient(*topping);
        }
    }
    m_repeatingToppings = false;
}

// --- BakingTin ---

void BakingTin::Fields(FieldVisitor& v) {
    v("m_mixtureRenderer", m_mixtureRenderer);
    v("m_animator", m_animator);
    v("m_recipient", m_recipient);
}

// White is the neutral start for the product, so an empty list gives a white mixture. Colours (1,
// 0.5, 0.5) and (0.5, 1, 0.5) give (0.5, 0.5, 0.25), so adding ingredients can darken the mix but
// not brighten it while channels stay within 0 to 1.
void BakingTin::SetIngredients(const std::vector<Ingredient>& ingredients) {
    Color mix = Color::White();
    for (const Ingredient& i : ingredients) {
        mix = Color(mix.r * i.mixingColor.r, mix.g * i.mixingColor.g, mix.b * i.mixingColor.b,
                    mix.a * i.mixingColor.a);
    }
    if (Renderer* r = m_mixtureRenderer.get()) {
        r->material()->color = mix;
    }
    if (Animator* a = m_animator.get()) {
        a->Play("Fill");
    }
}

void BakingTin::EnableRecipient(bool enable) {
    if (Recipient* r = m_recipient.get()) {
        r->SetEnabled(enable);
        for (Collider* c : r->object().GetComponents<Collider>()) {
            c->SetEnabled(enable);
        }
    }
}

// Detaching first means a new handler replaces the tin's previous one instead of running beside
// it.
void BakingTin::SetHoverHandler(HoverHandler handler) {
    if (Recipient* r = m_recipient.get()) {
        r->OnHoverEnter.Detach(this);
        r->OnHoverEnter.Attach(this, std::move(handler));
    }
}

// --- Oven ---

void Oven::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_animator", m_animator);
    v("m_renderer", m_renderer);
    v("m_bakedColor", m_bakedColor);
    v("m_mixtureColor", m_mixtureColor);
    v("m_tin", m_tin);
}

// An animator assigned through the fields wins; the one on the oven's own object is only a
// fallback.
void Oven::OnStart() {
    if (!m_animator) {
        m_animator = object().GetComponent<Animator>();
    }
}

// Further presses are dropped, including the base class's handling of them, until SetIngredients
// clears the flag.
void Oven::Pressed() {
    if (m_pressed) {
        return;
    }
    if (Animator* a = m_animator.get()) {
        a->Play("OvenCakeRising");
    }
    StartRoutine(ChangeColor());
    PressableObject::Pressed();
    m_pressed = true;
}

// The goal is the product of both colours: baked (0.8, 0.6, 0.4) over mixture (1, 0.5, 0.5) gives
// (0.8, 0.3, 0.2).
Routine Oven::ChangeColor() {
    const Color target(m_bakedColor.r * m_mixtureColor.r, m_bakedColor.g * m_mixtureColor.g,
                       m_bakedColor.b * m_mixtureColor.b, m_bakedColor.a * m_mixtureColor.a);
    Ref<Renderer> cake = m_renderer;
    if (cake) {
        cake->material()->color = m_mixtureColor;
    }
    while (cake && !NearlyEqual(cake->material()->color, target)) {
        const Color now = cake->material()->color;
        // The 5 is a time constant, not a duration: about 63% of the change is done after five
        // seconds. Clamping keeps a frame longer than that from overshooting the goal.
        cake->material()->color = Color::FromVec(
            glm::mix(now.vec(), target.vec(), Clamp01(world().time().deltaTime / 5.f)));
        co_await NextFrame();
    }
    if (cake) {
        cake->material()->color = target;
    }
    // Raised even if the renderer is unset or disappears, so whoever waits for the oven is still
    // told.
    OnFinishedEvent.Raise();
}

void Oven::SetIngredients(const std::vector<Ingredient>& ingredients) {
    Color mix = Color::White();
    for (const Ingredient& i : ingredients) {
        mix = Color(mix.r * i.mixingColor.r, mix.g * i.mixingColor.g, mix.b * i.mixingColor.b,
                    mix.a * i.mixingColor.a);
    }
    m_mixtureColor = mix;
    if (Renderer* r = m_renderer.get()) {
        r->material()->color = mix;
    }
    m_pressed = false;
    EnableTin(true);
}

void Oven::EnableTin(bool enable) {
    if (SceneObject* tin = m_tin.get()) {
        tin->SetActive(enable);
    }
}

// --- IngredientPourer ---

void IngredientPourer::Fields(FieldVisitor& v) {
    DraggableObject::Fields(v);
    v("m_pivot", m_pivot);
    v("m_delay", m_delay);
    // The stored key "m_ingredient" fills the id string. The m_ingredient member is a lookup cache
    // and is not visited here.
    v("m_ingredient", m_ingredientId);
}

void IngredientPourer::OnHoverRecipient(Recipient& recipient) {
    DraggableObject::OnHoverRecipient(recipient);
    Pour(recipient);
}

// The container is let go and sent back before the pour begins, so the ingredient appears after
// the delay from wherever the spout is by then. An object inactive in the hierarchy starts no
// routine.
void IngredientPourer::Pour(Recipient& recipient) {
    if (auto* drag = world().FindObjectOfType<DragManager>()) {
        drag->Release();
    }
    if (auto* back = object().GetComponent<ReturnToPosition>()) {
        back->Return();
    }
    if (object().activeInHierarchy()) {
        StartRoutine(DropIngredient(&recipient));
    }
}

// The definition is looked up on the first pour and kept for later ones; an unknown id ends the
// routine before a view is created.
Routine IngredientPourer::DropIngredient(Ref<Recipient> recipient) {
    co_await Seconds(m_delay);
    if (!m_ingredient) {
        const Ingredient* found =
            ItemsDefinitions::GetInstance().GetCookingIngredient(m_ingredientId);
        if (!found) {
            co_return;
        }
        m_ingredient = *found;
    }
    SceneObject* spout = m_pivot ? m_pivot.get() : &object();
    IngredientView* created =
        IngredientView::Create(world(), *m_ingredient, spout->position(), spout->rotation());
    Ref<IngredientView> view = created;
    // The target's position is read every frame, so a moving recipient is followed. At 0.02 s per
    // frame a step is 0.1 units, so a gap of 0.25 shrinks to 0.15, then 0.05, which counts as
    // arrived. The loop condition keeps len above kArrived, so the division by it cannot hit zero.
    while (view && recipient &&
           glm::distance(view->object().position(), recipient->object().position()) > kArrived) {
        const Vec3 here = view->object().position();
        const Vec3 to = recipient->object().position();
        const float step = kSlideSpeed * world().time().deltaTime;
        const Vec3 d = to - here;
        const float len = glm::length(d);
        view->object().SetPosition(len <= step ? to : here + d / len * step);
        co_await NextFrame();
    }
    if (view && recipient) {
        recipient->DropOnRecipient(*view);
    }
}

} // namespace nuppi
