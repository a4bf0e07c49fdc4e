// The engine tests need no display and no sound card: draw off screen and mix into nothing,
// unless the caller chose otherwise.
#include <cstdlib>

namespace {

const bool g_environment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

} // namespace
