/*
 * Keeps a number inside a range and converts between it, a 0 to 1 position along the track and a
 * screen point. A press or drag goes through UpdateDrag and SetNormalizedValue to Set, which
 * clamps, stores, moves the visuals and then reports. Calls from code meet the finger's path in
 * Set, so both follow the same rules.
 */
#include "engine/ui/slider.h"

#include "engine/scene/scene_object.h"

#include <cmath>

namespace nuppi::ui {

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", m_min);
    v("maxValue", m_max);
    v("wholeNumbers", wholeNumbers);
    // The visitor gets the member itself, so a value written here is not clamped or reported;
    // OnCreate clamps it.
    v("value", m_value);
}

void Slider::OnPointerUp(const PointerEvent& e) {
    Selectable::OnPointerUp(e);
    onRelease.Raise();
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // std::clamp needs its bounds in order, and the range may be given backwards.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        v = std::round(v);
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (nv == m_value) {
        return;
    }
    m_value = nv;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Raise(m_value);
    }
}

void Slider::SetMinValue(float v) {
    m_min = v;
    Set(m_value, true);
    // Needed even when the value stays: with 0.5 in 0 to 1, a minimum of 0.25 moves the handle
    // from 0.5 to 0.33.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_max = v;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backwards one works: 3 in 10 to 0 gives -7 / -10 =
    // 0.7.
    if (std::abs(m_max - m_min) < kEpsilon) {
        return 0;
    }
    return Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::UpdateVisuals() {
    int axis =
        (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft)
            ? 0
            : 1;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // With t = 0.25, a reversed fill spans 0.75 to 1 and its handle sits at 0.75.
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::UpdateDrag(const Vec2& screen) {
    // The track is the handle's parent (the area it slides in), else the fill's, else the slider.
    SceneObject* track = &object();
    if (RectTransform* h = handleRect.get(); h && h->object().parent()) {
        track = h->object().parent();
    } else if (RectTransform* f = fillRect.get(); f && f->object().parent()) {
        track = f->object().parent();
    }
    UiRect r = ComputeUiRect(*track);
    Vec2 local = r.ToLocal(screen);
    int axis =
        (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft)
            ? 0
            : 1;
    float extent = r.size()[axis];
    if (extent <= 0) {
        return;
    }
    // A touch 50 into a track 200 long gives 0.25, or 0.75 when reversed.
    float t = Clamp01((local[axis] - r.min[axis]) / extent);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1 - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) {
        UpdateDrag(e.position);
    }
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) {
        UpdateDrag(e.position);
    }
}

} // namespace nuppi::ui
