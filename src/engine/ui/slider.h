// A slider: a value between a minimum and a maximum, set by dragging (or touching) along its
// track, shown by a fill rectangle and a handle. onValueChanged is raised on every real change,
// by a finger or by code, and never when the value stays.
#pragma once

#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace nuppi::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
    NUPPI_COMPONENT(Slider, Selectable)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    // The finger that moved the slider has let go.
    Event<> onRelease;

    void Fields(FieldVisitor& v) override;

    float value() const { return m_value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    // The value stays inside the new range (a change it causes is reported).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(LerpUnclamped(m_min, m_max, Clamp01(t))); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnCreate() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const Vec2& screen);
    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
};

} // namespace nuppi::ui

NUPPI_ENUM_NAMES(nuppi::ui::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop",
                 "TopToBottom")
