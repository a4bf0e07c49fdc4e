// nuppi: the game in a resizable window.
#include "app/game.h"
#include "engine/core/log.h"

#include <CLI/CLI.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace nuppi;
    CLI::App app{"Nuppi's World"};
    // The options below keep references to these variables, so they must stay alive until the
    // parse has filled them.
    GameOptions o;
    std::string size = "1280x720";
    bool version = false;
    app.add_option("--data-dir", o.dataDir, "folder for saved progress and downloads");
    app.add_option("--size", size, "window size WxH");
    app.add_flag("--fullscreen", o.fullscreen, "fill the screen");
    app.add_flag("--version", version, "print the version and stop");
    app.add_option("link", o.link, "a link to open the game with");
    // The macro returns from main itself on a parse error or after --help.
    CLI11_PARSE(app, argc, argv);
    // Answered before the size is checked, so --version works beside a bad --size.
    if (version) {
        std::printf("nuppi %s\n", GameVersion());
        return 0;
    }
    // Both numbers must be read and be above zero: 1280 alone or 0x720 ends with code 2.
    if (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
        o.height <= 0) {
        std::fprintf(stderr, "nuppi: --size wants WxH, such as 1280x720\n");
        return 2;
    }
    Game game;
    std::string error;
    if (!game.Start(o, error)) {
        std::fprintf(stderr, "nuppi: %s\n", error.c_str());
        return 1;
    }
    game.Run();
    return 0;
}
