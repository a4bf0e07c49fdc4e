// Things that draw: meshes, skinned meshes with shape keys, lines, and blob shadows. Each renderer
// shares its materials until material() is asked for, which gives it copies of its own.
// "Seen by a camera" is tracked per renderer and announced when it ends.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/event.h"
#include "engine/scene/world.h"

#include <memory>
#include <vector>

namespace nuppi {

// Counts every change to the set of renderers, blob shadows and projectors that are enabled on an
// active object, so that the draw pass walks the scene for them only when that set has changed.
uint64_t DrawSetVersion();
void ChangeDrawSet();

class Renderer : public Component {
    NUPPI_COMPONENT(Renderer, Component)
public:
    // Shadows: whether the blob shadow of the nearest BlobShadow falls on it is decided there.
    int sortingOrder = 0;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
        m_materials = std::move(m);
    }
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copies of its materials (made on first call).
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>>& materials();

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    // Whether any camera drew it in the last drawn frame.
    bool isVisible() const { return m_visible; }
    Event<> becameVisible;
    Event<> becameInvisible;

    void Fields(FieldVisitor& v) override;

    // Used by the draw pass.
    void SetVisible(bool seen);
    uint64_t lastSeenFrame = 0;

protected:
    void OnEnable() final;
    void OnDisable() final;
    std::vector<std::shared_ptr<Material>> m_materials;
    bool m_ownsMaterials = false;
    bool m_visible = false;
};

class MeshRenderer : public Renderer {
    NUPPI_COMPONENT(MeshRenderer, Renderer)
public:
    std::shared_ptr<Mesh> mesh;
    Bounds bounds() const override;
    void Fields(FieldVisitor& v) override;

private:
    // The world box is asked for several times a frame (visibility, each camera) and most things
    // never move: it is worked out again only when the object, the mesh or its bounds change.
    mutable Bounds m_worldBounds;
    mutable Bounds m_boundsOf;
    mutable const Mesh* m_boundsMesh = nullptr;
    mutable uint64_t m_boundsVersion = 0;
};

class SkinnedMeshRenderer : public Renderer {
    NUPPI_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<SceneObject>> bones; // one per joint, in the mesh's joint order
    std::vector<std::string> boneNames;  // the joints' node names, for rebinding
    Ref<SceneObject> rootBone;
    std::vector<float> shapeWeights; // 0..100 per shape key

    int ShapeKeyIndex(const std::string& name) const;
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // Binds bones to the nodes of the same names below root (a garment onto a body).
    int RebindBones(SceneObject& root);
    Bounds bounds() const override;
    void Fields(FieldVisitor& v) override;
};

// A soft dark disc on the floor below its object (characters, toys, anything that moves).
class BlobShadow : public Component {
    NUPPI_COMPONENT(BlobShadow, Component)
public:
    float radius = 0.5f;
    float strength = 0.45f;
    float floorHeight = 0.f; // world y of the floor it falls on
    Vec3 offset{0};
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() final { ChangeDrawSet(); }
    void OnDisable() final { ChangeDrawSet(); }
};

// A line through points, of constant world width, in one colour or a gradient.
class LineRenderer : public Renderer {
    NUPPI_COMPONENT(LineRenderer, Renderer)
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;
    Bounds bounds() const override;
    void Fields(FieldVisitor& v) override;
};

} // namespace nuppi
