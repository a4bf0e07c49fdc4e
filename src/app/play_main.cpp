// Starts the game in a window.
#include "engine/core/log.h"

int main() {
    nuppi::log::Info("Nuppi's World");
    return 0;
}
