/*
 * Keeps one process-wide table of layer names, built with defaults on first use, which SetNames
 * edits and the lookups scan to turn names into indices and bits.
 */
#include "engine/scene/layers.h"

#include <array>

namespace nuppi {
namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = [] {
        std::array<std::string, Layers::kCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

} // namespace

// An empty entry keeps the name already there, and entries past the 32nd are dropped.
void Layers::SetNames(const std::vector<std::string>& list) {
    for (size_t i = 0; i < list.size() && i < kCount; ++i) {
        if (!list[i].empty()) {
            names()[i] = list[i];
        }
    }
}

// The lowest index wins on duplicates; unnamed slots such as 3 hold empty strings, so an empty
// query must not match.
int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (!name.empty() && names()[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : none;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> list) {
    LayerMask m = 0;
    for (auto n : list) {
        int l = NameToLayer(n);
        if (l >= 0) {
            // "Water" and "UI" give 1 << 4 | 1 << 5 = 0x30.
            m |= 1u << l;
        }
    }
    return m;
}

} // namespace nuppi
