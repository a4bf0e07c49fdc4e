/*
 * Finds a material's textures by slot name and duplicates materials field by field.
 */
#include "engine/render/material.h"

namespace nuppi {

std::shared_ptr<Texture> Material::GetTexture(const std::string& slot) const {
    auto it = textures.find(slot);
    // An unknown slot gives null.
    return it == textures.end() ? nullptr : it->second;
}

std::shared_ptr<Material> Material::Copy() const {
    // A field not listed below keeps its default in the copy.
    auto m = std::make_shared<Material>();
    m->SetPath(path());
    m->name = name;
    m->shading = shading;
    m->color = color;
    m->outline = outline;
    m->outlineWidth = outlineWidth;
    m->transparent = transparent;
    m->additive = additive;
    m->doubleSided = doubleSided;
    m->depthWrite = depthWrite;
    m->renderQueue = renderQueue;
    m->colorWrite = colorWrite;
    // Copies the map, but both materials share the textures.
    m->textures = textures;
    return m;
}

} // namespace nuppi
