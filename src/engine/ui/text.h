// A text label: UTF-8 text in an installed font family, at a size in canvas units, coloured,
// aligned in its rectangle, wrapped at spaces (and between CJK characters, which have none), and
// shrunk to fit when best fit is on. The text is drawn once into a texture at the screen's pixel
// size and drawn again from there until something that shows changes.
#pragma once

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

#include <memory>
#include <string>

namespace nuppi::ui {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
    NUPPI_COMPONENT(Text, Graphic)
public:
    Text();
    std::string text;
    // An installed family; labels of another script are given that script's font by the game.
    std::string fontFamily = "Comfortaa";
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines to the rectangle's width; off: each line as long as it is.
    bool wrap = true;
    // Shrinks the size (not below bestFitMinSize, not above fontSize) until the text fits.
    bool bestFit = false;
    int bestFitMinSize = 10;
    float lineSpacing = 1;

    void Fields(FieldVisitor& v) override;

    void SetText(std::string t) { text = std::move(t); }
    // Uses this font (its family and style) from now on.
    void SetFont(const std::shared_ptr<Font>& font);
    // The font now in use; nullptr when the family is not installed (the error is logged once).
    std::shared_ptr<Font> font();
    // The size that the last layout used (the best fit's choice).
    int resolvedFontSize() const { return m_resolvedSize; }
    // The texture last drawn (tests and tools look at it); nullptr before the first draw.
    std::shared_ptr<Texture> texture() const { return m_texture; }
    // Width and height the text needs in canvas units, unwrapped (wrap width `width` when > 0).
    Vec2 PreferredSize(float width = 0);

    void Draw(const UiRect& rect, const Color& color) override;

private:
    struct Line {
        std::string text;
        int width = 0;
    };
    // Lays the text out at a pixel size in a box (w <= 0: no wrapping); false when it overflows.
    bool Layout(int pixelSize, float boxWidth, float boxHeight, std::vector<Line>& lines,
                int& lineSkip);
    void Render(const std::vector<Line>& lines, int pixelSize, int lineSkip);

    std::shared_ptr<Font> m_font;
    std::string m_fontKey;
    std::string m_failedFamily;
    std::shared_ptr<Texture> m_texture;
    std::string m_cacheKey;
    int m_resolvedSize = 0;
    float m_pixelScale = 1;
};

} // namespace nuppi::ui

NUPPI_ENUM_NAMES(nuppi::ui::FontStyle, "Normal", "Bold")
