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

namespace nuppi {

void RegisterRenderAssets();

} // namespace nuppi
