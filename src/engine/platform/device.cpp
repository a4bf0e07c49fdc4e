/*
 * Holds the device values for the whole process in one shared object, and reaches the system
 * through SDL, the environment and the settings store. Plain numbers are atomics that can be read
 * and set from different threads without a lock. The language override and the two hooks are
 * guarded by a mutex, and a hook is copied out under it and called after it is released.
 */
#include "engine/platform/device.h"

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/termination.h"

#include <SDL.h>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <random>

namespace nuppi::device {
namespace {

// Until the window reports its size: the size the game opens at by default.
constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 720;
constexpr float kDefaultDpi = 96.f;
// Software rendering on the desktop has the machine's memory behind it; this keeps the game at
// its full look (the start-up lowers quality below 480 MB).
constexpr int kDefaultGraphicsMemoryMb = 2048;
constexpr int kDefaultQualityLevel = 2;
constexpr int kDefaultFrameRate = 60;
constexpr const char* kAdvertisingIdKey = "device.advertising_id";

struct Values {
    std::atomic<int> width{kDefaultScreenWidth};
    std::atomic<int> height{kDefaultScreenHeight};
    std::atomic<float> dpi{kDefaultDpi};
    std::atomic<int> graphicsMemoryMb{kDefaultGraphicsMemoryMb};
    std::atomic<int> qualityLevel{kDefaultQualityLevel};
    std::atomic<int> frameRate{kDefaultFrameRate};
    std::atomic<bool> vsync{true};

    // Guards the three members below, which are too large to be atomics.
    std::mutex mutex;
    std::optional<DeviceLanguage> language;
    std::function<void(const std::string&)> openUrl;
    std::function<void()> quit;
};

Values& V() {
    // Built on first use, which C++ makes thread-safe, so other static objects may call in here
    // during start-up.
    static Values v;
    return v;
}

// "de_DE.UTF-8" or "pt_BR@euro" into language and country; "C" and "POSIX" name none.
DeviceLanguage ParseLang(std::string_view lang) {
    // The cut comes before the comparison, so "C.UTF-8" shrinks to "C" and counts as no language
    // too.
    lang = lang.substr(0, lang.find_first_of(".@"));
    if (lang.empty() || lang == "C" || lang == "POSIX") {
        return {};
    }
    DeviceLanguage result;
    auto sep = lang.find_first_of("_-");
    // Without a separator sep is npos, so "eo" is taken whole and the country stays empty.
    result.language = std::string(lang.substr(0, sep));
    if (sep != std::string_view::npos) {
        result.country = std::string(lang.substr(sep + 1));
    }
    // Only the language is lowered; the country stays as written. The cast to unsigned char is
    // needed because tolower is undefined for negative values.
    for (char& c : result.language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string NewId() {
    std::random_device device;
    // Drawn as unsigned because the standard does not allow character types in this distribution.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (unsigned char& x : b) {
        x = static_cast<unsigned char>(byte(device));
    }
    // The masks keep the random low bits: 0xff becomes 0x4f here and 0xbf in the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80); // the standard variant
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-"
                       "{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11],
                       b[12], b[13], b[14], b[15]);
}

// Tests the form only: a letter, then letters, digits, "+", "-" or "." up to the first colon.
// "shop:42" passes, while "shop", ":42" and "4shop:2" do not.
bool HasScheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

} // namespace

void SetScreen(int width, int height, float dpi) {
    V().width = width;
    V().height = height;
    V().dpi = dpi;
}
int ScreenWidth() {
    return V().width;
}
int ScreenHeight() {
    return V().height;
}
float ScreenDpi() {
    return V().dpi;
}

// Worked out anew on each call, so a changed override shows at once. An override wins even when
// its language is empty.
DeviceLanguage Language() {
    {
        std::lock_guard lock(V().mutex);
        if (V().language) {
            return *V().language;
        }
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        DeviceLanguage first;
        // SDL ends the list with an entry whose language is null, so an empty list shows here. The
        // strings are copied because SDL_free releases them together with the list.
        if (locales[0].language) {
            first.language = locales[0].language;
            first.country = locales[0].country ? locales[0].country : "";
        }
        SDL_free(locales);
        if (!first.language.empty()) {
            return first;
        }
    }
    const char* lang = std::getenv("LANG");
    return lang ? ParseLang(lang) : DeviceLanguage{};
}

void OverrideLanguage(std::optional<DeviceLanguage> language) {
    std::lock_guard lock(V().mutex);
    V().language = std::move(language);
}

int GraphicsMemoryMb() {
    return V().graphicsMemoryMb;
}
void SetGraphicsMemoryMb(int megabytes) {
    V().graphicsMemoryMb = megabytes;
}
int QualityLevel() {
    return V().qualityLevel;
}
void SetQualityLevel(int level) {
    V().qualityLevel = level;
}

int TargetFrameRate() {
    return V().frameRate;
}
void SetTargetFrameRate(int framesPerSecond) {
    V().frameRate = framesPerSecond;
}
bool VSync() {
    return V().vsync;
}
void SetVSync(bool on) {
    V().vsync = on;
}

bool IsDebugBuild() {
#ifdef NDEBUG
    // Fixed when this source file is compiled, by whether NDEBUG is defined for it.
    return false;
#else
    return true;
#endif
}

std::string AdvertisingId() {
    SettingsStore& store = SettingsStore::Current();
    std::string id = store.GetString(kAdvertisingIdKey);
    // An empty stored value counts as no id. The new one is saved right away, so that the next
    // start finds the same id even if this run ends abruptly.
    if (id.empty()) {
        id = NewId();
        store.SetString(kAdvertisingIdKey, id);
        store.Save();
    }
    return id;
}

void OpenUrl(std::string_view url) {
    if (!HasScheme(url)) {
        log::Warning("device::OpenUrl - refused '{}': not an address", url);
        return;
    }
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(V().mutex);
        // Copied so that the call below runs without the lock: a hook that sets a new hook would
        // otherwise block on the mutex its own thread holds.
        hook = V().openUrl;
    }
    // A string_view need not end in a NUL, which SDL_OpenURL relies on.
    std::string address(url);
    log::Info("device::OpenUrl - opening '{}'", address);
    if (hook) {
        hook(address);
    } else if (SDL_OpenURL(address.c_str()) != 0) {
        log::Warning("device::OpenUrl - cannot open '{}': {}", address, SDL_GetError());
    }
}

void SetOpenUrlHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(V().mutex);
    V().openUrl = std::move(hook);
}

void Quit() {
    std::function<void()> hook;
    {
        std::lock_guard lock(V().mutex);
        hook = V().quit;
    }
    // Called outside the lock for the same reason as the address hook.
    if (hook) {
        hook();
    } else {
        RequestTermination();
    }
}

void SetQuitHook(std::function<void()> hook) {
    std::lock_guard lock(V().mutex);
    V().quit = std::move(hook);
}

} // namespace nuppi::device
