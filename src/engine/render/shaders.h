// The game's shaders, in GLSL ES 3.00 (internal to the renderer). Each is compiled in variants:
// the choices that hold for a whole draw (skinning, the outline hull, a texture, the shading) are
// preprocessor switches, because a software rasteriser runs every side of a branch for every
// vertex and pixel.
#pragma once

#include <string>

namespace nuppi::shaders {

constexpr int kMaxBlobs = 8;

struct Variant {
    bool skinned = false;
    bool hull = false;     // the outline's inverted hull
    bool textured = false; // samples uTex
    int shading = 0;       // the Shading enum's value; Line draws as Sprite
    int blobs = 0;         // blob shadows that fall on a toon surface, at most kMaxBlobs
};

// The source of one stage for one variant: the switches as #defines after the version line.
std::string Vertex(const Variant& v);
std::string Fragment(const Variant& v);

// Smooths the stepped edges of a drawn picture into the screen's: a quad given in clip space over
// the whole screen, reading the picture (filtered linearly) whose one pixel is `uTexel`.
std::string SmoothVertex();
std::string SmoothFragment();

} // namespace nuppi::shaders
