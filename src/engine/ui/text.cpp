/*
 * Turns a string into lines, the lines into a texture, and the texture into a quad. Draw builds a
 * key from what shapes the pixels and, when it changes, runs Layout and then Render; otherwise it
 * reuses the texture. Layout and Render dereference m_font, so font() must have returned a font
 * first, as Draw and PreferredSize make sure. Both work in screen pixels, while callers pass and
 * receive canvas units, with the canvas scale factor between them.
 */
#include "engine/ui/text.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"

#include <SDL_ttf.h>
#include <cmath>
#include <fmt/format.h>

namespace nuppi::ui {
namespace {

// Reads one UTF-8 character at i and moves i past it; a broken byte reads as itself.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    // The caller keeps i below the size. The lead byte gives the number of bytes that follow, and
    // each of those adds six bits: E4 B8 AD starts as 4, becomes 0x138, then 0x4E2D.
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    size_t start = i++;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Step back to just after the lead byte, so the bytes behind a broken sequence are
            // read again on their own.
            i = start + 1;
            return b;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return c;
}

// Scripts written without spaces: a line may break before and after any of their characters.
bool BreaksAnywhere(char32_t c) {
    // Hangul syllables (from U+AC00) lie outside these ranges, so Korean breaks at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Pieces of a paragraph between the places where a line may break; spaces end a piece.
std::vector<std::string> Segments(const std::string& p) {
    // Joined together, the pieces give the paragraph back unchanged. "go 中文 ok" becomes "go ",
    // "中", "文", " " and "ok".
    std::vector<std::string> out;
    std::string cur;
    size_t i = 0;
    while (i < p.size()) {
        size_t start = i;
        char32_t c = NextCodepoint(p, i);
        std::string ch = p.substr(start, i - start);
        if (BreaksAnywhere(c)) {
            if (!cur.empty()) {
                out.push_back(cur);
            }
            out.push_back(ch);
            cur.clear();
        } else if (c == U' ') {
            cur += ch;
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) {
        out.push_back(cur);
    }
    return out;
}

std::string TrimSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

int MeasureWidth(TTF_Font* face, const std::string& s) {
    int w = 0, h = 0;
    // A failed measurement counts as zero width.
    if (s.empty() || TTF_SizeUTF8(face, s.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

} // namespace

Text::Text() {
    // Labels are read, not touched, unless a scene says so.
    raycastTarget = false;
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("font", fontFamily);
    v("fontStyle", fontStyle);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("wrap", wrap);
    v("bestFit", bestFit);
    v("bestFitMinSize", bestFitMinSize);
    v("lineSpacing", lineSpacing);
}

void Text::SetFont(const std::shared_ptr<Font>& font) {
    if (!font) {
        return;
    }
    fontFamily = font->family();
    fontStyle = font->bold() ? FontStyle::Bold : FontStyle::Normal;
    m_font = font;
    // Built the same way as the key in font(), so the next call there finds this font without a
    // lookup.
    m_fontKey = fontFamily + (font->bold() ? ":bold" : "");
}

std::shared_ptr<Font> Text::font() {
    // The family and style are public fields that can change at any time, so the key is rebuilt on
    // each call and compared with the loaded font's.
    std::string key = fontFamily + (fontStyle == FontStyle::Bold ? ":bold" : "");
    if (m_font && key == m_fontKey) {
        return m_font;
    }
    // Without this, a label with a missing font would search and log on every draw. Another family
    // or style gives another key and is tried.
    if (key == m_failedFamily) {
        return nullptr;
    }
    std::string error;
    m_font = Font::TryFind(fontFamily, fontStyle == FontStyle::Bold, error);
    if (!m_font) {
        // Once per family and label: the label stays empty and the log says why.
        log::Error("{}: {}", object().path(), error);
        m_failedFamily = key;
        return nullptr;
    }
    m_fontKey = key;
    m_failedFamily.clear();
    return m_font;
}

bool Text::Layout(int pixelSize, float boxWidth, float boxHeight, std::vector<Line>& lines,
                  int& lineSkip) {
    lines.clear();
    auto* face = static_cast<TTF_Font*>(m_font->Face(pixelSize));
    if (!face) {
        lineSkip = 0;
        return false;
    }
    // At least one pixel, so a tiny or negative lineSpacing cannot collapse the lines.
    lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(face) * lineSpacing)));
    bool fits = true;
    size_t start = 0;
    // The <= lets an empty paragraph at the end through: "a\n" gives "a" and an empty line, and an
    // empty text gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string paragraph = text.substr(start, end - start);
        if (!wrap || boxWidth <= 0) {
            lines.push_back({paragraph, MeasureWidth(face, paragraph)});
        } else {
            std::string line;
            for (const std::string& seg : Segments(paragraph)) {
                std::string candidate = line + seg;
                // Measured without the trailing space, so a space hanging over the edge does not
                // push its word down. A piece wider than the box still goes on an empty line and
                // is caught by the width check below.
                if (!line.empty() && MeasureWidth(face, TrimSpaces(candidate)) > boxWidth) {
                    std::string done = TrimSpaces(line);
                    lines.push_back({done, MeasureWidth(face, done)});
                    // A lone space at a break is dropped; other pieces keep their trailing space
                    // to part them from the next word.
                    line = seg.front() == ' ' ? TrimSpaces(seg) : seg;
                } else {
                    line = candidate;
                }
            }
            std::string done = TrimSpaces(line);
            lines.push_back({done, MeasureWidth(face, done)});
        }
        start = end + 1;
    }
    for (const Line& l : lines) {
        // Half a pixel of slack absorbs rounding: three lines of 40 fit a box 119.6 high. The
        // width counts with wrapping off too, so best fit can shrink a long single line.
        fits = fits && (boxWidth <= 0 || static_cast<float>(l.width) <= boxWidth + 0.5f);
    }
    float height = static_cast<float>(lineSkip) * static_cast<float>(lines.size());
    fits = fits && (boxHeight <= 0 || height <= boxHeight + 0.5f);
    return fits;
}

void Text::Render(const std::vector<Line>& lines, int pixelSize, int lineSkip) {
    auto* face = static_cast<TTF_Font*>(m_font->Face(pixelSize));
    int width = 1;
    for (const Line& l : lines) {
        // Starts from 1, so blank lines still give a valid texture size.
        width = std::max(width, l.width);
    }
    int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    auto tex = std::make_shared<Texture>(width, height);
    tex->filter = TextureFilter::Linear;
    auto& px = tex->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        // White everywhere with zero alpha: linear filtering at glyph edges then blends white with
        // white and leaves no dark fringe. The label's colour comes in when the quad is drawn.
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    // The alignment counts along three columns, row by row: 4 is column 1, row 1, the centre.
    int column = static_cast<int>(alignment) % 3;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        if (l.text.empty() || !face) {
            // A blank line draws nothing but keeps its height, because y0 comes from the line's
            // index.
            continue;
        }
        SDL_Surface* raw =
            TTF_RenderUTF8_Blended(face, l.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw) {
            continue;
        }
        // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on any platform.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) {
            continue;
        }
        int x0 = column == 0 ? 0 : column == 1 ? (width - s->w) / 2 : width - s->w;
        int y0 = static_cast<int>(n) * lineSkip;
        for (int y = 0; y < s->h; ++y) {
            // In a texture 80 high with a line skip of 40, the top of the second line lands on row
            // 79 - 40 = 39.
            int ty = height - 1 - (y0 + y); // the texture's rows run bottom up
            if (ty < 0 || ty >= height) {
                continue;
            }
            // The pitch is in bytes and may include padding, so it can exceed four times the
            // width.
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= width) {
                    continue;
                }
                px[(static_cast<size_t>(ty) * width + tx) * 4 + 3] = row[x * 4 + 3];
            }
        }
        SDL_FreeSurface(s);
    }
    tex->Apply();
    m_texture = tex;
}

Vec2 Text::PreferredSize(float width) {
    if (!font()) {
        return {0, 0};
    }
    Canvas* c = canvas();
    float scale = c ? std::max(c->scaleFactor(), kEpsilon) : 1.f;
    // The same rounding as in Draw, so the measured widths match what is drawn. Best fit is not
    // considered here: the size is fontSize.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    std::vector<Line> lines;
    int skip = 0;
    Layout(pixelSize, width * scale, 0, lines, skip);
    int w = 0;
    for (const Line& l : lines) {
        w = std::max(w, l.width);
    }
    return Vec2(static_cast<float>(w), static_cast<float>(skip * static_cast<int>(lines.size()))) /
           scale;
}

void Text::Draw(const UiRect& rect, const Color& color) {
    if (text.empty() || !font()) {
        return;
    }
    Canvas* c = canvas();
    float scale = c ? std::max(c->scaleFactor(), kEpsilon) : 1.f;
    Vec2 box = rect.size() * scale;
    // Whatever changes the pixels must be in this key, or the label goes stale. The colour is left
    // out because it is applied to the quad, and the box height counts only for best fit.
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", text, m_fontKey, fontSize,
                                  static_cast<int>(alignment), wrap, bestFit, bestFitMinSize,
                                  lineSpacing, box.x, bestFit ? box.y : 0.f, scale);
    if (key != m_cacheKey || !m_texture) {
        std::vector<Line> lines;
        int skip = 0;
        int size = fontSize;
        if (bestFit) {
            int lo = std::min(bestFitMinSize, fontSize);
            // Tries sizes downwards and stops at the first that fits. The lowest is taken
            // untested: from 32 with a minimum of 10, sizes 32 to 11 are tried and 10 is the
            // fallback.
            for (size = fontSize; size > lo; --size) {
                if (Layout(std::max(1, static_cast<int>(std::lround(size * scale))), box.x, box.y,
                           lines, skip)) {
                    break;
                }
            }
        }
        int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
        // Laid out again, since the search may have ended with lines for a larger size than the
        // one chosen.
        Layout(pixelSize, wrap ? box.x : 0.f, 0, lines, skip);
        Render(lines, pixelSize, skip);
        m_resolvedSize = size;
        m_cacheKey = key;
        m_pixelScale = scale;
    }
    Vec2 size =
        Vec2(static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())) /
        m_pixelScale;
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    Vec2 mn;
    mn.x = column == 0   ? rect.min.x
           : column == 1 ? (rect.min.x + rect.max.x - size.x) * 0.5f
                         : rect.max.x - size.x;
    // Here y grows upwards, so the top row hangs from max.y. Text larger than the rectangle runs
    // out on the side away from its alignment, or on both when centred.
    mn.y = row == 0   ? rect.max.y - size.y
           : row == 1 ? (rect.min.y + rect.max.y - size.y) * 0.5f
                      : rect.min.y;
    DrawUiQuad(rect, mn, mn + size, {0, 0}, {1, 1}, color, m_texture);
}

} // namespace nuppi::ui
