// The readers of the two built-in text tables, the locales ("Data/Locales") and the texts
// ("Data/Strings"): UTF-8 lines (a leading byte-order mark skipped; a line ends at a line feed, a
// carriage return, or both), cells split at "^" and trimmed of "|" at both ends, the first line a
// header. Lines that cannot be used are skipped one by one; the rest of the table is read.
#pragma once

#include "foundation/localisation/locale_setting.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

namespace text_table {
// The lines of a text, without their line ends (none after a final line end).
std::vector<std::string_view> Lines(std::string_view text);
// The cells of a line, each with every "|" removed from both ends (blanks stay).
std::vector<std::string> Cells(std::string_view line);
} // namespace text_table

// The locales by device language, in the order each language first appeared.
class LocaleTable {
public:
    // A later locale of the same language takes the earlier one's place.
    void Set(LocalePtr locale);
    LocalePtr Find(SystemLanguage language) const;
    const std::vector<LocalePtr>& InOrder() const { return m_locales; }
    bool Empty() const { return m_locales.empty(); }
    void Clear() { m_locales.clear(); }

private:
    std::vector<LocalePtr> m_locales;
};

struct LocaleDeserializer {
    // Cell 0 the device language (name or number), cell 1 the code, cell 2 the display name.
    static LocaleTable Deserialize(std::string_view text);
};

// One row of the text table.
struct StringItemDefinition {
    std::string Key;
    // Kept as written; the game never reads it.
    std::string Tags;
    std::map<std::string, std::string> Translations;
    const std::string& ToString() const { return Key; }
};

struct StringsDeserializer {
    static constexpr int IDIndex = 1;
    static constexpr int TagsIndex = 2;
    static constexpr int LanguageIndex = 3;

    // The rows in file order; the header names the locale code of each column from index 3.
    static std::vector<StringItemDefinition> Deserialize(std::string_view text);
    // Splits and trims a line; true when its key cell is there and not empty.
    static bool ProcessParts(std::string_view line, std::vector<std::string>& parts);
};

} // namespace nuppi
