#include "foundation/util/transform_extensions.h"

#include "engine/scene/world.h"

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

} // namespace nuppi
