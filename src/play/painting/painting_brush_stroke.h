// One stroke of paint on the painting screen: a mesh of overlapping square quads laid along the
// finger's path, textured with the round brush tip and tinted with the stroke's colour. A stroke
// grows while its finger moves; when the finger lifts, the page takes the stroke into its own
// picture (PaintingBehaviour) and the stroke's mesh is let go, so a page of two thousand strokes
// draws as cheaply as a page of one.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace nuppi {

class Material;
class Mesh;
class MeshRenderer;

class PaintingBrushStroke : public Component {
    NUPPI_COMPONENT(PaintingBrushStroke, Component)
public:
    static constexpr const char* kMaterial = "Materials/PaintStrokeMaterial";
    static constexpr const char* kMeshName = "ProceduralMesh";
    static constexpr size_t kVertexCapacity = 512;
    static constexpr size_t kIndexCapacity = 1024;

    // Appends one quad of half-size Scale centred on origin's x and y (z 0).
    void CreateQuad(const Vec3& origin);
    // Hands the lists to the mesh.
    void Apply();
    void Begin(const Vec3& point);
    void AddVertex(const Vec3& point);
    void End(const Vec3& point);

    Color color() const;
    void SetColor(const Color& c);

    // The quads laid so far, as centres in the stroke's own space.
    size_t quadCount() const { return vertexBuffer.size() / 4; }
    Vec2 QuadCentre(size_t i) const;
    // Keeps only the first `count` quads.
    void KeepQuads(size_t count);
    // Drops the first `count` quads (the page holds them now); the rest move to the front.
    void DropFirstQuads(size_t count);
    // Lets go of the mesh and its lists once the page holds the stroke's picture; the stroke
    // object stays, inactive (its name, colour and size), until the page is cleared.
    void Release();
    bool released() const { return m_released; }

    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }

    float Scale = 1;
    std::vector<Vec3> vertexBuffer;
    std::vector<Vec2> uvBuffer;
    std::vector<int> indexBuffer;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    bool m_released = false;
};

} // namespace nuppi
