// Painting with the first finger: one stroke per touch, quads laid along the finger's path at a
// fifth of their half-size, and the page's picture that takes in every finished stroke.
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "play/painting/painting_behaviour.h"
#include "play/painting/painting_brush_stroke.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace nuppi {

namespace {

// The brush tip's cover at a point of its square (u, v from 0 to 1): a round dab, solid inside
// and fading to nothing at its rim, as the tip picture the live stroke is drawn with
// (Pictures/Painting/BrushTip: the same radial ramp).
float TipCover(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.f; // 0 centre, 1 at the square's side
    constexpr float kSolid = 0.72f;
    if (d <= kSolid) {
        return 1.f;
    }
    if (d >= 1.f) {
        return 0.f;
    }
    return 1.f - (d - kSolid) / (1.f - kSolid);
}

} // namespace

int PaintingBehaviour::strokeCount() const {
    SceneObject* root = meshRoot.get();
    return root ? static_cast<int>(root->children().size()) : 0;
}

Vec2 PaintingBehaviour::PagePoint(Vec2 screen) const {
    Camera* strokes = meshCamera.get();
    SceneObject* root = meshRoot.get();
    if (!strokes || !root) {
        return {0, 0};
    }
    const Vec3 world = strokes->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x - root->position().x, world.y - root->position().y};
}

void PaintingBehaviour::OnPointerDown(const ui::PointerEvent& e) {
    const bool valid = IsValidInput(e);
    log::Info("{}", valid ? "True" : "False");
    if (currentBrushStroke || !valid || m_exiting) {
        log::Info("PaintingBehaviour::OnPointerDown - False");
        return;
    }
    log::Info("PaintingBehaviour::OnPointerDown - True");
    SceneObject* root = meshRoot.get();
    Camera* strokes = meshCamera.get();
    if (!root || !strokes) {
        return;
    }
    SceneObject& object =
        world().CreateObject(fmt::format("LineSegment: {}", LineSegmentCounter++), root);
    object.SetLayer(root->layer());
    auto& stroke = object.AddComponent<PaintingBrushStroke>();
    currentBrushStroke = stroke;
    stroke.SetColor(currentTextureColor);
    if (currentBrushIndex >= 0 && static_cast<size_t>(currentBrushIndex) < brushSizes.size()) {
        stroke.Scale = brushSizes[static_cast<size_t>(currentBrushIndex)];
    }
    const Vec3 at = strokes->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    object.SetPosition(at);
    ZDepth = std::max(kNearestDepth, ZDepth - kDepthStep);
    Vec3 local = object.localPosition();
    object.SetLocalPosition({local.x, local.y, ZDepth});
    lastBrushPoint = Vec3(0);
    stroke.CreateQuad(lastBrushPoint);
    stroke.Apply();
}

void PaintingBehaviour::OnDrag(const ui::PointerEvent& e) {
    PaintingBrushStroke* stroke = currentBrushStroke.get();
    Camera* strokes = meshCamera.get();
    if (!stroke || !IsValidInput(e) || !strokes) {
        return;
    }
    const Vec3 world = strokes->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    const Vec3 origin = stroke->object().position();
    const Vec3 p(world.x - origin.x, world.y - origin.y, 0);
    const Vec2 delta(p.x - lastBrushPoint.x, p.y - lastBrushPoint.y);
    const float d = glm::length(delta);
    const Vec2 u = d > 0 ? delta / d : Vec2(0);
    const float step = std::max(1e-3f, stroke->Scale * lineStep);
    for (float s = 0; s < d; s += step) {
        stroke->CreateQuad(lastBrushPoint + Vec3(u * s, 0));
        if (stroke->quadCount() >= kMaxLiveQuads) {
            // The page takes in what the stroke has so far and the stroke goes on afresh.
            PaintIntoPage(*stroke);
            stroke->vertexBuffer.clear();
            stroke->uvBuffer.clear();
            stroke->indexBuffer.clear();
        }
    }
    // One rebuild per finger move: the quads of one move appear together anyway.
    stroke->Apply();
    lastBrushPoint = p;
}

void PaintingBehaviour::OnPointerUp(const ui::PointerEvent& e) {
    if (!currentBrushStroke || !IsValidInput(e)) {
        return;
    }
    isImageDirty = true;
    FinishStroke();
}

void PaintingBehaviour::OnPointerClick(const ui::PointerEvent& /*e*/) {
    log::Info("PaintingBehaviour::OnPointerDown - OnPointerClick");
}

void PaintingBehaviour::FinishStroke() {
    if (PaintingBrushStroke* stroke = currentBrushStroke.get()) {
        PaintIntoPage(*stroke);
        stroke->Release();
    }
    currentBrushStroke = nullptr;
}

void PaintingBehaviour::PaintIntoPage(const PaintingBrushStroke& stroke) {
    SceneObject* root = meshRoot.get();
    if (!m_page || !root) {
        return;
    }
    const Vec3 origin = stroke.object().localPosition();
    const Color c = stroke.color();
    const float s = std::max(0.5f, stroke.Scale);
    const int w = m_page->width(), h = m_page->height();
    std::vector<uint8_t>& px = m_page->pixels();
    const float cr = std::clamp(c.r, 0.f, 1.f) * 255.f, cg = std::clamp(c.g, 0.f, 1.f) * 255.f,
                cb = std::clamp(c.b, 0.f, 1.f) * 255.f, ca = std::clamp(c.a, 0.f, 1.f);
    for (size_t q = 0; q < stroke.quadCount(); ++q) {
        const Vec2 centre = stroke.QuadCentre(q) + Vec2(origin.x, origin.y) +
                            Vec2(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
        const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - s)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(centre.x + s)));
        const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - s)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(centre.y + s)));
        for (int y = y0; y <= y1; ++y) {
            const float v = (static_cast<float>(y) + 0.5f - (centre.y - s)) / (2 * s);
            uint8_t* row = &px[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
            for (int x = x0; x <= x1; ++x) {
                const float uu = (static_cast<float>(x) + 0.5f - (centre.x - s)) / (2 * s);
                const float a = TipCover(uu, v) * ca;
                if (a <= 0.f) {
                    continue;
                }
                uint8_t* p = row + static_cast<size_t>(x) * 4;
                p[0] = static_cast<uint8_t>(std::lround(cr * a + p[0] * (1 - a)));
                p[1] = static_cast<uint8_t>(std::lround(cg * a + p[1] * (1 - a)));
                p[2] = static_cast<uint8_t>(std::lround(cb * a + p[2] * (1 - a)));
            }
        }
    }
    m_page->Apply();
}

void PaintingBehaviour::DestroyStrokes() {
    currentBrushStroke = nullptr;
    if (SceneObject* root = meshRoot.get()) {
        std::vector<SceneObject*> strokes;
        strokes.reserve(root->children().size());
        for (const auto& child : root->children()) {
            strokes.push_back(child.get());
        }
        for (SceneObject* stroke : strokes) {
            world().DestroyImmediate(*stroke);
        }
    }
    ClearPage();
}

void PaintingBehaviour::ClearPage() {
    if (!m_page) {
        return;
    }
    const uint8_t r = static_cast<uint8_t>(std::lround(std::clamp(paperColor.r, 0.f, 1.f) * 255));
    const uint8_t g = static_cast<uint8_t>(std::lround(std::clamp(paperColor.g, 0.f, 1.f) * 255));
    const uint8_t b = static_cast<uint8_t>(std::lround(std::clamp(paperColor.b, 0.f, 1.f) * 255));
    std::vector<uint8_t>& px = m_page->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    m_page->Apply();
}

} // namespace nuppi
