/*
 * Sizes canvases to the screen, finds the graphics under a screen point and lists the root
 * canvases in sorting order. OnEnable and OnDisable maintain one static list shared by all
 * canvases, which rootCanvases filters and sorts on each call. A CanvasScaler on the same object
 * supplies the scale that rect uses to turn screen pixels into canvas units.
 */
#include "engine/ui/canvas.h"

#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_walk.h"

#include <algorithm>
#include <cmath>

namespace nuppi::ui {
namespace {

// Entries are weak handles, so the list keeps no handle alive; readers must lock each one and
// check its target.
std::vector<std::weak_ptr<Handle>>& Enabled() {
    static std::vector<std::weak_ptr<Handle>> list;
    return list;
}

} // namespace

void Canvas::Fields(FieldVisitor& v) {
    v("sortingOrder", sortingOrder);
    v("raycasts", raycasts);
}

float Canvas::scaleFactor() const {
    if (auto* scaler = object().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        return scaler->ComputeScale(Graphics::screenSize());
    }
    return 1;
}

// A canvas on any ancestor makes this one nested, even if that ancestor's canvas is disabled.
bool Canvas::isRootCanvas() const {
    for (SceneObject* p = object().parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

UiRect Canvas::rect() const {
    Vec2 screen = Graphics::screenSize();
    // The floor keeps a zero or negative scale from breaking the division below.
    float s = std::max(scaleFactor(), kEpsilon);
    Vec2 size = screen / s;
    UiRect r;
    // Canvas origin lands at the screen centre: a 1920x1080 screen at scale 2 gives x from -480 to
    // 480, and x = 480 maps to 480 * 2 + 960 = 1920.
    r.toScreen = glm::scale(glm::translate(Mat4(1), Vec3(screen * 0.5f, 0)), Vec3(s, s, 1));
    r.min = -size * 0.5f;
    r.max = size * 0.5f;
    return r;
}

std::vector<Graphic*> Canvas::Raycast(const Vec2& screenPoint) const {
    std::vector<Graphic*> hits;
    if (!raycasts || !isActiveAndEnabled()) {
        return hits;
    }
    WalkCanvas(*this, false, [&](SceneObject& o, const UiRect& r, const WalkState& s) {
        if (!s.blocksRaycasts || !InsideClip(s.clip, screenPoint)) {
            return;
        }
        for (Graphic* g : o.GetComponents<Graphic>()) {
            if (g->enabled() && g->raycastTarget && g->HitTest(r, screenPoint)) {
                hits.push_back(g);
            }
        }
    });
    // Hits were gathered in walk order; reversing puts the last visited graphic first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (auto& w : Enabled()) {
        if (auto h = w.lock(); h && h->target) {
            auto* c = static_cast<Canvas*>(h->target);
            if (c->isActiveAndEnabled() && c->isRootCanvas()) {
                out.push_back(c);
            }
        }
    }
    // Stability keeps canvases with equal sortingOrder in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::OnEnable() {
    Enabled().push_back(handle());
}

void Canvas::OnDisable() {
    // Expired entries are dropped along with this canvas's own.
    std::erase_if(Enabled(), [&](const std::weak_ptr<Handle>& w) {
        auto h = w.lock();
        return !h || h.get() == handle().get();
    });
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ComputeScale(const Vec2& screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1;
    }
    // Blending the two ratios in log space makes a match of 0.5 treat a screen twice as wide and
    // half as high as the reference like the reference itself.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // Match 0 follows width and 1 follows height. With an 800x600 reference and a 1600x600 screen,
    // w = 1 and h = 0, so 0.5 gives 2^0.5, about 1.41.
    return std::exp2(LerpUnclamped(w, h, Clamp01(matchWidthOrHeight)));
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

} // namespace nuppi::ui
