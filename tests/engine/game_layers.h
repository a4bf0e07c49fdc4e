// The game's own layer names, read from its settings file ("layers: [A, B, ...]"), so that test
// worlds name their layers as the game does.
#pragma once

#include "engine/platform/files.h"
#include "engine/scene/layers.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace nuppi::test {

inline std::vector<std::string> GameLayerNames() {
    const std::string text =
        files::ReadText(std::filesystem::path(NUPPI_RESOURCES) / "Settings/Layers.yaml");
    std::vector<std::string> names;
    const auto open = text.find('[', text.find("layers:"));
    const auto close = text.find(']', open);
    std::stringstream list(text.substr(open + 1, close - open - 1));
    for (std::string name; std::getline(list, name, ',');) {
        const auto first = name.find_first_not_of(" \t\r\n");
        const auto last = name.find_last_not_of(" \t\r\n");
        names.push_back(name.substr(first, last - first + 1));
    }
    return names;
}

inline void UseGameLayers() {
    Layers::SetNames(GameLayerNames());
}

} // namespace nuppi::test
