/*
 * Holds what drawable components share: their materials, their visibility and the boxes they
 * report. Materials stay shared until a caller asks for its own, and are then copied once.
 * Enabling or disabling a renderer bumps a global counter that tells the draw pass its list is out
 * of date. Each kind of renderer works out its world box from its own data.
 */
#include "engine/render/renderer.h"

namespace nuppi {

void Renderer::Fields(FieldVisitor& v) {
    v("materials", m_materials);
    v("sortingOrder", sortingOrder);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

// Replaces the first slot only. Clearing the flag makes the next call to materials() copy again,
// so edits made there don't reach the shared m.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(m));
    } else {
        m_materials.front() = std::move(m);
    }
    m_ownsMaterials = false;
}

// The first call swaps each material for a copy, and later calls return the same list. Empty slots
// stay null, and two slots that shared a material end up with separate copies.
std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!m_ownsMaterials) {
        for (auto& m : m_materials) {
            if (m) {
                m = m->Copy();
            }
        }
        m_ownsMaterials = true;
    }
    return m_materials;
}

std::shared_ptr<Material> Renderer::material() {
    auto& list = materials();
    // A renderer with no materials gets a default one, so the result is null only if the first
    // slot holds null.
    if (list.empty()) {
        list.push_back(std::make_shared<Material>());
    }
    return list.front();
}

void Renderer::SetVisible(bool seen) {
    if (seen == m_visible) {
        return;
    }
    // Set before the events are raised, so a handler that asks isVisible() gets the new state.
    m_visible = seen;
    if (seen) {
        becameVisible.Raise();
    } else {
        becameInvisible.Raise();
    }
}

namespace {
uint64_t g_drawSetVersion = 0; // main thread only, like the scene
} // namespace

uint64_t DrawSetVersion() {
    return g_drawSetVersion;
}

void ChangeDrawSet() {
    ++g_drawSetVersion;
}

void Renderer::OnEnable() {
    ChangeDrawSet();
}

void Renderer::OnDisable() {
    ChangeDrawSet();
    // A disabled renderer that was in view raises becameInvisible here, without waiting for a
    // drawn frame.
    SetVisible(false);
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) {
        return Bounds{};
    }
    const Bounds& local = mesh->bounds();
    uint64_t version = object().version();
    // The mesh's box is compared by value, so a MarkChanged that alters it is noticed although the
    // pointer stays the same. The stored pointer is only compared, never followed.
    if (m_boundsMesh != mesh.get() || m_boundsVersion != version || m_boundsOf.min != local.min ||
        m_boundsOf.max != local.max || m_boundsOf.empty != local.empty) {
        m_worldBounds = local.Transformed(object().localToWorld());
        m_boundsMesh = mesh.get();
        m_boundsVersion = version;
        m_boundsOf = local;
    }
    return m_worldBounds;
}

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
}

int SkinnedMeshRenderer::ShapeKeyIndex(const std::string& name) const {
    return mesh ? mesh->ShapeKeyIndex(name) : -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(shapeWeights.size())
               ? shapeWeights[static_cast<size_t>(index)]
               : 0.f;
}

// Ignores an index the mesh has no shape key for. The list grows on first use: setting key 2 of 4
// makes four weights, the others 0.
void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || !mesh || index >= static_cast<int>(mesh->shapeKeys.size())) {
        return;
    }
    if (shapeWeights.size() < mesh->shapeKeys.size()) {
        shapeWeights.resize(mesh->shapeKeys.size(), 0.f);
    }
    shapeWeights[static_cast<size_t>(index)] = weight;
}

int SkinnedMeshRenderer::RebindBones(SceneObject& root) {
    int bound = 0;
    bones.resize(boneNames.size());
    for (size_t i = 0; i < boneNames.size(); ++i) {
        // A name not found under root leaves that bone's earlier binding in place and out of the
        // count, so a result below boneNames.size() means a partial match.
        if (SceneObject* b = root.FindDeep(boneNames[i])) {
            bones[i] = Ref<SceneObject>(b);
            ++bound;
        }
    }
    return bound;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!mesh) {
        return {};
    }
    // Around the bones as they stand now, padded by the flesh around them: a fifth of the
    // bind-pose size, which holds for rounded characters.
    Bounds b;
    for (auto& bone : bones) {
        if (const SceneObject* o = bone.get()) {
            b.Encapsulate(o->position());
        }
    }
    // No bone is bound to a live object, so the mesh's own box is used.
    if (b.empty) {
        return mesh->bounds().Transformed(object().localToWorld());
    }
    Bounds bind = mesh->bounds().Transformed(object().localToWorld());
    // Half the box's diagonal is the measure: extents (1, 2, 2) have length 3 and give 0.65. The
    // constant keeps some padding on tiny meshes.
    float pad = glm::length(bind.extents()) * 0.2f + 0.05f;
    b.min -= Vec3(pad);
    b.max += Vec3(pad);
    return b;
}

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", mesh);
    v("bones", bones);
    v("boneNames", boneNames);
    v("rootBone", rootBone);
    v("shapeWeights", shapeWeights);
}

void BlobShadow::Fields(FieldVisitor& v) {
    v("radius", radius);
    v("strength", strength);
    v("floorHeight", floorHeight);
    v("offset", offset);
}

Bounds LineRenderer::bounds() const {
    Bounds b;
    for (auto& p : positions) {
        b.Encapsulate(useWorldSpace ? p : object().TransformPoint(p));
    }
    // Pads by the full width at the wider end. A line with no points keeps its empty box.
    Vec3 pad(std::max(startWidth, endWidth));
    if (!b.empty) {
        b.min -= pad;
        b.max += pad;
    }
    return b;
}

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("positions", positions);
    v("useWorldSpace", useWorldSpace);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("loop", loop);
}

} // namespace nuppi
