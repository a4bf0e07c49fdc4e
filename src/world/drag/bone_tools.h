// Binding skinned meshes to skeletons other than the one they were made with, so that a mesh (a
// garment, a prop, a second model) moves with a character's bones: a bone list set in the scene,
// the bone list of another mesh, or the bones of the same names under another root. A clean-up
// tool deletes the transforms of a hierarchy that no listed mesh uses as a bone.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace nuppi {

class SceneObject;
class SkinnedMeshRenderer;

// Gives the mesh on its object the bone list set in the scene, when it starts.
class OverrideBones : public Component {
    NUPPI_COMPONENT(OverrideBones, Component)
public:
    void Fields(FieldVisitor& v) override;
    std::vector<Ref<SceneObject>> m_bones;

protected:
    void OnStart() override;
};

// Gives the mesh on its object the bone list of another mesh, when it starts.
class ReplaceBones : public Component {
    NUPPI_COMPONENT(ReplaceBones, Component)
public:
    void Fields(FieldVisitor& v) override;
    Ref<SkinnedMeshRenderer> m_target;
    std::vector<Ref<SceneObject>> m_bones;

protected:
    void OnStart() override;
};

// Rebinds a mesh to the bones of the same names under another root.
class RetargetBones : public Component {
    NUPPI_COMPONENT(RetargetBones, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Also run when it starts. A name missing under the new root leaves that bone empty.
    void Apply();

    // Empty: the mesh on the same object, taken at the first Apply.
    Ref<SkinnedMeshRenderer> m_target;
    Ref<SceneObject> m_newRootBone;

protected:
    void OnStart() override;
};

// Deletes every transform under target whose name is neither a bone (or root bone) of a listed
// mesh nor an ancestor of one; logs the count before, the count kept and the count removed.
class RemoveUnusedBones : public Component {
    NUPPI_COMPONENT(RemoveUnusedBones, Component)
public:
    void Fields(FieldVisitor& v) override;
    void Remove();

    Ref<SceneObject> target;
    std::vector<Ref<SkinnedMeshRenderer>> skinnedMeshes;
};

} // namespace nuppi
