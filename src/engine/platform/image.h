// Pictures in memory: RGBA with 8 bits a channel, decoded from PNG or JPEG bytes (downloaded shelf
// pictures, the easel's preview) and encoded to PNG or JPEG (the painting saved to the gallery).
// Rows run from the top of the picture down, as in the files.
#pragma once

#include "engine/platform/files.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace nuppi {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    Bytes pixels; // width * height * 4 bytes: R, G, B, A

    Image() = default;
    // A picture of one colour (0xRRGGBBAA).
    Image(int w, int h, std::uint32_t rgba = 0x000000ffu);

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
};

// The quality EncodeJpeg uses when the caller names none: small files that still look clean.
constexpr int kDefaultJpegQuality = 75;

// Decodes a PNG or JPEG picture. A malformed one throws ImageError naming `name` (the file it came
// from) and saying what was wrong.
Image DecodeImage(std::span<const std::uint8_t> bytes, std::string_view name);
// Reads and decodes a picture file; FileError or ImageError on failure.
Image LoadImage(const std::filesystem::path& file);

Bytes EncodePng(const Image& image);
// Quality from 1 (smallest) to 100 (best).
Bytes EncodeJpeg(const Image& image, int quality = kDefaultJpegQuality);

} // namespace nuppi
