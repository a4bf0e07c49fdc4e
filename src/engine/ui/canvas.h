// Canvases: the roots of the interface, drawn over the cameras in order of their sorting order,
// scaled from a reference resolution so that a layout made for one screen fits the others; and
// the groups and masks that act on everything below them.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace nuppi::ui {

class Graphic;

class Canvas : public Component {
    NUPPI_COMPONENT(Canvas, Component)
public:
    // Higher draws later, over lower.
    int sortingOrder = 0;
    // Whether touches hit the graphics of this canvas (a pure decoration canvas turns it off).
    bool raycasts = true;

    void Fields(FieldVisitor& v) override;

    // Canvas units to screen pixels: from the CanvasScaler beside it, else 1.
    float scaleFactor() const;
    // Not below another canvas.
    bool isRootCanvas() const;
    // The canvas's rectangle: the whole screen in canvas units.
    UiRect rect() const;
    // The raycast-target graphics of this canvas under a screen point, topmost first.
    std::vector<Graphic*> Raycast(const Vec2& screenPoint) const;

    // Enabled root canvases in drawing order (sorting order, then the order they were enabled).
    static std::vector<Canvas*> rootCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
    NUPPI_COMPONENT(CanvasScaler, Component)
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    // Used with ConstantPixelSize.
    float scaleFactor = 1;
    // Used with ScaleWithScreenSize: the screen the layout was made for, and how much the width
    // (0) or the height (1) decides the scale when the screen's shape differs.
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;

    void Fields(FieldVisitor& v) override;

    // Canvas units to pixels on a screen of this size.
    float ComputeScale(const Vec2& screenSize) const;
};

// Fades, disables and lets touches through everything below it.
class CanvasGroup : public Component {
    NUPPI_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1;
    // Controls below answer touches.
    bool interactable = true;
    // Graphics below can be hit; off lets touches through to what lies beneath.
    bool blocksRaycasts = true;
    // Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& v) override;
};

// Clips the drawing and the hit testing of its children to its rectangle (its screen box).
class RectMask : public Component {
    NUPPI_COMPONENT(RectMask, Component)
public:
    void Fields(FieldVisitor&) override {}
};

} // namespace nuppi::ui

NUPPI_ENUM_NAMES(nuppi::ui::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
