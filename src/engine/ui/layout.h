// Automatic layout. A layout group places its active children in a row, a column or a grid,
// inside its padding and with spacing between them; a LayoutElement gives a child its preferred
// size; a ContentSizeFitter sizes an object to what its layout group needs (a scroll view's
// content growing with its items). Layout is applied once a frame, before input and drawing,
// and on request (ui::ApplyLayout).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace nuppi::ui {

// Where content sits in a larger space (also the alignment of text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class LayoutElement : public Component {
    NUPPI_COMPONENT(LayoutElement, Component)
public:
    // Negative: not given (the child's own size counts).
    float preferredWidth = -1;
    float preferredHeight = -1;
    // Left where it is by the groups.
    bool ignoreLayout = false;

    void Fields(FieldVisitor& v) override;
};

class LayoutGroup : public Component {
    NUPPI_COMPONENT(LayoutGroup, Component)
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Fields(FieldVisitor& v) override;

    // Places the children inside this object's rectangle.
    virtual void Apply() = 0;
    // What the children need along an axis (0 x, 1 y), padding included.
    virtual float PreferredSize(int axis) const = 0;
};

// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
    NUPPI_COMPONENT(LinearLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    // Whether the group sets its children's sizes (to their preferred sizes) per axis.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Whether controlled children share the space left over per axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Fields(FieldVisitor& v) override;
    void Apply() override;
    float PreferredSize(int axis) const override;

protected:
    explicit LinearLayoutGroup(int axis) : m_axis(axis) {}

private:
    int m_axis;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    NUPPI_COMPONENT(HorizontalLayoutGroup, LinearLayoutGroup)
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    NUPPI_COMPONENT(VerticalLayoutGroup, LinearLayoutGroup)
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
    NUPPI_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Fields(FieldVisitor& v) override;
    void Apply() override;
    float PreferredSize(int axis) const override;

private:
    // Columns and rows for n children in a given width.
    glm::ivec2 Grid(int n, float width) const;
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
    NUPPI_COMPONENT(ContentSizeFitter, Component)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fields(FieldVisitor& v) override;
    void Apply();
};

} // namespace nuppi::ui

NUPPI_ENUM_NAMES(nuppi::ui::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                 "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
NUPPI_ENUM_NAMES(nuppi::ui::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
NUPPI_ENUM_NAMES(nuppi::ui::FitMode, "Unconstrained", "PreferredSize")
