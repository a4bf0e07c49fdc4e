// Helpers on the hierarchy below an object: clearing it, searching it by name and listing it, and
// where an interface rectangle stands on the screen.
#pragma once

#include "engine/math/math.h"

#include <array>
#include <string_view>
#include <vector>

namespace nuppi {

class Camera;
class SceneObject;
namespace ui {
class RectTransform;
}

class TransformExtensions {
public:
    // Hands every child to destruction (gone at the end of the frame); gives the object back.
    static SceneObject& Clear(SceneObject& transform);
    // The first descendant of that name: a direct child first, then each child's subtree in
    // order by the same rule; nullptr when none matches.
    static SceneObject* FindDeepChild(SceneObject& aParent, std::string_view aName);
    // Appends every descendant, each child before its own children.
    static void GetAllChildren(SceneObject& parent, std::vector<SceneObject*>& children);
    // The rectangle's corners in screen pixels (bottom-left, top-left, top-right, bottom-right).
    // Interface canvases are drawn over the whole screen, so the camera does not move them; it
    // is taken so callers name the view they measure against.
    static std::array<Vec2, 4> GetScreenCorners(const ui::RectTransform& rect,
                                                const Camera& camera);
    // The rectangle as fractions of the screen: (left, bottom, width, height).
    static Vec4 GetViewport(const ui::RectTransform& rect, const Camera& camera);
};

} // namespace nuppi
