// Interface layout: a rectangle placed inside its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta, all in canvas units. The object's own rotation and scale
// turn and scale the rectangle about its pivot; its local position is not used (the anchored
// position places it). An interface object without a RectTransform fills its parent.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace nuppi::ui {

// A laid-out rectangle: its extent in its own units (relative to its pivot) and the matrix that
// takes those units to screen pixels (origin bottom left).
struct UiRect {
    Mat4 toScreen{1};
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    // Screen pixels of a point given in the rectangle's own units.
    Vec2 ToScreen(const Vec2& local) const;
    // The rectangle's own units of a screen point.
    Vec2 ToLocal(const Vec2& screen) const;
    bool Contains(const Vec2& screen) const;
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    void Corners(Vec2 out[4]) const;
    // The axis-aligned screen box (x, y, width, height) around the corners.
    Vec4 ScreenBounds() const;
};

class RectTransform : public Component {
    NUPPI_COMPONENT(RectTransform, Component)
public:
    // Fractions of the parent's rectangle; equal min and max pin a point, different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Fraction of this rectangle that sits at the anchored position, and that it turns about.
    Vec2 pivot{0.5f, 0.5f};
    // From the anchors' reference point (between the anchors, at the pivot) to the pivot.
    Vec2 anchoredPosition{0, 0};
    // What the rectangle adds to the span of its anchors.
    Vec2 sizeDelta{100, 100};

    void Fields(FieldVisitor& v) override;

    // Laid out now (layout groups apply once a frame before input and drawing).
    UiRect rect() const;
    // This rectangle's size in its own units.
    Vec2 size() const { return rect().size(); }
    // Bottom-left, top-left, top-right, bottom-right, in screen pixels.
    void GetWorldCorners(Vec2 out[4]) const;
    // (x, y, width, height) in fractions of the screen, from the bottom-left corner.
    Vec4 GetViewport() const;
    // Sets the size along an axis (0 x, 1 y) whatever the anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);
};

// The rectangle of any object under a canvas (or of the screen for an object under none).
// `visual` adds the press squash of controls, which drawing shows and hit testing ignores.
UiRect ComputeUiRect(const SceneObject& object, bool visual = false);
// A child's rectangle inside its parent's, laid out from the child's RectTransform (or filling).
UiRect ChildUiRect(const UiRect& parent, const SceneObject& child, bool visual);

} // namespace nuppi::ui
