// Big static meshes are cut into runs of nearby triangles for culling: the runs keep every
// triangle exactly once and inside its own sub-mesh, bound what they hold, and a mesh that is
// small or deforms is left as it was.
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace nuppi {
namespace {

using Triangle = std::array<uint32_t, 3>;

// `count` small triangles in a row along x, one unit apart, split into sub-meshes of `perSub`.
Mesh Row(int count, int perSub) {
    Mesh m;
    for (int i = 0; i < count; ++i) {
        auto b = static_cast<uint32_t>(m.positions.size());
        float x = static_cast<float>(i);
        m.positions.insert(m.positions.end(), {{x, 0, 0}, {x + 0.5f, 0, 0}, {x, 0.5f, 0}});
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2});
    }
    for (int s = 0; s * perSub < count; ++s) {
        auto first = static_cast<uint32_t>(s * perSub * 3);
        auto n = static_cast<uint32_t>(std::min(perSub, count - s * perSub) * 3);
        m.subMeshes.push_back({first, n});
    }
    m.MarkChanged();
    return m;
}

std::vector<Triangle> Triangles(const std::vector<uint32_t>& idx, uint32_t first, uint32_t n) {
    std::vector<Triangle> out;
    for (uint32_t i = first; i < first + n; i += 3) {
        out.push_back({idx[i], idx[i + 1], idx[i + 2]});
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MeshClusters, EachSubMeshKeepsItsOwnTrianglesOnceInRunsThatBoundThem) {
    Mesh m = Row(3000, 1700);
    // Shuffle the source order within each sub-mesh (deterministically).
    for (const auto& sm : m.subMeshes) {
        for (uint32_t i = sm.firstIndex, j = sm.firstIndex + sm.indexCount - 3; i < j;
             i += 6, j -= 6) {
            std::swap_ranges(m.indices.begin() + i, m.indices.begin() + i + 3,
                             m.indices.begin() + j);
        }
    }
    ClusteredIndices c = ClusterTriangles(m, 2.f, 1000);
    ASSERT_EQ(c.clusters.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        const auto sm = m.subMeshes[s];
        EXPECT_EQ(Triangles(c.indices, sm.firstIndex, sm.indexCount),
                  Triangles(m.indices, sm.firstIndex, sm.indexCount));
        ASSERT_GT(c.clusters[s].size(), 1u);
        uint32_t next = sm.firstIndex;
        for (const MeshCluster& run : c.clusters[s]) {
            EXPECT_EQ(run.firstIndex, next); // runs tile the sub-mesh in order
            next += run.indexCount;
            for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
                EXPECT_TRUE(run.bounds.Contains(m.positions[c.indices[i]]));
            }
            // A run covers one cell of the row, not the whole of it.
            EXPECT_LT(run.bounds.size().x, m.bounds().size().x / 4);
        }
        EXPECT_EQ(next, sm.firstIndex + sm.indexCount);
    }
}

TEST(MeshClusters, SmallDeformingOrLineMeshesKeepTheirOrderAndGetNoRuns) {
    struct Case {
        const char* what;
        void (*change)(Mesh&);
        size_t minTriangles;
    };
    const Case cases[] = {
        {"too few triangles", [](Mesh&) {}, 5000},
        {"skinned", [](Mesh& m) { m.joints.assign(m.positions.size(), {0, 0, 0, 0}); }, 100},
        {"shape keys", [](Mesh& m) { m.shapeKeys.push_back({"Smile", {}, {}}); }, 100},
        {"lines", [](Mesh& m) { m.topology = Topology::Lines; }, 100},
    };
    for (const Case& k : cases) {
        Mesh m = Row(3000, 3000);
        k.change(m);
        ClusteredIndices c = ClusterTriangles(m, 2.f, k.minTriangles);
        EXPECT_EQ(c.indices, m.indices) << k.what;
        ASSERT_EQ(c.clusters.size(), 1u) << k.what;
        EXPECT_TRUE(c.clusters[0].empty()) << k.what;
    }
}

TEST(MeshClusters, AnIndexPastTheVerticesLeavesItsSubMeshWhole) {
    Mesh m = Row(3000, 1500);
    m.indices[4] = 999999; // in the first sub-mesh
    ClusteredIndices c = ClusterTriangles(m, 2.f, 1000);
    EXPECT_TRUE(c.clusters[0].empty());
    EXPECT_FALSE(c.clusters[1].empty());
    EXPECT_TRUE(std::equal(m.indices.begin(), m.indices.begin() + 4500, c.indices.begin()));
}

} // namespace
} // namespace nuppi
