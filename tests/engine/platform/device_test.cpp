/*
 * Checks what the device layer reports about its surroundings and how requests to open an address
 * or quit leave the engine. Values, hooks, the language override, the current settings store and
 * the termination flag are reached through free or static functions, so they outlive a single
 * test. Tests that install a hook or an override therefore clear it again.
 */
#include "engine/platform/device.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/termination.h"
#include "platform_fixtures.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>

namespace nuppi {
namespace {

TEST(Device, LanguageFollowsTheEnvironmentUnlessOverridden) {
    // These variables take precedence over LANG in the usual locale lookup, so they are removed to
    // let LANG alone decide.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        unsetenv(name);
    }
    struct Case {
        const char* lang;
        DeviceLanguage expected;
    };
    // The part after the dot names the character set and is dropped: "de_DE.UTF-8" gives "de" and
    // "DE". Without an underscore the region stays empty.
    const Case cases[] = {
        {"de_DE.UTF-8", {"de", "DE"}},
        {"pt_BR", {"pt", "BR"}},
        {"fr", {"fr", ""}},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(device::Language(), c.expected) << c.lang;
    }
    device::OverrideLanguage(DeviceLanguage{"ja", "JP"});
    EXPECT_EQ(device::Language(), (DeviceLanguage{"ja", "JP"}));
    // Clearing the override brings back the environment's answer, which is still "fr" from the
    // last case above.
    device::OverrideLanguage(std::nullopt);
    EXPECT_EQ(device::Language().language, "fr");
}

TEST(Device, AdvertisingIdIsMadeOnceAndKept) {
    testing::TempDir dir;
    SettingsStore::OpenCurrent(dir.path());
    std::string id = device::AdvertisingId();
    // The pattern is that of a random UUID: the third group starts with 4, and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(device::AdvertisingId(), id);
    // Kept in the store's file: a restart reads the same id.
    SettingsStore::OpenCurrent(dir.path());
    EXPECT_EQ(device::AdvertisingId(), id);
    // Another installation gets another id.
    testing::TempDir other;
    SettingsStore::OpenCurrent(other.path());
    EXPECT_NE(device::AdvertisingId(), id);
}

TEST(Device, OpenUrlGoesToTheHookAndRefusesWhatIsNoAddress) {
    std::vector<std::string> opened;
    device::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    testing::LogRecord log;
    device::OpenUrl("https://example.org/app?id=1");
    device::OpenUrl("market://details?id=world.nuppi.game");
    device::OpenUrl("--help");
    device::OpenUrl("");
    device::OpenUrl("no address");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app?id=1",
                                                "market://details?id=world.nuppi.game"}));
    // One warning for each refused string: none of the three has a scheme, while "market:" shows
    // that other schemes than the web's pass.
    EXPECT_EQ(log.Count(LogLevel::Warning, "device::OpenUrl"), 3);
    // The hook holds a reference to the local vector, so it must not outlive this test.
    device::SetOpenUrlHook({});
}

TEST(Device, QuitUsesTheAppsHookElseAsksTheLoopToEnd) {
    int quits = 0;
    device::SetQuitHook([&] { ++quits; });
    device::Quit();
    EXPECT_EQ(quits, 1);
    device::SetQuitHook({});
    // With no hook set, the count stays at 1 and the request goes to the termination flag instead.
    device::Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(TerminationRequested());
}

TEST(Device, PlainValuesReadBackAsSet) {
    device::SetScreen(1080, 2340, 440.f);
    EXPECT_EQ(device::ScreenWidth(), 1080);
    EXPECT_EQ(device::ScreenHeight(), 2340);
    EXPECT_EQ(device::ScreenDpi(), 440.f);
    device::SetGraphicsMemoryMb(479);
    EXPECT_EQ(device::GraphicsMemoryMb(), 479);
    device::SetQualityLevel(1);
    EXPECT_EQ(device::QualityLevel(), 1);
    device::SetTargetFrameRate(30);
    EXPECT_EQ(device::TargetFrameRate(), 30);
    device::SetVSync(false);
    EXPECT_FALSE(device::VSync());
    EXPECT_EQ(device::kApplicationId, "world.nuppi.game");
#ifdef NDEBUG
    // The expected answer follows this test's own NDEBUG setting, so the engine has to be built
    // the same way.
    EXPECT_FALSE(device::IsDebugBuild());
#else
    EXPECT_TRUE(device::IsDebugBuild());
#endif
}

TEST(Termination, ASignalOnlySetsTheFlag) {
    InstallTerminationHandler();
    // A handler runs before std::raise returns, so the flag can be read on the next line without
    // waiting.
    std::raise(SIGTERM); // would end the process without the handler
    EXPECT_TRUE(TerminationRequested());
    std::raise(SIGINT);
    EXPECT_TRUE(TerminationRequested());
}

} // namespace
} // namespace nuppi
