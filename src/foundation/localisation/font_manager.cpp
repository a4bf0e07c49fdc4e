/*
 * Carries a locale to its font in steps: the locale code picks a key path, the key file at that
 * path gives a family and a style, and those two are looked up among the interface fonts.
 * OnInitialize runs this once for the locale already chosen and attaches a handler that runs it
 * again on each LocaleChanged. A failed step ends in a null font, which is stored and announced
 * like a loaded one.
 */
#include "foundation/localisation/font_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/localisation/text_tables.h"

namespace nuppi {
namespace {

struct FontKey {
    std::string family;
    bool bold = false;
};

// "name: value" lines; blank lines and lines starting with "#" say nothing.
std::optional<FontKey> ParseFontKey(std::string_view text) {
    FontKey key;
    for (std::string_view line : text_table::Lines(text)) {
        size_t colon = line.find(':');
        // The colon test must precede the substr calls: npos + 1 wraps to 0, so a line without a
        // colon would otherwise become its own value.
        if (line.empty() || line.front() == '#' || colon == std::string_view::npos) {
            continue;
        }
        auto trim = [](std::string_view s) {
            size_t first = s.find_first_not_of(" \t");
            return first == s.npos ? std::string_view{}
                                   : s.substr(first, s.find_last_not_of(" \t") - first + 1);
        };
        std::string_view name = trim(line.substr(0, colon));
        std::string_view value = trim(line.substr(colon + 1));
        if (name == "family") {
            key.family = value;
        } else if (name == "style") {
            // A value other than exactly "Bold" turns bold off, and the last style line decides.
            key.bold = value == "Bold";
        }
    }
    if (key.family.empty()) {
        return std::nullopt;
    }
    return key;
}

} // namespace

const char* FontManager::FontPathFor(std::string_view localeString) {
    if (localeString == "ja") {
        return kJapaneseFont;
    }
    if (localeString == "ko") {
        return kKoreanFont;
    }
    if (localeString == "zh-Hans") {
        return kSimplifiedChineseFont;
    }
    return kDefaultFont;
}

std::shared_ptr<ui::Font> FontManager::GetFont(const LocalePtr& locale) {
    if (!locale) {
        return nullptr;
    }
    return LoadFont(FontPathFor(locale->LocaleString));
}

std::shared_ptr<ui::Font> FontManager::LoadFont(const std::string& path) {
    auto text = Resources::TryLoad<TextAsset>(path);
    if (!text) {
        log::Error("FontManager::LoadFont - There is no font '{}'.", path);
        return nullptr;
    }
    std::optional<FontKey> key = ParseFontKey(text->text);
    if (!key) {
        log::Error("FontManager::LoadFont - The font '{}' names no family.", path);
        return nullptr;
    }
    std::string error;
    auto font = ui::Font::TryFind(key->family, key->bold, error);
    if (!font) {
        log::Error("FontManager::LoadFont - The font '{}' cannot be loaded: {}", path, error);
    }
    return font;
}

void FontManager::OnInitialize() {
    LocalisationManager& localisation = LocalisationManager::Instance();
    localisation.Initialize();
    localisation.LocaleChanged.Attach(this, &FontManager::Instance_LocaleChanged);
    // Attach reports later changes alone, so the locale chosen before it is applied by hand.
    Instance_LocaleChanged(localisation.CurrentLocale(), nullptr);
    Singleton::OnInitialize();
}

void FontManager::Instance_LocaleChanged(LocalePtr locale, LocalePtr /*previous*/) {
    // Both fields are set before FontChanged is raised, so a handler that reads Font() or
    // FontPath() sees the new state. The path stays set even when its font did not load.
    m_font = GetFont(locale);
    m_fontPath = locale ? FontPathFor(locale->LocaleString) : "";
    log::Info("FontManager::LocaleChanged - Set Font to '{}'",
              m_font ? fmt::format("{} ({})", m_fontPath, m_font->family()) : "none");
    FontChanged.Raise(m_font);
}

} // namespace nuppi
