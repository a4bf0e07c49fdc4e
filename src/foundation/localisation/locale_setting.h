// One language the game is offered in: the device language it serves, its display name for the
// parents' menu, and its code ("en", "ja", "zh-Hans"), which names its column in the text table,
// keys its voice recordings and is what the settings store keeps of the choice.
#pragma once

#include "engine/platform/device.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nuppi {

// The device languages, named and numbered as the locale table names them.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The member's name ("English"); the number as text for a value without a member.
std::string SystemLanguageName(SystemLanguage language);
// A member's exact name (case counts) or its number; nullopt for anything else.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text);
// The language of what the device reports ("de"/"AT" is German, "zh"/"TW" Traditional Chinese,
// any other "zh" Simplified Chinese); Unknown when it names none the game knows.
SystemLanguage SystemLanguageOf(const DeviceLanguage& device);
// The device's language now.
SystemLanguage DeviceSystemLanguage();

// Compares and hashes device languages by their numbers (the locale table's order of keys).
struct SystemLanguageComparer {
    static const SystemLanguageComparer Instance;
    bool Equals(SystemLanguage a, SystemLanguage b) const { return a == b; }
    int GetHashCode(SystemLanguage language) const { return static_cast<int>(language); }
};

class LocaleSetting {
public:
    LocaleSetting(nuppi::SystemLanguage language, std::string localeString, std::string displayName)
        : SystemLanguage(language), Language(std::move(displayName)),
          LocaleString(std::move(localeString)) {}

    nuppi::SystemLanguage SystemLanguage;
    // Shown in the parents' menu, in the locale's own words ("Deutsch").
    std::string Language;
    std::string LocaleString;

    // "English (en)".
    std::string ToString() const;
};

// Locales are shared: the locale table owns them, and "the current one" means this very object.
using LocalePtr = std::shared_ptr<const LocaleSetting>;

} // namespace nuppi
