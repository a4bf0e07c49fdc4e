// The localisation manager: the start-up choice of locale, texts with their fall-backs, changes of
// locale and what survives a restart, and tables that cannot be read.
#include "localisation_fixture.h"

namespace nuppi {
namespace {

// Drives the manager from start-up to restart using the fixture's small tables. Most tests prepare
// the stored code, the device language or the files, call Started, and then compare the locale,
// the texts and the number of matching log lines. A stored code takes precedence over the device
// language, and English is the last resort for both. Where a test needs a second start, it makes
// another World, which begins without a locale.
TEST_F(LocalisationTest, TheFirstStartChoosesTheDeviceLanguageOrElseEnglishAndStoresIt) {
    struct Case {
        DeviceLanguage device;
        std::string code;
        int unsupportedMessages;
    };
    // The region plays no part: "de" with "CH" finds the plain "de" entry. Swedish is not in the
    // test table and an empty language matches nothing, so both end in English with one message.
    const Case cases[] = {
        {{"de", "CH"}, "de", 0},
        {{"ja", ""}, "ja", 0},
        {{"sv", "SE"}, "en", 1},
        {{"", ""}, "en", 1},
    };
    for (const Case& c : cases) {
        // The case before has stored its code, which would otherwise win over the device language
        // of this one.
        SettingsStore::Current().DeleteAll();
        logged.lines.clear();
        device::OverrideLanguage(c.device);
        // Lives for one round of the loop, so each case meets a manager that has not been started.
        World fresh;
        EXPECT_EQ(CurrentCode(), "") << "a new world starts without a locale";
        Started();
        EXPECT_EQ(CurrentCode(), c.code) << c.device.language;
        EXPECT_EQ(SettingsStore::Current().GetString("CurrentLocale"), c.code);
        EXPECT_EQ(logged.Count("is not supported, defaulting to English"), c.unsupportedMessages);
        EXPECT_EQ(
            logged.Count(fmt::format("Setting Locale to '{}'",
                                     LocalisationManager::Instance().CurrentLocale()->ToString())),
            1);
    }
}

TEST_F(LocalisationTest, ALaterStartFollowsTheStoredChoiceNotTheDevice) {
    SettingsStore::Current().SetString("CurrentLocale", "fr");
    // Japanese is in the table too, so the device language would have been a valid choice had the
    // stored code not come first.
    device::OverrideLanguage(DeviceLanguage{"ja", "JP"});
    Started();
    EXPECT_EQ(CurrentCode(), "fr");
}

TEST_F(LocalisationTest, AStoredCodeThatNoLocaleHasGivesEnglish) {
    SettingsStore::Current().SetString("CurrentLocale", "zh-Hant");
    // German is supported, yet the result is English: a stored code that cannot be found does not
    // send the choice back to the device.
    device::OverrideLanguage(DeviceLanguage{"de", "DE"});
    Started();
    EXPECT_EQ(CurrentCode(), "en");
    EXPECT_EQ(logged.Count("Locale String 'zh-Hant' could not be found in the collection, "
                           "defaulting to English"),
              1);
    // The bad code has been overwritten, so the next start finds a valid one.
    EXPECT_EQ(SettingsStore::Current().GetString("CurrentLocale"), "en");
}

// Records each announcement as new<-old, for example "ja<-en" for a change from English to
// Japanese, with "none" for a null locale. It derives from Object so that it can be attached to
// the event.
class LocaleChanges : public Object {
public:
    void OnChanged(LocalePtr locale, LocalePtr previous) {
        seen.push_back(fmt::format("{}<-{}", locale ? locale->LocaleString : "none",
                                   previous ? previous->LocaleString : "none"));
    }
    std::vector<std::string> seen;
};

TEST_F(LocalisationTest, ANewLocaleIsAnnouncedSavedAndSurvivesARestart) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "nuppi-localisation-restart";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Moves the current store to a folder on disk, so that it can be saved and opened again as a
    // restart would do.
    SettingsStore::OpenCurrent(folder);
    {
        // The inner scope ends this world before the store is reopened, so the second world can
        // learn of Japanese only from the saved file.
        World first;
        LocalisationManager& manager = Started();
        LocaleChanges changes;
        manager.LocaleChanged.Attach(&changes, &LocaleChanges::OnChanged);
        LocalePtr japanese = manager.ConvertToLocale(SystemLanguage::Japanese);
        manager.SetCurrentLocale(japanese);
        EXPECT_EQ(changes.seen, std::vector<std::string>{"ja<-en"});
        EXPECT_EQ(manager.GetText("Hello"), "こんにちは");
        // The same locale again changes nothing and stores nothing.
        SettingsStore::Current().SetString("CurrentLocale", "marker");
        manager.SetCurrentLocale(japanese);
        EXPECT_EQ(changes.seen.size(), 1u);
        EXPECT_EQ(SettingsStore::Current().GetString("CurrentLocale"), "marker");
        // Puts the real code back in place of the marker before saving, since the second run reads
        // it.
        SettingsStore::Current().SetString("CurrentLocale", "ja");
        SettingsStore::Current().Save();
    }
    // The next run opens the saved store afresh.
    SettingsStore::OpenCurrent(folder);
    {
        World second;
        // Differs from the stored "ja" on purpose: if the store were ignored, the result would be
        // "de".
        device::OverrideLanguage(DeviceLanguage{"de", "DE"});
        Started();
        EXPECT_EQ(CurrentCode(), "ja");
        EXPECT_EQ(LocalisationManager::Instance().GetText("Hello"), "こんにちは");
    }
    // The store outlasts this test, so it is moved off the saved file and emptied before the
    // folder is deleted.
    SettingsStore::OpenCurrent(folder / "unused");
    SettingsStore::Current().DeleteAll();
    std::filesystem::remove_all(folder);
}

TEST_F(LocalisationTest, TextsFallBackToEnglishThenToUndefined) {
    SettingsStore::Current().SetString("CurrentLocale", "de");
    LocalisationManager& manager = Started();
    struct Case {
        std::string key;
        std::string text;
        int missingInLocale;
        int missingKey;
    };
    // Hello is found in German at once. OnlyEnglish misses in German, logs that, and takes the
    // English text. Nothing misses in English as well and gives UNDEFINED with the name of the
    // German locale. NoSuchKey has no row at all, so it logs the missing key and not a missing
    // translation.
    const Case cases[] = {
        {"Hello", "Hallo", 0, 0},
        {"OnlyEnglish", "Only English", 1, 0},
        {"Nothing", "UNDEFINED (Deutsch (de))", 1, 0},
        {"NoSuchKey", "KEY NOT FOUND", 0, 1},
    };
    for (const Case& c : cases) {
        // Each case counts only its own messages.
        logged.lines.clear();
        EXPECT_EQ(manager.GetText(c.key), c.text) << c.key;
        EXPECT_EQ(logged.Count(fmt::format("Cannot find text string value for '{}' in locale "
                                           "'Deutsch (de)'",
                                           c.key)),
                  c.missingInLocale)
            << c.key;
        EXPECT_EQ(logged.Count(fmt::format("The key '{}' does not exist in the localisation data "
                                           "set.",
                                           c.key)),
                  c.missingKey)
            << c.key;
    }
}

TEST_F(LocalisationTest, GetTextBeforeStartUpInitialisesTheManager) {
    LocalisationManager& manager = LocalisationManager::Instance();
    EXPECT_FALSE(manager.IsInitialized());
    // The English text proves that the tables were read and a locale chosen within this one call.
    EXPECT_EQ(manager.GetText("Hello"), "Hello");
    EXPECT_TRUE(manager.IsInitialized());
}

TEST_F(LocalisationTest, ConvertingFindsTheTablesEntryByLanguageOrExactCode) {
    LocalisationManager& manager = Started();
    EXPECT_EQ(manager.ConvertToLocale(SystemLanguage::Korean)->LocaleString, "ko");
    EXPECT_EQ(manager.ConvertToLocale("ko")->Language, "한국어");
    // Codes are compared with case, so "KO" is unknown and falls back to English.
    EXPECT_EQ(manager.ConvertToLocale("KO")->LocaleString, "en");
    EXPECT_EQ(manager.ConvertToLocale(SystemLanguage::Thai)->LocaleString, "en");
    EXPECT_EQ(logged.Count("System Language 'Thai' is not supported"), 1);
    std::vector<std::string> codes;
    for (const LocalePtr& locale : manager.SupportedLocales()) {
        codes.push_back(locale->LocaleString);
    }
    // The order is that of the rows in the table.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "ja", "ko"}));
    manager.OutputLocales();
    // The whole list is expected in a single log entry, because Count searches each entry
    // separately.
    EXPECT_EQ(logged.Count("==== LOCALES =====\nEnglish (en)\nDeutsch (de)\nFrançais (fr)\n"
                           "日本語 (ja)\n한국어 (ko)"),
              1);
}

TEST_F(LocalisationTest, ATableWithoutEnglishIsLoggedAndABuiltInEnglishStandsIn) {
    // The first row is skipped as a header whatever it holds, which leaves German as the only
    // locale.
    Write("Data/Locales.txt", "h\nGerman^de^Deutsch\n");
    // Swedish is not in the table either, so the start has to fall back on English.
    device::OverrideLanguage(DeviceLanguage{"sv", ""});
    LocalisationManager& manager = Started();
    EXPECT_EQ(logged.Count("has no locale for English"), 1);
    EXPECT_GE(logged.Errors(), 1);
    ASSERT_TRUE(manager.CurrentLocale());
    EXPECT_EQ(manager.CurrentLocale()->ToString(), "English (en)");
    EXPECT_EQ(manager.GetText("Hello"), "Hello");
    // German from the table and the English that was added.
    EXPECT_EQ(manager.SupportedLocales().size(), 2u);
}

TEST_F(LocalisationTest, UnreadableTablesLeaveTheirPartEmptyAndTheGameGoesOn) {
    Remove("Data/Locales.txt");
    Remove("Data/Strings.txt");
    // The elements are never closed, so the file exists but does not parse. The other two tables
    // are missing altogether, which gives a different type of exception.
    Write("Data/VoiceOvers.xml", "<VoiceOvers><Item>");
    LocalisationManager& manager = Started();
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(logged.Count("LocalisationManager::ReadLocales - An exception of type "
                           "'ResourceError' occurred loading 'Data/Locales'"),
              1);
    EXPECT_EQ(logged.Count("LocalisationManager::ReadTextStrings - An exception of type "
                           "'ResourceError' occurred loading 'Data/Strings'"),
              1);
    EXPECT_EQ(logged.Count("LocalisationManager::ReadVoiceOverDefinitions - An exception of type "
                           "'XmlError' occurred loading 'Data/VoiceOvers'"),
              1);
    // With no locale table at all, there is still an English locale to run in.
    EXPECT_EQ(CurrentCode(), "en");
    EXPECT_TRUE(manager.TextKeys().empty());
    EXPECT_EQ(manager.GetText("Hello"), "KEY NOT FOUND");
    EXPECT_EQ(manager.FindVoiceOver("Fixture_Hello"), nullptr);
}

TEST_F(LocalisationTest, ALaterRowWithTheSameKeyReplacesTheEarlierOne) {
    // The first three columns are taken by position, so their short names do not matter; the
    // fourth has to be named by its locale code.
    Write("Data/Strings.txt", "c^k^t^en\n^A^^first\n^B^^b\n^A^^second\n");
    LocalisationManager& manager = Started();
    EXPECT_EQ(manager.GetText("A"), "second");
    // The repeated key is listed once.
    EXPECT_EQ(manager.TextKeys(), (std::vector<std::string>{"A", "B"}));
}

} // namespace
} // namespace nuppi
