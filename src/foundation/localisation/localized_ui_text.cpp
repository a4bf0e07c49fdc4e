/*
 * Fills a text label from a localisation key and keeps it current. OnCreate finds the label, shows
 * the text and font of the moment, and attaches to two events. From then on a locale change leads
 * to ShowText and a font change to UpdateFont, both writing through textBlock. OnDestroy detaches
 * the two handlers again.
 */
#include "foundation/localisation/localized_ui_text.h"

#include "engine/core/log.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_manager.h"

namespace nuppi {

void LocalizedUIText::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("localisationKey", localisationKey);
}

void LocalizedUIText::OnCreate() {
    if (ui::Text* text = object().GetComponent<ui::Text>()) {
        textBlock = Ref<ui::Text>(*text);
    } else {
        log::Warning("LocalizedUIText::OnCreate - '{}' has no text label.", object().name());
    }
    LocalisationManager& localisation = LocalisationManager::Instance();
    ShowText();
    // The font manager follows the locale before any label does, so that a label hears of the new
    // font before its new text.
    FontManager& fonts = FontManager::Instance();
    fonts.Initialize();
    localisation.LocaleChanged.Attach(this, &LocalizedUIText::LocaleChanged);
    // FontChanged is attached after this, so the font of the current locale has to be fetched once
    // by hand.
    UpdateFont(FontManager::GetFont(localisation.CurrentLocale()));
    fonts.FontChanged.Attach(this, &LocalizedUIText::UpdateFont);
}

void LocalizedUIText::OnDestroy() {
    // The label may outlive either manager, so existence is asked before Instance is used.
    if (LocalisationManager::Exists()) {
        LocalisationManager::Instance().LocaleChanged.Detach(this, &LocalizedUIText::LocaleChanged);
    }
    if (FontManager::Exists()) {
        FontManager::Instance().FontChanged.Detach(this, &LocalizedUIText::UpdateFont);
    }
}

void LocalizedUIText::SetLocalisationKey(std::string key) {
    localisationKey = std::move(key);
    ShowText();
}

void LocalizedUIText::LocaleChanged(LocalePtr /*locale*/, LocalePtr /*previous*/) {
    ShowText();
}

void LocalizedUIText::UpdateFont(std::shared_ptr<ui::Font> font) {
    // A null font leaves the label in the font it already has.
    if (font && textBlock) {
        textBlock->SetFont(font);
    }
}

void LocalizedUIText::ShowText() {
    std::string text = LocalisationManager::Instance().GetText(localisationKey);
    if (textBlock) {
        textBlock->SetText(std::move(text));
    }
}

} // namespace nuppi
