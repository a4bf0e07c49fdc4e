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

// Puts a kept multisampled picture back with its depth: a quad given in clip space whose samples
// take the colour and the depth of two multisampled textures at the same place (GLSL ES 3.20;
// where the driver lacks it, the picture is not kept).
std::string PictureVertex();
std::string PictureFragment();

} // namespace nuppi::shaders
