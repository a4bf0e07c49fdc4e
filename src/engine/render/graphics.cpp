#include "engine/render/graphics.h"

#include "engine/core/leak_check.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"

#include <GLES3/gl32.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>
#include <unordered_map>

namespace nuppi {

struct Mesh::GpuData {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t revision = 0;
    std::vector<std::vector<MeshCluster>> clusters; // per sub-mesh; empty: drawn whole
    ~GpuData() {
        if (vao) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
        }
    }
};

struct RenderTexture::TargetData {
    GLuint fbo = 0, depth = 0;
    int width = 0, height = 0;
    ~TargetData() {
        if (fbo) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &depth);
        }
    }
};

struct Texture::GpuData {
    GLuint tex = 0;
    uint64_t revision = 0;
    ~GpuData() {
        if (tex) {
            glDeleteTextures(1, &tex);
        }
    }
};

namespace {

// Interleaved vertex: position, normal, colour, sun, uv, joints, weights.
constexpr int kFloatsPerVertex = 3 + 3 + 4 + 1 + 2 + 4 + 4;
constexpr int kMaxBones = 64;
using shaders::kMaxBlobs;
// Outline width in pixels at a 720-pixel-high screen; it scales with the screen.
constexpr float kOutlinePixelsAt720 = 1.7f;

// A soft round shadow: centre, radius, strength and the heights it falls on.
struct Blob {
    Vec3 center;
    float radius;
    float strength;
    float minY;
    float maxY;
};

// One compiled variant of the shaders (see shaders.h) and where its uniforms are; a uniform that
// a variant compiled out is at -1, which GL ignores.
struct Program {
    GLuint id = 0;
    bool failed = false;
    uint64_t viewSerial = 0; // the view whose uniforms it holds
    GLint vp = -1, model = -1, bones = -1, pixel = -1, outline = -1, color = -1, eye = -1,
          toLight = -1, ambSky = -1, ambEq = -1, ambGround = -1, blobs = -1, blobRange = -1,
          tex = -1;
};

// Shading (toon, character, unlit, sprite) x texture x skinning x hull x blob count.
constexpr int kVariants = 4 * 2 * 2 * 2 * (kMaxBlobs + 1);

// What all the draws of one camera (or of the interface) share.
struct View {
    Mat4 vp{1};
    Vec2 pixel{1, 1};
    Vec3 eye{0}, toLight{0, 1, 0};
    Vec3 ambSky{1}, ambEq{1}, ambGround{1};
    std::vector<Blob> blobs; // nearest to the camera first
    uint64_t serial = 0;
};

struct State {
    bool ready = false;
    std::array<Program, kVariants> programs;
    GLuint current = 0; // the program in use
    View view;
    uint64_t viewSerial = 0;
    int width = 1280, height = 720;
    // What the cameras draw: colour and depth, one sample a pixel. Its edges are then smoothed into
    // the screen's picture, over which the interface is drawn.
    GLuint sceneFbo = 0, sceneTex = 0, sceneDepth = 0;
    GLuint resolveFbo = 0, resolveTex = 0;
    GLuint smoothProgram = 0;
    GLint smoothTexLoc = -1, smoothTexelLoc = -1;
    int fboW = 0, fboH = 0;
    bool drawEveryFrame = true;
    RenderStats stats;
    std::vector<std::function<void()>> overlays;
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    std::shared_ptr<Texture> white;
    bool drewOnce = false;
    int sinceFlush = 0;          // triangles sent since the rasteriser last had them
    GLsync handedOver = nullptr; // marks the end of the last part handed over this frame
    // Draw2D batch.
    std::vector<Draw2D::Quad> quads;
    Vec4 clip{0, 0, -1, -1};
};

State& G() {
    static State s;
    return s;
}

GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        error = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void EnsureTargets() {
    State& g = G();
    if (g.fboW == g.width && g.fboH == g.height && g.sceneFbo) {
        return;
    }
    if (g.sceneFbo) {
        glDeleteFramebuffers(1, &g.sceneFbo);
        glDeleteTextures(1, &g.sceneTex);
        glDeleteRenderbuffers(1, &g.sceneDepth);
        glDeleteFramebuffers(1, &g.resolveFbo);
        glDeleteTextures(1, &g.resolveTex);
    }
    g.fboW = g.width;
    g.fboH = g.height;
    glGenFramebuffers(1, &g.sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glGenTextures(1, &g.sceneTex);
    glBindTexture(GL_TEXTURE_2D, g.sceneTex);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, g.width, g.height);
    // Read between pixels by the edge smoothing, and never past the picture's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.sceneTex, 0);
    glGenRenderbuffers(1, &g.sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("Graphics::EnsureTargets - The scene's target is incomplete");
    }
    glGenFramebuffers(1, &g.resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolveFbo);
    glGenTextures(1, &g.resolveTex);
    glBindTexture(GL_TEXTURE_2D, g.resolveTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.resolveTex, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void SetupAttributes() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    int offsets[] = {0, 3, 6, 10, 11, 13, 17};
    int sizes[] = {3, 3, 4, 1, 2, 4, 4};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(
            i, sizes[i], GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(offsets[i] * sizeof(float))));
    }
}

std::vector<float> Interleave(const Mesh& m) {
    size_t n = m.positions.size();
    std::vector<float> v(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* f = &v[i * kFloatsPerVertex];
        Vec3 p = m.positions[i];
        Vec3 nn = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4(1);
        float s = i < m.sun.size() ? m.sun[i] : 1.f;
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
        Vec4 j = i < m.joints.size() ? Vec4(m.joints[i]) : Vec4(0);
        Vec4 w = i < m.weights.size() ? m.weights[i] : Vec4(1, 0, 0, 0);
        float tmp[kFloatsPerVertex] = {p.x,  p.y,  p.z, nn.x, nn.y, nn.z, c.x, c.y, c.z, c.w, s,
                                       uv.x, uv.y, j.x, j.y,  j.z,  j.w,  w.x, w.y, w.z, w.w};
        std::copy(tmp, tmp + kFloatsPerVertex, f);
    }
    return v;
}

// Meshes of at least this many triangles are cut into cells of this size for culling: a room's
// shell breaks into pieces about a doorway wide.
constexpr float kClusterCell = 2.f;
constexpr size_t kClusterMinTriangles = 2000;

// A renderer whose materials all hide what is behind them may have its mesh drawn in clusters;
// a see-through one (a painted sky of layered glazes) keeps its triangles in their authored
// order, in which they blend.
bool MayCluster(const Renderer& r) {
    for (const auto& m : r.sharedMaterials()) {
        if (m && (m->transparent || m->additive)) {
            return false;
        }
    }
    return true;
}

void Upload(Mesh& m, bool mayCluster = true) {
    if (!m.gpu) {
        m.gpu = std::make_shared<Mesh::GpuData>();
    }
    auto& gd = *m.gpu;
    if (gd.revision == m.revision() && gd.vao) {
        return;
    }
    if (!gd.vao) {
        glGenVertexArrays(1, &gd.vao);
        glGenBuffers(1, &gd.vbo);
        glGenBuffers(1, &gd.ibo);
    }
    glBindVertexArray(gd.vao);
    auto data = Interleave(m);
    glBindBuffer(GL_ARRAY_BUFFER, gd.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // Big static models are drawn in runs of nearby triangles, so only what a camera sees costs.
    ClusteredIndices grouped = mayCluster ? ClusterTriangles(m, kClusterCell, kClusterMinTriangles)
                                          : ClusteredIndices{m.indices, {}};
    gd.clusters = std::move(grouped.clusters);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gd.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(grouped.indices.size() * sizeof(uint32_t)),
                 grouped.indices.data(), GL_STATIC_DRAW);
    SetupAttributes();
    glBindVertexArray(0);
    gd.revision = m.revision();
}

GLuint TextureId(Texture& t) {
    if (!t.gpu) {
        t.gpu = std::make_shared<Texture::GpuData>();
    }
    auto& gd = *t.gpu;
    if (gd.tex && gd.revision == t.revision()) {
        return gd.tex;
    }
    if (!gd.tex) {
        glGenTextures(1, &gd.tex);
    }
    glBindTexture(GL_TEXTURE_2D, gd.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().empty() ? nullptr : t.pixels().data());
    bool mip = t.filter == TextureFilter::Mipmapped;
    if (mip) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t.filter == TextureFilter::Nearest ? GL_NEAREST
                    : mip                              ? GL_LINEAR_MIPMAP_LINEAR
                                                       : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    t.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gd.revision = t.revision();
    return gd.tex;
}

// The six planes of a view-projection, for culling boxes.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& vp) {
        Mat4 m = glm::transpose(vp);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    }
    bool Sees(const Bounds& b) const {
        if (b.empty) {
            return false;
        }
        for (auto& p : planes) {
            Vec3 n(p);
            Vec3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                   p.z >= 0 ? b.max.z : b.min.z};
            if (glm::dot(n, v) + p.w < 0) {
                return false;
            }
        }
        return true;
    }
};

constexpr float kBlobFloorBand = 0.06f;

struct Item {
    Renderer* renderer;
    Mesh* mesh;
    int subMesh;
    Material* material;
    float distance;
    // Drawn after the other opaque things of its queue: a box the eye is inside, or one whose
    // bounding sphere covers the whole view (a room's shell, the ground, a sky), lies behind most
    // of what is in view.
    bool backdrop;
    size_t order; // in the scene's order, which breaks ties
};

// Whether a material's surface gets the inverted-hull outline.
bool HasHull(const Material& m) {
    return m.outline && m.colorWrite && m.shading <= Shading::Character;
}

// Opaque things: by queue, then the rest before backdrops, then near to far, so that the depth
// buffer turns away what lies behind before it is shaded.
bool DrawsBefore(const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) {
        return a.material->renderQueue < b.material->renderQueue;
    }
    if (a.backdrop != b.backdrop) {
        return b.backdrop;
    }
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.order < b.order;
}

// Blended things: by queue, sorting order, then far to near, as they blend.
bool BlendsBefore(const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) {
        return a.material->renderQueue < b.material->renderQueue;
    }
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    }
    if (a.distance != b.distance) {
        return a.distance > b.distance;
    }
    return a.order < b.order;
}

struct SkinCache {
    std::shared_ptr<Mesh> morphed;
    std::vector<float> weights;
};

std::map<const Component*, SkinCache>& SkinCaches() {
    static std::map<const Component*, SkinCache> c;
    return c;
}

Mesh* MeshFor(Renderer& r) {
    if (auto* m = dynamic_cast<MeshRenderer*>(&r)) {
        return m->mesh.get();
    }
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
        if (!s->mesh) {
            return nullptr;
        }
        bool anyWeight = std::any_of(s->shapeWeights.begin(), s->shapeWeights.end(),
                                     [](float w) { return std::abs(w) > 0.01f; });
        if (!anyWeight || s->mesh->shapeKeys.empty()) {
            return s->mesh.get();
        }
        auto& cache = SkinCaches()[s];
        if (!cache.morphed || cache.weights != s->shapeWeights) {
            if (!cache.morphed) {
                cache.morphed = std::make_shared<Mesh>(*s->mesh);
                cache.morphed->gpu.reset();
            }
            Mesh& m = *cache.morphed;
            m.positions = s->mesh->positions;
            m.normals = s->mesh->normals;
            for (size_t k = 0; k < s->mesh->shapeKeys.size() && k < s->shapeWeights.size(); ++k) {
                float w = s->shapeWeights[k] / 100.f;
                if (std::abs(w) < 0.001f) {
                    continue;
                }
                auto& key = s->mesh->shapeKeys[k];
                for (size_t i = 0; i < key.positions.size() && i < m.positions.size(); ++i) {
                    m.positions[i] += key.positions[i] * w;
                }
                for (size_t i = 0; i < key.normals.size() && i < m.normals.size(); ++i) {
                    m.normals[i] += key.normals[i] * w;
                }
            }
            m.MarkChanged();
            cache.weights = s->shapeWeights;
        }
        return cache.morphed.get();
    }
    return nullptr;
}

int VariantIndex(const shaders::Variant& v) {
    int base =
        ((v.shading * 2 + (v.textured ? 1 : 0)) * 2 + (v.skinned ? 1 : 0)) * 2 + (v.hull ? 1 : 0);
    return base * (kMaxBlobs + 1) + v.blobs;
}

// A program of two stages' sources; 0, with the reason in `error`, when either fails.
GLuint LinkSources(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex.c_str(), error);
    if (!vs) {
        error = "vertex shader: " + error;
        return 0;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str(), error);
    if (!fs) {
        glDeleteShader(vs);
        error = "fragment shader: " + error;
        return 0;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
        error = std::string("shader link: ") + buf;
        glDeleteProgram(id);
        return 0;
    }
    return id;
}

bool Link(const shaders::Variant& v, Program& p, std::string& error) {
    p.id = LinkSources(shaders::Vertex(v), shaders::Fragment(v), error);
    if (!p.id) {
        return false;
    }
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.vp = u("uVP");
    p.model = u("uModel");
    p.bones = u("uBones");
    p.pixel = u("uPixel");
    p.outline = u("uOutline");
    p.color = u("uColor");
    p.eye = u("uEye");
    p.toLight = u("uToLight");
    p.ambSky = u("uAmbSky");
    p.ambEq = u("uAmbEquator");
    p.ambGround = u("uAmbGround");
    p.blobs = u("uBlobs");
    p.blobRange = u("uBlobRange");
    p.tex = u("uTex");
    return true;
}

// Makes the view the one the next draws share.
void SetView(View v) {
    State& g = G();
    v.serial = ++g.viewSerial;
    g.view = std::move(v);
}

// Puts the variant in use, compiled on first use, with the current view's uniforms; null when
// it cannot be built (logged once).
const Program* Use(shaders::Variant v) {
    State& g = G();
    v.shading = std::min(v.shading, static_cast<int>(Shading::Sprite)); // lines draw as sprites
    v.textured = v.textured && !v.hull;
    v.blobs = v.shading == static_cast<int>(Shading::Toon) && !v.hull
                  ? std::clamp(v.blobs, 0, kMaxBlobs)
                  : 0;
    Program& p = g.programs[static_cast<size_t>(VariantIndex(v))];
    if (!p.id && !p.failed) {
        std::string error;
        if (!Link(v, p, error)) {
            p.failed = true;
            log::Error("Graphics - A shader variant cannot be built: {}", error);
        }
    }
    if (p.failed) {
        return nullptr;
    }
    if (g.current != p.id) {
        glUseProgram(p.id);
        g.current = p.id;
    }
    if (p.viewSerial != g.view.serial) {
        const View& w = g.view;
        glUniformMatrix4fv(p.vp, 1, GL_FALSE, &w.vp[0][0]);
        glUniform2f(p.pixel, w.pixel.x, w.pixel.y);
        glUniform3f(p.eye, w.eye.x, w.eye.y, w.eye.z);
        glUniform3f(p.toLight, w.toLight.x, w.toLight.y, w.toLight.z);
        glUniform3f(p.ambSky, w.ambSky.x, w.ambSky.y, w.ambSky.z);
        glUniform3f(p.ambEq, w.ambEq.x, w.ambEq.y, w.ambEq.z);
        glUniform3f(p.ambGround, w.ambGround.x, w.ambGround.y, w.ambGround.z);
        glUniform1i(p.tex, 0);
        p.viewSerial = w.serial;
    }
    return &p;
}

// The variant a material's surface (or its outline hull) draws with, in use, its colour, outline
// and texture set.
const Program* UseMaterial(const Material& m, bool skinned, bool hull, float outlinePx,
                           int blobs = 0) {
    auto tex = hull ? nullptr : m.GetTexture("Base");
    const Program* p = Use({skinned, hull, tex != nullptr, static_cast<int>(m.shading), blobs});
    if (!p) {
        return nullptr;
    }
    if (m.shading < Shading::Sprite) {
        // Lit and flat surfaces multiply the screen colour of their corners by the material's.
        auto screen = [](float c) { return std::pow(std::max(c, 0.f), 1.f / 2.2f); };
        glUniform4f(p->color, screen(m.color.r), screen(m.color.g), screen(m.color.b), m.color.a);
    } else {
        glUniform4f(p->color, m.color.r, m.color.g, m.color.b, m.color.a);
    }
    glUniform1f(p->outline, hull ? outlinePx * m.outlineWidth : 0.f);
    if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(*tex));
    }
    return p;
}

// The blob shadows that can fall on a box: those whose disc and heights reach it, nearest the
// camera first. Most surfaces (walls, ceilings, things on shelves) get none, and the others only
// the few that reach them, which saves their pixels most of the shadow work.
struct BlobSet {
    std::array<Vec4, kMaxBlobs> data{};
    std::array<Vec2, kMaxBlobs> range{};
    int count = 0;
};

// Whether a shadow's disc (centre x, z and radius) and heights reach a box.
bool ShadowReaches(const Bounds& b, float x, float z, float radius, float minY, float maxY) {
    if (b.min.y > maxY || b.max.y < minY) {
        return false;
    }
    float dx = std::max({b.min.x - x, 0.f, x - b.max.x});
    float dz = std::max({b.min.z - z, 0.f, z - b.max.z});
    return dx * dx + dz * dz < radius * radius;
}

BlobSet BlobsOn(const Bounds& b, const std::vector<Blob>& blobs) {
    BlobSet set;
    for (const Blob& s : blobs) {
        if (set.count >= kMaxBlobs) {
            break;
        }
        if (!ShadowReaches(b, s.center.x, s.center.z, s.radius, s.minY, s.maxY)) {
            continue;
        }
        set.data[static_cast<size_t>(set.count)] = {s.center.x, s.center.z, s.radius, s.strength};
        set.range[static_cast<size_t>(set.count)] = {s.minY, s.maxY};
        ++set.count;
    }
    return set;
}

// Hands the draws made so far to the rasteriser's threads every this many triangles, outline
// hulls included, so that they shade one part of the frame while the next is still being sent;
// held to the end, they would wait idle for the whole frame's vertices. Each part handed over
// holds its binned triangles (about half a kilobyte each) until it is shaded, so before a part is
// handed over the one before it must be finished: one part is shaded while the next is binned,
// and no more than two are ever held, however busy the machine and however big the frame (a
// whole room drawn to be kept, a place's first frame).
constexpr int kFlushTriangles = 20000;

void Submitted(int triangles) {
    State& g = G();
    g.sinceFlush += triangles;
    if (g.sinceFlush < kFlushTriangles) {
        return;
    }
    if (g.handedOver) {
        glClientWaitSync(g.handedOver, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(g.handedOver);
    }
    g.handedOver = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    g.sinceFlush = 0;
}

// Forgets the last part handed over: the frame is finished with.
void EndHandOver() {
    State& g = G();
    if (g.handedOver) {
        glDeleteSync(g.handedOver);
        g.handedOver = nullptr;
    }
    g.sinceFlush = 0;
}

void DrawLines(LineRenderer& line, const Camera& cam, RenderStats& stats);
void PushVertex(std::vector<float>& v, const Vec3& p, const Color& c, const Vec2& uv);
void DrawDynamic(const std::vector<float>& verts, const std::vector<uint32_t>& idx);
void DrawParticles(ParticleSystem& ps, const Camera& cam, RenderStats& stats);

// Neighbouring runs of a big model, one of them at most this many indices, are drawn as one.
constexpr uint32_t kSmallRunIndices = 3 * 300;

// Of a surface's blob shadows, those that reach one of its parts, in the same order. A shadow
// left out is one whose disc or heights miss the part's box, so it would have darkened none of
// its pixels: the picture is the same, and a wall's parts pay nothing for the floor's shadows.
BlobSet BlobsOnPart(const Bounds& b, const BlobSet& all) {
    BlobSet set;
    for (int i = 0; i < all.count; ++i) {
        const Vec4& d = all.data[static_cast<size_t>(i)]; // x, z, radius, strength
        const Vec2& range = all.range[static_cast<size_t>(i)];
        if (!ShadowReaches(b, d.x, d.y, d.z, range.x, range.y)) {
            continue;
        }
        set.data[static_cast<size_t>(set.count)] = d;
        set.range[static_cast<size_t>(set.count)] = range;
        ++set.count;
    }
    return set;
}

// The shadows of either set, in the order of ``all`` (both sets are taken from it in its order).
BlobSet UnionBlobs(const BlobSet& a, const BlobSet& b, const BlobSet& all) {
    auto holds = [](const BlobSet& set, const Vec4& d, const Vec2& range) {
        for (size_t i = 0; i < static_cast<size_t>(set.count); ++i) {
            if (set.data[i] == d && set.range[i] == range) {
                return true;
            }
        }
        return false;
    };
    BlobSet set;
    for (size_t i = 0; i < static_cast<size_t>(all.count); ++i) {
        if (holds(a, all.data[i], all.range[i]) || holds(b, all.data[i], all.range[i])) {
            set.data[static_cast<size_t>(set.count)] = all.data[i];
            set.range[static_cast<size_t>(set.count)] = all.range[i];
            ++set.count;
        }
    }
    return set;
}

bool SameBlobs(const BlobSet& a, const BlobSet& b) {
    if (a.count != b.count) {
        return false;
    }
    for (size_t i = 0; i < static_cast<size_t>(a.count); ++i) {
        if (a.data[i] != b.data[i] || a.range[i] != b.range[i]) {
            return false;
        }
    }
    return true;
}

void DrawItem(const Item& it, const Frustum& frustum, bool hull, float outlinePx,
              RenderStats& stats) {
    // Outline hulls are extra draws of triangles already counted.
    Mesh& mesh = *it.mesh;
    Upload(mesh, MayCluster(*it.renderer));
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(it.renderer);
    const bool skinning = skinned && !skinned->bones.empty() && !mesh.inverseBindMatrices.empty();
    const Mat4& model = it.renderer->object().localToWorld();
    BlobSet shadows;
    if (!hull && it.material->shading == Shading::Toon) {
        shadows = BlobsOn(it.renderer->bounds(), G().view.blobs);
    }
    // The variant for `blobs`, in use with this draw's uniforms.
    auto prepare = [&](const BlobSet& blobs) {
        const Program* p = UseMaterial(*it.material, skinning, hull, outlinePx, blobs.count);
        if (!p) {
            return false;
        }
        if (blobs.count > 0) {
            glUniform4fv(p->blobs, blobs.count, &blobs.data[0].x);
            glUniform2fv(p->blobRange, blobs.count, &blobs.range[0].x);
        }
        if (skinning) {
            std::array<Mat4, kMaxBones> bones;
            size_t n = std::min<size_t>(kMaxBones, skinned->bones.size());
            for (size_t i = 0; i < n; ++i) {
                SceneObject* b = skinned->bones[i].get();
                Mat4 w = b ? b->localToWorld() : skinned->object().localToWorld();
                bones[i] = w * (i < mesh.inverseBindMatrices.size() ? mesh.inverseBindMatrices[i]
                                                                    : Mat4(1));
            }
            glUniformMatrix4fv(p->bones, static_cast<GLsizei>(n), GL_FALSE, &bones[0][0][0]);
        } else {
            glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
        }
        return true;
    };
    GLenum mode = mesh.topology == Topology::Lines ? GL_LINES : GL_TRIANGLES;
    auto draw = [&](uint32_t first, uint32_t count) {
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * 4));
        Submitted(static_cast<int>(count / 3));
        stats.draws++;
        if (!hull) {
            stats.triangles += static_cast<int>(count / 3);
        }
    };
    const auto& clusters = mesh.gpu->clusters;
    const size_t s = static_cast<size_t>(it.subMesh);
    if (skinning || s >= clusters.size() || clusters[s].empty()) {
        if (!prepare(shadows)) {
            return;
        }
        glBindVertexArray(mesh.gpu->vao);
        Mesh::SubMesh sm = mesh.subMesh(it.subMesh);
        draw(sm.firstIndex, sm.indexCount);
        return;
    }
    // Neighbouring runs in view with the same shadows on them are drawn as one. A big model's
    // shadows are taken run by run: the floor's under each thing that moves, none on the walls.
    glBindVertexArray(mesh.gpu->vao);
    uint32_t runFirst = 0, runCount = 0;
    BlobSet runBlobs, prepared;
    bool ready = false;
    auto flush = [&] {
        if (runCount == 0) {
            return true;
        }
        if (!ready || !SameBlobs(runBlobs, prepared)) {
            if (!prepare(runBlobs)) {
                return false;
            }
            prepared = runBlobs;
            ready = true;
        }
        draw(runFirst, runCount);
        return true;
    };
    for (const MeshCluster& c : clusters[s]) {
        Bounds box = c.bounds.Transformed(model);
        if (!frustum.Sees(box)) {
            continue;
        }
        BlobSet blobs = shadows.count > 0 ? BlobsOnPart(box, shadows) : BlobSet{};
        if (runCount > 0 && runFirst + runCount == c.firstIndex) {
            // A small run joins its neighbour with the shadows of both: a shadow that misses
            // part of a run darkens none of its pixels, and a draw costs more than the few
            // pixels of a small run that test one more shadow.
            if (SameBlobs(blobs, runBlobs)) {
                runCount += c.indexCount;
                continue;
            }
            if (std::min(runCount, c.indexCount) <= kSmallRunIndices) {
                runBlobs = UnionBlobs(runBlobs, blobs, shadows);
                runCount += c.indexCount;
                continue;
            }
        }
        if (!flush()) {
            return;
        }
        runFirst = c.firstIndex;
        runCount = c.indexCount;
        runBlobs = blobs;
    }
    flush();
}

void SetBlend(const Material& m) {
    GLboolean paint = m.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(paint, paint, paint, paint);
    if (m.transparent || m.additive) {
        glEnable(GL_BLEND);
        if (m.additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        glDepthMask(m.depthWrite && !m.transparent ? GL_TRUE : GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    }
}

// Blending and culling for a material's surface.
void UseFaces(const Material& m) {
    SetBlend(m);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void FrontFaces() {
    // Front faces appear counter-clockwise on screen. In the left-handed world that is a
    // triangle whose cross(v1 - v0, v2 - v0) points away from the viewer; models imported with x
    // mirrored keep their index order.
    glFrontFace(GL_CCW);
}

// What one camera draws this frame, sorted, with the view its draws share.
struct CameraDraw {
    Camera* cam = nullptr;
    Rect rect;
    Frustum frustum{Mat4(1)};
    View view;
    float outlinePx = 0;
    std::vector<Item> opaque, transparent;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> effects; // far to near
};

// A sphere seen from `d` away covers a perspective camera's whole view when its radius is over
// `d` times this: the sine of the angle from the view's centre to its corners. A room's shell
// seen through its open side from far off, its centre nearer than the things along its back wall,
// is such a backdrop too; drawn first, everything in front of its walls was shaded twice. An
// orthographic view has no such angle, and only a box around the eye is a backdrop there.
float BackdropSine(const Camera& cam) {
    if (cam.orthographic) {
        return 1.f;
    }
    float t = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    float a = cam.aspect();
    float corner = t * std::sqrt(1.f + a * a);
    return std::min(1.f, corner / std::sqrt(1.f + corner * corner));
}

CameraDraw PrepareCamera(World& world, Camera& cam, const std::vector<Renderer*>& all,
                         const std::vector<Blob>& blobs) {
    CameraDraw cd;
    cd.cam = &cam;
    cd.rect = cam.pixelRect();
    Mat4 vp = cam.viewProjection();
    cd.frustum = Frustum(vp);
    Vec3 eye = cam.object().position();
    const float backdropSine = BackdropSine(cam);
    for (Renderer* rd : all) {
        if (!Layers::Contains(cam.cullingMask, rd->object().layer())) {
            continue;
        }
        Bounds b = rd->bounds();
        if (!cd.frustum.Sees(b)) {
            continue;
        }
        rd->lastSeenFrame = world.time().frameCount;
        if (auto* l = dynamic_cast<LineRenderer*>(rd)) {
            cd.lines.push_back(l);
            continue;
        }
        if (auto* ps = dynamic_cast<ParticleSystem*>(rd)) {
            if (ps->particleCount() > 0) {
                cd.effects.push_back(ps);
            }
            continue;
        }
        Mesh* mesh = MeshFor(*rd);
        if (!mesh || mesh->indices.empty()) {
            continue;
        }
        const auto& mats = rd->sharedMaterials();
        float dist = glm::length(b.center() - eye);
        bool backdrop = dist * backdropSine < glm::length(b.extents());
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            Material* m = s < static_cast<int>(mats.size()) && mats[static_cast<size_t>(s)]
                              ? mats[static_cast<size_t>(s)].get()
                          : !mats.empty() && mats.back() ? mats.back().get()
                                                         : nullptr;
            static Material fallback;
            if (!m) {
                m = &fallback;
            }
            Item it{rd, mesh, s, m, dist, backdrop, cd.opaque.size() + cd.transparent.size()};
            if (m->transparent || m->additive) {
                // A blended surface faded out to nothing leaves no mark: not drawn at all.
                if (m->color.a > 0.f) {
                    cd.transparent.push_back(it);
                }
            } else {
                cd.opaque.push_back(it);
            }
        }
    }
    std::sort(cd.opaque.begin(), cd.opaque.end(), DrawsBefore);
    std::sort(cd.transparent.begin(), cd.transparent.end(), BlendsBefore);
    // Far to near, those at the same distance in the scene's order.
    std::vector<std::pair<float, size_t>> far;
    far.reserve(cd.effects.size());
    for (size_t i = 0; i < cd.effects.size(); ++i) {
        far.emplace_back(-glm::length(cd.effects[i]->object().position() - eye), i);
    }
    std::sort(far.begin(), far.end());
    std::vector<ParticleSystem*> effects;
    effects.reserve(far.size());
    for (const auto& f : far) {
        effects.push_back(cd.effects[f.second]);
    }
    cd.effects = std::move(effects);

    View& view = cd.view;
    view.vp = vp;
    view.pixel = {2.f / std::max(1.f, cd.rect.width), 2.f / std::max(1.f, cd.rect.height)};
    view.eye = eye;
    Lighting& light = Lighting::Current();
    view.toLight = -SafeNormalize(light.sunDirection);
    const Color& tint = light.timeOfDay;
    auto ambient = [&](const Color& c) { return Vec3(c.r * tint.r, c.g * tint.g, c.b * tint.b); };
    view.ambSky = ambient(light.ambientSky);
    view.ambEq = ambient(light.ambientEquator);
    view.ambGround = ambient(light.ambientGround);
    // Nearest the camera first, those at the same distance in the scene's order.
    std::vector<std::pair<float, size_t>> near;
    near.reserve(blobs.size());
    for (size_t i = 0; i < blobs.size(); ++i) {
        near.emplace_back(glm::length(blobs[i].center - eye), i);
    }
    std::sort(near.begin(), near.end());
    view.blobs.reserve(blobs.size());
    for (const auto& n : near) {
        view.blobs.push_back(blobs[n.second]);
    }
    cd.outlinePx = kOutlinePixelsAt720 * cd.rect.height / 720.f;
    return cd;
}

void UseRect(const Rect& r) {
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
               static_cast<GLsizei>(r.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
              static_cast<GLsizei>(r.height));
}

// Leaves the state as the other drawing (the interface) expects it.
void EndCameraPass() {
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void ClearCamera(const Camera& cam, const Rect& r) {
    UseRect(r);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (cam.clear == CameraClear::Color) {
        Color c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

// Surfaces that hide what is behind them (of the camera's, in its order), then their outlines.
void DrawSolid(const CameraDraw& cd, const std::vector<Item>& opaque, RenderStats& stats) {
    UseRect(cd.rect);
    SetView(cd.view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    FrontFaces();
    for (const Item& it : opaque) {
        UseFaces(*it.material);
        DrawItem(it, cd.frustum, false, cd.outlinePx, stats);
    }
    // The outlines after every opaque surface: a hull lies just behind its own surface, so with
    // the depth buffer full most of it is turned away before it is shaded, and the hulls share
    // their few variants instead of alternating with the surfaces'.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (const Item& it : opaque) {
        if (HasHull(*it.material)) {
            SetBlend(*it.material);
            DrawItem(it, cd.frustum, true, cd.outlinePx, stats);
        }
    }
    glCullFace(GL_BACK);
}

// The blended surfaces, lines and effects, back to front.
void DrawBlended(const CameraDraw& cd, RenderStats& stats) {
    UseRect(cd.rect);
    SetView(cd.view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    FrontFaces();
    for (const Item& it : cd.transparent) {
        UseFaces(*it.material);
        DrawItem(it, cd.frustum, false, cd.outlinePx, stats);
    }
    for (LineRenderer* l : cd.lines) {
        DrawLines(*l, *cd.cam, stats);
    }
    for (ParticleSystem* ps : cd.effects) {
        DrawParticles(*ps, *cd.cam, stats);
    }
}

// A white rectangle from `mn` to `mx` at depth 0, its texture spread over it once.
void DrawQuad(const Vec2& mn, const Vec2& mx) {
    std::vector<float> v;
    PushVertex(v, {mn.x, mn.y, 0}, Color::White(), {0, 0});
    PushVertex(v, {mn.x, mx.y, 0}, Color::White(), {0, 1});
    PushVertex(v, {mx.x, mx.y, 0}, Color::White(), {1, 1});
    PushVertex(v, {mx.x, mn.y, 0}, Color::White(), {1, 0});
    DrawDynamic(v, {0, 1, 2, 0, 2, 3});
}

// --- Kept pictures ---
//
// A camera that clears to a colour and paints only blended layers that write no depth (a painted
// sky) leaves a picture that depends on nothing but what it draws. While that stays the same from
// frame to frame, its resolved picture is kept and put back as one opaque copy, instead of every
// layer being blended over the whole screen again, sample by sample. One camera's picture is kept.

void Mix(uint64_t& h, const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h = (h ^ b[i]) * 1099511628211ULL; // FNV-1a
    }
}

template <class T>
void Mix(uint64_t& h, const T& value) {
    static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
    Mix(h, static_cast<const void*>(&value), sizeof value);
}

// Which object: its address.
void MixAddress(uint64_t& h, const void* p) {
    Mix(h, reinterpret_cast<uintptr_t>(p));
}

// What drawing one item depends on besides the view: 0 when it changes every frame (a skinned
// pose). `blobs` are the view's, for the shadows that fall on a toon surface.
uint64_t ItemKey(const Item& it, const std::vector<Blob>& blobs) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(it.renderer);
    if (skinned && !skinned->bones.empty()) {
        return 0;
    }
    const Material& m = *it.material;
    uint64_t h = 14695981039346656037ULL;
    MixAddress(h, it.renderer);
    MixAddress(h, it.mesh);
    Mix(h, it.mesh->revision());
    Mix(h, it.subMesh);
    Mix(h, it.renderer->object().localToWorld());
    MixAddress(h, &m);
    Mix(h, m.color);
    Mix(h, m.shading);
    Mix(h, m.outline);
    Mix(h, m.outlineWidth);
    Mix(h, m.additive);
    Mix(h, m.doubleSided);
    Mix(h, m.depthWrite);
    Mix(h, m.colorWrite);
    Mix(h, m.renderQueue);
    const auto tex = m.GetTexture("Base");
    MixAddress(h, tex.get());
    Mix(h, tex ? tex->revision() : 0);
    if (m.shading == Shading::Toon) {
        const BlobSet set = BlobsOn(it.renderer->bounds(), blobs);
        Mix(h, set.count);
        for (int i = 0; i < set.count; ++i) {
            Mix(h, set.data[static_cast<size_t>(i)]);
            Mix(h, set.range[static_cast<size_t>(i)]);
        }
    }
    return h == 0 ? 1 : h;
}

// What the view's lit surfaces depend on but where it looks from.
void MixLighting(uint64_t& h, const CameraDraw& cd) {
    const View& v = cd.view;
    Mix(h, cd.rect);
    Mix(h, v.toLight);
    Mix(h, v.ambSky);
    Mix(h, v.ambEq);
    Mix(h, v.ambGround);
    Mix(h, cd.outlinePx);
}

// What the view's lit surfaces depend on.
void MixView(uint64_t& h, const CameraDraw& cd) {
    MixLighting(h, cd);
    Mix(h, cd.view.vp);
    Mix(h, cd.view.eye);
}

// What the camera's picture depends on, or 0 when it cannot be kept.
uint64_t PictureKey(const CameraDraw& cd) {
    const Camera& cam = *cd.cam;
    if (cam.targetTexture || cam.clear != CameraClear::Color || !cd.opaque.empty() ||
        !cd.lines.empty() || !cd.effects.empty() || cd.transparent.empty()) {
        return 0;
    }
    uint64_t h = 14695981039346656037ULL;
    MixView(h, cd);
    Mix(h, cam.backgroundColor);
    for (const Item& it : cd.transparent) {
        const Material& m = *it.material;
        const uint64_t item = ItemKey(it, cd.view.blobs);
        if ((m.depthWrite && !m.transparent) || item == 0) {
            return 0;
        }
        Mix(h, item);
    }
    return h == 0 ? 1 : h;
}

struct KeptPicture {
    std::shared_ptr<Texture> picture;
    GLuint fbo = 0;
    uint64_t key = 0;     // of the picture held; 0: none
    uint64_t lastKey = 0; // of the last frame's picture
};

KeptPicture& Kept() {
    static KeptPicture k;
    return k;
}

// Puts the kept picture back in the camera's place, with its depth cleared; false when the
// picture held is not this frame's.
bool DrawKept(const CameraDraw& cd, uint64_t key, RenderStats& stats) {
    KeptPicture& k = Kept();
    if (key == 0 || key != k.key || !k.picture) {
        return false;
    }
    UseRect(cd.rect);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    State& g = G();
    View view;
    view.vp = glm::orthoLH_NO(0.f, static_cast<float>(g.width), 0.f, static_cast<float>(g.height),
                              -1.f, 1.f);
    SetView(std::move(view));
    Material copy;
    copy.shading = Shading::Sprite;
    copy.SetTexture("Base", k.picture);
    const Program* p = UseMaterial(copy, false, false, 0);
    if (!p) {
        return false;
    }
    glViewport(0, 0, g.width, g.height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Mat4 id(1);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, &id[0][0]);
    const Rect& r = cd.rect;
    DrawQuad({r.x, r.y}, {r.x + r.width, r.y + r.height});
    stats.draws++;
    stats.triangles += 2;
    return true;
}

// Called after the camera drew: a picture the same as the last frame's is resolved and kept.
void KeepIfSteady(const CameraDraw& cd, uint64_t key) {
    KeptPicture& k = Kept();
    if (key == 0) {
        return; // another camera's, or nothing to keep
    }
    const bool steady = key == k.lastKey;
    k.lastKey = key;
    if (!steady || key == k.key) {
        return;
    }
    const Rect& r = cd.rect;
    const int w = std::max(1, static_cast<int>(r.width));
    const int h = std::max(1, static_cast<int>(r.height));
    if (!k.picture || k.picture->width() != w || k.picture->height() != h) {
        k.picture = std::make_shared<Texture>(w, h);
        k.picture->filter = TextureFilter::Nearest;
        std::vector<uint8_t>().swap(k.picture->pixels()); // only ever filled by the copy below
        if (!k.fbo) {
            glGenFramebuffers(1, &k.fbo);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               TextureId(*k.picture), 0);
    }
    State& g = G();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, k.fbo);
    const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    k.key = key;
}

// --- Kept rooms ---
//
// While a camera's view stands still, the solid surfaces that have not changed for a while (the
// room, its furniture, toys at rest) are drawn once and their resolved colour and depth kept. Each
// frame puts them back in one pass and draws over them only what moves or changes (the characters,
// a toy being carried, a floor under a walking shadow), then everything blended as before. A
// surface that changes leaves the kept set at once; one that stays the same long enough joins it.
// One camera's room is kept.

// How long a surface must stay the same before it is kept: what changes on some frames and not
// others (a slow tween) stays among the moving ones instead of having the room redrawn each time.
constexpr int kSteadyFrames = 10;

struct ItemId {
    const Renderer* renderer;
    int subMesh;
    bool operator==(const ItemId&) const = default;
};

struct ItemIdHash {
    size_t operator()(const ItemId& id) const {
        return std::hash<const void*>()(id.renderer) ^ (static_cast<size_t>(id.subMesh) << 1);
    }
};

struct Steadiness {
    uint64_t key = 0;
    int frames = 0; // drawn the same for this many frames
};

// The room camera closes in on its place ever more slowly, and goes on creeping by fractions of
// a pixel long after it looks still. A view that moved less than this since the last frame still
// counts as standing still, and the kept room is used while the view has moved less than
// kKeptShift since it was drawn: what moves is then drawn over it at most that far out of place.
constexpr float kCreepPixels = 1.f / 32;
constexpr float kKeptShiftPixels = 1.f / 8;

// How far, in pixels, the corners of a box move on screen from one view to another; very far when
// either sees one behind the eye.
float PixelShift(const Mat4& from, const Mat4& to, const Bounds& b, const Rect& r) {
    float most = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec4 p((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                     (i & 4) ? b.max.z : b.min.z, 1.f);
        const Vec4 a = from * p, c = to * p;
        if (a.w <= 1e-4f || c.w <= 1e-4f) {
            return std::numeric_limits<float>::infinity();
        }
        const Vec2 d = (Vec2(c) / c.w - Vec2(a) / a.w) * Vec2(r.width, r.height) * 0.5f;
        most = std::max(most, glm::length(d));
    }
    return most;
}

struct KeptRoom {
    const Camera* camera = nullptr;
    uint64_t viewKey = 0; // last frame's view, but for where it looks from
    Mat4 lastVp{1};       // last frame's view-projection
    Mat4 keptVp{1};       // the one the kept surfaces were drawn with
    std::unordered_map<ItemId, Steadiness, ItemIdHash> items, next;
    uint64_t key = 0; // of the kept surfaces; 0: none
    // The kept colour and depth, the camera's size.
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

KeptRoom& Room() {
    static KeptRoom k;
    return k;
}

void ForgetRoomStorage(KeptRoom& k) {
    if (k.fbo) {
        glDeleteFramebuffers(1, &k.fbo);
        glDeleteRenderbuffers(1, &k.color);
        glDeleteRenderbuffers(1, &k.depth);
    }
    k.fbo = k.color = k.depth = 0;
    k.width = k.height = 0;
}

void ForgetRoom(KeptRoom& k) {
    ForgetRoomStorage(k);
    k = KeptRoom{};
}

// Copies a rectangle's colour and depth, pixel for pixel, from one target to another.
void CopyPixels(GLuint from, const Rect& src, GLuint to, const Rect& dst) {
    const auto sx = static_cast<GLint>(src.x), sy = static_cast<GLint>(src.y);
    const auto dx = static_cast<GLint>(dst.x), dy = static_cast<GLint>(dst.y);
    const auto w = static_cast<GLint>(src.width), h = static_cast<GLint>(src.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(sx, sy, sx + w, sy + h, dx, dy, dx + w, dy + h,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, G().sceneFbo);
}

// Copies what the camera drew so far, its colour and depth, into the kept room.
void KeepRoom(KeptRoom& k, const Rect& r) {
    const int w = std::max(1, static_cast<int>(r.width));
    const int h = std::max(1, static_cast<int>(r.height));
    if (!k.fbo || k.width != w || k.height != h) {
        // Storage of a fixed size: made anew when the size changes.
        ForgetRoomStorage(k);
        glGenFramebuffers(1, &k.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, k.fbo);
        glGenRenderbuffers(1, &k.color);
        glBindRenderbuffer(GL_RENDERBUFFER, k.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, k.color);
        glGenRenderbuffers(1, &k.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, k.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, k.depth);
        k.width = w;
        k.height = h;
    }
    CopyPixels(G().sceneFbo, {r.x, r.y, static_cast<float>(w), static_cast<float>(h)}, k.fbo,
               {0, 0, static_cast<float>(w), static_cast<float>(h)});
    UseRect(r); // what moves is drawn next, within the camera's rectangle as before
}

// Puts the kept colour and depth back over the camera's pixels.
void PutRoomBack(KeptRoom& k, const Rect& r, RenderStats& stats) {
    CopyPixels(k.fbo, {0, 0, static_cast<float>(k.width), static_cast<float>(k.height)},
               G().sceneFbo, r);
    UseRect(r);
    stats.draws++;
}

// Draws the camera's solid surfaces, from the kept room where it can; false when the room is not
// kept this frame (the view moved, or nothing has stood still long enough), and nothing drawn.
// `behind` is what earlier cameras left under this one (0: something that changes).
bool DrawRoom(const CameraDraw& cd, uint64_t behind, RenderStats& stats) {
    KeptRoom& k = Room();
    const Camera& cam = *cd.cam;
    if (cam.targetTexture || cd.opaque.empty() || cam.clear == CameraClear::Nothing) {
        return false;
    }
    if (k.camera != &cam) {
        k.items.clear();
        k.key = 0;
        k.camera = &cam;
    }
    uint64_t view = 14695981039346656037ULL;
    MixLighting(view, cd);
    Mix(view, cam.clear);
    if (cam.clear == CameraClear::Color) {
        Mix(view, cam.backgroundColor);
    } else {
        if (behind == 0) {
            k.viewKey = 0;
            return false;
        }
        Mix(view, behind);
    }
    Bounds all;
    for (const Item& it : cd.opaque) {
        all.Encapsulate(it.renderer->bounds());
    }
    const bool viewSteady =
        view == k.viewKey && PixelShift(k.lastVp, cd.view.vp, all, cd.rect) <= kCreepPixels;
    k.viewKey = view;
    k.lastVp = cd.view.vp;
    std::vector<Item> kept, moving;
    uint64_t set = view;
    k.next.clear();
    for (const Item& it : cd.opaque) {
        const uint64_t key = ItemKey(it, cd.view.blobs);
        const ItemId id{it.renderer, it.subMesh};
        auto old = k.items.find(id);
        const int frames = viewSteady && key != 0 && old != k.items.end() && old->second.key == key
                               ? std::min(old->second.frames + 1, kSteadyFrames)
                               : 0;
        k.next[id] = {key, frames};
        if (frames >= kSteadyFrames) {
            kept.push_back(it);
            Mix(set, key);
        } else {
            moving.push_back(it);
        }
    }
    k.items.swap(k.next);
    if (kept.empty()) {
        return false;
    }
    if (set == k.key && PixelShift(k.keptVp, cd.view.vp, all, cd.rect) <= kKeptShiftPixels) {
        PutRoomBack(k, cd.rect, stats);
    } else {
        // The set changed, or the view came to rest or crept too far: drawn and kept once.
        ClearCamera(cam, cd.rect);
        DrawSolid(cd, kept, stats);
        KeepRoom(k, cd.rect);
        k.key = set;
        k.keptVp = cd.view.vp;
    }
    DrawSolid(cd, moving, stats);
    return true;
}

// Draws one camera; gives what it leaves for the cameras after it (0: something that changes).
uint64_t DrawCamera(World& world, Camera& cam, const std::vector<Renderer*>& all,
                    const std::vector<Blob>& blobs, uint64_t behind, RenderStats& stats) {
    CameraDraw cd = PrepareCamera(world, cam, all, blobs);
    const uint64_t key = PictureKey(cd);
    uint64_t left = 0;
    if (key != 0) {
        left = cam.clear == CameraClear::Color ? key : behind == 0 ? 0 : behind ^ key;
    }
    if (DrawKept(cd, key, stats)) {
        Kept().lastKey = key;
        EndCameraPass();
        return left;
    }
    if (!DrawRoom(cd, behind, stats)) {
        ClearCamera(cam, cd.rect);
        DrawSolid(cd, cd.opaque, stats);
    }
    DrawBlended(cd, stats);
    KeepIfSteady(cd, key);
    EndCameraPass();
    return left;
}

void DrawDynamic(const std::vector<float>& verts, const std::vector<uint32_t>& idx) {
    State& g = G();
    if (!g.dynVao) {
        glGenVertexArrays(1, &g.dynVao);
        glGenBuffers(1, &g.dynVbo);
        glGenBuffers(1, &g.dynIbo);
        glBindVertexArray(g.dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.dynVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.dynIbo);
        SetupAttributes();
    }
    glBindVertexArray(g.dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.dynVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)),
                 verts.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.dynIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
}

void PushVertex(std::vector<float>& v, const Vec3& p, const Color& c, const Vec2& uv) {
    float f[kFloatsPerVertex] = {p.x,  p.y,  p.z, 0, 1, 0, c.r, c.g, c.b, c.a, 1,
                                 uv.x, uv.y, 0,   0, 0, 0, 1,   0,   0,   0};
    v.insert(v.end(), f, f + kFloatsPerVertex);
}

void DrawLines(LineRenderer& line, const Camera& cam, RenderStats& stats) {
    std::vector<Vec3> pts;
    pts.reserve(line.positions.size() + 1);
    for (auto& q : line.positions) {
        pts.push_back(line.useWorldSpace ? q : line.object().TransformPoint(q));
    }
    if (line.loop && pts.size() > 2) {
        pts.push_back(pts.front());
    }
    if (pts.size() < 2) {
        return;
    }
    Vec3 eye = cam.object().position();
    std::vector<float> v;
    std::vector<uint32_t> idx;
    for (size_t i = 0; i < pts.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        Vec3 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        Vec3 side = SafeNormalize(glm::cross(dir, eye - pts[i]));
        float w = Lerp(line.startWidth, line.endWidth, t) * 0.5f;
        Color c = Lerp(line.startColor, line.endColor, t);
        PushVertex(v, pts[i] - side * w, c, {t, 0});
        PushVertex(v, pts[i] + side * w, c, {t, 1});
        if (i + 1 < pts.size()) {
            uint32_t b = static_cast<uint32_t>(i * 2);
            idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    Material* m = line.sharedMaterial().get();
    static Material lineMat = [] {
        Material mm;
        mm.shading = Shading::Line;
        mm.transparent = true;
        mm.outline = false;
        return mm;
    }();
    if (!m) {
        m = &lineMat;
    }
    SetBlend(*m);
    glDisable(GL_CULL_FACE);
    Material use = *m;
    use.shading = Shading::Line;
    const Program* p = UseMaterial(use, false, false, 0);
    if (!p) {
        return;
    }
    Mat4 id(1);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, &id[0][0]);
    DrawDynamic(v, idx);
    stats.draws++;
    stats.triangles += static_cast<int>(idx.size() / 3);
}

// A soft round dot, the particles' picture when their material names none.
std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture>(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float a = 1.f - SmoothStep(0.f, 1.f, std::sqrt(dx * dx + dy * dy));
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        }
        t->filter = TextureFilter::Linear;
        t->Apply();
        return t;
    }();
    return dot;
}

void DrawParticles(ParticleSystem& ps, const Camera& cam, RenderStats& stats) {
    Quat camRot = cam.object().rotation();
    Vec3 right = camRot * kRight, up = camRot * kUp;
    std::vector<float> v;
    std::vector<uint32_t> idx;
    for (auto& q : ps.particles()) {
        float t = q.age / q.life;
        float alpha = q.color.a;
        if (ps.fadeIn > 0 && t < ps.fadeIn) {
            alpha *= t / ps.fadeIn;
        }
        if (ps.fadeOut > 0 && t > 1 - ps.fadeOut) {
            alpha *= (1 - t) / ps.fadeOut;
        }
        float half = q.size * Lerp(1.f, ps.endSize, t) * 0.5f;
        Vec3 c = ps.WorldPosition(q);
        // Sprite shading takes vertex colours as linear.
        Color col{std::pow(q.color.r, 2.2f), std::pow(q.color.g, 2.2f), std::pow(q.color.b, 2.2f),
                  alpha};
        uint32_t b = static_cast<uint32_t>(v.size() / kFloatsPerVertex);
        PushVertex(v, c - right * half - up * half, col, {0, 0});
        PushVertex(v, c - right * half + up * half, col, {0, 1});
        PushVertex(v, c + right * half + up * half, col, {1, 1});
        PushVertex(v, c + right * half - up * half, col, {1, 0});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    if (idx.empty()) {
        return;
    }
    Material* m = ps.sharedMaterial().get();
    static Material sprite = [] {
        Material mm;
        mm.shading = Shading::Sprite;
        mm.transparent = true;
        mm.outline = false;
        return mm;
    }();
    Material use = m ? *m : sprite;
    use.shading = Shading::Sprite;
    use.transparent = !ps.additive;
    use.additive = ps.additive;
    if (!use.GetTexture("Base")) {
        use.SetTexture("Base", SoftDot());
    }
    SetBlend(use);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const Program* p = UseMaterial(use, false, false, 0);
    if (!p) {
        return;
    }
    Mat4 id(1);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, &id[0][0]);
    DrawDynamic(v, idx);
    stats.draws++;
    stats.triangles += static_cast<int>(idx.size() / 3);
}

// Makes a render texture the target of the next draws (with a depth buffer of its own).
void BindTarget(RenderTexture& rt) {
    GLuint tex = TextureId(rt);
    if (!rt.target) {
        rt.target = std::make_shared<RenderTexture::TargetData>();
    }
    auto& t = *rt.target;
    if (!t.fbo || t.width != rt.width() || t.height != rt.height()) {
        if (!t.fbo) {
            glGenFramebuffers(1, &t.fbo);
            glGenRenderbuffers(1, &t.depth);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, rt.width(), rt.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        t.width = rt.width();
        t.height = rt.height();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
}

// The renderers and shadow casters enabled on active objects, in the scene's order. Walking every
// object and asking each component its type was a quarter of a frame's logic, yet the set changes
// only when something is switched on or off; the walk is made again only then.
struct DrawSet {
    const World* world = nullptr;
    uint64_t version = 0;
    bool valid = false;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Component>> casters; // blob shadows and projectors
};

DrawSet& CurrentDrawSet() {
    static DrawSet set;
    return set;
}

void WalkDrawSet(World& world, DrawSet& set) {
    set.renderers.clear();
    set.casters.clear();
    world.ForEachObject(false, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (c->destroyed() || !c->enabled()) {
                continue;
            }
            // The engine's own type chain, walked by pointer: far cheaper than asking the
            // language's run-time types.
            const TypeInfo& type = c->type();
            if (type.IsA(TypeOf<Renderer>())) {
                set.renderers.emplace_back(static_cast<Renderer*>(c.get()));
            } else if (type.IsA(TypeOf<BlobShadow>()) || type.IsA(TypeOf<Projector>())) {
                set.casters.emplace_back(c.get());
            }
        }
        return true;
    });
    set.world = &world;
    set.version = DrawSetVersion();
    set.valid = true;
}

void CollectRenderers(World& world, std::vector<Renderer*>& out, std::vector<Blob>& blobs) {
    DrawSet& set = CurrentDrawSet();
    if (!set.valid || set.world != &world || set.version != DrawSetVersion()) {
        WalkDrawSet(world, set);
    }
    out.reserve(set.renderers.size());
    for (const Ref<Renderer>& r : set.renderers) {
        if (Renderer* rd = r.get()) {
            out.push_back(rd);
        }
    }
    for (const Ref<Component>& ref : set.casters) {
        Component* c = ref.get();
        if (!c) {
            continue;
        }
        if (c->type().IsA(TypeOf<BlobShadow>())) {
            auto* b = static_cast<BlobShadow*>(c);
            Vec3 at = b->object().position() + b->offset;
            float s = std::max(0.01f, b->object().lossyScale().x);
            blobs.push_back({at, b->radius * s, b->strength, b->floorHeight - kBlobFloorBand,
                             b->floorHeight + kBlobFloorBand});
        } else {
            auto* pr = static_cast<Projector*>(c);
            Vec3 at = pr->object().position();
            blobs.push_back({at, pr->radius, pr->strength, at.y - pr->farClip, at.y});
        }
    }
}

// What a renderer was last found to be seen with: the box and layer it had and the cameras
// (`ViewGeneration`) it was tested against. The answer depends on nothing else, so while all
// three stay the same it is not worked out again.
struct SeenRecord {
    const Renderer* renderer = nullptr;
    uint64_t views = 0;
    Bounds box;
    int layer = 0;
    bool seen = false;
};

struct Views {
    std::vector<Mat4> viewProjections;
    std::vector<LayerMask> masks;
    std::vector<Frustum> frusta;
    uint64_t generation = 0;
    std::vector<SeenRecord> seen; // by place in the draw set's list
    uint64_t drawSet = 0;         // the draw set's version the records are for
};

Views& CurrentViews() {
    static Views views;
    return views;
}

bool SameBox(const Bounds& a, const Bounds& b) {
    return a.empty == b.empty && a.min == b.min && a.max == b.max;
}

// Which renderers any camera sees this frame; announces the ones no longer seen.
void UpdateVisibility(World& world, const std::vector<Renderer*>& all) {
    Views& v = CurrentViews();
    // The cameras' views and layers, compared whole: any change, a camera that turned, came or
    // went, tests every renderer again.
    auto cams = Camera::allCameras();
    bool same = cams.size() == v.masks.size();
    for (size_t i = 0; i < cams.size() && same; ++i) {
        same =
            cams[i]->viewProjection() == v.viewProjections[i] && cams[i]->cullingMask == v.masks[i];
    }
    if (!same) {
        v.viewProjections.clear();
        v.masks.clear();
        v.frusta.clear();
        for (Camera* c : cams) {
            v.viewProjections.push_back(c->viewProjection());
            v.masks.push_back(c->cullingMask);
            v.frusta.emplace_back(v.viewProjections.back());
        }
        ++v.generation;
    }
    if (v.drawSet != DrawSetVersion() || v.seen.size() != all.size()) {
        v.seen.assign(all.size(), SeenRecord{});
        v.drawSet = DrawSetVersion();
    }
    for (size_t k = 0; k < all.size(); ++k) {
        Renderer* r = all[k];
        SeenRecord& record = v.seen[k];
        Bounds b = r->bounds();
        int layer = r->object().layer();
        if (record.renderer != r || record.views != v.generation || record.layer != layer ||
            !SameBox(record.box, b)) {
            bool seen = false;
            for (size_t i = 0; i < v.frusta.size() && !seen; ++i) {
                seen = Layers::Contains(v.masks[i], layer) && v.frusta[i].Sees(b);
            }
            record = {r, v.generation, b, layer, seen};
        }
        // Announcing is only a change of state; unchanged, there is nothing to call.
        if (record.seen != r->isVisible()) {
            world.Guard("visibility", r, [&] { r->SetVisible(record.seen); });
        }
    }
}

// Puts the cameras' picture on the screen's with its stepped edges smoothed; the interface is
// drawn over it afterwards, sharp. Like the copy to the window, it is the screen's own work and
// not counted among the frame's draws.
void SmoothIntoScreen() {
    State& g = G();
    glBindFramebuffer(GL_FRAMEBUFFER, g.resolveFbo);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(g.smoothProgram);
    g.current = g.smoothProgram;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.sceneTex);
    glUniform1i(g.smoothTexLoc, 0);
    glUniform2f(g.smoothTexelLoc, 1.f / static_cast<float>(g.width),
                1.f / static_cast<float>(g.height));
    DrawQuad({-1, -1}, {1, 1}); // the whole screen, in clip space
}

} // namespace

bool Graphics::Init(std::string& error) {
    LeakCheckPause driverAllocations;
    State& g = G();
    if (g.ready) {
        return true;
    }
    // The commonest variant, built now so that a driver without what it needs fails here.
    Program& p = g.programs[static_cast<size_t>(VariantIndex({}))];
    if (!Link({}, p, error)) {
        return false;
    }
    g.smoothProgram = LinkSources(shaders::SmoothVertex(), shaders::SmoothFragment(), error);
    if (!g.smoothProgram) {
        error = "edge smoothing: " + error;
        return false;
    }
    g.smoothTexLoc = glGetUniformLocation(g.smoothProgram, "uTex");
    g.smoothTexelLoc = glGetUniformLocation(g.smoothProgram, "uTexel");
    g.ready = true;
    return true;
}

void Graphics::Shutdown() {
    State& g = G();
    for (Program& p : g.programs) {
        if (p.id) {
            glDeleteProgram(p.id);
        }
    }
    if (g.smoothProgram) {
        glDeleteProgram(g.smoothProgram);
    }
    KeptPicture& k = Kept();
    if (k.fbo) {
        glDeleteFramebuffers(1, &k.fbo);
    }
    k = KeptPicture{};
    ForgetRoom(Room());
    EndHandOver();
    g = State{};
    CurrentDrawSet() = DrawSet{};
}

bool Graphics::ready() {
    return G().ready;
}

void Graphics::SetDrawEveryFrame(bool on) {
    G().drawEveryFrame = on;
}

void Graphics::SetScreenSize(int w, int h) {
    G().width = std::max(1, w);
    G().height = std::max(1, h);
}

Vec2 Graphics::screenSize() {
    return {static_cast<float>(G().width), static_cast<float>(G().height)};
}

void Graphics::Install(World& world) {
    world.AddPhase(FramePhase::Draw, [&world](float) {
        std::vector<Renderer*> all;
        std::vector<Blob> blobs;
        CollectRenderers(world, all, blobs);
        UpdateVisibility(world, all);
        if (G().ready && G().drawEveryFrame) {
            DrawNow(world);
        }
    });
}

void Graphics::DrawNow(World& world) {
    LeakCheckPause driverAllocations; // the driver compiles shader variants as it draws
    State& g = G();
    if (!g.ready) {
        return;
    }
    EnsureTargets();
    EndHandOver();
    std::vector<Renderer*> all;
    std::vector<Blob> blobs;
    CollectRenderers(world, all, blobs);
    RenderStats stats;
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glViewport(0, 0, g.width, g.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cameras that draw into textures first, so the screen's cameras can show them.
    for (Camera* cam : Camera::allCameras()) {
        if (cam->targetTexture) {
            BindTarget(*cam->targetTexture);
            DrawCamera(world, *cam, all, blobs, 0, stats);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    uint64_t behind = 0; // what the screen's cameras drew so far: nothing yet
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->targetTexture) {
            behind = DrawCamera(world, *cam, all, blobs, behind, stats);
        }
    }
    glViewport(0, 0, g.width, g.height);
    glDisable(GL_DEPTH_TEST);
    SmoothIntoScreen();
    for (auto& o : g.overlays) {
        o();
    }
    Draw2D::Flush();
    if (Window::isOpen() && !Window::offscreen()) {
        Vec2 ws = Window::size();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, static_cast<GLint>(ws.x),
                          static_cast<GLint>(ws.y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
        Window::Present();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    g.stats = stats;
    g.drewOnce = true;
}

bool Graphics::ReadScreen(Texture& out) {
    State& g = G();
    if (!g.ready || !g.drewOnce) {
        return false;
    }
    out.Resize(g.width, g.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.Apply();
    return true;
}

RenderStats Graphics::lastStats() {
    return G().stats;
}

void Graphics::AddOverlay(std::function<void()> draw) {
    G().overlays.push_back(std::move(draw));
}

void Graphics::ClearOverlays() {
    G().overlays.clear();
}

// --- Draw2D ---

void Draw2D::SetClip(const Vec4& rect) {
    if (rect != G().clip) {
        Flush();
        G().clip = rect;
    }
}

void Draw2D::Add(const Quad& q) {
    State& g = G();
    if (!g.quads.empty() && g.quads.back().texture != q.texture) {
        Flush();
    }
    g.quads.push_back(q);
}

void Draw2D::Rect(const Vec2& mn, const Vec2& mx, const Color& c, std::shared_ptr<Texture> t) {
    Quad q;
    q.corners[0] = {mn.x, mn.y};
    q.corners[1] = {mn.x, mx.y};
    q.corners[2] = {mx.x, mx.y};
    q.corners[3] = {mx.x, mn.y};
    q.color = c;
    q.texture = std::move(t);
    Add(q);
}

void Draw2D::Flush() {
    State& g = G();
    if (g.quads.empty() || !g.ready) {
        g.quads.clear();
        return;
    }
    View view;
    view.vp = glm::orthoLH_NO(0.f, static_cast<float>(g.width), 0.f, static_cast<float>(g.height),
                              -1.f, 1.f);
    SetView(std::move(view));
    Material flat;
    flat.shading = Shading::Sprite;
    if (auto tex = g.quads.front().texture) {
        flat.SetTexture("Base", tex);
    }
    const Program* p = UseMaterial(flat, false, false, 0);
    if (!p) {
        g.quads.clear();
        return;
    }
    Mat4 id(1);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, &id[0][0]);
    std::vector<float> v;
    std::vector<uint32_t> idx;
    for (auto& q : g.quads) {
        uint32_t b = static_cast<uint32_t>(v.size() / kFloatsPerVertex);
        // Interface colours are given as seen; the shader takes vertex colours as linear.
        Color lin{std::pow(q.color.r, 2.2f), std::pow(q.color.g, 2.2f), std::pow(q.color.b, 2.2f),
                  q.color.a};
        for (int i = 0; i < 4; ++i) {
            PushVertex(v, Vec3(q.corners[i], 0), lin, q.uvs[i]);
        }
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (g.clip.z >= 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(g.clip.x), static_cast<GLint>(g.clip.y),
                  static_cast<GLsizei>(g.clip.z), static_cast<GLsizei>(g.clip.w));
    }
    DrawDynamic(v, idx);
    glDisable(GL_SCISSOR_TEST);
    g.stats.draws++;
    g.quads.clear();
}

} // namespace nuppi

namespace nuppi {

void RenderTexture::ReadBack() {
    if (!target || !target->fbo) {
        return;
    }
    pixels().resize(static_cast<size_t>(width()) * static_cast<size_t>(height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

} // namespace nuppi
