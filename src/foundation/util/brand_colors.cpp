/*
 * Parses hexadecimal text into colours, two digits to a channel, and builds the named colours with
 * the same parser.
 */
#include "foundation/util/brand_colors.h"

#include <fmt/format.h>
#include <stdexcept>

namespace nuppi {
namespace {

int HexDigit(char c, std::string_view text) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    throw std::invalid_argument(fmt::format("BrandColors::FromHex - not hexadecimal '{}'", text));
}

// "FD" gives 15 * 16 + 13 = 253, so about 0.992. The caller makes sure that at + 1 is inside the
// text.
float Channel(std::string_view hex, size_t at) {
    return static_cast<float>(HexDigit(hex[at], hex) * 16 + HexDigit(hex[at + 1], hex)) / 255.f;
}

} // namespace

Color BrandColors::FromHex(std::string_view hex) {
    if (hex.size() < 6) {
        throw std::invalid_argument(fmt::format("BrandColors::FromHex - too short '{}'", hex));
    }
    // With seven characters, or more than eight, the rest after the sixth is neither read nor
    // checked.
    float a = hex.size() == 8 ? Channel(hex, 6) : 1.f;
    return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), a};
}

// These are built during static initialisation, so static initialisers in other source files must
// not rely on them.
const Color BrandColors::Red = BrandColors::FromHex("F33929FF");
const Color BrandColors::Green = BrandColors::FromHex("4C772FFF");
const Color BrandColors::Blue = BrandColors::FromHex("0D61A6FF");
const Color BrandColors::Orange = BrandColors::FromHex("F3642CFF");
const Color BrandColors::White = BrandColors::FromHex("F1F1F1FF");
const Color BrandColors::Yellow = BrandColors::FromHex("FDD031FF");

} // namespace nuppi
