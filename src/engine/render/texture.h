// Textures: RGBA8 pictures loaded by path (PNG, JPEG) or made at run time, and render targets.
#pragma once

#include "engine/assets/resources.h"
#include "engine/math/math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nuppi {

enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Row-major RGBA8, bottom row first (the screen's origin is bottom left).
    std::vector<uint8_t>& pixels() { return m_pixels; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    void Resize(int width, int height);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Uploads changed pixels before the next draw.
    void Apply() { ++m_revision; }
    uint64_t revision() const { return m_revision; }

    TextureFilter filter = TextureFilter::Mipmapped;
    TextureWrap wrap = TextureWrap::Clamp;

    struct GpuData;
    std::shared_ptr<GpuData> gpu;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint64_t m_revision = 1;
};

// A texture that cameras can draw into (with depth and 4x multisampling), and read back.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}
    // Copies the drawn picture into pixels() (done on request; slow).
    void ReadBack();
    struct TargetData;
    std::shared_ptr<TargetData> target;
};

} // namespace nuppi
