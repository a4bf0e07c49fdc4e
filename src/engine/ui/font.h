// Fonts of installed families, found by family name through the system's font configuration
// (the game's fonts are installed packages). A family that is not installed is a clear error,
// never a silent stand-in with the wrong glyphs.
#pragma once

#include "engine/assets/resources.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace nuppi::ui {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Font : public Asset {
public:
    // The installed font of a family ("Comfortaa", "WenQuanYi Micro Hei"); `bold` picks the bold
    // face where the family has one. Cached while anything holds it. Throws FontError naming the
    // family when it is not installed.
    static std::shared_ptr<Font> Find(const std::string& family, bool bold = false);
    // As Find, but nullptr and the message in `error`.
    static std::shared_ptr<Font> TryFind(const std::string& family, bool bold, std::string& error);

    const std::string& family() const { return m_family; }
    const std::string& file() const { return m_file; }
    bool bold() const { return m_bold; }

    // The face at a pixel size (an SDL_ttf font; private to the interface module).
    void* Face(int pixelSize) const;
    // Whether the font draws this character (not a box).
    bool HasGlyph(char32_t c) const;

    struct Impl;
    Font(std::string family, std::string file, bool bold);
    ~Font() override;

private:
    std::string m_family;
    std::string m_file;
    bool m_bold = false;
    std::unique_ptr<Impl> m_impl;
};

} // namespace nuppi::ui
