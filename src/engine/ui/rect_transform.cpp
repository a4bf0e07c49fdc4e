/*
 * Lays out interface rectangles by walking from an object up to its root canvas, or to the screen,
 * and composing one child rectangle per level on the way back. Each result pairs an extent around
 * the pivot with a matrix to screen pixels, which the UiRect methods use for corners, bounds and
 * hit tests. The walk is repeated on every call, so a changed anchor or size shows in the next
 * query.
 */
#include "engine/ui/rect_transform.h"

#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

#include <algorithm>

namespace nuppi::ui {

Vec2 UiRect::ToScreen(const Vec2& local) const {
    Vec4 p = toScreen * Vec4(local, 0, 1);
    return {p.x, p.y};
}

Vec2 UiRect::ToLocal(const Vec2& screen) const {
    // The matrix is affine in x and y; a zero scale makes it singular, and nothing is then inside.
    Mat4 inv = glm::inverse(toScreen);
    Vec4 p = inv * Vec4(screen, 0, 1);
    return {p.x, p.y};
}

bool UiRect::Contains(const Vec2& screen) const {
    // The determinant is the factor by which the matrix scales area. Testing it first keeps
    // ToLocal from inverting a singular matrix. The comparison is made in the rectangle's own
    // units, so it holds for turned rectangles too, edges included.
    float det = toScreen[0][0] * toScreen[1][1] - toScreen[0][1] * toScreen[1][0];
    if (std::abs(det) < kEpsilon) {
        return false;
    }
    Vec2 p = ToLocal(screen);
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

void UiRect::Corners(Vec2 out[4]) const {
    out[0] = ToScreen({min.x, min.y});
    out[1] = ToScreen({min.x, max.y});
    out[2] = ToScreen({max.x, max.y});
    out[3] = ToScreen({max.x, min.y});
}

Vec4 UiRect::ScreenBounds() const {
    Vec2 c[4];
    Corners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

UiRect RectTransform::rect() const {
    return ComputeUiRect(object());
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    rect().Corners(out);
}

Vec4 RectTransform::GetViewport() const {
    Vec2 c[4];
    GetWorldCorners(c);
    Vec2 screen = Graphics::screenSize();
    // Width is read along the top edge and height along the left one, so the result describes the
    // rectangle only while it isn't turned.
    return {c[0].x / screen.x, c[0].y / screen.y, (c[2].x - c[1].x) / screen.x,
            (c[1].y - c[0].y) / screen.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0;
    if (SceneObject* p = object().parent()) {
        parentSize = ComputeUiRect(*p).size()[axis];
    } else {
        parentSize = Graphics::screenSize()[axis];
    }
    // Solves the size formula of ChildUiRect for sizeDelta. In a parent 400 wide, anchors 0 and 1
    // and a size of 300 give -100; with equal anchors the delta is the size itself.
    sizeDelta[axis] = size - parentSize * (anchorMax[axis] - anchorMin[axis]);
}

UiRect ChildUiRect(const UiRect& parent, const SceneObject& child, bool visual) {
    // These defaults make an object without a RectTransform fill its parent.
    Vec2 aMin{0, 0}, aMax{1, 1}, pivot{0.5f, 0.5f}, pos{0, 0}, delta{0, 0};
    if (auto* rt = child.GetComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        pos = rt->anchoredPosition;
        delta = rt->sizeDelta;
    }
    Vec2 ps = parent.size();
    Vec2 size = (aMax - aMin) * ps + delta;
    // In a parent from -200 to 200, anchors 0 and 1, pivot 0, position 10 and delta -20 give size
    // 380 and a pivot at -190, so the child spans -190 to 190.
    Vec2 reference = parent.min + ps * (aMin + (aMax - aMin) * pivot);
    Vec2 pivotPos = reference + pos;
    Vec3 scale = child.localScale();
    if (visual) {
        Vec2 squash = Selectable::PressScaleOf(child);
        scale.x *= squash.x;
        scale.y *= squash.y;
    }
    Mat4 local = Compose(Vec3(pivotPos, 0), child.localRotation(), Vec3(scale.x, scale.y, 1));
    UiRect r;
    r.toScreen = parent.toScreen * local;
    // The extent is measured from the pivot, which is the matrix's origin; that is what makes
    // rotation and scale act about it.
    r.min = -pivot * size;
    r.max = (Vec2(1, 1) - pivot) * size;
    return r;
}

namespace {

UiRect ScreenRect() {
    Vec2 s = Graphics::screenSize();
    UiRect r;
    // The origin is the screen's centre and one unit is one pixel.
    r.toScreen = glm::translate(Mat4(1), Vec3(s * 0.5f, 0));
    r.min = -s * 0.5f;
    r.max = s * 0.5f;
    return r;
}

} // namespace

UiRect ComputeUiRect(const SceneObject& object, bool visual) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return canvas->rect();
    }
    UiRect parent = object.parent() ? ComputeUiRect(*object.parent(), visual) : ScreenRect();
    return ChildUiRect(parent, object, visual);
}

} // namespace nuppi::ui
