// What the game asks of the device it runs on: the screen, the language, the graphics budget, its
// own identity, and the two ways out of the game (a web page, quitting). The window code sets the
// screen values and reads the frame-rate target and vsync; the rest are plain values with the
// desktop's answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuppi {

// A language as the device reports it: "en" and "GB", "zh" and "TW"; the country may be empty.
struct DeviceLanguage {
    std::string language;
    std::string country;
    bool operator==(const DeviceLanguage&) const = default;
};

namespace device {

// The id every build of this game shares, as stores and servers know it.
constexpr std::string_view kApplicationId = "world.nuppi.game";

// Pixels of the drawable area, and pixels per inch.
void SetScreen(int width, int height, float dpi);
int ScreenWidth();
int ScreenHeight();
float ScreenDpi();

// The user's first preferred language (SDL's list, else the LANG variable); empty when the device
// names none. An override stands in for the device (tests, the play driver); nullopt removes it.
DeviceLanguage Language();
void OverrideLanguage(std::optional<DeviceLanguage> language);

// Graphics memory in megabytes and the rendering quality level the game runs at.
int GraphicsMemoryMb();
void SetGraphicsMemoryMb(int megabytes);
int QualityLevel();
void SetQualityLevel(int level);

// What the window code applies: frames per second to aim at, and whether to wait for vsync.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
bool VSync();
void SetVSync(bool on);

bool IsDebugBuild();

// An id for this installation, made once at random and kept in the settings store.
std::string AdvertisingId();

// Opens a web page or store link in the desktop's browser. A text without a scheme ("name:") is
// refused with a warning. A hook replaces the browser (the play driver and tests record the
// address); an empty hook restores it.
void OpenUrl(std::string_view url);
void SetOpenUrlHook(std::function<void(const std::string&)> hook);

// Ends the game as the app has arranged: by the hook it sets, else by asking the main loop to stop
// (as a termination signal does).
void Quit();
void SetQuitHook(std::function<void()> hook);

} // namespace device
} // namespace nuppi
