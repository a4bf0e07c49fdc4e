// Renders small fixture scenes off screen and checks them by their pixels.
#include "counted_reread.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"

#include <functional>
#include <gtest/gtest.h>

namespace nuppi {
namespace {

// A unit cube centred on the origin, wound for the left-handed world.
std::shared_ptr<Mesh> Cube(const Color& c) {
    auto m = std::make_shared<Mesh>();
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& f : n) {
        Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(f, u);
        uint32_t b = static_cast<uint32_t>(m->positions.size());
        Vec3 corners[4] = {f - u - v, f - u + v, f + u + v, f + u - v};
        for (auto& p : corners) {
            m->positions.push_back(p * 0.5f);
            m->normals.push_back(f);
            m->colors.push_back({c.r, c.g, c.b, 1});
        }
        m->indices.insert(m->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // Make every face wind clockwise seen from outside (left-handed front faces).
    for (size_t i = 0; i < m->indices.size(); i += 3) {
        Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
             cc = m->positions[m->indices[i + 2]];
        Vec3 face = m->normals[m->indices[i]];
        if (glm::dot(glm::cross(cc - a, b - a), face) < 0) {
            std::swap(m->indices[i + 1], m->indices[i + 2]);
        }
    }
    m->MarkChanged();
    return m;
}

// Five rows of forty unit cubes, 2 apart, as one mesh of 2,400 triangles: a big model.
std::shared_ptr<Mesh> RowsOfCubes() {
    auto row = std::make_shared<Mesh>();
    auto cube = Cube(Color(1, 1, 1));
    for (int i = 0; i < 200; ++i) {
        auto b = static_cast<uint32_t>(row->positions.size());
        Vec3 at((i % 40 - 20) * 2.f, 0, -(i / 40) * 0.01f);
        for (size_t v = 0; v < cube->positions.size(); ++v) {
            row->positions.push_back(cube->positions[v] + at);
            row->normals.push_back(cube->normals[v]);
            row->colors.push_back(cube->colors[v]);
        }
        for (uint32_t idx : cube->indices) {
            row->indices.push_back(b + idx);
        }
    }
    row->MarkChanged();
    return row;
}

std::shared_ptr<Material> Flat(const Color& c, bool outline = false) {
    auto m = std::make_shared<Material>();
    m->shading = Shading::Unlit;
    m->color = c;
    m->outline = outline;
    return m;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string err;
        ASSERT_TRUE(Window::Open({320, 240, false, false, "test"}, err)) << err;
        ASSERT_TRUE(Graphics::Init(err)) << err;
        Graphics::SetScreenSize(320, 240);
    }
    static void TearDownTestSuite() {
        Graphics::Shutdown();
        Window::Close();
    }
    void SetUp() override { world.CreateScene("Test"); }

    Camera& MakeCamera(const Vec3& pos, const Color& bg) {
        SceneObject& o = world.CreateObject("Camera");
        o.SetTag("MainCamera");
        o.SetPosition(pos);
        o.SetLocalEulerAngles({0, 180, 0}); // looks along -z
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = bg;
        c.fieldOfView = 30;
        return c;
    }
    MeshRenderer& MakeCube(const Vec3& pos, const Color& c, int layer = 0) {
        SceneObject& o = world.CreateObject("Cube");
        o.SetPosition(pos);
        o.SetLayer(layer);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Cube(Color(1, 1, 1));
        r.SetSharedMaterial(Flat(c));
        return r;
    }
    // A blob shadow of that radius cast down from `pos`, reaching 3 below it.
    Projector& MakeShadow(const Vec3& pos, float radius) {
        SceneObject& o = world.CreateObject("Shadow");
        o.SetPosition(pos);
        auto& pr = o.AddComponent<Projector>();
        pr.radius = radius;
        pr.strength = 0.8f;
        pr.farClip = 3;
        return pr;
    }
    Color Pixel(float fx, float fy) {
        Texture t;
        EXPECT_TRUE(Graphics::ReadScreen(t));
        return t.GetPixel(static_cast<int>(fx * t.width()), static_cast<int>(fy * t.height()));
    }
    World world;
};

void ExpectColor(const Color& got, const Color& want, float tol = 0.02f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(RenderTest, DrawsAMeshInItsColourOverTheBackground) {
    MakeCamera({0, 0, 10}, Color(0, 0, 1));
    MakeCube({0, 0, 0}, Color(1, 0, 0));
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    ExpectColor(Pixel(0.5f, 0.5f), Color(1, 0, 0));
    ExpectColor(Pixel(0.05f, 0.05f), Color(0, 0, 1));
    EXPECT_EQ(Graphics::lastStats().triangles, 12);
}

// Pixels of the screen neither as dark as black nor as bright as white: the steps of an edge
// turned into a ramp.
int Ramped(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y) {
        for (int x = 0; x < t.width(); ++x) {
            const float r = t.GetPixel(x, y).r;
            n += r > 0.1f && r < 0.9f ? 1 : 0;
        }
    }
    return n;
}

TEST_F(RenderTest, ASlantingEdgeIsSmoothedAndTheInterfaceOverItIsNot) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    MeshRenderer& cube = MakeCube({0, 0, 0}, Color(1, 1, 1));
    cube.object().SetLocalEulerAngles({0, 0, 20});
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    Texture t;
    ASSERT_TRUE(Graphics::ReadScreen(t));
    // The square's four slanting sides, about 75 pixels each, are ramps; its inside and the
    // background keep their colours exactly.
    EXPECT_GT(Ramped(t), 150);
    ExpectColor(Pixel(0.5f, 0.5f), Color(1, 1, 1), 0.001f);
    ExpectColor(Pixel(0.05f, 0.05f), Color(0, 0, 0), 0.001f);

    // The same square drawn by the interface, over a screen with nothing else on it, keeps its
    // hard steps.
    cube.object().SetActive(false);
    Graphics::AddOverlay([] {
        Draw2D::Quad q;
        const float c = std::cos(0.35f) * 50, s = std::sin(0.35f) * 50;
        const Vec2 m(160, 120);
        q.corners[0] = m + Vec2(-c + s, -s - c);
        q.corners[1] = m + Vec2(-c - s, -s + c);
        q.corners[2] = m + Vec2(c - s, s + c);
        q.corners[3] = m + Vec2(c + s, s - c);
        Draw2D::Add(q);
    });
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    Graphics::ClearOverlays();
    ASSERT_TRUE(Graphics::ReadScreen(t));
    EXPECT_EQ(Ramped(t), 0);
    ExpectColor(Pixel(0.5f, 0.5f), Color(1, 1, 1), 0.001f);
}

TEST_F(RenderTest, OnlyFrontFacesAreDrawn) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    // One face of the cube, facing the camera (+z), and the same face turned away.
    for (float yaw : {0.f, 180.f}) {
        auto& r = MakeCube({0, 0, 0}, Color(1, 1, 0));
        auto quad = std::make_shared<Mesh>(*r.mesh);
        quad->indices.assign(r.mesh->indices.begin() + 24, r.mesh->indices.begin() + 30);
        quad->gpu.reset();
        quad->MarkChanged();
        r.mesh = quad;
        r.object().SetLocalEulerAngles({0, yaw, 0});
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        ExpectColor(Pixel(0.5f, 0.5f), yaw == 0.f ? Color(1, 1, 0) : Color(0, 0, 0));
        world.DestroyImmediate(r.object());
    }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderWithMasksAndViewports) {
    Camera& back = MakeCamera({0, 0, 10}, Color(0, 0, 1));
    back.cullingMask = 1u << 0;
    Camera& front = MakeCamera({0, 0, 10}, Color(0, 0, 0));
    front.object().SetTag("Untagged");
    front.depth = 1;
    front.clear = CameraClear::DepthOnly;
    front.cullingMask = 1u << 3;
    front.viewport = {0.5f, 0, 0.5f, 1};
    MakeCube({0, 0, 0}, Color(1, 0, 0), 0);
    MakeCube({0, 0, 0}, Color(0, 1, 0), 3);
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    // The back camera draws only layer 0: red in the middle.
    ExpectColor(Pixel(0.45f, 0.5f), Color(1, 0, 0));
    // The front camera draws layer 3 into the right half, centred there.
    ExpectColor(Pixel(0.75f, 0.5f), Color(0, 1, 0));
    EXPECT_EQ(Camera::main(), &back);
}

TEST_F(RenderTest, AnOpeningShowsWhatAnEarlierCameraDrewAndHidesWhatIsBehindIt) {
    // The sky camera draws first; the room camera keeps its picture and clears depth only.
    Camera& sky = MakeCamera({0, 0, 10}, Color(1, 0, 0));
    sky.depth = -1;
    sky.cullingMask = 1u << 5;
    Camera& room = MakeCamera({0, 0, 10}, Color(0, 0, 0));
    room.clear = CameraClear::DepthOnly;
    room.cullingMask = 1u << 0;
    // A wall across the view, and an opening in front of it in the middle, listed after it.
    MakeCube({0, 0, -3}, Color(0, 0, 1)).object().SetLocalScale({20, 20, 1});
    auto& opening = MakeCube({0, 0, 0}, Color(0, 1, 0));
    auto pane = Flat(Color(0, 1, 0));
    pane->colorWrite = false;
    pane->renderQueue = -1000;
    opening.SetSharedMaterial(pane);
    // A toy in front of the opening is drawn over the sky as usual.
    MakeCube({-0.2f, 0, 2}, Color(1, 1, 0)).object().SetLocalScale(0.4f);
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    ExpectColor(Pixel(0.45f, 0.5f), Color(1, 0, 0));  // the sky, through the opening
    ExpectColor(Pixel(0.05f, 0.05f), Color(0, 0, 1)); // the wall around it
    ExpectColor(Pixel(0.54f, 0.5f), Color(1, 1, 0));
    // The next frame clears and paints as before: nothing stays switched off.
    pane->colorWrite = true;
    Graphics::DrawNow(world);
    ExpectColor(Pixel(0.45f, 0.5f), Color(0, 1, 0));
    ExpectColor(Pixel(0.05f, 0.05f), Color(0, 0, 1));
}

// A painted sky (blended layers under a camera that clears depth only) that stays the same from
// frame to frame is put back from the picture kept of it; the moment a layer changes it is
// painted again.
TEST_F(RenderTest, ASteadySkyIsPutBackFromItsKeptPictureUntilALayerChanges) {
    Camera& sky = MakeCamera({0, 0, 10}, Color(0, 0, 1));
    sky.depth = -1;
    sky.cullingMask = 1u << 5;
    Camera& room = MakeCamera({0, 0, 10}, Color(0, 0, 0));
    room.clear = CameraClear::DepthOnly;
    room.cullingMask = 1u << 0;
    auto& layer = MakeCube({0, 0, 0}, Color(1, 0, 0), 5);
    layer.object().SetLocalScale({20, 20, 1});
    layer.material()->transparent = true;
    layer.material()->color.a = 0.5f;
    MakeCube({0, 0, 0}, Color(1, 1, 0)).object().SetLocalScale(0.5f);
    world.Frame(1.f / 60);
    auto frame = [&] {
        Graphics::DrawNow(world);
        return std::make_pair(Pixel(0.1f, 0.1f), Graphics::lastStats().triangles);
    };
    // Painted twice, then put back as one picture of two triangles, in the very same colours.
    const auto [painted, paintedTriangles] = frame();
    EXPECT_NEAR(painted.r, 0.5f, 0.05f);
    EXPECT_NEAR(painted.b, 0.5f, 0.05f);
    EXPECT_EQ(paintedTriangles, 24);
    EXPECT_EQ(frame().second, 24);
    const auto [kept, keptTriangles] = frame();
    EXPECT_EQ(keptTriangles, 14);
    EXPECT_EQ(kept, painted);
    ExpectColor(Pixel(0.5f, 0.5f), Color(1, 1, 0)); // the room draws over it as before

    // A layer fading, or moving, is painted as it is now.
    layer.material()->color = Color(0, 1, 0, 1);
    const auto [faded, fadedTriangles] = frame();
    ExpectColor(faded, Color(0, 1, 0));
    EXPECT_EQ(fadedTriangles, 24);
    layer.object().SetPosition({15, 0, 0});
    world.Frame(1.f / 60);
    ExpectColor(frame().first, Color(0, 0, 1));
}

// While the view stands still, the surfaces that stay the same are drawn once and put back, sample
// by sample, under what moves: the picture is the one drawing everything gives, and a change shows
// the frame it happens.
TEST_F(RenderTest, AStillRoomIsPutBackUnderWhatMovesAndShowsEveryChangeAtOnce) {
    Camera& cam = MakeCamera({0, 0, 10}, Color(0, 0, 0));
    MakeCube({0, 0, -3}, Color(0, 0, 1)).object().SetLocalScale({20, 20, 1}); // a wall
    auto& toy = MakeCube({0.5f, 0, 0}, Color(0, 1, 0));
    toy.material()->outline = true;
    auto& ball = MakeCube({-2, 0, 1}, Color(1, 0, 0));
    ball.object().SetLocalScale(0.5f);
    world.Frame(1.f / 60);
    auto picture = [&] {
        Texture t;
        EXPECT_TRUE(Graphics::ReadScreen(t));
        return t.pixels();
    };
    Graphics::DrawNow(world);
    const std::vector<uint8_t> whole = picture();
    const int wholeTriangles = Graphics::lastStats().triangles;
    for (int i = 0; i < 15; ++i) {
        Graphics::DrawNow(world);
    }
    EXPECT_LT(Graphics::lastStats().triangles, wholeTriangles) << "the room is not kept";
    EXPECT_EQ(picture(), whole);

    auto at = [&](float x) {
        Vec3 p = cam.WorldToScreenPoint({x, 0, 0});
        Texture t;
        EXPECT_TRUE(Graphics::ReadScreen(t));
        return t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    ExpectColor(at(-2), Color(1, 0, 0));
    ExpectColor(at(0.7f), Color(0, 1, 0));

    // The ball rolls in front of the toy's edge, every frame: it shows where it is, in front of
    // the toy, and nowhere it was.
    for (float x = -2; x <= 0.f; x += 0.25f) {
        ball.object().SetPosition({x, 0, 1});
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
    }
    ExpectColor(at(0.05f), Color(1, 0, 0));
    ExpectColor(at(-2), Color(0, 0, 1));
    ExpectColor(at(0.7f), Color(0, 1, 0));
    // Kept things change at once: the toy turns yellow the very frame it does.
    for (int i = 0; i < 15; ++i) {
        Graphics::DrawNow(world);
    }
    toy.material()->color = Color(1, 1, 0);
    Graphics::DrawNow(world);
    ExpectColor(at(0.7f), Color(1, 1, 0));

    // A camera creeping by a hundredth of a pixel a frame still has its room kept; one that moves
    // has it drawn whole where it now looks.
    for (int i = 0; i < 15; ++i) {
        cam.object().SetPosition(cam.object().position() + Vec3(0.00005f, 0, 0));
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
    }
    EXPECT_LT(Graphics::lastStats().triangles, wholeTriangles);
    cam.object().SetPosition({3, 0, 10});
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    EXPECT_GE(Graphics::lastStats().triangles, wholeTriangles);
    ExpectColor(at(0.7f), Color(1, 1, 0));
    ExpectColor(at(3), Color(0, 0, 1));
}

TEST_F(RenderTest, TransparentThingsBlendBackToFrontOverOpaqueOnes) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    MakeCube({0, 0, -2}, Color(0, 0, 1));
    auto& glass = MakeCube({0, 0, 1}, Color(1, 0, 0));
    glass.material()->transparent = true;
    glass.material()->color.a = 0.5f;
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    Color c = Pixel(0.5f, 0.5f);
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);
}

// Outline hulls are drawn after every opaque surface; each still rings its own surface, over what
// lies behind it, and one that paints nothing (an opening) has none.
TEST_F(RenderTest, AnOutlineRingsItsSurfaceOverWhatIsBehindIt) {
    Camera& cam = MakeCamera({0, 0, 10}, Color(0, 0, 0));
    // The backdrop first in the scene, far behind.
    MakeCube({0, 0, -3}, Color(0, 1, 0)).object().SetLocalScale({20, 20, 1});
    struct Case {
        const char* name;
        float x;
        bool paints;
    };
    const Case cases[] = {{"painted", -1.2f, true}, {"opening", 1.2f, false}};
    for (const Case& c : cases) {
        auto& cube = MakeCube({c.x, 0, 0}, Color(1, 1, 1));
        cube.material()->shading = Shading::Toon;
        cube.material()->outline = true;
        cube.material()->outlineWidth = 8; // about 4.5 pixels at this screen's height
        cube.material()->colorWrite = c.paints;
    }
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    // The hull is an extra draw of triangles already counted.
    EXPECT_EQ(Graphics::lastStats().triangles, 36);
    EXPECT_EQ(Graphics::lastStats().draws, 4);
    Texture t;
    ASSERT_TRUE(Graphics::ReadScreen(t));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 centre = cam.WorldToScreenPoint({c.x, 0, 0.5f});
        Vec3 edge = cam.WorldToScreenPoint({c.x + 0.5f, 0, 0.5f});
        const int out = edge.x > centre.x ? 1 : -1; // away from the cube, on screen
        auto at = [&](int pixels) {
            return t.GetPixel(static_cast<int>(edge.x) + out * pixels, static_cast<int>(edge.y));
        };
        ExpectColor(at(12), Color(0, 1, 0));
        // Ink: neither the white or hidden body, nor the green behind.
        bool inked = false;
        for (int k = -2; k <= 8; ++k) {
            Color q = at(k);
            inked = inked || (q.r > 0.2f && q.g < 0.95f && q.b < 0.9f);
        }
        EXPECT_EQ(inked, c.paints);
    }
}

// The draw order is sorted by queue and distance; what is left equal keeps the scene's order, so
// of two surfaces in the same place the one listed later shows, every frame.
TEST_F(RenderTest, OfTwoSurfacesInOnePlaceTheOneListedLaterShows) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    std::vector<MeshRenderer*> cubes;
    const Color colours[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0),
                             Color(0, 1, 1)};
    for (const Color& c : colours) {
        cubes.push_back(&MakeCube({0, 0, 0}, c));
    }
    for (int frame = 0; frame < 3; ++frame) {
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        ExpectColor(Pixel(0.5f, 0.5f), Color(0, 1, 1));
    }
    // A room around the camera is drawn after what is in it and hides none of it.
    auto& room = MakeCube({0, 0, 0}, Color(1, 0, 1));
    room.object().SetLocalScale({30, 30, 30});
    room.material()->doubleSided = true;
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    ExpectColor(Pixel(0.5f, 0.5f), Color(0, 1, 1));
    ExpectColor(Pixel(0.05f, 0.05f), Color(1, 0, 1));
}

TEST_F(RenderTest, ABlendedSurfaceFadedOutCostsNoDraw) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    MakeCube({0, 0, -2}, Color(0, 0, 1));
    auto& glass = MakeCube({0, 0, 1}, Color(1, 0, 0));
    glass.material()->transparent = true;
    for (float alpha : {0.01f, 0.f}) {
        SCOPED_TRACE(alpha);
        glass.material()->color.a = alpha;
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        EXPECT_EQ(Graphics::lastStats().triangles, alpha > 0 ? 24 : 12);
        ExpectColor(Pixel(0.5f, 0.5f), Color(0, 0, 1), 0.02f);
    }
}

TEST_F(RenderTest, MaterialCopiesAreOwnedPerRendererAndReadBackExactly) {
    auto& a = MakeCube({0, 0, 0}, Color(1, 0, 0));
    auto& b = MakeCube({0, 0, 0}, Color(1, 0, 0));
    b.SetSharedMaterial(a.sharedMaterial());
    Color odd(0.123f, 0.456f, 0.789f, 0.5f);
    a.material()->color = odd;
    EXPECT_EQ(a.material()->color, odd);
    EXPECT_EQ(b.sharedMaterial()->color, Color(1, 0, 0));
}

TEST_F(RenderTest, VisibilityIsTrackedAndItsEndAnnouncedWithoutDrawing) {
    Graphics::Install(world);
    Graphics::SetDrawEveryFrame(false);
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    auto& cube = MakeCube({0, 0, 0}, Color(1, 0, 0));
    struct Watcher : Component {
        int gone = 0;
        void Gone() { ++gone; }
    };
    auto& w = world.CreateObject("W").AddComponent<Watcher>();
    cube.becameInvisible.Attach(&w, &Watcher::Gone);
    world.Frame(1.f / 60);
    EXPECT_TRUE(cube.isVisible());
    cube.object().SetPosition({100, 0, 0});
    world.Frame(1.f / 60);
    EXPECT_FALSE(cube.isVisible());
    EXPECT_EQ(w.gone, 1);
    Graphics::SetDrawEveryFrame(true);
}

TEST_F(RenderTest, ParticlesDrawAndEmissionIsSwitchedApartFromPlay) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    SceneObject& o = world.CreateObject("Sparkles");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnCreate = false;
    ps.rate = 0;
    ps.speed = {0, 0};
    ps.size = {1.5f, 1.5f};
    ps.lifetime = {1, 1};
    ps.fadeIn = ps.fadeOut = 0;
    ps.bursts = {{0.f, 5}};
    ps.shape = ParticleShape::Point;
    ps.Play();
    world.Frame(1.f / 60);
    EXPECT_EQ(ps.particleCount(), 5);
    Graphics::DrawNow(world);
    EXPECT_GT(Pixel(0.5f, 0.5f).r, 0.5f);
    // Emission off: no new particles, the live ones finish their life.
    ps.rate = 100;
    ps.SetEmissionEnabled(false);
    for (int i = 0; i < 30; ++i) {
        world.Frame(1.f / 60);
    }
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_TRUE(ps.isPlaying());
    for (int i = 0; i < 40; ++i) {
        world.Frame(1.f / 60);
    }
    EXPECT_EQ(ps.particleCount(), 0);
    ps.SetEmissionEnabled(true);
    world.Frame(1.f / 60);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(RenderTest, AProjectorDarkensWhatIsBelowItOnly) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    auto& floor = MakeCube({0, 0, 0}, Color(1, 1, 1));
    floor.material()->shading = Shading::Toon;
    floor.material()->outline = false;
    floor.object().SetLocalScale({6, 6, 0.1f});
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    float lit = Pixel(0.5f, 0.5f).r;
    MakeShadow({0, 1, 0.1f}, 2);
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    EXPECT_LT(Pixel(0.5f, 0.5f).r, lit - 0.1f);   // y = 0 lies within 3 below
    EXPECT_NEAR(Pixel(0.5f, 0.9f).r, lit, 0.05f); // y = 2.4 is above the projector
}

// Each piece of floor takes the shadows that reach it, so a row of things each darkens its own
// patch even when more of them are in view than one surface can take.
TEST_F(RenderTest, EveryBlobShadowDarkensItsOwnPatchOfFloor) {
    MakeCamera({0, 0, 30}, Color(0, 0, 0));
    constexpr int kTiles = 12;
    std::vector<float> lit;
    auto tileX = [](int i) { return (static_cast<float>(i) - (kTiles - 1) / 2.f) * 1.2f; };
    for (int i = 0; i < kTiles; ++i) {
        auto& tile = MakeCube({tileX(i), 0, 0}, Color(1, 1, 1));
        tile.material()->shading = Shading::Toon;
        tile.material()->outline = false;
        tile.object().SetLocalScale({1.2f, 6, 0.1f});
    }
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    auto at = [&](int i) {
        Texture t;
        EXPECT_TRUE(Graphics::ReadScreen(t));
        Vec3 s = Camera::main()->WorldToScreenPoint({tileX(i), 0, 0.05f});
        return t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)).r;
    };
    for (int i = 0; i < kTiles; ++i) {
        lit.push_back(at(i));
    }
    for (int i = 0; i < kTiles; ++i) {
        MakeShadow({tileX(i), 1, 0.1f}, 0.5f);
    }
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    for (int i = 0; i < kTiles; ++i) {
        EXPECT_LT(at(i), lit[static_cast<size_t>(i)] - 0.1f) << "tile " << i;
    }
}

// A big model takes its blob shadows part by part (a room's walls none of the floor's): the
// shadow comes out as on small models, also where it falls on two parts of the model.
TEST_F(RenderTest, ABigModelIsShadowedPartByPartAsSmallModelsAre) {
    // The model's parts meet between the cubes at -2 and 0, under the shadow.
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    const float xs[] = {-1.75f, -0.25f, 2.f}; // under the shadow, then lit
    MakeShadow({-1, 1, 0.5f}, 1.4f);
    auto toon = [](MeshRenderer& r) {
        r.material()->shading = Shading::Toon;
        r.material()->outline = false;
    };
    auto shades = [&] {
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        Texture t;
        EXPECT_TRUE(Graphics::ReadScreen(t));
        std::vector<Color> got;
        for (float x : xs) {
            Vec3 s = Camera::main()->WorldToScreenPoint({x, 0, 0.5f});
            got.push_back(t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)));
        }
        return got;
    };
    MeshRenderer& big = MakeCube({0, 0, 0}, Color(1, 1, 1));
    big.mesh = RowsOfCubes();
    toon(big);
    std::vector<Color> parts = shades();
    world.Destroy(big.object());
    for (float x : {-2.f, 0.f, 2.f}) {
        toon(MakeCube({x, 0, 0}, Color(1, 1, 1)));
    }
    std::vector<Color> whole = shades();
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectColor(parts[i], whole[i], 0.01f);
        if (i < 2) {
            EXPECT_LT(parts[i].r, parts[2].r - 0.1f);
        }
    }
}

// A shadow that reaches one small part of a big model does not split its draw: the small runs
// either side join the shadowed one (the shadow darkens none of their pixels), so the model
// draws in as many calls with the shadow as without it.
TEST_F(RenderTest, AShadowOnABigModelsSmallPartsAddsNoDraws) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    MeshRenderer& big = MakeCube({0, 0, 0}, Color(1, 1, 1));
    big.mesh = RowsOfCubes();
    big.material()->shading = Shading::Toon;
    big.material()->outline = false;
    auto draws = [&] {
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        return Graphics::lastStats().draws;
    };
    const int bare = draws();
    MakeShadow({0, 1, 0.5f}, 0.6f);
    EXPECT_EQ(draws(), bare);
}

// The renderer compiles a variant of its shaders for each kind of surface it meets; every kind
// draws, none fails to build.
TEST_F(RenderTest, EveryKindOfSurfaceDrawsWithoutAShaderError) {
    const int errors = log::ErrorCount();
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    auto dot = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            dot->SetPixel(x, y, Color(1, 1, 1, 1));
        }
    }
    dot->Apply();
    const Shading kinds[] = {Shading::Toon, Shading::Character, Shading::Unlit, Shading::Sprite,
                             Shading::Line};
    std::vector<Vec3> centres;
    float x = -3;
    for (Shading kind : kinds) {
        for (bool textured : {false, true}) {
            centres.push_back({x, textured ? 0.8f : -0.8f, 0});
            auto& cube = MakeCube(centres.back(), Color(0.8f, 0.6f, 0.4f));
            cube.material()->shading = kind;
            cube.material()->outline = kind <= Shading::Character;
            if (textured) {
                cube.material()->SetTexture("Base", dot);
            }
            cube.object().SetLocalScale({0.8f, 0.8f, 0.8f});
        }
        x += 1.5f;
    }
    SceneObject& shadow = world.CreateObject("Shadow");
    shadow.SetPosition({-3, 0, 0.5f});
    auto& pr = shadow.AddComponent<Projector>();
    pr.radius = 1;
    pr.farClip = 3;
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    EXPECT_EQ(log::ErrorCount(), errors);
    EXPECT_GE(Graphics::lastStats().draws, 10);
    Texture t;
    ASSERT_TRUE(Graphics::ReadScreen(t));
    for (const Vec3& c : centres) {
        Vec3 s = Camera::main()->WorldToScreenPoint(c);
        EXPECT_GT(t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)).r, 0.05f) << c.x;
    }
}

// A picture gives its pixels back once drawn, and one made again on the GPU (its copy there
// dropped) reads them again and draws exactly as before.
TEST_F(RenderTest, APictureWhosePixelsWereGivenBackDrawsTheSameWhenMadeAgain) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    auto picture = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            picture->SetPixel(x, y, Color(0.2f * x, 0.8f, 0.4f + 0.5f * y, 1));
        }
    }
    picture->Apply();
    int reads = 0;
    test::CountRereads(*picture, reads);
    auto& cube = MakeCube({0, 0, 0}, Color(1, 1, 1));
    cube.material()->SetTexture("Base", picture);
    cube.object().SetLocalScale({3, 3, 3});
    Texture::ReleaseUploadedPixels();
    Texture::ReleaseWhenUploaded(picture);
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    Texture first;
    ASSERT_TRUE(Graphics::ReadScreen(first));
    EXPECT_EQ(Texture::ReleaseUploadedPixels(), 1);
    EXPECT_TRUE(picture->pixelsReleased());
    picture->gpu.reset();
    Graphics::DrawNow(world);
    Texture again;
    ASSERT_TRUE(Graphics::ReadScreen(again));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(again.pixels(), first.pixels());
    Vec3 s = Camera::main()->WorldToScreenPoint({0, 0, 1.5f});
    EXPECT_GT(again.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)).g, 0.5f);
}

// A frame of many parts is handed to the rasteriser part by part, each part waiting for the one
// before it to be shaded: every part is drawn, in every frame, the same each time.
TEST_F(RenderTest, AFrameHandedOverInManyPartsDrawsEveryPart) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    // 1,800 cubes in one place: a cube of 21,600 triangles, a part of its own.
    auto copies = std::make_shared<Mesh>();
    auto cube = Cube(Color(1, 1, 1));
    for (int i = 0; i < 1800; ++i) {
        auto b = static_cast<uint32_t>(copies->positions.size());
        copies->positions.insert(copies->positions.end(), cube->positions.begin(),
                                 cube->positions.end());
        copies->normals.insert(copies->normals.end(), cube->normals.begin(), cube->normals.end());
        copies->colors.insert(copies->colors.end(), cube->colors.begin(), cube->colors.end());
        for (uint32_t idx : cube->indices) {
            copies->indices.push_back(b + idx);
        }
    }
    copies->MarkChanged();
    const Color colors[5] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0),
                             Color(0, 1, 1)};
    for (int i = 0; i < 5; ++i) {
        MakeCube({(i - 2) * 1.3f, 0, 0}, colors[i]).mesh = copies;
    }
    std::vector<uint8_t> first;
    for (int frame = 0; frame < 3; ++frame) {
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        EXPECT_GE(Graphics::lastStats().triangles, 5 * 21600);
        Texture t;
        ASSERT_TRUE(Graphics::ReadScreen(t));
        for (int i = 0; i < 5; ++i) {
            Vec3 s = Camera::main()->WorldToScreenPoint({(i - 2) * 1.3f, 0, 0.5f});
            ExpectColor(t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y)), colors[i]);
        }
        if (frame == 0) {
            first = t.pixels();
        } else {
            EXPECT_EQ(t.pixels(), first) << "frame " << frame;
        }
    }
}

TEST_F(RenderTest, TheTimeOfDayTintsLitSurfacesButNotUnlitOnes) {
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    auto& cube = MakeCube({0, 0, 0}, Color(1, 1, 1));
    cube.material()->shading = Shading::Toon;
    cube.material()->outline = false;
    world.Frame(1.f / 60);
    auto drawn = [&](Color tint) {
        Lighting::Current().timeOfDay = tint;
        Graphics::DrawNow(world);
        Lighting::Current().timeOfDay = Color::White();
        return Pixel(0.5f, 0.5f);
    };
    const Color day = drawn(Color::White());
    ASSERT_GT(day.r, 0.3f);
    const Color night = drawn(Color(0.5f, 0.5f, 1.f));
    EXPECT_NEAR(night.r, day.r * 0.5f, 0.02f);
    EXPECT_NEAR(night.b, day.b, 0.02f);
    cube.material()->shading = Shading::Unlit;
    ExpectColor(drawn(Color(0.5f, 0.5f, 1.f)), drawn(Color::White()));
}

TEST_F(RenderTest, ACameraCanDrawIntoATextureThatIsReadBack) {
    Camera& cam = MakeCamera({0, 0, 10}, Color(0, 0, 1));
    cam.targetTexture = std::make_shared<RenderTexture>(64, 32);
    MakeCube({0, 0, 0}, Color(1, 0, 0));
    MakeCamera({0, 0, 10}, Color(0, 1, 0)).object().SetTag("Untagged");
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    cam.targetTexture->ReadBack();
    ExpectColor(cam.targetTexture->GetPixel(32, 16), Color(1, 0, 0));
    ExpectColor(cam.targetTexture->GetPixel(1, 1), Color(0, 0, 1));
    // The screen shows the other camera.
    ExpectColor(Pixel(0.05f, 0.05f), Color(0, 1, 0));
}

TEST_F(RenderTest, ABigModelCostsOnlyThePartInView) {
    // The camera sees the few cubes in the middle.
    auto row = RowsOfCubes();
    MakeCamera({1, 0, 10}, Color(0, 0, 1));
    MeshRenderer& r = MakeCube({0, 0, 0}, Color(1, 0, 0));
    r.mesh = row;
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    // The cubes at x = 0 and 2 are in view, and drawn; the gap between them shows the background.
    ExpectColor(Pixel(0.5f - 1.f / 5.4f, 0.5f), Color(1, 0, 0));
    ExpectColor(Pixel(0.5f, 0.5f), Color(0, 0, 1));
    int drawn = Graphics::lastStats().triangles;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 2400 / 4);
}

// The draw pass keeps the renderers that are on, instead of walking the scene each frame: every
// way a renderer comes or goes shows in what is drawn the frame after.
TEST_F(RenderTest, WhatIsDrawnFollowsEveryWayARendererIsSwitchedOnOrOff) {
    MakeCamera({0, 0, 10}, Color(0, 0, 1));
    SceneObject& holder = world.CreateObject("Holder");
    SceneObject& shelf = world.CreateObject("Shelf");
    shelf.SetActive(false);
    MeshRenderer& cube = MakeCube({0, 0, 0}, Color(1, 0, 0));
    cube.object().SetParent(&holder);
    auto drawn = [&] {
        world.Frame(1.f / 60);
        Graphics::DrawNow(world);
        return Graphics::lastStats().triangles;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int triangles;
    };
    const std::vector<Step> steps = {
        {"on at first", [] {}, 12},
        {"renderer off", [&] { cube.SetEnabled(false); }, 0},
        {"renderer on", [&] { cube.SetEnabled(true); }, 12},
        {"object off", [&] { cube.object().SetActive(false); }, 0},
        {"object on", [&] { cube.object().SetActive(true); }, 12},
        {"parent off", [&] { holder.SetActive(false); }, 0},
        {"parent on", [&] { holder.SetActive(true); }, 12},
        {"moved under an inactive parent", [&] { cube.object().SetParent(&shelf); }, 0},
        {"that parent on", [&] { shelf.SetActive(true); }, 12},
        {"a second added", [&] { MakeCube({1.5f, 0, 0}, Color(0, 1, 0)); }, 24},
        {"the first destroyed", [&] { world.Destroy(cube.object()); }, 12},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(drawn(), step.triangles) << step.what;
    }
}

// A renderer's world box is kept between frames; a move of its object or of a parent, or a
// change to its mesh, takes it out of view at once.
TEST_F(RenderTest, ARendererLeavesTheViewWhenItsParentOrItsMeshMoves) {
    Graphics::Install(world);
    Graphics::SetDrawEveryFrame(false);
    MakeCamera({0, 0, 10}, Color(0, 0, 0));
    SceneObject& holder = world.CreateObject("Holder");
    MeshRenderer& cube = MakeCube({0, 0, 0}, Color(1, 0, 0));
    cube.object().SetParent(&holder);
    world.Frame(1.f / 60);
    EXPECT_TRUE(cube.isVisible());
    holder.SetPosition({100, 0, 0});
    world.Frame(1.f / 60);
    EXPECT_FALSE(cube.isVisible());
    holder.SetPosition({0, 0, 0});
    world.Frame(1.f / 60);
    EXPECT_TRUE(cube.isVisible());
    // The same mesh edited in place.
    for (Vec3& p : cube.mesh->positions) {
        p.x += 100;
    }
    cube.mesh->MarkChanged();
    world.Frame(1.f / 60);
    EXPECT_FALSE(cube.isVisible());
    Graphics::SetDrawEveryFrame(true);
}

// What a renderer was found to be seen with is kept while its box, its layer and the cameras
// stay the same; each step changes one of them, or the renderer's set, and must be seen that
// frame.
TEST_F(RenderTest, AKeptVisibilityFollowsTheCamerasTheRendererAndItsLayer) {
    Graphics::Install(world);
    Graphics::SetDrawEveryFrame(false);
    Camera& cam = MakeCamera({0, 0, 10}, Color(0, 0, 0));
    MeshRenderer& cube = MakeCube({0, 0, 0}, Color(1, 0, 0));
    auto far = std::make_shared<Mesh>(*cube.mesh);
    for (Vec3& p : far->positions) {
        p.x += 100;
    }
    far->MarkChanged();
    auto near = cube.mesh;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool seen;
    };
    const std::vector<Step> steps = {
        {"in view", [] {}, true},
        {"still in view", [] {}, true},
        {"the camera turned away", [&] { cam.object().SetLocalEulerAngles({0, 0, 0}); }, false},
        {"the camera turned back", [&] { cam.object().SetLocalEulerAngles({0, 180, 0}); }, true},
        {"the camera's mask leaves out its layer", [&] { cam.cullingMask = ~(1u << 0); }, false},
        {"and takes it in again", [&] { cam.cullingMask = kAllLayers; }, true},
        {"moved to a layer the camera leaves out",
         [&] {
             cam.cullingMask = ~(1u << 3);
             cube.object().SetLayer(3);
         },
         false},
        {"back on its layer", [&] { cube.object().SetLayer(0); }, true},
        {"given a mesh that lies elsewhere", [&] { cube.mesh = far; }, false},
        {"given its own again", [&] { cube.mesh = near; }, true},
        {"switched off", [&] { cube.SetEnabled(false); }, false},
        {"switched on again", [&] { cube.SetEnabled(true); }, true},
        {"switched off and moved away",
         [&] {
             cube.SetEnabled(false);
             cube.object().SetPosition({100, 0, 0});
         },
         false},
        {"switched on where it is not seen", [&] { cube.SetEnabled(true); }, false},
        {"moved back", [&] { cube.object().SetPosition({0, 0, 0}); }, true},
        {"a second camera that sees it and the first turned away",
         [&] {
             MakeCamera({0, 0, 10}, Color(0, 0, 0));
             cam.object().SetLocalEulerAngles({0, 0, 0});
         },
         true},
    };
    for (const Step& step : steps) {
        step.act();
        world.Frame(1.f / 60);
        EXPECT_EQ(cube.isVisible(), step.seen) << step.what;
    }
    Graphics::SetDrawEveryFrame(true);
}

// A see-through model blends in the order its triangles were made (a painted sky's glazes), so
// it is never cut into clusters, however big.
TEST_F(RenderTest, ABigSeeThroughModelIsDrawnWholeInItsOwnOrder) {
    auto row = RowsOfCubes();
    MakeCamera({1, 0, 10}, Color(0, 0, 1));
    MeshRenderer& r = MakeCube({0, 0, 0}, Color(1, 0, 0));
    r.mesh = row;
    auto glaze = Flat(Color(1, 0, 0, 0.5f));
    glaze->transparent = true;
    r.SetSharedMaterial(glaze);
    world.Frame(1.f / 60);
    Graphics::DrawNow(world);
    EXPECT_EQ(Graphics::lastStats().triangles, static_cast<int>(row->indices.size() / 3));
    EXPECT_EQ(Graphics::lastStats().draws, 1);
}

TEST_F(RenderTest, ScreenPointsAndRaysRoundTrip) {
    Camera& cam = MakeCamera({0, 1, 10}, Color(0, 0, 0));
    Vec3 world_{1.5f, 0.5f, -2.f};
    Vec3 s = cam.WorldToScreenPoint(world_);
    EXPECT_NEAR(s.z, 12.f, 1e-3);
    Ray r = cam.ScreenPointToRay({s.x, s.y});
    Vec3 closest = r.origin + r.direction * glm::dot(world_ - r.origin, r.direction);
    EXPECT_LT(glm::length(closest - world_), 1e-3f);
    Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_LT(glm::length(back - world_), 1e-3f);
    // Right on screen is the camera's right: with yaw 180 that is world -x.
    EXPECT_GT(cam.WorldToScreenPoint({-1, 1, 0}).x, cam.WorldToScreenPoint({1, 1, 0}).x);
}

} // namespace
} // namespace nuppi
