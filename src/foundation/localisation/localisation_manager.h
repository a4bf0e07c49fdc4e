// The persistent manager of everything the game says: the locales it is offered in, the texts of
// the interface in each, and the recorded voice lines. It reads the locale table "Data/Locales",
// the text table "Data/Strings" and the voice-over list "Data/VoiceOvers" at start-up, chooses the
// current locale (the parents' saved choice, else the device language, else English), gives the
// text of a key in it with fall-backs to English, loads the recording of a voice line in it (else
// the English one), and announces every change of locale.
//
// A table that cannot be read leaves its part empty with the failure in the log, and the game
// goes on: a locale table without English gets a built-in English locale, so that every fall-back
// of the choice lands on a locale.
#pragma once

#include "engine/audio/audio_clip.h"
#include "foundation/core/singleton.h"
#include "foundation/localisation/locale_setting.h"
#include "foundation/localisation/text_tables.h"
#include "foundation/localisation/voice_overs.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

class LocalisationManager : public Singleton<LocalisationManager> {
    NUPPI_COMPONENT(LocalisationManager, Singleton<LocalisationManager>)
public:
    static constexpr const char* kLocalesPath = "Data/Locales";
    static constexpr const char* kStringsPath = "Data/Strings";
    static constexpr const char* kVoiceOversPath = "Data/VoiceOvers";
    // The code every fall-back leads to.
    static constexpr const char* kEnglishCode = "en";
    static constexpr const char* kKeyNotFound = "KEY NOT FOUND";

    // Unset until the initialisation has chosen one.
    LocalePtr CurrentLocale() const { return m_currentLocale; }
    // Makes a locale current: saves its code, empties the voice cache, raises LocaleChanged and
    // saves the settings store. Nothing happens for the locale that is current already, or none.
    void SetCurrentLocale(LocalePtr locale);
    // The locale table in its order (the parents' menu lists it).
    const std::vector<LocalePtr>& SupportedLocales() const { return m_locales.InOrder(); }

    // The text of a key in the current locale, else in English; "KEY NOT FOUND" for a key the
    // table lacks and "UNDEFINED (locale)" for one without either text. Initialises the manager
    // first when start-up has not.
    std::string GetText(std::string_view key);

    // The table's locale of a device language, or of a code; else English.
    LocalePtr ConvertToLocale(SystemLanguage language) const;
    LocalePtr ConvertToLocale(std::string_view localeString) const;
    // Logs the locales, one per line.
    void OutputLocales() const;

    // The recording of a voice line in the current locale (else English), loaded once per locale.
    // False, with no clip, for no line ("" or "NONE"), a key not in the list, a line without a
    // path, or a recording that does not load; `source` is the line's speaker whenever the key is
    // in the list.
    bool TryLoadVoiceOverClip(const VoiceOverItemReference& iRef, std::shared_ptr<AudioClip>& clip,
                              VoiceOverCharacterSource& source);

    // The voice-over list entry of a key, or nullptr.
    const VoiceOverItemDefinition* FindVoiceOver(std::string_view key) const;
    // The text table's row of a key, or nullptr.
    const StringItemDefinition* FindText(std::string_view key) const;
    // Every text key, in table order of first appearance.
    const std::vector<std::string>& TextKeys() const { return m_textKeys; }
    // How many voice recordings the cache holds now.
    size_t CachedVoiceOverCount() const { return m_voiceOverClips.size(); }

    // New locale, previous one (none at start-up).
    Event<LocalePtr, LocalePtr> LocaleChanged;

protected:
    void OnInitialize() override;

private:
    void ReadLocales();
    void ReadTextStrings();
    void ReadVoiceOverDefinitions();
    void InitializeLocale();
    void UnloadVoiceOverClips();

    std::map<std::string, VoiceOverItemDefinition, std::less<>> m_voiceOverIndex;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> m_voiceOverClips;
    std::map<std::string, StringItemDefinition, std::less<>> m_textStrings;
    std::vector<std::string> m_textKeys;
    LocaleTable m_locales;
    LocalePtr m_currentLocale;
};

} // namespace nuppi
