// Named layers (0..31) shared by cameras, rays and the physics collision matrix. The game sets
// the names once at start-up; masks are bit sets of layers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuppi {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;

class Layers {
public:
    static constexpr int kCount = 32;
    // Names layers in order from layer 0 ("Default" unless given).
    static void SetNames(const std::vector<std::string>& names);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names are ignored.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(LayerMask mask, int layer) {
        return layer >= 0 && layer < kCount && (mask & (1u << layer)) != 0;
    }
};

} // namespace nuppi
