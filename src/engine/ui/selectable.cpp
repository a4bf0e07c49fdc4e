#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_walk.h"

#include <cmath>

namespace nuppi::ui {
namespace {

// How a pressed button looks: a little wider and flatter, like a pressed cushion.
constexpr Vec2 kButtonSquash{1.06f, 0.9f};
// The squash reaches its shape in about a twentieth of a second and springs back a bit slower.
constexpr float kSquashInRate = 40.f;
constexpr float kSquashOutRate = 18.f;

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
}

void Selectable::OnCreate() {
    if (!targetGraphic) {
        targetGraphic = object().GetComponent<Graphic>();
    }
}

void Selectable::OnDisable() {
    m_pressed = false;
    m_inside = false;
    m_scale = {1, 1};
    if (Graphic* g = targetGraphic.get()) {
        g->SetTint(normalColor);
    }
}

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(object()).interactable;
}

Vec2 Selectable::PressScaleOf(const SceneObject& object) {
    Vec2 s{1, 1};
    for (Selectable* sel : object.GetComponents<Selectable>()) {
        s *= sel->m_scale;
    }
    return s;
}

void Selectable::UpdateVisual(float dt) {
    bool can = IsInteractable();
    if (!can) {
        m_pressed = false;
    }
    bool down = m_pressed && m_inside;
    if (Graphic* g = targetGraphic.get()) {
        // The tint changes at once: whatever looks touchable answers in the same frame.
        g->SetTint(!can ? disabledColor
                        : (down ? Multiply(normalColor, pressedColor) : normalColor));
    }
    Vec2 target = down ? pressedScale : Vec2(1, 1);
    float rate = down ? kSquashInRate : kSquashOutRate;
    m_scale += (target - m_scale) * (1.f - std::exp(-rate * dt));
    if (glm::length(target - m_scale) < 1e-3f) {
        m_scale = target;
    }
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) {
        return;
    }
    m_pressed = true;
    m_inside = true;
    // The first frame of a press already shows it.
    UpdateVisual(1.f / 60.f);
}

void Selectable::OnPointerUp(const PointerEvent&) {
    m_pressed = false;
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    m_inside = true;
}

void Selectable::OnPointerExit(const PointerEvent&) {
    m_inside = false;
}

Button::Button() {
    pressedScale = kButtonSquash;
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Raise();
}

} // namespace nuppi::ui
