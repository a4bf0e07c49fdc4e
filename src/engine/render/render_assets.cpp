/*
 * Turns picture and material files into engine assets, and reports bad input as a ResourceError
 * that names the file. RegisterRenderAssets ties the two loaders to their extensions. Pictures are
 * decoded and flipped into textures that can fetch their pixels again from disk. Materials are
 * read key by key from YAML and pull in their textures through Resources, so loading one may load
 * pictures too.
 */
#include "engine/render/render_assets.h"

#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <filesystem>
#include <yaml-cpp/yaml.h>

namespace nuppi {

namespace {

// A picture's pixels as a texture holds them: bottom row first (pictures run top row first).
void CopyRowsUpsideDown(const Image& img, std::vector<uint8_t>& out) {
    // Four bytes per pixel with no padding between rows. Row 0 of the output is row height - 1 of
    // the picture.
    const size_t row = static_cast<size_t>(img.width) * 4;
    out.resize(row * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* src = img.At(0, img.height - 1 - y);
        std::copy(src, src + row, &out[static_cast<size_t>(y) * row]);
    }
}

Image DecodeFile(const std::string& file) {
    // Outside the try, so an error from reading the file passes through unchanged; only decoding
    // errors are rewrapped.
    std::string bytes = Resources::ReadFile(file);
    try {
        return DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                           file);
    } catch (const std::exception& e) {
        throw ResourceError(e.what());
    }
}

} // namespace

std::shared_ptr<Texture> TextureFromImage(const Image& img) {
    auto t = std::make_shared<Texture>(img.width, img.height);
    CopyRowsUpsideDown(img, t->pixels());
    t->Apply();
    return t;
}

namespace {

// A picture from a file gives its pixels back once the GPU holds them, and reads the file again
// should they be asked for (a mask sampled, the picture uploaded anew).
std::shared_ptr<Asset> LoadTexture(const std::string& file) {
    auto t = TextureFromImage(DecodeFile(file));
    // The path is captured by value because the function outlives this call. It is set before the
    // release below, so there is a way back to the pixels by the time they may go.
    t->SetReread([file] {
        std::vector<uint8_t> pixels;
        try {
            CopyRowsUpsideDown(DecodeFile(file), pixels);
        } catch (const std::exception& e) {
            // A failed read is logged rather than thrown, and the caller gets an empty vector,
            // since decoding fails before any row is copied.
            log::Error("Texture - {} cannot be read again: {}", file, e.what());
        }
        return pixels;
    });
    Texture::ReleaseWhenUploaded(t);
    return t;
}

// Names match exactly, case included, so "toon" is an error. A new Shading value needs a row here
// before material files can use it.
Shading ParseShading(const std::string& s, const std::string& file) {
    static const std::pair<const char*, Shading> names[] = {{"Toon", Shading::Toon},
                                                            {"Character", Shading::Character},
                                                            {"Unlit", Shading::Unlit},
                                                            {"Sprite", Shading::Sprite},
                                                            {"Line", Shading::Line}};
    for (auto& [n, v] : names) {
        if (s == n) {
            return v;
        }
    }
    throw ResourceError(file + ": unknown shading '" + s + "'");
}

// Takes a hex string or a list of numbers. A leading '#' is optional, but in YAML it needs quotes,
// as an unquoted one starts a comment. Using the scalar's text keeps the leading zeros of a colour
// such as 000000.
Color ParseColor(const YAML::Node& n, const std::string& file) {
    if (n.IsScalar()) {
        std::string hex = n.Scalar();
        if (!hex.empty() && hex[0] == '#') {
            hex = hex.substr(1);
        }
        if (hex.size() != 6 && hex.size() != 8) {
            throw ResourceError(file + ": a colour is RRGGBB or RRGGBBAA");
        }
        return Color::FromHex(hex.c_str());
    }
    // An entry that isn't a number throws a YAML exception, which LoadMaterial turns into a
    // ResourceError with the line.
    auto v = n.as<std::vector<float>>();
    if (v.size() < 3 || v.size() > 4) {
        throw ResourceError(file + ": a colour has three or four numbers");
    }
    // Three numbers give an opaque colour: [1, 0.5, 0] gets alpha 1.
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.f};
}

// Keys left out keep the defaults declared in Material. A key it doesn't know is an error, so a
// misspelt one can't pass unnoticed; a new setting needs a branch here.
std::shared_ptr<Asset> LoadMaterial(const std::string& file) {
    std::string rel = std::filesystem::relative(file, Resources::Root()).generic_string();
    YAML::Node root;
    try {
        root = YAML::LoadFile(file)["material"];
    } catch (const YAML::Exception& e) {
        // YAML marks count lines from 0, hence the + 1 for the message.
        throw ResourceError(rel + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    if (!root || !root.IsMap()) {
        throw ResourceError(rel + ": a material file holds a 'material' map");
    }
    auto m = std::make_shared<Material>();
    // The name is the file name without folder or extension: Props/Glass.yaml becomes "Glass".
    m->name = std::filesystem::path(file).stem().string();
    try {
        for (const auto& kv : root) {
            std::string key = kv.first.Scalar();
            const YAML::Node& v = kv.second;
            if (key == "shading") {
                m->shading = ParseShading(v.Scalar(), rel);
            } else if (key == "color") {
                m->color = ParseColor(v, rel);
            } else if (key == "outline") {
                m->outline = v.as<bool>();
            } else if (key == "outlineWidth") {
                m->outlineWidth = v.as<float>();
            } else if (key == "transparent") {
                m->transparent = v.as<bool>();
            } else if (key == "additive") {
                m->additive = v.as<bool>();
            } else if (key == "doubleSided") {
                m->doubleSided = v.as<bool>();
            } else if (key == "depthWrite") {
                m->depthWrite = v.as<bool>();
            } else if (key == "renderQueue") {
                m->renderQueue = v.as<int>();
            } else if (key == "colorWrite") {
                m->colorWrite = v.as<bool>();
            } else if (key == "textures") {
                for (const auto& t : v) {
                    auto tex = Resources::Load<Texture>(t.second.Scalar());
                    // One missing picture fails the whole material, so none is returned with a
                    // slot left out.
                    if (!tex) {
                        throw ResourceError(rel + ": missing picture '" + t.second.Scalar() + "'");
                    }
                    m->SetTexture(t.first.Scalar(), tex);
                }
            } else {
                throw ResourceError(rel + ":" + std::to_string(kv.first.Mark().line + 1) +
                                    ": unknown material key '" + key + "'");
            }
        }
    } catch (const YAML::Exception& e) {
        throw ResourceError(rel + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    return m;
}

} // namespace

// Has to run before the first texture or material is loaded from these file types.
void RegisterRenderAssets() {
    Resources::AddLoader<Texture>({".png", ".jpg", ".jpeg"}, LoadTexture);
    Resources::AddLoader<Material>({".yaml"}, LoadMaterial);
}

} // namespace nuppi
