#include "engine/render/mesh.h"

namespace nuppi {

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
        normals[indices[i]] += n;
        normals[indices[i + 1]] += n;
        normals[indices[i + 2]] += n;
    }
    for (auto& n : normals) {
        n = SafeNormalize(n);
    }
    ++m_revision;
}

} // namespace nuppi
