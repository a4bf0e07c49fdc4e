// The interface module's own walk over a canvas: every active object in drawing order with its
// laid-out rectangle and what the groups and masks above it say. Drawing, hit testing and the
// per-frame updates of controls all go through it, so they agree on what is where.
#pragma once

#include "engine/ui/canvas.h"

#include <functional>

namespace nuppi::ui {

struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Screen box (x, y, w, h) that clips this object; w < 0: none.
    Vec4 clip{0, 0, -1, -1};
};

using WalkFn = std::function<void(SceneObject&, const UiRect&, const WalkState&)>;

// Visits the canvas's object and its active descendants, parents before children.
void WalkCanvas(const Canvas& canvas, bool visual, const WalkFn& fn);
bool InsideClip(const Vec4& clip, const Vec2& p);
Vec4 IntersectClip(const Vec4& a, const Vec4& b);
// The groups above an object (and on it) combined: alpha, interactable, blocks raycasts.
WalkState GroupStateOf(const SceneObject& object);

} // namespace nuppi::ui
