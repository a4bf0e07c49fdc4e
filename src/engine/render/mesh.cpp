/*
 * Grows and tests axis-aligned boxes, keeps a mesh's derived data in step with its arrays, and
 * regroups triangles by place. Code that edits positions calls MarkChanged, which rebuilds the box
 * that ClusterTriangles later lays its grid over. ClusterTriangles leaves the mesh as it is and
 * returns a reordered copy of the indices, with runs that describe it.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

// The first point replaces both corners; without that the default corners at zero would pull the
// origin into the box.
void Bounds::Encapsulate(const Vec3& p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    if (!b.empty) {
        Encapsulate(b.min);
        Encapsulate(b.max);
    }
}

bool Bounds::Contains(const Vec3& p) const {
    return !empty && glm::all(glm::greaterThanEqual(p, min)) &&
           glm::all(glm::lessThanEqual(p, max));
}

// Inclusive on both sides, so boxes that only share a face intersect; an empty box intersects
// nothing.
bool Bounds::Intersects(const Bounds& b) const {
    return !empty && !b.empty && glm::all(glm::lessThanEqual(min, b.max)) &&
           glm::all(glm::greaterThanEqual(max, b.min));
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    if (empty) {
        return out;
    }
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick a corner: i = 5 takes max x, min y, max z. All eight are needed
        // because a rotation can make any of them the new extreme.
        Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        out.Encapsulate(Vec3(m * Vec4(c, 1)));
    }
    return out;
}

void Mesh::MarkChanged() {
    m_bounds = {};
    for (auto& p : positions) {
        m_bounds.Encapsulate(p);
    }
    ++m_revision;
}

int Mesh::ShapeKeyIndex(const std::string& keyName) const {
    for (size_t i = 0; i < shapeKeys.size(); ++i) {
        if (shapeKeys[i].name == keyName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

size_t Mesh::triangleCount() const {
    return topology == Topology::Triangles ? indices.size() / 3 : 0;
}

// With no sub-mesh list i is ignored and the whole index buffer is returned. Otherwise an index
// out of range throws, a negative one too, since the cast makes it huge.
Mesh::SubMesh Mesh::subMesh(int i) const {
    if (subMeshes.empty()) {
        return {0, static_cast<uint32_t>(indices.size())};
    }
    return subMeshes.at(static_cast<size_t>(i));
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
             c = positions[indices[i + 2]];
        // Left-handed, clockwise front faces.
        Vec3 n = glm::cross(c - a, b - a);
        // The cross product is added unnormalised. Its length is twice the triangle's area, so
        // larger triangles weigh more in a shared vertex's normal.
        normals[indices[i]] += n;
        normals[indices[i + 1]] += n;
        normals[indices[i + 2]] += n;
    }
    for (auto& n : normals) {
        n = SafeNormalize(n);
    }
    ++m_revision;
}

ClusteredIndices ClusterTriangles(const Mesh& mesh, float cellSize, size_t minTriangles) {
    ClusteredIndices out;
    out.indices = mesh.indices;
    out.clusters.resize(static_cast<size_t>(mesh.subMeshCount()));
    if (mesh.topology != Topology::Triangles || !mesh.shapeKeys.empty() || !mesh.joints.empty() ||
        mesh.triangleCount() < minTriangles || cellSize <= 0.f || mesh.bounds().empty) {
        // The indices are already copied and there is one empty run list per sub-mesh, so callers
        // can index clusters in this case too.
        return out;
    }
    constexpr int kMaxCells = 16;
    const Bounds& whole = mesh.bounds();
    glm::ivec3 cells;
    for (int a = 0; a < 3; ++a) {
        cells[a] =
            std::clamp(static_cast<int>(std::ceil(whole.size()[a] / cellSize)), 1, kMaxCells);
    }
    // A flat mesh has size 0 along one axis; the floor on step prevents a division by zero there.
    Vec3 step = glm::max(whole.size() / Vec3(cells), Vec3(1e-6f));
    auto cellOf = [&](const Vec3& p) {
        // A point on the box's max face works out one cell too far, and the clamp puts it in the
        // last one. With cells (3, 2, 2), cell (1, 0, 1) becomes (1 * 2 + 0) * 2 + 1 = 5.
        glm::ivec3 c =
            glm::clamp(glm::ivec3(glm::floor((p - whole.min) / step)), glm::ivec3(0), cells - 1);
        return (c.x * cells.y + c.y) * cells.z + c.z; // along x first: a visible slab is one run
    };
    const size_t vertexCount = mesh.positions.size();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        Mesh::SubMesh sm = mesh.subMesh(s);
        const size_t first = sm.firstIndex;
        const size_t count = sm.indexCount - sm.indexCount % 3;
        if (first + count > mesh.indices.size()) {
            continue; // a sub-mesh past the index buffer: drawn as it is, never reordered
        }
        struct Tri {
            int cell;
            size_t at;
        };
        std::vector<Tri> tris;
        tris.reserve(count / 3);
        bool valid = true;
        for (size_t t = first; t < first + count; t += 3) {
            Vec3 centre(0);
            for (size_t k = 0; k < 3; ++k) {
                uint32_t v = mesh.indices[t + k];
                if (v >= vertexCount) {
                    valid = false;
                    break;
                }
                centre += mesh.positions[v];
            }
            if (!valid) {
                break;
            }
            tris.push_back({cellOf(centre / 3.f), t});
        }
        if (!valid) {
            continue;
        }
        // By cell, each cell's triangles in their authored order.
        std::sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) {
            return a.cell != b.cell ? a.cell < b.cell : a.at < b.at;
        });
        auto& runs = out.clusters[static_cast<size_t>(s)];
        size_t write = first;
        for (size_t i = 0; i < tris.size(); ++i) {
            // Sorting has put equal cells side by side, so a change of cell opens a run. Triangles
            // at 0, 3 and 6 in cells 2, 0 and 2 give one run of 3 indices, then one of 6.
            if (i == 0 || tris[i].cell != tris[i - 1].cell) {
                runs.push_back({static_cast<uint32_t>(write), 0, {}});
            }
            MeshCluster& run = runs.back();
            for (size_t k = 0; k < 3; ++k) {
                uint32_t v = mesh.indices[tris[i].at + k];
                out.indices[write++] = v;
                run.bounds.Encapsulate(mesh.positions[v]);
            }
            run.indexCount += 3;
        }
    }
    return out;
}

} // namespace nuppi
