// Textures: RGBA8 pictures loaded by path (PNG, JPEG) or made at run time, and render targets.
#pragma once

#include "engine/assets/resources.h"
#include "engine/math/math.h"

#include <cstdint>
#include <functional>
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
    // Row-major RGBA8, bottom row first (the screen's origin is bottom left). A picture whose
    // pixels were given back after upload reads them again from its file here.
    std::vector<uint8_t>& pixels();
    const std::vector<uint8_t>& pixels() const;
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

    // Gives the pixels of a picture the same size again, exactly as they were made (a file read
    // and decoded anew).
    using Reread = std::function<std::vector<uint8_t>()>;
    // Marks the pixels as they stand now as those `reread` gives: until they change (Apply,
    // Resize), the processor's copy may be freed once the GPU holds its own.
    void SetReread(Reread reread);
    // Frees the processor's copy of the pixels when they can be read again unchanged; true if it
    // did.
    bool ReleasePixels();
    // Whether the processor's copy is freed (pixels() brings it back).
    bool pixelsReleased() const { return m_released; }
    // Keeps `texture` to be released once it is uploaded (see ReleaseUploadedPixels).
    static void ReleaseWhenUploaded(const std::shared_ptr<Texture>& texture);
    // Run once a frame after drawing: frees the processor's copy of every texture kept by
    // ReleaseWhenUploaded that the GPU now holds, and forgets it; one not drawn for 120 calls
    // gives its pixels back too and stays kept until it is drawn. Returns how many it freed.
    static int ReleaseUploadedPixels();

private:
    void Restore() const;

    int m_width = 0;
    int m_height = 0;
    mutable std::vector<uint8_t> m_pixels;
    mutable bool m_released = false;
    uint64_t m_revision = 1;
    Reread m_reread;
    uint64_t m_rereadRevision = 0; // the revision whose pixels m_reread gives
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
