/*
 * Converts glTF files into Models in the game's left-handed world and builds scene objects from
 * them. Import parses a file with tinygltf, then converts pictures, meshes, nodes, skins and
 * animations in that order, because later steps use the results of earlier ones: materials pick
 * textures, skins write into meshes and channels take node names. Its own failures surface as a
 * ResourceError that names the file. Mount creates a new object tree on each call, while the
 * meshes and materials stay shared with the model. Register connects both to the resource and
 * scene file loaders.
 */
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <cstring>
#include <filesystem>
#include <tiny_gltf.h>

namespace nuppi {
namespace {

// The glTF world is right-handed; the game's is left-handed. Mirroring x converts points,
// directions and rotations; a mirrored triangle keeps its index order (see the renderer).
Vec3 Mirror(const Vec3& v) {
    return {-v.x, v.y, v.z};
}
Quat Mirror(const Quat& q) {
    // Mirroring x reverses turns about y and z but not about x: 90 degrees about y becomes -90,
    // while 90 about x stays.
    return Quat(q.w, q.x, -q.y, -q.z);
}
Mat4 Mirror(const Mat4& m) {
    Mat4 s(1);
    s[0][0] = -1;
    // s is its own inverse, so this mirrors a point back, applies m and mirrors the result. A
    // translation of (1, 2, 3) becomes (-1, 2, 3).
    return s * m * s;
}

// Types not listed, such as 2x2 matrices, give 0, so ReadFloats returns no values for them.
int ComponentCount(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return 1;
    case TINYGLTF_TYPE_VEC2:
        return 2;
    case TINYGLTF_TYPE_VEC3:
        return 3;
    case TINYGLTF_TYPE_VEC4:
        return 4;
    case TINYGLTF_TYPE_MAT4:
        return 16;
    default:
        return 0;
    }
}

// Reads an accessor as floats (normalised integers become 0..1), n components per element.
std::vector<float> ReadFloats(const tinygltf::Model& m, int index, int& comps) {
    // A bad index, including -1 once cast, makes at() throw std::out_of_range, which Import turns
    // into a ResourceError.
    const auto& a = m.accessors.at(static_cast<size_t>(index));
    comps = ComponentCount(a.type);
    std::vector<float> out(a.count * static_cast<size_t>(comps), 0.f);
    // Without a buffer view there are no bytes to read, and the elements stay zero.
    if (a.bufferView < 0) {
        return out;
    }
    const auto& view = m.bufferViews.at(static_cast<size_t>(a.bufferView));
    const auto& buf = m.buffers.at(static_cast<size_t>(view.buffer));
    size_t elemSize = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(
                          static_cast<uint32_t>(a.componentType))) *
                      static_cast<size_t>(comps);
    // A stride of 0 means the elements are tightly packed. In an interleaved buffer with a stride
    // of 32, a three-float element takes 12 bytes out of each 32.
    size_t stride = view.byteStride ? view.byteStride : elemSize;
    size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a whole stride: 10 elements of 12 bytes at
    // stride 32 need 32 * 9 + 12 = 300 bytes, not 320. The count check keeps count - 1 from
    // wrapping round.
    if (a.count > 0 && start + stride * (a.count - 1) + elemSize > buf.data.size()) {
        throw ResourceError("an accessor reaches past its buffer");
    }
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = buf.data.data() + start + stride * i;
        for (int c = 0; c < comps; ++c) {
            float v = 0;
            switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                // Copied bytewise because the source address need not be aligned for the type.
                std::memcpy(&v, p + c * 4, 4);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                v = p[c];
                if (a.normalized) {
                    v /= 255.f;
                }
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p + c * 2, 2);
                v = s;
                if (a.normalized) {
                    v /= 65535.f;
                }
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t s;
                std::memcpy(&s, p + c * 4, 4);
                v = static_cast<float>(s);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t s;
                std::memcpy(&s, p + c * 2, 2);
                v = s;
                if (a.normalized) {
                    v = std::max(-1.f, v / 32767.f);
                }
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                auto s = static_cast<int8_t>(p[c]);
                v = s;
                if (a.normalized) {
                    // Signed integers reach one step further below zero than above: -128 / 127 is
                    // about -1.008, so it is clamped to -1. Shorts are treated the same way.
                    v = std::max(-1.f, v / 127.f);
                }
                break;
            }
            default:
                throw ResourceError("unsupported accessor component type");
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        }
    }
    return out;
}

std::vector<uint32_t> ReadIndices(const tinygltf::Model& m, int index) {
    int comps = 0;
    auto f = ReadFloats(m, index, comps);
    std::vector<uint32_t> out(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        out[i] = static_cast<uint32_t>(f[i]);
    }
    return out;
}

// Reads a custom property as a number. A flag may be written as true or as 1; a missing key or
// another type, such as a string, gives the fallback.
double ExtraNumber(const tinygltf::Value& extras, const char* key, double fallback) {
    if (!extras.IsObject() || !extras.Has(key)) {
        return fallback;
    }
    const auto& v = extras.Get(key);
    if (v.IsNumber()) {
        return v.GetNumberAsDouble();
    }
    if (v.IsBool()) {
        return v.Get<bool>() ? 1 : 0;
    }
    return fallback;
}

// Openings draw before every other opaque surface, so that what lies behind them fails the
// depth test.
constexpr int kOpeningRenderQueue = -1000;

// Makes a new Material on each call, so two primitives that name the same glTF material get
// separate copies sharing one texture. A negative index means the primitive names none and gets
// the defaults.
std::shared_ptr<Material> MakeMaterial(const tinygltf::Model& m, int index,
                                       std::vector<std::shared_ptr<Texture>>& textures) {
    auto mat = std::make_shared<Material>();
    if (index < 0) {
        return mat;
    }
    const auto& g = m.materials.at(static_cast<size_t>(index));
    mat->name = g.name;
    const auto& f = g.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) {
        mat->color = Color(static_cast<float>(f[0]), static_cast<float>(f[1]),
                           static_cast<float>(f[2]), static_cast<float>(f[3]));
    }
    // Outlines are on unless the material turns them off; the other extras read here are off
    // unless set.
    mat->outline = ExtraNumber(g.extras, "outline", 1) != 0;
    bool unlit = ExtraNumber(g.extras, "unlit", 0) != 0;
    bool character = ExtraNumber(g.extras, "character", 0) != 0;
    // Unlit wins when a material is marked both unlit and character.
    mat->shading = unlit ? Shading::Unlit : character ? Shading::Character : Shading::Toon;
    mat->transparent = ExtraNumber(g.extras, "alpha", 0) != 0 || g.alphaMode == "BLEND";
    mat->doubleSided = g.doubleSided;
    // This block and the window block come after the outline extra is read, so they override it.
    if (ExtraNumber(g.extras, "additive", 0) != 0) {
        // A glow: its colour adds light to what lies behind it, and it hides nothing.
        mat->additive = true;
        mat->depthWrite = false;
        mat->outline = false;
    }
    if (ExtraNumber(g.extras, "window", 0) != 0) {
        // An opening onto what an earlier camera drew (the sky): depth only, before the rest.
        mat->colorWrite = false;
        mat->outline = false;
        mat->renderQueue = kOpeningRenderQueue;
    }
    // The lookup takes two steps, from texture to image to converted picture. A missing or
    // unusable picture leaves the material untextured and does not fail the import.
    int tex = g.pbrMetallicRoughness.baseColorTexture.index;
    if (tex >= 0 && static_cast<size_t>(tex) < m.textures.size()) {
        int src = m.textures[static_cast<size_t>(tex)].source;
        if (src >= 0 && static_cast<size_t>(src) < textures.size() &&
            textures[static_cast<size_t>(src)]) {
            mat->SetTexture("Base", textures[static_cast<size_t>(src)]);
        }
    }
    return mat;
}

// Returns null for a picture without pixels or with fewer than three channels; MakeMaterial checks
// for that.
std::shared_ptr<Texture> MakeTexture(const tinygltf::Image& img) {
    if (img.image.empty() || img.width <= 0 || img.height <= 0 || img.component < 3) {
        return nullptr;
    }
    auto t = std::make_shared<Texture>(img.width, img.height);
    auto& px = t->pixels();
    // glTF pictures run top row first; textures run bottom row first.
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Flips the rows: in a picture 4 rows high, row 0 of the texture comes from row 3 of
            // the source.
            size_t src = (static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width) +
                          static_cast<size_t>(x)) *
                         static_cast<size_t>(img.component);
            size_t dst =
                (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) *
                4;
            px[dst] = img.image[src];
            px[dst + 1] = img.image[src + 1];
            px[dst + 2] = img.image[src + 2];
            // A three-channel picture becomes fully opaque.
            px[dst + 3] = img.component == 4 ? img.image[src + 3] : 255;
        }
    }
    t->Apply();
    return t;
}

// Joins all primitives of a glTF mesh into one Mesh, with one submesh and one material per
// primitive at the same position in both lists. The vertex arrays have to stay parallel, so an
// attribute that a primitive lacks is filled with a default for each of its vertices.
Model::MeshPart MakeMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm,
                         std::vector<std::shared_ptr<Texture>>& textures) {
    Model::MeshPart part;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = gm.name;
    // Shape key names, as the modelling tool writes them.
    std::vector<std::string> targetNames;
    if (gm.extras.IsObject() && gm.extras.Has("targetNames")) {
        const auto& arr = gm.extras.Get("targetNames");
        for (size_t i = 0; i < arr.ArrayLen(); ++i) {
            targetNames.push_back(arr.Get(static_cast<int>(i)).Get<std::string>());
        }
    }
    for (const auto& prim : gm.primitives) {
        // A mode of -1 counts as triangles, the glTF default.
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
            throw ResourceError("mesh '" + gm.name + "' has a primitive that is not triangles");
        }
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) {
            throw ResourceError("mesh '" + gm.name + "' has a primitive without positions");
        }
        // Each primitive numbers its vertices from 0, so its indices are shifted by the vertices
        // already stored: after a first primitive of 100 vertices, index 5 of the second becomes
        // 105.
        uint32_t base = static_cast<uint32_t>(mesh->positions.size());
        int comps = 0;
        auto p = ReadFloats(m, pos->second, comps);
        size_t n = p.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            mesh->positions.push_back(Mirror(Vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2])));
        }
        // Runs store once per vertex when the attribute exists and fill once per vertex when it
        // doesn't, so the target array keeps pace with the positions.
        auto attr = [&](const char* name, int want, auto&& store, auto&& fill) {
            auto it = prim.attributes.find(name);
            if (it == prim.attributes.end()) {
                for (size_t i = 0; i < n; ++i) {
                    fill();
                }
                return false;
            }
            int c = 0;
            auto v = ReadFloats(m, it->second, c);
            // Colours may come as RGB, so three components pass where four are wanted; the colour
            // callback then sets alpha to 1.
            if (c < want && !(want == 4 && c == 3)) {
                throw ResourceError(std::string("attribute ") + name + " has too few components");
            }
            for (size_t i = 0; i < n; ++i) {
                store(&v[i * static_cast<size_t>(c)], c);
            }
            return true;
        };
        attr(
            "NORMAL", 3,
            [&](const float* f, int) { mesh->normals.push_back(Mirror(Vec3(f[0], f[1], f[2]))); },
            [&] { mesh->normals.push_back({0, 1, 0}); });
        attr(
            "COLOR_0", 4,
            [&](const float* f, int c) {
                mesh->colors.push_back({f[0], f[1], f[2], c == 4 ? f[3] : 1.f});
            },
            [&] { mesh->colors.push_back(Vec4(1)); });
        bool hasSun = attr(
            "_SUN", 1, [&](const float* f, int) { mesh->sun.push_back(f[0]); },
            [&] { mesh->sun.push_back(1.f); });
        (void)hasSun;
        // v is flipped to match MakeTexture, which stores the bottom row first: 0.25 becomes 0.75.
        attr(
            "TEXCOORD_0", 2, [&](const float* f, int) { mesh->uvs.push_back({f[0], 1.f - f[1]}); },
            [&] { mesh->uvs.push_back(Vec2(0)); });
        // Joints are stored only once a primitive has them, so an unskinned mesh keeps these
        // arrays empty.
        if (prim.attributes.count("JOINTS_0")) {
            attr(
                "JOINTS_0", 4,
                [&](const float* f, int) {
                    mesh->joints.push_back(glm::u16vec4(f[0], f[1], f[2], f[3]));
                },
                [] {});
            attr(
                "WEIGHTS_0", 4,
                [&](const float* f, int) {
                    Vec4 w(f[0], f[1], f[2], f[3]);
                    float s = w.x + w.y + w.z + w.w;
                    // Scales the weights to sum to 1: 0.5 and 0.25 become 2/3 and 1/3. All-zero
                    // weights would divide by zero, so such a vertex follows its first joint
                    // entirely.
                    mesh->weights.push_back(s > 0 ? w / s : Vec4(1, 0, 0, 0));
                },
                [&] { mesh->weights.push_back(Vec4(1, 0, 0, 0)); });
        } else if (!mesh->joints.empty()) {
            // An unskinned primitive after a skinned one is padded, so its vertices follow joint 0
            // with full weight.
            mesh->joints.resize(mesh->positions.size(), glm::u16vec4(0));
            mesh->weights.resize(mesh->positions.size(), Vec4(1, 0, 0, 0));
        }
        // Shape keys: the same count on every primitive of a mesh.
        for (size_t t = 0; t < prim.targets.size(); ++t) {
            if (mesh->shapeKeys.size() <= t) {
                Mesh::ShapeKey key;
                key.name = t < targetNames.size() ? targetNames[t] : "Key" + std::to_string(t);
                // A key that first appears on a later primitive gets zero offsets for the base
                // vertices before it, so its arrays line up with the positions.
                key.positions.assign(base, Vec3(0));
                key.normals.assign(base, Vec3(0));
                mesh->shapeKeys.push_back(std::move(key));
            }
            auto& key = mesh->shapeKeys[t];
            auto readTarget = [&](const char* name, std::vector<Vec3>& into) {
                auto it = prim.targets[t].find(name);
                if (it == prim.targets[t].end()) {
                    into.resize(base + n, Vec3(0));
                    return;
                }
                int c = 0;
                auto v = ReadFloats(m, it->second, c);
                for (size_t i = 0; i < n; ++i) {
                    // Targets are offsets from the base vertex, and they mirror like any
                    // direction: a mirrored base plus a mirrored offset equals the mirrored sum.
                    into.push_back(Mirror(Vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2])));
                }
            };
            readTarget("POSITION", key.positions);
            readTarget("NORMAL", key.normals);
        }
        // Keys that this primitive lacks are padded with zero offsets, so its vertices don't move
        // under them and the next primitive's offsets start at the right place.
        for (auto& key : mesh->shapeKeys) {
            key.positions.resize(mesh->positions.size(), Vec3(0));
            key.normals.resize(mesh->positions.size(), Vec3(0));
        }
        Mesh::SubMesh sm;
        sm.firstIndex = static_cast<uint32_t>(mesh->indices.size());
        if (prim.indices >= 0) {
            for (uint32_t i : ReadIndices(m, prim.indices)) {
                // Checked against this primitive's own vertex count, before base is added;
                // otherwise a bad index could land on a vertex of another primitive.
                if (i >= n) {
                    throw ResourceError("mesh '" + gm.name + "' has an index out of range");
                }
                mesh->indices.push_back(base + i);
            }
        } else {
            // Without an index list, the vertices form triangles in the order they are stored.
            for (uint32_t i = 0; i < n; ++i) {
                mesh->indices.push_back(base + i);
            }
        }
        sm.indexCount = static_cast<uint32_t>(mesh->indices.size()) - sm.firstIndex;
        mesh->subMeshes.push_back(sm);
        part.materials.push_back(MakeMaterial(m, prim.material, textures));
    }
    // Catches, for example, 10 unskinned vertices followed by 20 skinned ones, which leave 20
    // joint entries for 30 positions.
    if (!mesh->joints.empty() && mesh->joints.size() != mesh->positions.size()) {
        throw ResourceError("mesh '" + gm.name + "' mixes skinned and unskinned parts");
    }
    mesh->MarkChanged();
    part.mesh = mesh;
    return part;
}

} // namespace

// Returns the first match. The pointer refers into this model's clip list, so it is valid only
// while the model lives and the list is unchanged.
const Model::Clip* Model::FindClip(const std::string& name) const {
    for (auto& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

int Model::FindNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Counts each mesh once, however many nodes use it.
size_t Model::triangleCount() const {
    size_t n = 0;
    for (auto& m : meshes) {
        n += m.mesh->triangleCount();
    }
    return n;
}

std::shared_ptr<Model> Model::Import(const std::string& file) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string err, warn;
    // Only names ending in ".gltf" are read as text; any other file is read as the binary form.
    bool ok = file.ends_with(".gltf") ? loader.LoadASCIIFromFile(&g, &err, &warn, file)
                                      : loader.LoadBinaryFromFile(&g, &err, &warn, file);
    if (!ok) {
        throw ResourceError("'" + file + "' is not a readable glTF model: " + err);
    }
    auto model = std::make_shared<Model>();
    try {
        std::vector<std::shared_ptr<Texture>> textures;
        textures.reserve(g.images.size());
        for (auto& img : g.images) {
            // A null texture is kept in the list, so that positions still match the glTF image
            // indices.
            textures.push_back(MakeTexture(img));
        }
        for (auto& gm : g.meshes) {
            model->meshes.push_back(MakeMesh(g, gm, textures));
        }
        for (size_t i = 0; i < g.nodes.size(); ++i) {
            const auto& gn = g.nodes[i];
            Node n;
            // Nameless nodes are named by position, such as "Node3". Channels and bones refer to
            // nodes by these names, so an empty one would leave nothing to look up.
            n.name = gn.name.empty() ? "Node" + std::to_string(i) : gn.name;
            n.mesh = gn.mesh;
            n.skin = gn.skin;
            if (gn.matrix.size() == 16) {
                Mat4 mm;
                for (int k = 0; k < 16; ++k) {
                    // The 16 numbers run column by column, as in glm: number 12 lands in mm[3][0],
                    // the x of the translation.
                    mm[k / 4][k % 4] = static_cast<float>(gn.matrix[static_cast<size_t>(k)]);
                }
                Decompose(Mirror(mm), n.translation, n.rotation, n.scale);
            } else {
                if (gn.translation.size() == 3) {
                    n.translation =
                        Mirror(Vec3(gn.translation[0], gn.translation[1], gn.translation[2]));
                }
                if (gn.rotation.size() == 4) {
                    // glTF stores x, y, z, w, while Quat takes w first.
                    n.rotation = Mirror(Quat(
                        static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                        static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2])));
                }
                if (gn.scale.size() == 3) {
                    // Scale is not mirrored: stretching along x is the same in either direction.
                    n.scale = Vec3(gn.scale[0], gn.scale[1], gn.scale[2]);
                }
            }
            for (int c : gn.children) {
                // The parent pass below indexes with these numbers unchecked, so bad ones have to
                // stop here.
                if (c < 0 || static_cast<size_t>(c) >= g.nodes.size()) {
                    throw ResourceError("node '" + n.name + "' has a child out of range");
                }
                n.children.push_back(c);
            }
            model->nodes.push_back(std::move(n));
        }
        // Parents are set in a second pass because a child may come later in the list than its
        // parent.
        for (size_t i = 0; i < model->nodes.size(); ++i) {
            for (int c : model->nodes[i].children) {
                model->nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
            }
        }
        // Uses the file's default scene, or the first one. A file without scenes takes every node
        // that has no parent as a root.
        int sceneIndex = g.defaultScene >= 0 ? g.defaultScene : 0;
        if (!g.scenes.empty()) {
            model->roots = g.scenes.at(static_cast<size_t>(sceneIndex)).nodes;
        } else {
            for (size_t i = 0; i < model->nodes.size(); ++i) {
                if (model->nodes[i].parent < 0) {
                    model->roots.push_back(static_cast<int>(i));
                }
            }
        }
        for (auto& gs : g.skins) {
            Skin s;
            s.joints = gs.joints;
            s.skeleton = gs.skeleton;
            if (gs.inverseBindMatrices >= 0) {
                int c = 0;
                auto f = ReadFloats(g, gs.inverseBindMatrices, c);
                std::vector<Mat4> ibm;
                // The k + 15 bound leaves out an incomplete matrix at the end.
                for (size_t k = 0; k + 15 < f.size(); k += 16) {
                    Mat4 mm;
                    for (int e = 0; e < 16; ++e) {
                        mm[e / 4][e % 4] = f[k + static_cast<size_t>(e)];
                    }
                    // Vertices and node transforms are mirrored, so the bind matrices have to be
                    // as well; otherwise they would not cancel the joints' transforms in the bind
                    // pose.
                    ibm.push_back(Mirror(mm));
                }
                // Each mesh used with this skin carries its matrices.
                for (size_t ni = 0; ni < g.nodes.size(); ++ni) {
                    // The skin is appended only after this loop, so the current size of the list
                    // is its index.
                    if (g.nodes[ni].skin == static_cast<int>(model->skins.size()) &&
                        g.nodes[ni].mesh >= 0) {
                        model->meshes[static_cast<size_t>(g.nodes[ni].mesh)]
                            .mesh->inverseBindMatrices = ibm;
                    }
                }
            }
            model->skins.push_back(std::move(s));
        }
        for (auto& ga : g.animations) {
            Clip clip;
            clip.name = ga.name;
            for (auto& ch : ga.channels) {
                const auto& sampler = ga.samplers.at(static_cast<size_t>(ch.sampler));
                Channel c;
                c.node = ch.target_node;
                // A channel without a valid target node is dropped, and the rest of the clip is
                // kept.
                if (c.node < 0 || static_cast<size_t>(c.node) >= model->nodes.size()) {
                    continue;
                }
                c.nodeName = model->nodes[static_cast<size_t>(c.node)].name;
                // Any other value, including an empty one, means linear.
                c.interpolation = sampler.interpolation == "STEP" ? Channel::Interpolation::Step
                                  : sampler.interpolation == "CUBICSPLINE"
                                      ? Channel::Interpolation::CubicSpline
                                      : Channel::Interpolation::Linear;
                int tc = 0, vc = 0;
                c.times = ReadFloats(g, sampler.input, tc);
                c.values = ReadFloats(g, sampler.output, vc);
                if (ch.target_path == "translation") {
                    c.path = Channel::Path::Translation;
                    c.components = 3;
                    // Negates x as Mirror does for points. The loop covers every triple, so the
                    // tangents of cubic keys are mirrored along with the values.
                    for (size_t k = 0; k + 2 < c.values.size(); k += 3) {
                        c.values[k] = -c.values[k];
                    }
                } else if (ch.target_path == "rotation") {
                    c.path = Channel::Path::Rotation;
                    c.components = 4;
                    // The same sign changes as Mirror(Quat), on values stored as x, y, z, w: y and
                    // z are negated.
                    for (size_t k = 0; k + 3 < c.values.size(); k += 4) {
                        c.values[k + 1] = -c.values[k + 1];
                        c.values[k + 2] = -c.values[k + 2];
                    }
                } else if (ch.target_path == "scale") {
                    c.path = Channel::Path::Scale;
                    c.components = 3;
                } else if (ch.target_path == "weights") {
                    c.path = Channel::Path::Weights;
                    // The number of shape keys is not stored; it follows from the counts. With 10
                    // key times, 30 values mean 3 weights per key, and a cubic channel needs 90
                    // values for the same 3. No keys gives 0 and avoids dividing by zero.
                    size_t keys = c.times.size() *
                                  (c.interpolation == Channel::Interpolation::CubicSpline ? 3 : 1);
                    c.components = keys ? static_cast<int>(c.values.size() / keys) : 0;
                } else {
                    continue;
                }
                if (!c.times.empty()) {
                    // The clip lasts until the latest final key among the channels it keeps; a
                    // dropped channel doesn't lengthen it.
                    clip.length = std::max(clip.length, c.times.back());
                }
                clip.channels.push_back(std::move(c));
            }
            model->clips.push_back(std::move(clip));
        }
    } catch (const std::out_of_range&) {
        // Comes from the at() calls, whose own message would not name the file.
        throw ResourceError("'" + file + "' refers to something it does not hold");
    } catch (const ResourceError& e) {
        throw ResourceError("'" + file + "': " + e.what());
    }
    return model;
}

// Works in two passes: first the whole object tree, then the renderers, because a skin's bones may
// be any nodes of the tree. The result is indexed like the model's nodes and holds null for nodes
// that no root reaches.
std::vector<SceneObject*> Model::Mount(SceneObject& parent) const {
    World& world = parent.world();
    std::vector<SceneObject*> made(nodes.size(), nullptr);
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(int, SceneObject&)> build = [&](int index, SceneObject& under) {
        const Node& n = nodes[static_cast<size_t>(index)];
        SceneObject& o = world.CreateObject(n.name, &under);
        o.SetLocalPosition(n.translation);
        o.SetLocalRotation(n.rotation);
        o.SetLocalScale(n.scale);
        made[static_cast<size_t>(index)] = &o;
        for (int c : n.children) {
            build(c, o);
        }
    };
    for (int r : roots) {
        build(r, parent);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        // An unreached node has no object to carry a renderer.
        if (n.mesh < 0 || !made[i]) {
            continue;
        }
        const MeshPart& part = meshes.at(static_cast<size_t>(n.mesh));
        if (n.skin >= 0) {
            const Skin& skin = skins.at(static_cast<size_t>(n.skin));
            auto& r = made[i]->AddComponent<SkinnedMeshRenderer>();
            r.mesh = part.mesh;
            r.SetSharedMaterials(part.materials);
            // Bones keep the skin's joint order, because the joint numbers stored in the vertices
            // index this list. The names are added in step with them.
            for (int j : skin.joints) {
                r.bones.emplace_back(made.at(static_cast<size_t>(j)));
                r.boneNames.push_back(nodes.at(static_cast<size_t>(j)).name);
            }
            // The root bone is the skin's skeleton node if it names one, else its first joint; a
            // skin with neither leaves it unset.
            int root = skin.skeleton >= 0 ? skin.skeleton
                                          : (skin.joints.empty() ? -1 : skin.joints.front());
            if (root >= 0) {
                r.rootBone = Ref<SceneObject>(made.at(static_cast<size_t>(root)));
            }
            // One weight per shape key, all starting at 0. PoseTargets::ShapeSlot takes its slot
            // count from this array's size, so it has to be filled before any clip is bound.
            r.shapeWeights.assign(part.mesh->shapeKeys.size(), 0.f);
        } else {
            auto& r = made[i]->AddComponent<MeshRenderer>();
            r.mesh = part.mesh;
            r.SetSharedMaterials(part.materials);
        }
    }
    return made;
}

void Model::Register() {
    Resources::AddLoader<Model>({".glb", ".gltf"},
                                [](const std::string& file) { return Import(file); });
    SceneFiles::SetModelMounter([](SceneObject& parent, const std::string& path, std::string& err) {
        auto model = Resources::Load<Model>(path);
        // A null model is reported through err and a false result, and nothing is mounted under
        // the parent.
        if (!model) {
            err = "missing or unreadable model '" + path + "'";
            return false;
        }
        model->Mount(parent);
        return true;
    });
}

} // namespace nuppi
