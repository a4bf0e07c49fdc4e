/*
 * Converts between PNG or JPEG bytes and tightly packed RGBA pictures, with SDL surfaces as the
 * step between. Decoding recognises the format from the bytes, lets SDL_image load it, converts
 * the surface to RGBA order and copies it out row by row. Encoding goes the other way: ToSurface
 * checks and copies the picture, and the codec writes through GrowingStream into a byte vector.
 * Failures found on either path are thrown as ImageError.
 */
#include "engine/platform/image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <mutex>

namespace nuppi {
namespace {

// Called at the start of each decode and encode; call_once makes the set-up happen a single time
// even when several threads arrive together.
void InitCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends what is written to a byte vector.
struct GrowingStream {
    // The stream keeps a bare pointer to out, so the vector must outlive it and stay where it is.
    static SDL_RWops* Open(Bytes& out) {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw) {
            return nullptr;
        }
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &out;
        rw->size = [](SDL_RWops* ctx) -> Sint64 { return Sint64(Target(ctx).size()); };
        rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
            // Encoders only append; the current position is always the end.
            Sint64 end = Sint64(Target(ctx).size());
            // Position queries and seeks to the end succeed; any other seek returns -1 through
            // SDL_SetError.
            if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) {
                return end;
            }
            if (whence == RW_SEEK_SET && offset == end) {
                return end;
            }
            return SDL_SetError("seek not supported");
        };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
            const auto* p = static_cast<const std::uint8_t*>(data);
            Target(ctx).insert(Target(ctx).end(), p, p + size * count);
            // SDL expects the number of items written here, not the number of bytes.
            return count;
        };
        // Frees only the stream object; the vector belongs to the caller.
        rw->close = [](SDL_RWops* ctx) -> int {
            SDL_FreeRW(ctx);
            return 0;
        };
        return rw;
    }
    static Bytes& Target(SDL_RWops* ctx) { return *static_cast<Bytes*>(ctx->hidden.unknown.data1); }
};

SurfacePtr ToSurface(const Image& image) {
    // A 2x2 picture must hold exactly 16 bytes. Without this check the row copy below could read
    // past the end of pixels.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        throw ImageError(fmt::format("EncodeImage - bad picture of {}x{} with {} bytes",
                                     image.width, image.height, image.pixels.size()));
    }
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw ImageError(fmt::format("EncodeImage - no surface: {}", SDL_GetError()));
    }
    // Copied by row because a surface may pad its rows: pitch is the distance between row starts
    // and can exceed width * 4.
    const std::size_t row = std::size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch,
                    image.At(0, y), row);
    }
    return surface;
}

} // namespace

// A negative size counts as 0 and gives no pixels. Otherwise 2x3 gives 24 bytes, and 0x112233ff
// fills each pixel with 11 22 33 ff in that order.
Image::Image(int w, int h, std::uint32_t rgba)
    : width(w), height(h), pixels(std::size_t(std::max(w, 0)) * std::max(h, 0) * 4) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = std::uint8_t(rgba >> 24);
        pixels[i + 1] = std::uint8_t(rgba >> 16);
        pixels[i + 2] = std::uint8_t(rgba >> 8);
        pixels[i + 3] = std::uint8_t(rgba);
    }
}

Image DecodeImage(std::span<const std::uint8_t> bytes, std::string_view name) {
    InitCodecs();
    if (bytes.empty()) {
        throw ImageError(fmt::format("DecodeImage - picture '{}' is empty", name));
    }
    // The stream reads straight from the caller's bytes without a copy, so it is closed before
    // this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Only the two formats the game ships and downloads; anything else is refused rather than
    // handed to a decoder nobody tested.
    bool png = IMG_isPNG(rw);
    // Both format checks put the stream back where it was, so the loader starts at the first byte.
    bool jpeg = !png && IMG_isJPG(rw);
    SurfacePtr loaded;
    if (png) {
        loaded.reset(IMG_LoadPNG_RW(rw));
    } else if (jpeg) {
        loaded.reset(IMG_LoadJPG_RW(rw));
    }
    SDL_RWclose(rw);
    if (!png && !jpeg) {
        throw ImageError(fmt::format("DecodeImage - picture '{}' is neither PNG nor JPEG", name));
    }
    if (!loaded) {
        throw ImageError(
            fmt::format("DecodeImage - picture '{}' is malformed: {}", name, SDL_GetError()));
    }
    // The loaded surface may have a palette or no alpha; RGBA32 means the bytes R, G, B, A in
    // memory on either endianness.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        throw ImageError(fmt::format("DecodeImage - picture '{}' cannot be converted: {}", name,
                                     SDL_GetError()));
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    const std::size_t row = std::size_t(image.width) * 4;
    // Drops any row padding of the surface, since Image::At counts on rows of exactly width * 4
    // bytes.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.At(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    row);
    }
    return image;
}

Image LoadImage(const std::filesystem::path& file) {
    Bytes bytes = files::ReadBytes(file);
    return DecodeImage(bytes, file.string());
}

Bytes EncodePng(const Image& image) {
    InitCodecs();
    SurfacePtr surface = ToSurface(image);
    Bytes out;
    SDL_RWops* rw = GrowingStream::Open(out);
    // The 1 has the codec close the stream when it is finished, so rw must not be used afterwards.
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        throw ImageError(fmt::format("EncodePng - cannot encode: {}", SDL_GetError()));
    }
    return out;
}

Bytes EncodeJpeg(const Image& image, int quality) {
    InitCodecs();
    SurfacePtr surface = ToSurface(image);
    Bytes out;
    SDL_RWops* rw = GrowingStream::Open(out);
    // Quality is clamped rather than refused: 0 becomes 1 and 150 becomes 100.
    if (!rw || IMG_SaveJPG_RW(surface.get(), rw, 1, std::clamp(quality, 1, 100)) != 0) {
        throw ImageError(fmt::format("EncodeJpeg - cannot encode: {}", SDL_GetError()));
    }
    return out;
}

} // namespace nuppi
