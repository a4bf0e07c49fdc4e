// A resource folder of the localisation tests' own: small locale and text tables written by each
// test, the two-locale voice-over fixture, and the device language the test asks for.
#pragma once

#include "engine/assets/resources.h"
#include "engine/audio/audio_registration.h"
#include "engine/platform/device.h"
#include "foundation/foundation_fixture.h"
#include "foundation/localisation/localisation_manager.h"

#include <filesystem>
#include <fstream>

namespace nuppi {

// Builds a throwaway resource root for each test and points Resources at it, then puts the old
// root back and deletes the folder. Tests may rewrite tables, store settings or change the device
// language first, and then call Started, which makes the manager read them. The manager is not
// started by the fixture itself.
inline constexpr const char* kTestLocales = "Language^Code^Name\n"
                                            "English^en^English\n"
                                            "German^de^Deutsch\n"
                                            "French^fr^Français\n"
                                            "Japanese^ja^日本語\n"
                                            "Korean^ko^한국어\n";

// After Comment, Key and Tags comes one column per locale code. OnlyEnglish leaves the last four
// empty and Nothing leaves all five empty, which gives the fall-back tests a row for each step.
inline constexpr const char* kTestStrings = "Comment^Key^Tags^en^de^fr^ja^ko\n"
                                            "^Hello^^Hello^Hallo^Bonjour^こんにちは^안녕\n"
                                            "^OnlyEnglish^^Only English^^^^\n"
                                            "^Nothing^^^^^^\n";

class LocalisationTest : public FoundationTest {
protected:
    LocalisationTest() {
        RegisterAudio();
        m_previousRoot = Resources::Root();
        // Named after the running test, so differently named tests can run side by side in
        // separate processes.
        m_root = std::filesystem::temp_directory_path() /
                 fmt::format("nuppi-localisation-{}",
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run left behind; copying the file or making the links would
        // otherwise throw because the targets exist.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Data");
        const std::filesystem::path voices = std::filesystem::path(NUPPI_TEST_DATA) / "voices";
        std::filesystem::copy_file(voices / "Data" / "VoiceOvers.xml",
                                   m_root / "Data" / "VoiceOvers.xml");
        // Voices and fonts are linked, not copied, so writing below these two folders would change
        // the real data.
        std::filesystem::create_directory_symlink(voices / "VoiceOvers", m_root / "VoiceOvers");
        std::filesystem::create_directory_symlink(std::filesystem::path(NUPPI_RESOURCES) / "Fonts",
                                                  m_root / "Fonts");
        Write("Data/Locales.txt", kTestLocales);
        Write("Data/Strings.txt", kTestStrings);
        Resources::SetRoot(m_root.string());
        device::OverrideLanguage(DeviceLanguage{"en", "GB"});
    }
    ~LocalisationTest() override {
        device::OverrideLanguage(std::nullopt);
        Resources::SetRoot(m_previousRoot);
        // Removes the links themselves without following them. The world is a member of the base
        // class and is still alive at this point.
        std::filesystem::remove_all(m_root);
    }

    void Write(const std::string& file, std::string_view text) {
        // Truncating lets a test replace a table, and binary mode keeps line ends as given. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(m_root / file, std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& file) { std::filesystem::remove(m_root / file); }

    // Call it after the tables, the stored settings and the device language are in place, since
    // Initialize reads them.
    LocalisationManager& Started() {
        LocalisationManager& manager = LocalisationManager::Instance();
        manager.Initialize();
        return manager;
    }
    // An empty string means that no locale has been set yet.
    std::string CurrentCode() {
        LocalePtr locale = LocalisationManager::Instance().CurrentLocale();
        return locale ? locale->LocaleString : "";
    }

private:
    std::filesystem::path m_root;
    std::string m_previousRoot;
};

} // namespace nuppi
