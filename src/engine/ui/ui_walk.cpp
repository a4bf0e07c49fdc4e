/*
 * Walks a canvas depth first and hands each active object to a callback, along with its rectangle
 * and the alpha, input flags and clip gathered on the way down. The state is passed by value, so
 * what one branch gathers does not reach its siblings. GroupStateOf applies the same group rules
 * from the other end, climbing from one object to its root canvas.
 */
#include "engine/ui/ui_walk.h"

#include "engine/scene/scene_object.h"

#include <vector>

namespace nuppi::ui {
namespace {

void ApplyGroup(const CanvasGroup& g, WalkState& s) {
    if (g.ignoreParentGroups) {
        s.alpha = g.alpha;
        s.interactable = g.interactable;
        s.blocksRaycasts = g.blocksRaycasts;
    } else {
        s.alpha *= g.alpha;
        s.interactable = s.interactable && g.interactable;
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    }
}

void Visit(SceneObject& o, const UiRect& r, WalkState s, bool visual, const WalkFn& fn) {
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->enabled()) {
            ApplyGroup(*g, s);
        }
    }
    // Called before the object's own mask narrows the clip: a mask clips its descendants, not
    // itself.
    fn(o, r, s);
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) {
        // The mask's box without the press squash, so a squashed control clips where it lies.
        UiRect plain = visual ? ComputeUiRect(o, false) : r;
        s.clip = IntersectClip(s.clip, plain.ScreenBounds());
    }
    for (size_t i = 0; i < o.children().size(); ++i) {
        SceneObject& c = *o.children()[i];
        if (!c.activeInHierarchy() || c.destroyed()) {
            continue;
        }
        Visit(c, ChildUiRect(r, c, visual), s, visual, fn);
    }
}

} // namespace

void WalkCanvas(const Canvas& canvas, bool visual, const WalkFn& fn) {
    SceneObject& root = canvas.object();
    if (!root.activeInHierarchy()) {
        return;
    }
    Visit(root, canvas.rect(), WalkState{}, visual, fn);
}

bool InsideClip(const Vec4& clip, const Vec2& p) {
    if (clip.z < 0) {
        return true;
    }
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w;
}

Vec4 IntersectClip(const Vec4& a, const Vec4& b) {
    if (a.z < 0) {
        return b;
    }
    if (b.z < 0) {
        return a;
    }
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // Boxes that do not meet must give size 0, since a negative width means no clip. For (0, 0,
    // 10, 10) and (20, 0, 5, 5), x0 is 20 and x1 is 10, so the width becomes 0 instead of -10.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

WalkState GroupStateOf(const SceneObject& object) {
    std::vector<const CanvasGroup*> groups;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled()) {
                groups.push_back(g);
            }
        }
        if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
            break;
        }
    }
    WalkState s;
    // Collected from the object upwards but applied from the top down, because a group with
    // ignoreParentGroups overwrites whatever was combined before it.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        ApplyGroup(**it, s);
    }
    return s;
}

} // namespace nuppi::ui
