// Meshes: vertex arrays with 32-bit indices, sub-meshes, skin weights and shape keys. Built by
// the model importer or at run time (call MarkChanged after editing).
#pragma once

#include "engine/assets/resources.h"
#include "engine/math/math.h"

#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <string>
#include <vector>

namespace nuppi {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    bool empty = true;
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& b);
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& b) const;
    // The box around this box transformed by m.
    Bounds Transformed(const Mat4& m) const;
};

enum class Topology { Triangles, Lines };

class Mesh : public Asset {
public:
    struct SubMesh {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    struct ShapeKey {
        std::string name;
        std::vector<Vec3> positions; // offsets per vertex
        std::vector<Vec3> normals;   // offsets per vertex (may be empty)
    };

    std::string name;
    Topology topology = Topology::Triangles;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors; // rgb linear base colour, a = ambient occlusion
    std::vector<float> sun;   // baked sun visibility (empty: fully lit)
    std::vector<Vec2> uvs;
    std::vector<glm::u16vec4> joints;
    std::vector<Vec4> weights;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes; // empty: one sub-mesh over all indices
    std::vector<ShapeKey> shapeKeys;
    std::vector<Mat4> inverseBindMatrices;

    // Recomputes the bounds; marks the GPU copy stale.
    void MarkChanged();
    const Bounds& bounds() const { return m_bounds; }
    uint64_t revision() const { return m_revision; }
    int ShapeKeyIndex(const std::string& keyName) const;
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const;
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int i) const;
    void RecalculateNormals();

    // The renderer's GPU copy (opaque to the rest of the engine).
    struct GpuData;
    std::shared_ptr<GpuData> gpu;

private:
    Bounds m_bounds;
    uint64_t m_revision = 1;
};

// A run of one sub-mesh's triangles that lie close together, with their bounds in the mesh's own
// space: the renderer draws only the runs a camera sees, so a big static model (a whole room seen
// from the next one) costs only what is in view.
struct MeshCluster {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds bounds;
};

struct ClusteredIndices {
    std::vector<uint32_t> indices;                  // each sub-mesh's triangles, grouped by cell
    std::vector<std::vector<MeshCluster>> clusters; // per sub-mesh, in index order
};

// Groups each sub-mesh's triangles by the cell of a grid (cells of `cellSize`, at most 16 along an
// axis) that holds their centre, keeping every sub-mesh within its own index range. A mesh of
// fewer than `minTriangles` triangles, of lines, or one that deforms (shape keys, skin) keeps its
// order and gets no clusters.
ClusteredIndices ClusterTriangles(const Mesh& mesh, float cellSize, size_t minTriangles);

} // namespace nuppi
