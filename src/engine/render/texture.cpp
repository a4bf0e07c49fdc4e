#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace nuppi {
namespace {

// A picture held this many sweeps (frames) without being drawn gives its pixels back until it is.
constexpr int kIdleSweeps = 120;

// Textures waiting for their upload before their processor copy is given back.
struct Pending {
    struct Entry {
        std::weak_ptr<Texture> texture;
        int idle = 0;
    };
    std::mutex mutex;
    std::vector<Entry> textures;
};

Pending& pending() {
    static Pending p;
    return p;
}

} // namespace

Texture::Texture(int width, int height) {
    Resize(width, height);
}

void Texture::Resize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 255);
    m_released = false;
    ++m_revision;
}

std::vector<uint8_t>& Texture::pixels() {
    Restore();
    return m_pixels;
}

const std::vector<uint8_t>& Texture::pixels() const {
    Restore();
    return m_pixels;
}

void Texture::Restore() const {
    if (!m_released) {
        return;
    }
    m_released = false;
    m_pixels = m_reread();
    // A picture that reads back wrong (its file changed or went) is still of the size it was.
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 255);
}

void Texture::SetReread(Reread reread) {
    m_reread = std::move(reread);
    m_rereadRevision = m_revision;
}

bool Texture::ReleasePixels() {
    if (m_released || !m_reread || m_revision != m_rereadRevision || m_pixels.empty()) {
        return false;
    }
    std::vector<uint8_t>().swap(m_pixels);
    m_released = true;
    return true;
}

void Texture::ReleaseWhenUploaded(const std::shared_ptr<Texture>& texture) {
    std::lock_guard lock(pending().mutex);
    pending().textures.push_back({texture, 0});
}

int Texture::ReleaseUploadedPixels() {
    std::lock_guard lock(pending().mutex);
    int released = 0;
    std::erase_if(pending().textures, [&](Pending::Entry& e) {
        auto t = e.texture.lock();
        if (!t) {
            return true;
        }
        if (t->gpu) {
            released += t->ReleasePixels() ? 1 : 0;
            return true;
        }
        // Not drawn yet: one held in reserve (a transition's picture, a book's pages) waits without
        // its pixels and reads them again when it is first drawn.
        if (!t->m_released && ++e.idle >= kIdleSweeps) {
            released += t->ReleasePixels() ? 1 : 0;
        }
        return false;
    });
    return released;
}

Color Texture::GetPixel(int x, int y) const {
    Restore();
    x = std::clamp(x, 0, std::max(0, m_width - 1));
    y = std::clamp(y, 0, std::max(0, m_height - 1));
    if (m_pixels.empty()) {
        return Color::Clear();
    }
    const uint8_t* p =
        &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) *
                  4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Restore();
    uint8_t* p =
        &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) *
                  4];
    auto b = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    p[0] = b(c.r);
    p[1] = b(c.g);
    p[2] = b(c.b);
    p[3] = b(c.a);
}

} // namespace nuppi
