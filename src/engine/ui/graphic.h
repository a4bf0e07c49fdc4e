// What the interface draws: a Graphic fills its rectangle with a colour or a picture and is what
// touches hit. Image shows a sprite texture (stretched, kept in shape, or sliced so that rounded
// corners stay round); RawImage shows any texture, such as a painting or a downloaded picture,
// through a rectangle of its coordinates.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/ui/rect_transform.h"

#include <memory>

namespace nuppi::ui {

class Canvas;

class Graphic : public Component {
    NUPPI_COMPONENT(Graphic, Component)
public:
    Color color = Color::White();
    // Whether touches hit this graphic (and stop at it).
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;

    // The root canvas above, or nullptr.
    Canvas* canvas() const;
    RectTransform* rectTransform() const { return object().GetComponent<RectTransform>(); }

    // A tint that controls lay over the colour (pressed, disabled) without changing it.
    void SetTint(const Color& tint) { m_tint = tint; }
    const Color& tint() const { return m_tint; }

    // Adds this graphic's quads to the 2D batch; `color` already holds the tint and the groups'
    // alpha.
    virtual void Draw(const UiRect& rect, const Color& color) = 0;
    virtual bool HitTest(const UiRect& rect, const Vec2& screenPoint) const {
        return rect.Contains(screenPoint);
    }

private:
    Color m_tint = Color::White();
};

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
    NUPPI_COMPONENT(Image, Graphic)
public:
    std::shared_ptr<Texture> sprite; // none: flat colour
    ImageType imageType = ImageType::Simple;
    // Sliced: the borders (left, bottom, right, top) in texture pixels, drawn one canvas unit
    // per pixel; the middle stretches.
    Vec4 sliceBorder{0, 0, 0, 0};
    // Simple: shows the whole sprite in its own shape, centred in the rectangle.
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;
    void Draw(const UiRect& rect, const Color& color) override;
};

class RawImage : public Graphic {
    NUPPI_COMPONENT(RawImage, Graphic)
public:
    std::shared_ptr<Texture> texture; // none: flat colour
    Rect uvRect{0, 0, 1, 1};

    void Fields(FieldVisitor& v) override;
    void Draw(const UiRect& rect, const Color& color) override;
};

// Adds one quad of a rectangle's own units to the 2D batch.
void DrawUiQuad(const UiRect& rect, const Vec2& min, const Vec2& max, const Vec2& uvMin,
                const Vec2& uvMax, const Color& color, const std::shared_ptr<Texture>& texture);

} // namespace nuppi::ui

NUPPI_ENUM_NAMES(nuppi::ui::ImageType, "Simple", "Sliced")
