/*
 * Swaps the bone lists of skinned meshes and prunes transforms that no listed mesh needs. Three of
 * the components act in OnStart and write straight into the renderer, while RemoveUnusedBones
 * works only when Remove is called. Retargeting and pruning both match bones by object name, so
 * names have to agree between skeletons.
 */
#include "world/drag/bone_tools.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/util/transform_extensions.h"

#include <set>
#include <string>

namespace nuppi {

void OverrideBones::Fields(FieldVisitor& v) {
    v("m_bones", m_bones);
}

void OverrideBones::OnStart() {
    if (auto* mesh = object().GetComponent<SkinnedMeshRenderer>()) {
        mesh->bones = m_bones;
    }
}

void ReplaceBones::Fields(FieldVisitor& v) {
    v("m_target", m_target);
}

void ReplaceBones::OnStart() {
    // The list is copied once, so the source must already have its final bones when this runs.
    // With no source, m_bones keeps what it held and is still handed to the mesh.
    if (SkinnedMeshRenderer* source = m_target.get()) {
        m_bones = source->bones;
    }
    if (auto* mesh = object().GetComponent<SkinnedMeshRenderer>()) {
        mesh->bones = m_bones;
    }
}

void RetargetBones::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_newRootBone", m_newRootBone);
}

void RetargetBones::OnStart() {
    Apply();
}

void RetargetBones::Apply() {
    if (!m_target) {
        m_target = Ref<SkinnedMeshRenderer>(object().GetComponent<SkinnedMeshRenderer>());
    }
    SkinnedMeshRenderer* mesh = m_target.get();
    SceneObject* root = m_newRootBone.get();
    if (!mesh || !root) {
        return;
    }
    // The name comes from the bone bound now, so an entry that one Apply left empty has nothing to
    // search with and stays empty in the next.
    auto lookUp = [root](const Ref<SceneObject>& old) {
        const SceneObject* bone = old.get();
        return Ref<SceneObject>(bone ? TransformExtensions::FindDeepChild(*root, bone->name())
                                     : nullptr);
    };
    std::vector<Ref<SceneObject>> bones;
    bones.reserve(mesh->bones.size());
    // Empty results are pushed too, because skin weights refer to bones by position: Hip, Arm,
    // Tail under a root without Tail becomes Hip, Arm, empty, and Arm is still number 1.
    for (auto& old : mesh->bones) {
        bones.push_back(lookUp(old));
    }
    mesh->rootBone = lookUp(mesh->rootBone);
    mesh->bones = std::move(bones);
}

void RemoveUnusedBones::Fields(FieldVisitor& v) {
    v("target", target);
    v("skinnedMeshes", skinnedMeshes);
}

void RemoveUnusedBones::Remove() {
    SceneObject* top = target.get();
    if (!top) {
        return;
    }
    std::vector<SceneObject*> used;
    for (auto& m : skinnedMeshes) {
        if (SkinnedMeshRenderer* mesh = m.get()) {
            for (auto& bone : mesh->bones) {
                if (SceneObject* b = bone.get()) {
                    used.push_back(b);
                }
            }
            if (SceneObject* rootBone = mesh->rootBone.get()) {
                used.push_back(rootBone);
            }
        }
    }
    // Holds names, not objects: if one of two objects called Hand is a bone, neither is picked for
    // removal. With no usable mesh the set is empty and everything in the list goes.
    std::set<std::string> kept;
    for (SceneObject* bone : used) {
        for (SceneObject* o = bone; o; o = o->parent()) {
            kept.insert(o->name());
        }
    }
    std::vector<SceneObject*> all;
    TransformExtensions::GetAllChildren(*top, all);
    log::Info("{}", all.size());
    int removed = 0;
    // Children come after their parents in the list: walking it backwards handles them first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!kept.contains((*it)->name())) {
            world().DestroyImmediate(**it);
            ++removed;
        }
    }
    log::Info("{}", all.size() - static_cast<size_t>(removed));
    log::Info("Removed : {}", removed);
}

} // namespace nuppi
