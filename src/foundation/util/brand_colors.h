// The game's six named colours, and colours from hexadecimal text.
#pragma once

#include "engine/math/math.h"

#include <string_view>

namespace nuppi {

class BrandColors {
public:
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Orange;
    static const Color White;
    static const Color Yellow;

    // "RRGGBB" or "RRGGBBAA" (alpha 1 unless the text has exactly eight characters). Text that is
    // shorter than six characters or not hexadecimal throws std::invalid_argument.
    static Color FromHex(std::string_view hex);
};

} // namespace nuppi
