/*
 * Finds an installed font file through fontconfig and opens it with SDL_ttf, one face per pixel
 * size as sizes are asked for. Find wraps TryFind, which looks in a shared cache, starts SDL_ttf
 * if needed, locates the file and opens it once as a trial before caching the font. The cache
 * holds weak pointers, so a font and its open faces go away with the last holder.
 */
#include "engine/ui/font.h"

#include "engine/core/log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>

namespace nuppi::ui {

// Owns the open faces by pixel size; pointers handed out by Face stay valid until the Font is
// destroyed.
struct Font::Impl {
    mutable std::map<int, TTF_Font*> faces;
    ~Impl() {
        for (auto& [size, face] : faces) {
            TTF_CloseFont(face);
        }
    }
};

namespace {

std::string Lower(std::string s) {
    // The unsigned char step matters: std::tolower is undefined for negative values, which bytes
    // of non-ASCII names can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool EnsureTtf(std::string& error) {
    if (TTF_WasInit() > 0) {
        return true;
    }
    if (TTF_Init() != 0) {
        error = std::string("the text renderer could not start: ") + TTF_GetError();
        return false;
    }
    return true;
}

// The file of an installed family, or "" when fontconfig's best match is another family.
std::string FindFile(const std::string& family, bool bold) {
    // Loads a configuration of its own, which is why it is destroyed below; the cache in TryFind
    // keeps this costly step rare.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        return {};
    }
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to be applied to the pattern before FcFontMatch.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match && result == FcResultMatch) {
        // Fontconfig always offers something; only a font that names the family counts.
        bool named = false;
        FcChar8* name = nullptr;
        // A font may carry several family names, so any one of them may match. Weight is not
        // checked: a family without a bold face can still be found when bold is asked for.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            named = named || Lower(reinterpret_cast<const char*>(name)) == Lower(family);
        }
        FcChar8* path = nullptr;
        if (named && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            // Copied into the string because the path belongs to `match`, destroyed just below.
            file = reinterpret_cast<const char*>(path);
        }
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::weak_ptr<Font>>& Cache() {
    static std::map<std::string, std::weak_ptr<Font>> cache;
    return cache;
}

} // namespace

Font::Font(std::string family, std::string file, bool bold)
    : m_family(std::move(family)), m_file(std::move(file)), m_bold(bold),
      m_impl(std::make_unique<Impl>()) {
    // Uses the member, since the parameter has been moved from.
    SetPath(m_family);
}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
Font::~Font() = default;

std::shared_ptr<Font> Font::TryFind(const std::string& family, bool bold, std::string& error) {
    std::string key = Lower(family) + (bold ? ":bold" : "");
    // Held through the whole search, so two threads asking for the same font do not both open it.
    std::lock_guard lock(CacheMutex());
    if (auto cached = Cache()[key].lock()) {
        return cached;
    }
    if (!EnsureTtf(error)) {
        return nullptr;
    }
    std::string file = FindFile(family, bold);
    if (file.empty()) {
        error = "font family '" + family + "' is not installed";
        return nullptr;
    }
    auto font = std::make_shared<Font>(family, file, bold);
    // Proves that the file opens; HasGlyph later uses this same face.
    if (!font->Face(16)) {
        error = "font family '" + family + "' (" + file + ") cannot be opened: " + TTF_GetError();
        return nullptr;
    }
    Cache()[key] = font;
    return font;
}

std::shared_ptr<Font> Font::Find(const std::string& family, bool bold) {
    std::string error;
    auto font = TryFind(family, bold, error);
    if (!font) {
        throw FontError(error);
    }
    return font;
}

// Sizes below 1 become 1. A failed open gives nullptr and is not stored, so the next call tries
// again.
void* Font::Face(int pixelSize) const {
    pixelSize = std::max(1, pixelSize);
    auto it = m_impl->faces.find(pixelSize);
    if (it != m_impl->faces.end()) {
        return it->second;
    }
    TTF_Font* face = TTF_OpenFont(m_file.c_str(), pixelSize);
    if (!face) {
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    m_impl->faces[pixelSize] = face;
    return face;
}

bool Font::HasGlyph(char32_t c) const {
    auto* face = static_cast<TTF_Font*>(Face(16));
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) != 0;
}

} // namespace nuppi::ui
