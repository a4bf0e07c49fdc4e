// Loaders of the renderer's resources: pictures as textures (.png, .jpg) and materials as YAML:
//
//   material:
//     shading: Toon          # Toon, Character, Unlit, Sprite, Line
//     color: "FFFFFF"        # or [r, g, b, a]
//     outline: true
//     transparent: false
//     additive: false
//     doubleSided: false
//     renderQueue: 0
//     textures: { Base: Pictures/Splash/MakerLogo }
#pragma once

#include <memory>

namespace nuppi {

struct Image;
class Texture;

void RegisterRenderAssets();

// A texture of a decoded picture (which runs top row first; textures bottom row first).
std::shared_ptr<Texture> TextureFromImage(const Image& image);

} // namespace nuppi
