/*
 * Translates between the notations of a language: the SystemLanguage number, its name, and the
 * codes a device reports. Names and numbers convert both ways through one array indexed by the
 * enum value. Device codes go one way, through a lookup table, with Chinese decided apart because
 * its script depends on the country or script part. The conversions keep no state, so they can be
 * called in any order.
 */
#include "foundation/localisation/locale_setting.h"

#include <array>
#include <charconv>
#include <fmt/format.h>

namespace nuppi {
namespace {

// The position of a name is the number of its enum member, so order and count must follow
// SystemLanguage: index 10 is "English" and index 42 is "Unknown". Moving one entry alone would
// shift the results of both SystemLanguageName and ParseSystemLanguage. A size larger than the
// list would leave null pointers at the end, which neither function checks for.
constexpr std::array<const char*, 43> kLanguageNames{"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// ISO 639 codes (two letters, and the older or three-letter forms devices still report).
struct CodeLanguage {
    // Must be lower case, because the reported language is lowered before it is compared.
    std::string_view code;
    SystemLanguage language;
};
// Several codes may lead to one language, as "iw" and "he" both do to Hebrew. "zh" has no row
// because SystemLanguageOf settles it before searching here.
constexpr CodeLanguage kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Changes the letters A to Z alone and leaves other bytes as they are, so the result does not
// depend on the C locale of the process.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

} // namespace

// The class is still incomplete inside its own body, so its shared instance has to be defined
// outside it.
const SystemLanguageComparer SystemLanguageComparer::Instance{};

std::string SystemLanguageName(SystemLanguage language) {
    // The unsigned cast turns a negative value into a huge index, so the single comparison below
    // covers both ends: 10 gives "English", while -1 and 50 come back as "-1" and "50".
    auto index = static_cast<size_t>(language);
    return index < kLanguageNames.size() ? kLanguageNames[index]
                                         : std::to_string(static_cast<int>(language));
}

// Reads back what SystemLanguageName writes. Names are tried first, then the whole text as a
// decimal number.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view text) {
    for (size_t i = 0; i < kLanguageNames.size(); ++i) {
        if (text == kLanguageNames[i]) {
            return static_cast<SystemLanguage>(i);
        }
    }
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing characters: "22" is Japanese, "22x" is nothing. A number too
    // large for int sets the error and is refused too. The number is not held to the range of the
    // enum, so "99" yields a value without a member, and callers must not use the result as an
    // index unchecked.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        return static_cast<SystemLanguage>(number);
    }
    return std::nullopt;
}

SystemLanguage SystemLanguageOf(const DeviceLanguage& device) {
    // "zh_TW.UTF-8" and "zh-Hant" forms reach here split or whole; only the first part names the
    // language.
    std::string language = Lower(device.language);
    std::string rest;
    if (size_t cut = language.find_first_of("-_."); cut != std::string::npos) {
        // The rest is copied before resize cuts it off. "zh_TW.UTF-8", lowered, is cut at position
        // 2 into "zh" and "tw.utf-8".
        rest = language.substr(cut + 1);
        language.resize(cut);
    }
    if (language == "zh") {
        // The region may arrive in the country field or behind the language, so both are searched
        // as one text. The space keeps a match from forming across the seam. "zh" with "TW" gives
        // "tw ", and "zh-Hant" without a country gives " hant"; both are Traditional.
        std::string country = Lower(device.country) + " " + rest;
        for (std::string_view traditional : {"tw", "hk", "mo", "hant"}) {
            if (country.find(traditional) != std::string::npos) {
                return SystemLanguage::ChineseTraditional;
            }
        }
        // A bare "zh" ends here as well, so the plain SystemLanguage::Chinese is not a result of
        // this function.
        return SystemLanguage::ChineseSimplified;
    }
    for (const CodeLanguage& c : kCodes) {
        if (c.code == language) {
            return c.language;
        }
    }
    return SystemLanguage::Unknown;
}

// Asks the device on each call and keeps nothing, so a language changed while the game runs shows
// up in the next call.
SystemLanguage DeviceSystemLanguage() {
    return SystemLanguageOf(device::Language());
}

std::string LocaleSetting::ToString() const {
    // Language is the display name, not the enum value, so a German locale reads "Deutsch (de)".
    return fmt::format("{} ({})", Language, LocaleString);
}

} // namespace nuppi
