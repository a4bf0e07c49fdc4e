// The two text tables: lines and cells as written by hand or by a spreadsheet, the locale table's
// skipped lines, and the text table's columns and line breaks.
#include "foundation/foundation_fixture.h"
#include "foundation/localisation/text_tables.h"

#include <gmock/gmock.h>

namespace nuppi {
namespace {

using ::testing::ElementsAre;

// A "\r\n" pair counts as one line end, so "a\n\r\nb" gives "a", an empty line and "b", not four
// lines. A line end at the very end of the text opens no further line, and an empty text has no
// lines at all.
TEST(TextTable, LinesEndAtAnyLineEndAndTheByteOrderMarkIsSkipped) {
    struct Case {
        std::string text;
        // Views of string literals, which live for the whole run, so the expected lines cannot
        // dangle.
        std::vector<std::string_view> lines;
    };
    // In the byte order mark's case the escape "\xBF" ends only because the "h" after it is no hex
    // digit. A header starting with a to f would be taken into the escape, and the literal would
    // have to be split there.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\xEF\xBB\xBFheader\nrow", {"header", "row"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_table::Lines(c.text), c.lines) << c.text;
    }
}

TEST(TextTable, CellsLoseTheirBarsAtBothEndsButKeepBlanks) {
    // The carets cut the line first, into "|a|", "||b c||", " d ", "" and "|x|y|". Then every bar
    // at either end of a cell goes, however many there are, while a bar between other characters
    // stays, as in "x|y".
    EXPECT_THAT(text_table::Cells("|a|^||b c||^ d ^^|x|y|"),
                ElementsAre("a", "b c", " d ", "", "x|y"));
    // An empty line still has one cell, an empty one, and so does a line of nothing but bars.
    // Callers can therefore look at the first cell without a check.
    EXPECT_THAT(text_table::Cells(""), ElementsAre(""));
    EXPECT_THAT(text_table::Cells("||||"), ElementsAre(""));
}

// Adds nothing to the base fixture but a suite name of its own; the captured log `logged` is
// inherited.
class LocaleTableTest : public FoundationTest {};

TEST_F(LocaleTableTest, LinesAreReadAfterTheHeaderAndUnusableOnesSkippedWithTheirNumber) {
    LocaleTable table = LocaleDeserializer::Deserialize("|Language|^|Code|^|Name|\n"
                                                        "|English|^|en|^|English|\n"
                                                        "\n"
                                                        "german^de^Deutsch\n"
                                                        "15^de^Deutsch\n"
                                                        "French^fr\n"
                                                        "Japanese^^日本語\n"
                                                        "Klingon^tlh^tlhIngan\n"
                                                        "French^fr^Français^extra\n");
    // English, the "15" line and the last French line remain. The size is asserted because the
    // next lines index and dereference the entries.
    ASSERT_EQ(table.InOrder().size(), 3u);
    EXPECT_EQ(table.InOrder()[0]->ToString(), "English (en)");
    // This entry comes from the line that gives the language as the number 15; the "german" line
    // before it was refused.
    EXPECT_EQ(table.Find(SystemLanguage::German)->Language, "Deutsch");
    // The first French line had too few cells and left no entry behind. A fourth cell, as in the
    // line that is taken, does no harm.
    EXPECT_EQ(table.Find(SystemLanguage::French)->Language, "Français");
    // Three cells are not enough if one is empty: the missing code drops the whole line.
    EXPECT_EQ(table.Find(SystemLanguage::Japanese), nullptr);
    EXPECT_EQ(logged.Count("Empty cell contents encountered in Locales text file at line '2'"), 1);
    EXPECT_EQ(logged.Count("Empty cell contents encountered in Locales text file at line '6'"), 1);
    // A name in the wrong case is no language; a line without a display name is no locale.
    EXPECT_EQ(logged.Count("occured trying to process 'german^de^Deutsch' at line '3'"), 1);
    EXPECT_EQ(logged.Count("occured trying to process 'French^fr' at line '5'"), 1);
    EXPECT_EQ(logged.Count("occured trying to process 'Klingon^tlh^tlhIngan' at line '7'"), 1);
}

TEST_F(LocaleTableTest, ALaterLineForTheSameLanguageTakesTheEarliersPlace) {
    LocaleTable table = LocaleDeserializer::Deserialize("h\n"
                                                        "German^de^Deutsch\n"
                                                        "English^en^English\n"
                                                        "German^de-AT^Österreichisch\n");
    // Three lines but two entries, since the table holds one locale for a language.
    ASSERT_EQ(table.InOrder().size(), 2u);
    // The new German data sits in slot 0, ahead of English, where the first German line stood.
    // Removing and appending would have moved it to slot 1.
    EXPECT_EQ(table.InOrder()[0]->ToString(), "Österreichisch (de-AT)");
    EXPECT_EQ(table.InOrder()[1]->LocaleString, "en");
}

TEST(StringsTable, RowsKeepTheirKeyTagsAndTheColumnsTheHeaderNames) {
    // The first column is ignored, the second is the key, the third the tags, and from the fourth
    // on the header's cell names the language. "\\n" puts a backslash and an n into the text,
    // while "\r\n" really ends the line.
    auto rows =
        StringsDeserializer::Deserialize("|c|^|Key|^|Tags|^|en|^|de|\r\n"
                                         "|x|^|Two|^|menu|^|One\\nTwo|^|Eins\\nZwei|^|x|\r\n"
                                         "\r\n"
                                         "|x|^||^|t|^|no key|\r\n"
                                         "|x|^|Short|\r\n"
                                         "|x|^|Half|^||^|Only English|\r\n");
    // Five lines follow the header; the blank one and the one with an empty key give no row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Key, "Two");
    EXPECT_EQ(rows[0].Tags, "menu");
    // A written "\n" is a line break; a cell beyond the header's columns is dropped.
    EXPECT_EQ(rows[0].Translations,
              (std::map<std::string, std::string>{{"en", "One\nTwo"}, {"de", "Eins\nZwei"}}));
    // A row may stop after its key: tags and translations are then empty and the row is still
    // kept.
    EXPECT_EQ(rows[1].Key, "Short");
    EXPECT_EQ(rows[1].Tags, "");
    EXPECT_TRUE(rows[1].Translations.empty());
    // The row has no cell for "de", so the map has no "de" entry, not even an empty one.
    EXPECT_EQ(rows[2].Translations, (std::map<std::string, std::string>{{"en", "Only English"}}));
}

TEST(StringsTable, ALaterColumnOfTheSameCodeWins) {
    // Both of the last columns are named "en", so "first" is stored and then overwritten by
    // "second". The empty first and third cells do not matter, as the key is in the second.
    auto rows = StringsDeserializer::Deserialize("c^k^t^en^en\n^A^^first^second\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Translations.at("en"), "second");
}

TEST(StringsTable, ProcessPartsWantsAKey) {
    std::vector<std::string> parts;
    // The result tells whether there is a second cell with something in it; `parts` receives the
    // cells without their bars.
    EXPECT_TRUE(StringsDeserializer::ProcessParts("|a|^|Key|", parts));
    EXPECT_THAT(parts, ElementsAre("a", "Key"));
    EXPECT_FALSE(StringsDeserializer::ProcessParts("only", parts));
    // There is a second cell here, but it is empty once its bars are gone, which counts as no key.
    EXPECT_FALSE(StringsDeserializer::ProcessParts("a^||^b", parts));
}

TEST(SystemLanguages, DeviceLanguagesMapToTheLanguagesTheTableNames) {
    struct Case {
        DeviceLanguage device;
        SystemLanguage language;
    };
    // Region and encoding are cut off "pt_BR.UTF-8", and the case of "JA" does not matter. For
    // Chinese the country or the script picks the variant: "TW" or "Hant" means traditional, while
    // "CN" or nothing means simplified.
    const Case cases[] = {
        {{"en", "US"}, SystemLanguage::English},
        {{"de", "AT"}, SystemLanguage::German},
        {{"pt_BR.UTF-8", ""}, SystemLanguage::Portuguese},
        {{"zh", "CN"}, SystemLanguage::ChineseSimplified},
        {{"zh", ""}, SystemLanguage::ChineseSimplified},
        {{"zh", "TW"}, SystemLanguage::ChineseTraditional},
        {{"zh-Hant", ""}, SystemLanguage::ChineseTraditional},
        {{"nb", "NO"}, SystemLanguage::Norwegian},
        {{"JA", ""}, SystemLanguage::Japanese},
        {{"", ""}, SystemLanguage::Unknown},
        {{"C", ""}, SystemLanguage::Unknown},
        {{"tlh", ""}, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguageOf(c.device), c.language) << c.device.language << c.device.country;
    }
}

TEST(SystemLanguages, NamesAndNumbersReadBackExactly) {
    EXPECT_EQ(ParseSystemLanguage("ChineseSimplified"), SystemLanguage::ChineseSimplified);
    // A number is read as the value of the enumeration, but the whole text has to be digits: "10a"
    // below gives nothing instead of 10.
    EXPECT_EQ(ParseSystemLanguage("10"), SystemLanguage::English);
    EXPECT_EQ(ParseSystemLanguage("english"), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage("10a"), std::nullopt);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(SystemLanguageComparer::Instance.GetHashCode(SystemLanguage::Unknown), 42);
}

} // namespace
} // namespace nuppi
