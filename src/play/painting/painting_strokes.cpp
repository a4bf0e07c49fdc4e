// Painting with the first finger: one stroke per touch, quads laid at a fifth of their half-size
// along a smooth curve through the finger's samples, and the page's picture that takes in every
// finished stroke.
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

// The tangent at a sample for the piece of curve to the next one: along the line through its
// neighbours, as long as the piece's chord (so the curve never loops between close samples); the
// chord itself at an end.
Vec2 Tangent(Vec2 before, Vec2 after, Vec2 chord, bool hasBefore, bool hasAfter) {
    if (!hasBefore || !hasAfter) {
        return chord;
    }
    const Vec2 across = after - before;
    const float len = glm::length(across);
    return len > 1e-6f ? across * (glm::length(chord) / len) : chord;
}

Vec2 Hermite(Vec2 a, Vec2 b, Vec2 ta, Vec2 tb, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a + (t3 - 2 * t2 + t) * ta + (-2 * t3 + 3 * t2) * b +
           (t3 - t2) * tb;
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
    m_samples.assign(1, lastBrushPoint);
    stroke.CreateQuad(lastBrushPoint);
    m_settledQuads = 1;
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
    // The piece up to the last sample was laid with a guess at how the curve goes on; now that
    // the finger has moved on it is laid for good, and a new piece reaches the finger.
    stroke->KeepQuads(m_settledQuads);
    m_samples.push_back(p);
    constexpr size_t kKept = 4; // a piece needs the samples either side of it
    if (m_samples.size() > kKept) {
        m_samples.erase(m_samples.begin());
    }
    const size_t n = m_samples.size();
    if (n >= 3) {
        LayCurve(*stroke, n - 3, true);
    }
    LayCurve(*stroke, n - 2, false);
    // One rebuild per finger move: the quads of one move appear together anyway.
    stroke->Apply();
    lastBrushPoint = p;
}

void PaintingBehaviour::LayCurve(PaintingBrushStroke& stroke, size_t from, bool settled) {
    const size_t n = m_samples.size();
    const Vec2 a(m_samples[from]), b(m_samples[from + 1]);
    const Vec2 chord = b - a;
    const bool hasBefore = from > 0, hasAfter = from + 2 < n;
    const Vec2 ta = Tangent(hasBefore ? Vec2(m_samples[from - 1]) : a, b, chord, hasBefore, true);
    const Vec2 tb = Tangent(a, hasAfter ? Vec2(m_samples[from + 2]) : b, chord, true, hasAfter);
    const float step = std::max(1e-3f, stroke.Scale * lineStep);
    // Walked in short pieces, a quad every `step` of the curve's length from its start: the first
    // repeats the sample, as a straight line's would.
    const float chordLength = glm::length(chord);
    const int pieces = std::clamp(static_cast<int>(std::ceil(chordLength / step * 2)), 1, 4096);
    float walked = 0, next = 0;
    Vec2 prev = a;
    for (int i = 1; i <= pieces; ++i) {
        const Vec2 at = Hermite(a, b, ta, tb, static_cast<float>(i) / static_cast<float>(pieces));
        const float len = glm::length(at - prev);
        // (A hair short of the end: the sum of the pieces' lengths carries rounding.)
        while (next < walked + len - step * 1e-4f) {
            const float f = len > 0 ? (next - walked) / len : 0;
            stroke.CreateQuad(Vec3(prev + (at - prev) * f, 0));
            if (settled) {
                ++m_settledQuads;
            }
            if (stroke.quadCount() >= kMaxLiveQuads && m_settledQuads > 0) {
                // The page takes in what is settled and the live mesh goes on with the rest.
                PaintIntoPage(stroke, m_settledQuads);
                stroke.DropFirstQuads(m_settledQuads);
                m_settledQuads = 0;
            }
            next += step;
        }
        walked += len;
        prev = at;
    }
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
        PaintIntoPage(*stroke, stroke->quadCount());
        stroke->Release();
    }
    currentBrushStroke = nullptr;
}

void PaintingBehaviour::PaintIntoPage(const PaintingBrushStroke& stroke, size_t count) {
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
    for (size_t q = 0; q < std::min(count, stroke.quadCount()); ++q) {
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
    m_samples.clear();
    m_settledQuads = 0;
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
