/*
 * Turns a graphic's rectangle and final colour into textured quads for Draw2D. The Draw methods
 * work out the corners and texture coordinates in the rectangle's own units, and DrawUiQuad maps
 * them to the screen and queues the quad. The colour passed in already carries the tint and group
 * alpha, so it is used in place of the `color` field.
 */
#include "engine/ui/graphic.h"

#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace nuppi::ui {

void Graphic::Fields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) {
            // Keeps overwriting on the way up, so the outermost canvas wins; nullptr when there is
            // none.
            found = c;
        }
    }
    return found;
}

void DrawUiQuad(const UiRect& rect, const Vec2& min, const Vec2& max, const Vec2& uvMin,
                const Vec2& uvMax, const Color& color, const std::shared_ptr<Texture>& texture) {
    Draw2D::Quad q;
    // Corners and texture coordinates must follow the same order, or the picture would be twisted.
    q.corners[0] = rect.ToScreen({min.x, min.y});
    q.corners[1] = rect.ToScreen({min.x, max.y});
    q.corners[2] = rect.ToScreen({max.x, max.y});
    q.corners[3] = rect.ToScreen({max.x, min.y});
    q.uvs[0] = {uvMin.x, uvMin.y};
    q.uvs[1] = {uvMin.x, uvMax.y};
    q.uvs[2] = {uvMax.x, uvMax.y};
    q.uvs[3] = {uvMax.x, uvMin.y};
    q.color = color;
    q.texture = texture;
    Draw2D::Add(q);
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", imageType);
    v("sliceBorder", sliceBorder);
    v("preserveAspect", preserveAspect);
}

void Image::Draw(const UiRect& rect, const Color& c) {
    Vec2 mn = rect.min, mx = rect.max;
    // Without a usable sprite a plain coloured quad is drawn; this also keeps zero sizes out of
    // the divisions below.
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) {
        DrawUiQuad(rect, mn, mx, {0, 0}, {1, 1}, c, nullptr);
        return;
    }
    Vec2 tex(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
    if (imageType == ImageType::Sliced) {
        // Borders shrink together when the rectangle is smaller than they are.
        Vec2 lo(sliceBorder.x, sliceBorder.y), hi(sliceBorder.z, sliceBorder.w);
        Vec2 size = mx - mn;
        for (int a = 0; a < 2; ++a) {
            float sum = lo[a] + hi[a];
            // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 and 15. The `sum > 0`
            // test avoids dividing by zero.
            if (sum > size[a] && sum > 0) {
                float k = size[a] / sum;
                lo[a] *= k;
                hi[a] *= k;
            }
        }
        float xs[4] = {mn.x, mn.x + lo.x, mx.x - hi.x, mx.x};
        float ys[4] = {mn.y, mn.y + lo.y, mx.y - hi.y, mx.y};
        // Texture cuts use the unshrunk borders, so small corners are squeezed, not cropped: a
        // border of 20 on a 100 pixel texture cuts at 0.2 and 0.8.
        float us[4] = {0, sliceBorder.x / tex.x, 1 - sliceBorder.z / tex.x, 1};
        float vs[4] = {0, sliceBorder.y / tex.y, 1 - sliceBorder.w / tex.y, 1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Drops pieces with no area, such as a middle column whose borders took the whole
                // width.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) {
                    continue;
                }
                DrawUiQuad(rect, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                           {us[i + 1], vs[j + 1]}, c, sprite);
            }
        }
        return;
    }
    if (preserveAspect) {
        Vec2 size = mx - mn;
        // The smaller ratio makes the picture fit both ways: a 50 by 50 sprite in 200 by 100 gets
        // 2 and is drawn 100 by 100, centred. Sliced images have returned before this.
        float k = std::min(size.x / tex.x, size.y / tex.y);
        Vec2 fit = tex * k;
        Vec2 centre = (mn + mx) * 0.5f;
        mn = centre - fit * 0.5f;
        mx = centre + fit * 0.5f;
    }
    DrawUiQuad(rect, mn, mx, {0, 0}, {1, 1}, c, sprite);
}

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("texture", texture);
    v("uvRect", uvRect);
}

void RawImage::Draw(const UiRect& rect, const Color& c) {
    // `uvRect` is an origin and a size, so the far corner is their sum: x 0.25 with width 0.5
    // shows 0.25 to 0.75.
    DrawUiQuad(rect, rect.min, rect.max, {uvRect.x, uvRect.y},
               {uvRect.x + uvRect.width, uvRect.y + uvRect.height}, c, texture);
}

} // namespace nuppi::ui
