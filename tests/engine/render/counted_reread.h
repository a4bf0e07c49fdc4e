// Makes a texture's pixels, as they stand, what its re-read gives, and counts every read, so a
// test can see when pixels given back were read again.
#pragma once
#include "engine/render/texture.h"

#include <vector>

namespace nuppi::test {

inline void CountRereads(Texture& texture, int& reads) {
    texture.SetReread([pixels = texture.pixels(), &reads] {
        ++reads;
        return pixels;
    });
}

} // namespace nuppi::test
