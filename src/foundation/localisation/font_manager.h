// The persistent manager of the interface font: the font whose glyphs cover the current locale's
// script, kept in Font() and announced through FontChanged whenever the locale changes.
//
// Fonts are named by resource paths ("Fonts/DXRoundB"); each path is a small key file in the
// resource folder naming the installed family (and style) that stands for it:
//
//   family: NanumSquareRound
//   style: Bold
//
// A key that is missing or names a family that is not installed gives no font (logged), and
// labels are then left with the font they had.
#pragma once

#include "engine/ui/font.h"
#include "foundation/core/singleton.h"
#include "foundation/localisation/locale_setting.h"

#include <memory>
#include <string>
#include <string_view>

namespace nuppi {

class FontManager : public Singleton<FontManager> {
    NUPPI_COMPONENT(FontManager, Singleton<FontManager>)
public:
    // The font key of each script's locales; every other code is drawn in the default's.
    static constexpr const char* kJapaneseFont = "Fonts/GenJyuuGothicX-Bold";
    static constexpr const char* kKoreanFont = "Fonts/DXRoundB";
    static constexpr const char* kSimplifiedChineseFont = "Fonts/StandardRoundedGBK";
    static constexpr const char* kDefaultFont = "Fonts/HELVETICAROUNDEDLTSTD BD";

    // The font of the current locale; nullptr before the initialisation or when it did not load.
    const std::shared_ptr<ui::Font>& Font() const { return m_font; }
    // The key of that font.
    const std::string& FontPath() const { return m_fontPath; }

    // The font key of a locale code (codes compare exactly).
    static const char* FontPathFor(std::string_view localeString);
    // The font of a locale (nullptr for none, or when it does not load).
    static std::shared_ptr<ui::Font> GetFont(const LocalePtr& locale);
    // The font a key file names; nullptr (and an error) when the key or its family is missing.
    static std::shared_ptr<ui::Font> LoadFont(const std::string& path);

    // Takes the new locale's font and announces it.
    void Instance_LocaleChanged(LocalePtr locale, LocalePtr previous);

    // Raised after Font() changed, with the new font.
    Event<std::shared_ptr<ui::Font>> FontChanged;

protected:
    // Follows the localisation manager's locale from now on, starting with the current one.
    void OnInitialize() override;

private:
    std::shared_ptr<ui::Font> m_font;
    std::string m_fontPath;
};

} // namespace nuppi
