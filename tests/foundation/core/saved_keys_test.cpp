/*
 * Checks the table of keys under which settings are saved. The first test pins the stored text,
 * value type and display flag of chosen keys, since a changed text would no longer find values
 * already saved under the old one. The second opens an empty settings store, expects no key of the
 * table to be present and sees each typed read return the default its caller passes in.
 */
#include "engine/platform/settings_store.h"
#include "foundation/core/saved_keys.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace nuppi {
namespace {

TEST(SavedKeys, StoredTextsAreTheOnesOtherPartsRead) {
    struct Case {
        SavedKey key;
        std::string_view text;
        SavedKeyType type;
        bool displayOnly;
    };
    const Case cases[] = {
        {SavedKeys::MusicVolume, "VolumeMusic", SavedKeyType::Single, true},
        {SavedKeys::CurrentLocaleSettings, "CurrentLocale", SavedKeyType::String, false},
        {SavedKeys::Tutorial, "TutorialFlags", SavedKeyType::String, true},
        {SavedKeys::StartDate, "DateInitialized", SavedKeyType::String, false},
        {SavedKeys::DaysElapsed, "DaysElapsed", SavedKeyType::Int32, false},
        {SavedKeys::DebugTutorialEnabled, "(DBG) Tutorial Enabled", SavedKeyType::Boolean, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.text, c.text);
        EXPECT_EQ(c.key.attribute.Type, c.type) << c.text;
        EXPECT_EQ(c.key.attribute.DisplayOnly, c.displayOnly) << c.text;
    }
    // Pins both ends of the list, so a key put before the first or after the last is noticed.
    EXPECT_EQ(SavedKeys::All.front().text, "(DBG) Tutorial Enabled");
    EXPECT_EQ(SavedKeys::All.back().text, "DateInitialized");
}

TEST(SavedKeys, AFreshInstallReadsEveryOwnersDefault) {
    auto dir = std::filesystem::temp_directory_path() / "nuppi-saved-keys-test";
    // Leftovers of an interrupted run would count as saved values, so the folder is removed before
    // the store opens.
    std::filesystem::remove_all(dir);
    SettingsStore& store = SettingsStore::OpenCurrent(dir);
    for (const SavedKey& k : SavedKeys::All) {
        EXPECT_FALSE(store.HasKey(k)) << k.text;
    }
    EXPECT_FLOAT_EQ(store.GetFloat(SavedKeys::MusicVolume, 1.f), 1.f);
    EXPECT_EQ(store.GetInt(SavedKeys::DaysElapsed, 0), 0);
    EXPECT_EQ(store.GetInt(SavedKeys::CaptureCount, 1), 1);
    EXPECT_EQ(store.GetString(SavedKeys::CurrentLocaleSettings, ""), "");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace nuppi
