/*
 * Turns table text into locales and rows of translations. Both deserializers cut the text with
 * Lines, then cut a line with Cells, and start at index 1 to pass over the header. Rows that lack
 * a needed cell are dropped without stopping the read. Locales go through LocaleTable::Set, which
 * holds one entry per language, while text rows are appended as they come, repeated keys included.
 */
#include "foundation/localisation/text_tables.h"

#include "engine/core/log.h"

namespace nuppi {
namespace text_table {

// The returned views point into the caller's text, which must outlive them. Blank lines are kept
// as empty entries, so an index still matches the place in the file: "a\r\n\nb" gives "a", "" and
// "b".
std::vector<std::string_view> Lines(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // A carriage return directly followed by a line feed is one line end; without this step it
        // would add an empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

// Returns at least one cell, even for an empty line, so callers may read cell 0 unchecked. "|a^|b
// c|^" gives "a", "b c" and "", the last because a cell also follows the final "^".
std::vector<std::string> Cells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t end = line.find('^', start);
        std::string_view cell =
            line.substr(start, end == std::string_view::npos ? line.npos : end - start);
        size_t first = cell.find_first_not_of('|');
        // A cell that is empty or made of "|" alone has no first character to keep, and the substr
        // below must not run with npos.
        if (first == std::string_view::npos) {
            cell = {};
        } else {
            cell = cell.substr(first, cell.find_last_not_of('|') - first + 1);
        }
        cells.emplace_back(cell);
        if (end == std::string_view::npos) {
            return cells;
        }
        start = end + 1;
    }
}

} // namespace text_table

void LocaleTable::Set(LocalePtr locale) {
    // Replacing in place keeps the language's position in InOrder. The locale must not be null, as
    // its language is read here.
    for (LocalePtr& existing : m_locales) {
        if (SystemLanguageComparer::Instance.Equals(existing->SystemLanguage,
                                                    locale->SystemLanguage)) {
            existing = std::move(locale);
            return;
        }
    }
    m_locales.push_back(std::move(locale));
}

// Returns null when no locale has this language.
LocalePtr LocaleTable::Find(SystemLanguage language) const {
    for (const LocalePtr& locale : m_locales) {
        if (SystemLanguageComparer::Instance.Equals(locale->SystemLanguage, language)) {
            return locale;
        }
    }
    return nullptr;
}

LocaleTable LocaleDeserializer::Deserialize(std::string_view text) {
    LocaleTable table;
    std::vector<std::string_view> lines = text_table::Lines(text);
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t number = i;
        std::vector<std::string> cells = text_table::Cells(lines[i]);
        // The size is tested before cell 1 is touched.
        if (cells[0].empty() || cells.size() < 2 || cells[1].empty()) {
            log::Warning("LocaleDeserialize::Deserialize - Empty cell contents encountered in "
                         "Locales text file at line '{}' - Skipping.",
                         number);
            continue;
        }
        std::optional<SystemLanguage> language = ParseSystemLanguage(cells[0]);
        // An unknown language is reported ahead of a missing display name. A display name cell
        // that is present but empty is accepted.
        const char* failure = !language          ? "UnknownSystemLanguage"
                              : cells.size() < 3 ? "MissingDisplayName"
                                                 : nullptr;
        if (failure) {
            log::Warning("LocaleDeserialize::Deserialize - An unhandled exception of Type '{}' "
                         "occured trying to process '{}' at line '{}' - Skipping.",
                         failure, lines[i], number);
            continue;
        }
        table.Set(std::make_shared<LocaleSetting>(*language, cells[1], cells[2]));
    }
    return table;
}

// The key sits in cell 1, so a line without any "^" is refused. parts is overwritten even when the
// result is false.
bool StringsDeserializer::ProcessParts(std::string_view line, std::vector<std::string>& parts) {
    parts = text_table::Cells(line);
    return parts.size() > static_cast<size_t>(IDIndex) && !parts[IDIndex].empty();
}

std::vector<StringItemDefinition> StringsDeserializer::Deserialize(std::string_view text) {
    std::vector<StringItemDefinition> rows;
    std::vector<std::string_view> lines = text_table::Lines(text);
    if (lines.empty()) {
        return rows;
    }
    const std::vector<std::string> header = text_table::Cells(lines[0]);
    std::vector<std::string> parts;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!ProcessParts(lines[i], parts)) {
            continue;
        }
        StringItemDefinition row;
        row.Key = parts[IDIndex];
        if (parts.size() > static_cast<size_t>(TagsIndex)) {
            row.Tags = parts[TagsIndex];
        }
        // Stops at the shorter of row and header. A cell cut off the end of a row leaves no entry
        // for its locale, while an empty cell stores an empty string.
        for (size_t c = LanguageIndex; c < parts.size() && c < header.size(); ++c) {
            std::string value;
            const std::string& cell = parts[c];
            for (size_t k = 0; k < cell.size(); ++k) {
                // A backslash followed by "n" becomes one line feed, so the four characters a, \,
                // n, b turn into three. Any other backslash is copied as it stands, one at the end
                // of the cell included.
                if (cell[k] == '\\' && k + 1 < cell.size() && cell[k + 1] == 'n') {
                    value += '\n';
                    ++k;
                } else {
                    value += cell[k];
                }
            }
            row.Translations[header[c]] = std::move(value);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace nuppi
