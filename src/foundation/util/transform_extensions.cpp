#include "foundation/util/transform_extensions.h"

#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace nuppi {

SceneObject& TransformExtensions::Clear(SceneObject& transform) {
    for (const auto& child : transform.children()) {
        transform.world().Destroy(*child);
    }
    return transform;
}

SceneObject* TransformExtensions::FindDeepChild(SceneObject& aParent, std::string_view aName) {
    for (const auto& child : aParent.children()) {
        if (!child->destroyed() && child->name() == aName) {
            return child.get();
        }
    }
    for (const auto& child : aParent.children()) {
        if (SceneObject* found = FindDeepChild(*child, aName)) {
            return found;
        }
    }
    return nullptr;
}

void TransformExtensions::GetAllChildren(SceneObject& parent, std::vector<SceneObject*>& children) {
    for (const auto& child : parent.children()) {
        children.push_back(child.get());
        GetAllChildren(*child, children);
    }
}

std::array<Vec2, 4> TransformExtensions::GetScreenCorners(const ui::RectTransform& rect,
                                                          const Camera& /*camera*/) {
    std::array<Vec2, 4> corners{};
    rect.GetWorldCorners(corners.data());
    return corners;
}

Vec4 TransformExtensions::GetViewport(const ui::RectTransform& rect, const Camera& camera) {
    std::array<Vec2, 4> c = GetScreenCorners(rect, camera);
    Vec2 screen = Graphics::screenSize();
    return {c[0].x / screen.x, c[0].y / screen.y, (c[2].x - c[1].x) / screen.x,
            (c[1].y - c[0].y) / screen.y};
}

} // namespace nuppi
