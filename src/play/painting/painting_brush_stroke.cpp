/*
 * Builds one brush stroke as a row of square quads and shows it through a mesh and a material of
 * its own. Quads are added to, cut from and dropped from the vertex, uv and index buffers, which
 * must stay in step at four vertices, four uvs and six indices a quad. The mesh sees a change only
 * when Apply copies the buffers over. Release ends the stroke's drawing and gives its buffers
 * back.
 */
#include "play/painting/painting_brush_stroke.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cstddef>

namespace nuppi {

void PaintingBrushStroke::OnCreate() {
    vertexBuffer.reserve(kVertexCapacity);
    uvBuffer.reserve(kVertexCapacity);
    indexBuffer.reserve(kIndexCapacity);
    m_mesh = std::make_shared<Mesh>();
    m_mesh->name = kMeshName;
    auto shared = Resources::TryLoad<Material>(kMaterial);
    if (!shared) {
        log::Warning("PaintingBrushStroke - No material at {}", kMaterial);
    }
    // The stroke colours a copy, since SetColor on the shared material would recolour every stroke
    // that uses it. If the load fails, a plain material takes its place, so the renderer still has
    // one.
    m_material = shared ? shared->Copy() : std::make_shared<Material>();
    MeshRenderer* renderer = object().GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = &object().AddComponent<MeshRenderer>();
    }
    renderer->mesh = m_mesh;
    renderer->SetSharedMaterial(m_material);
}

void PaintingBrushStroke::CreateQuad(const Vec3& origin) {
    const float s = Scale;
    // Indices count from the vertices already present: the third quad has n = 8 and gets triangles
    // 8, 9, 10 and 8, 10, 11. The point's z is dropped, so all quads lie flat in the stroke's own
    // space.
    const int n = static_cast<int>(vertexBuffer.size());
    vertexBuffer.insert(vertexBuffer.end(),
                        {Vec3(origin.x - s, origin.y - s, 0), Vec3(origin.x - s, origin.y + s, 0),
                         Vec3(origin.x + s, origin.y + s, 0), Vec3(origin.x + s, origin.y - s, 0)});
    uvBuffer.insert(uvBuffer.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    indexBuffer.insert(indexBuffer.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
}

void PaintingBrushStroke::Apply() {
    if (!m_mesh) {
        return;
    }
    m_mesh->positions = vertexBuffer;
    m_mesh->uvs = uvBuffer;
    m_mesh->colors.assign(vertexBuffer.size(), Vec4(1));
    m_mesh->indices.assign(indexBuffer.begin(), indexBuffer.end());
    m_mesh->MarkChanged();
}

void PaintingBrushStroke::Begin(const Vec3& point) {
    CreateQuad(point);
    Apply();
}

void PaintingBrushStroke::AddVertex(const Vec3& point) {
    CreateQuad(point);
    Apply();
}

void PaintingBrushStroke::End(const Vec3& /*point*/) {}

Color PaintingBrushStroke::color() const {
    return m_material ? m_material->color : Color::White();
}

void PaintingBrushStroke::SetColor(const Color& c) {
    if (m_material) {
        m_material->color = c;
    }
}

Vec2 PaintingBrushStroke::QuadCentre(size_t i) const {
    // Undoes CreateQuad's offset from the first corner: with Scale 5, a centre of (20, 30) was
    // stored as (15, 25). This holds only if Scale hasn't changed since the quad was laid, and i
    // must be below quadCount().
    const Vec3& a = vertexBuffer[i * 4];
    return {a.x + Scale, a.y + Scale};
}

void PaintingBrushStroke::KeepQuads(size_t count) {
    if (count >= quadCount()) {
        return;
    }
    // Cutting whole quads from the end leaves the remaining indices valid. The mesh keeps showing
    // the old quads until the next Apply.
    vertexBuffer.resize(count * 4);
    uvBuffer.resize(count * 4);
    indexBuffer.resize(count * 6);
}

void PaintingBrushStroke::DropFirstQuads(size_t count) {
    count = std::min(count, quadCount());
    if (count == 0) {
        return;
    }
    const auto vertices = static_cast<std::ptrdiff_t>(count * 4);
    vertexBuffer.erase(vertexBuffer.begin(), vertexBuffer.begin() + vertices);
    uvBuffer.erase(uvBuffer.begin(), uvBuffer.begin() + vertices);
    indexBuffer.erase(indexBuffer.begin(),
                      indexBuffer.begin() + static_cast<std::ptrdiff_t>(count * 6));
    // The remaining quads moved to the front of the vertex buffer, so their indices must follow.
    // Dropping two quads of three removes 8 vertices, and the last quad's 8 to 11 become 0 to 3.
    for (int& i : indexBuffer) {
        i -= static_cast<int>(vertices);
    }
}

void PaintingBrushStroke::Release() {
    m_released = true;
    // Swapping with an empty vector hands the memory back, where clear() would keep the reserved
    // capacity for as long as the stroke object exists.
    std::vector<Vec3>().swap(vertexBuffer);
    std::vector<Vec2>().swap(uvBuffer);
    std::vector<int>().swap(indexBuffer);
    if (MeshRenderer* renderer = object().GetComponent<MeshRenderer>()) {
        renderer->mesh.reset();
        renderer->SetEnabled(false);
    }
    m_mesh.reset();
    // Kept, but out of every frame's walk over the scene: a page of thousands costs nothing.
    object().SetActive(false);
}

} // namespace nuppi
