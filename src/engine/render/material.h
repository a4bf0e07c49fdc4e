// Materials: which shading a surface gets, its colour and its named texture slots. Renderers
// share materials until one is asked for its own copy.
#pragma once

#include "engine/assets/resources.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>

namespace nuppi {

// The shadings of the game's look.
enum class Shading {
    Toon,      // soft ramp, rosy shadows, baked AO and sun, outline
    Character, // toon with a warm rim and no baked sun term
    Unlit,     // flat colour (skies in windows, glows, effects)
    Sprite,    // textured, unlit, alpha blended (particles, billboards)
    Line,      // lines and trails
};

class Material : public Asset {
public:
    std::string name;
    Shading shading = Shading::Toon;
    Color color = Color::White(); // multiplies the vertex colour
    bool outline = true;          // inverted-hull outline
    float outlineWidth = 1.f;     // in multiples of the default screen width
    bool transparent = false;     // blended and drawn back to front after opaque things
    bool additive = false;        // added light (glows)
    bool doubleSided = false;
    bool depthWrite = true;
    int renderQueue = 0; // later queues draw later within their pass
    // Off for an opening (a window pane): it writes depth only, so what an earlier camera drew
    // there stays in view and nothing behind the opening is drawn over it.
    bool colorWrite = true;

    // Named texture slots ("Base", "Mask", ...).
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::shared_ptr<Texture> GetTexture(const std::string& slot) const;
    void SetTexture(const std::string& slot, std::shared_ptr<Texture> t) {
        textures[slot] = std::move(t);
    }

    std::shared_ptr<Material> Copy() const;
};

} // namespace nuppi
