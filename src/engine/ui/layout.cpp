/*
 * Turns group settings into child rectangles in two steps: PreferredSize measures without moving
 * anything, and Apply writes anchors, sizes and positions into the direct children. Both work from
 * the same filtered child list, so measuring and placing agree on who takes part. Offsets are
 * counted from the parent's left and top edges, and PlaceChild alone converts them to upward y.
 * Measuring goes down through nested groups, while placing stays one level deep. ContentSizeFitter
 * resizes its own object from its group's measurement, so children placed before that were aligned
 * to the old size.
 */
#include "engine/ui/layout.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

namespace nuppi::ui {
namespace {

// Keeps the order of children(), which becomes the order of placement. A disabled LayoutElement
// doesn't count, so its ignoreLayout no longer keeps the child out.
std::vector<RectTransform*> LayoutChildren(const SceneObject& o) {
    std::vector<RectTransform*> out;
    for (auto& c : o.children()) {
        if (!c->activeInHierarchy() || c->destroyed()) {
            continue;
        }
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) {
            continue;
        }
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) {
            continue;
        }
        out.push_back(rt);
    }
    return out;
}

float CurrentSize(const RectTransform& rt, int axis) {
    return ComputeUiRect(rt.object()).size()[axis];
}

// The first answer wins: an enabled LayoutElement, then a nested enabled group, then the size the
// child has now. Zero is a real preference; only a negative value falls through, and it does so
// per axis.
float PreferredOf(const RectTransform& rt, int axis) {
    if (auto* le = rt.object().GetComponent<LayoutElement>(); le && le->enabled()) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (p >= 0) {
            return p;
        }
    }
    if (auto* g = rt.object().GetComponent<LayoutGroup>(); g && g->enabled()) {
        return g->PreferredSize(axis);
    }
    return CurrentSize(rt, axis);
}

// Places a child along one axis, `pos` measured from the parent's left (x) or top (y) edge.
void PlaceChild(RectTransform& rt, int axis, float pos, float size) {
    // Both anchors go to one edge, so their span is zero and sizeDelta is the whole size, whatever
    // the parent's size. The position is that of the pivot: with pos 10, size 40 and pivot 0.5 it
    // is 30 in x, and -30 in y because y grows upwards from the top edge.
    float edge = axis == 0 ? 0.f : 1.f;
    rt.anchorMin[axis] = edge;
    rt.anchorMax[axis] = edge;
    rt.sizeDelta[axis] = size;
    rt.anchoredPosition[axis] =
        axis == 0 ? pos + size * rt.pivot.x : -pos - size * (1 - rt.pivot.y);
}

// Alignment as a fraction of the free space, from the left (x) or the top (y).
float AlignFraction(TextAnchor a, int axis) {
    // Relies on TextAnchor listing its values row by row, three to a row. MiddleRight is 5, so
    // column 2 and row 1, giving 1.0 in x and 0.5 in y.
    int i = static_cast<int>(a);
    int column = i % 3, row = i / 3;
    return (axis == 0 ? column : row) * 0.5f;
}

float PadStart(const Padding& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float PadSum(const Padding& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

} // namespace

void LayoutElement::Fields(FieldVisitor& v) {
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("ignoreLayout", ignoreLayout);
}

void LayoutGroup::Fields(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
}

void LinearLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("spacing", spacing);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
}

float LinearLayoutGroup::PreferredSize(int axis) const {
    auto children = LayoutChildren(object());
    float total = 0;
    for (RectTransform* c : children) {
        float p = PreferredOf(*c, axis);
        // Sizes add up along the group's axis; across it the largest child decides. A row of 50
        // and 70 with spacing 10 and padding 5 on each side needs 140.
        total = axis == m_axis ? total + p : std::max(total, p);
    }
    if (axis == m_axis && children.size() > 1) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    return total + PadSum(padding, axis);
}

void LinearLayoutGroup::Apply() {
    auto children = LayoutChildren(object());
    if (children.empty()) {
        return;
    }
    Vec2 own = ComputeUiRect(object()).size();
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    int m = m_axis, c = 1 - m_axis;
    float innerM = own[m] - PadSum(padding, m);
    float innerC = own[c] - PadSum(padding, c);

    // Sizes along the main axis are gathered before any child moves, because the total decides
    // both the stretch and the starting offset.
    std::vector<float> sizes;
    float total = 0;
    for (RectTransform* ch : children) {
        float s = control[m] ? PreferredOf(*ch, m) : CurrentSize(*ch, m);
        sizes.push_back(s);
        total += s;
    }
    total += spacing * static_cast<float>(children.size() - 1);
    // Expanding only ever enlarges, and only children the group controls. With 300 inside,
    // children of 100 and 80 and spacing 20, the total is 200, so each child gets 50 more. Setting
    // total to innerM then leaves no free space for alignment to shift.
    if (control[m] && expand[m] && total < innerM) {
        float extra = (innerM - total) / static_cast<float>(children.size());
        for (float& s : sizes) {
            s += extra;
        }
        total = innerM;
    }
    // When the children overflow, the free space is held at zero, so the first one stays at the
    // padding instead of sliding out before it.
    float pos =
        PadStart(padding, m) + AlignFraction(childAlignment, m) * std::max(0.f, innerM - total);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& ch = *children[i];
        // An expanded child fills the inner space and alignment has no effect on it. The cross
        // offset isn't held at zero, so a centred child that is too large sticks out equally on
        // both sides.
        float cross = control[c] ? (expand[c] ? innerC : PreferredOf(ch, c)) : CurrentSize(ch, c);
        float crossPos = PadStart(padding, c) + AlignFraction(childAlignment, c) * (innerC - cross);
        PlaceChild(ch, m, pos, sizes[i]);
        PlaceChild(ch, c, crossPos, cross);
        pos += sizes[i] + spacing;
    }
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
}

glm::ivec2 GridLayoutGroup::Grid(int n, float width) const {
    int cols = 1, rows = 1;
    int count = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::Flexible: {
        float step = cellSize.x + spacing.x;
        // A row of k cells has k - 1 gaps, so one spacing is added to the room before dividing by
        // the step. With 320 inside, cells of 100 and spacing 10, 330 / 110 gives 3 columns. The
        // small addition keeps an exact fit from losing a column to rounding, and a step of zero
        // or less falls back to one column.
        float room = width - PadSum(padding, 0) + spacing.x;
        cols = step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-3f))) : 1;
        // Rounds up, so a partly filled last row counts: 7 children in 3 columns take 3 rows.
        rows = (n + cols - 1) / cols;
        break;
    }
    case GridConstraint::FixedColumnCount:
        cols = count;
        rows = (n + cols - 1) / cols;
        break;
    case GridConstraint::FixedRowCount:
        rows = count;
        cols = (n + rows - 1) / rows;
        break;
    }
    return {cols, std::max(rows, n > 0 ? 1 : 0)};
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutChildren(object()).size());
    // A flexible grid's column count comes from its current width, so its preferred height changes
    // with that width.
    glm::ivec2 g = Grid(n, ComputeUiRect(object()).size().x);
    int cells = axis == 0 ? std::min(g.x, std::max(n, 1)) : g.y;
    // Without this, no cells would still count cells - 1 gaps and take one spacing off the
    // padding.
    if (cells <= 0) {
        return PadSum(padding, axis);
    }
    return PadSum(padding, axis) + static_cast<float>(cells) * cellSize[axis] +
           static_cast<float>(cells - 1) * spacing[axis];
}

void GridLayoutGroup::Apply() {
    auto children = LayoutChildren(object());
    int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    Vec2 own = ComputeUiRect(object()).size();
    glm::ivec2 g = Grid(n, own.x);
    // Only columns that hold children are aligned: two children in a grid of five columns are
    // centred as a pair.
    int usedCols = std::min(g.x, n);
    Vec2 block{static_cast<float>(usedCols) * cellSize.x +
                   static_cast<float>(usedCols - 1) * spacing.x,
               static_cast<float>(g.y) * cellSize.y + static_cast<float>(g.y - 1) * spacing.y};
    Vec2 start;
    for (int a = 0; a < 2; ++a) {
        float inner = own[a] - PadSum(padding, a);
        start[a] = PadStart(padding, a) + AlignFraction(childAlignment, a) * (inner - block[a]);
    }
    for (int i = 0; i < n; ++i) {
        // Index 5 with 3 columns lands in column 2 of row 1, the second row from the top.
        int col = i % g.x, row = i / g.x;
        PlaceChild(*children[static_cast<size_t>(i)], 0,
                   start.x + static_cast<float>(col) * (cellSize.x + spacing.x), cellSize.x);
        PlaceChild(*children[static_cast<size_t>(i)], 1,
                   start.y + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
}

void ContentSizeFitter::Apply() {
    auto* rt = object().GetComponent<RectTransform>();
    auto* group = object().GetComponent<LayoutGroup>();
    if (!rt || !group || !group->enabled()) {
        return;
    }
    // Width goes first because a flexible grid derives its rows from it; the height below is then
    // measured at the new width.
    if (horizontalFit == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(0, group->PreferredSize(0));
    }
    if (verticalFit == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(1, group->PreferredSize(1));
    }
}

} // namespace nuppi::ui
