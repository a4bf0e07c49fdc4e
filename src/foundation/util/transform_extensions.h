// Helpers on the hierarchy below an object: clearing it, searching it by name and listing it.
#pragma once

#include <string_view>
#include <vector>

namespace nuppi {

class SceneObject;

class TransformExtensions {
public:
    // Hands every child to destruction (gone at the end of the frame); gives the object back.
    static SceneObject& Clear(SceneObject& transform);
    // The first descendant of that name: a direct child first, then each child's subtree in
    // order by the same rule; nullptr when none matches.
    static SceneObject* FindDeepChild(SceneObject& aParent, std::string_view aName);
    // Appends every descendant, each child before its own children.
    static void GetAllChildren(SceneObject& parent, std::vector<SceneObject*>& children);
};

} // namespace nuppi
