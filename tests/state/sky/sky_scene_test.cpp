// The demonstration scene as shipped, drawn off screen: the bedroom's window shows the painted
// sky of the clock's period, the room around it stays as it is, and a change of period
// cross-fades what the window shows. With NUPPI_SKY_PICTURES set to a folder, the test also
// leaves a picture of each period and a strip of a cross-fade there, for looking at.
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/game_layers.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "state/sky/register.h"
#include "state/sky/stand_in_clock.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace nuppi {
namespace {

// Runs the engine off screen on the SkyDemo scene and compares pixels taken from the window and
// the wall. One engine serves the whole suite. A test calls Load, which binds a new StandInClock
// and then loads the scene, moves time on with Step and takes a picture with Shot, from which At
// reads the colour at a world point. The engine's world outlives each test, so TearDown unbinds
// the clock and destroys its object.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr float kDt = 1.f / 60.f;
// The middle of the bedroom's window, and a point of its wall well clear of it.
const Vec3 kWindow{0.05f, 2.3f, -2.6f};
const Vec3 kWall{-2.3f, 2.0f, -2.6f};

class SkyScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto& r = ComponentRegistry::Instance();
        // The registry is a single instance, so other tests in the same program may have
        // registered these types already; each is added only if absent.
        if (!r.Find("Camera")) {
            r.Add<Camera>();
        }
        if (!r.Find("MeshRenderer")) {
            r.Add<MeshRenderer>();
        }
        if (!r.Find("SkyManager")) {
            RegisterSkyComponents();
        }
        s_engine = std::make_unique<Engine>();
        EngineOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;
        o.resourceDir = NUPPI_RESOURCES;
        // Steps then only advance the world, and Shot draws when a picture is wanted: a 2.5 s step
        // is 150 frames that need no drawing.
        o.drawEveryFrame = false;
        o.audio = 2;
        o.seed = 1;
        std::string err;
        ASSERT_TRUE(s_engine->Start(o, err)) << err;
        test::UseGameLayers();
    }
    static void TearDownTestSuite() {
        s_engine->Shutdown();
        s_engine.reset();
    }
    void SetUp() override {
        log::SetConsole(false);
        errors = log::ErrorCount();
    }
    void TearDown() override {
        // Unbound before the clock is destroyed, because the binding holds a raw pointer to it.
        SkyClock::Current() = SkyClock::DayClock();
        if (clock) {
            world().DestroyImmediate(clock->object());
        }
        log::SetConsole(true);
    }

    World& world() { return s_engine->world(); }
    // The scene as shipped, its sky started against a stand-in clock at `period`.
    void Load(int period) {
        if (!world().activeScene()) {
            world().CreateScene("Empty");
        }
        SceneObject& holder = world().CreateObject("Clock");
        // Without this the scene load below would take the clock away with the old scene while the
        // binding still points at it.
        world().DontDestroyOnLoad(holder);
        clock = &holder.AddComponent<StandInClock>();
        // Period and binding both come before the load, so the sky finds them when it starts in
        // the first step.
        clock->period = period;
        clock->BindSky();
        ASSERT_NE(world().LoadSceneNow("SkyDemo"), nullptr);
        Step(kDt);
    }
    void Step(float seconds) {
        int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            s_engine->Step(kDt);
        }
    }
    Texture Shot() {
        Graphics::DrawNow(world());
        Texture t;
        EXPECT_TRUE(Graphics::ReadScreen(t));
        return t;
    }
    // Viewport positions run from 0 to 1 across the picture, so in a 640 by 360 shot the centre,
    // 0.5 by 0.5, is pixel 320, 180. The main camera is used as it stands now, so read a picture
    // before loading another scene or moving the camera.
    static Color At(const Texture& t, const Vec3& worldPoint) {
        Vec3 v = Camera::main()->WorldToViewportPoint(worldPoint);
        return t.GetPixel(static_cast<int>(v.x * static_cast<float>(t.width())),
                          static_cast<int>(v.y * static_cast<float>(t.height())));
    }
    static void Save(const std::vector<Texture>& shots, const std::string& name) {
        const char* folder = std::getenv("NUPPI_SKY_PICTURES");
        if (!folder || shots.empty()) {
            return;
        }
        int w = shots[0].width(), h = shots[0].height();
        Image strip(w * static_cast<int>(shots.size()), h);
        for (size_t i = 0; i < shots.size(); ++i) {
            for (int y = 0; y < h; ++y) {
                // The rows are turned over, since the texture counts them from the bottom and the
                // image from the top: at height 360, y 0 copies row 359. A pixel takes 4 bytes.
                const uint8_t* src =
                    &shots[i].pixels()[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4];
                // Shot i starts i widths to the right, so four shots of 640 fill a strip 2560
                // wide. The size of the first shot is taken for them all.
                std::copy(src, src + w * 4, strip.At(static_cast<int>(i) * w, y));
            }
        }
        files::WriteBytes(std::string(folder) + "/" + name + ".png", EncodePng(strip));
    }

    static inline std::unique_ptr<Engine> s_engine;
    StandInClock* clock = nullptr;
    int errors = 0;
};

// The weights add up to 1, so white gives 1 and the thresholds below read as fractions of full
// brightness.
float Luma(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TEST_F(SkyScene, TheWindowShowsEachPeriodsSkyAndTheWallStaysTheSame) {
    std::array<Color, 4> window{}, wall{};
    std::vector<Texture> shots;
    for (int period = Morning; period <= Night; ++period) {
        SCOPED_TRACE(period);
        Load(period);
        Step(2.5f);
        Texture shot = Shot();
        window[static_cast<size_t>(period)] = At(shot, kWindow);
        wall[static_cast<size_t>(period)] = At(shot, kWall);
        shots.push_back(std::move(shot));
    }
    Save(shots, "periods");
    for (int p = Afternoon; p <= Night; ++p) {
        // Compared exactly, with no tolerance: the period must not tint the room at all.
        EXPECT_EQ(wall[static_cast<size_t>(p)], wall[Morning]) << p;
        for (int q = Morning; q < p; ++q) {
            Color a = window[static_cast<size_t>(p)], b = window[static_cast<size_t>(q)];
            // The differences of the three channels are added up, so two skies of equal brightness
            // but different hue still count as different.
            EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.08f)
                << "periods " << q << " and " << p << " look alike through the window";
        }
    }
    // Day skies are light, the night is dark and blue; evening is warmer than afternoon.
    EXPECT_GT(Luma(window[Morning]), 0.6f);
    EXPECT_GT(Luma(window[Afternoon]), 0.5f);
    EXPECT_LT(Luma(window[Night]), 0.35f);
    EXPECT_GT(window[Night].b, window[Night].r);
    EXPECT_GT(window[Evening].r - window[Evening].b, window[Afternoon].r - window[Afternoon].b);
    EXPECT_EQ(log::ErrorCount(), errors);
}

TEST_F(SkyScene, AtFirstOnlyTheSkyCamerasColourShowsAndNoOtherPeriodsLayer) {
    Load(Evening);
    // Load has run a single frame, so the evening layer is still almost transparent and the
    // camera's colour shows through; the 0.05 leaves room for the little it already covers.
    Color shown = At(Shot(), kWindow);
    Color background = world().Find("Sky/SkyCamera")->GetComponent<Camera>()->backgroundColor;
    EXPECT_NEAR(shown.r, background.r, 0.05f);
    EXPECT_NEAR(shown.g, background.g, 0.05f);
    EXPECT_NEAR(shown.b, background.b, 0.05f);
}

TEST_F(SkyScene, APeriodChangeCrossFadesWhatTheWindowShows) {
    Load(Evening);
    Step(2.5f);
    std::vector<Texture> shots{Shot()};
    Color evening = At(shots.back(), kWindow);
    clock->Advance(Night);
    // Pictures at 1, 2, 3 and 4 s after the change, then one at 4.5 s, when the fade in and the
    // fade out are both over. With the evening before it the strip holds six.
    for (int i = 0; i < 4; ++i) {
        Step(1.f);
        shots.push_back(Shot());
    }
    Step(0.5f);
    shots.push_back(Shot());
    Save(shots, "crossfade");
    Color mid = At(shots[1], kWindow), night = At(shots.back(), kWindow);
    // Halfway the window is between the two skies, then it is night.
    EXPECT_LT(Luma(mid), Luma(evening));
    EXPECT_GT(Luma(mid), Luma(night));
    EXPECT_LT(Luma(night), 0.35f);
    EXPECT_EQ(log::ErrorCount(), errors);
}

} // namespace
} // namespace nuppi
