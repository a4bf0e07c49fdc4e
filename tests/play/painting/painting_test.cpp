// The painting screen's rules on a small page built in code: strokes from the first finger only,
// their spacing and depth, the page's picture keeping later strokes over earlier ones at any count
// and length, the question before a painted page is replaced, the brush lock, the page list's
// size, the capture rectangle, the preview file written whole, the gallery outcomes and the easel's
// canvas with a damaged preview.
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/core/saved_keys.h"
#include "foundation/ui/dialogs.h"
#include "play/painting/easel.h"
#include "play/painting/painting_behaviour.h"
#include "play/painting/painting_brush_stroke.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace nuppi::test {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetConsole(false);
        Resources::SetRoot(NUPPI_RESOURCES);
        Graphics::SetScreenSize(kWidth, kHeight);
        SettingsStore::Current().DeleteAll();
        world.CreateScene("PaintingActivity");
        // The stroke camera sees the whole 768 x 1024 page on the whole screen.
        SceneObject& cam = world.CreateObject("StrokeCamera");
        cam.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 512;
        root = &world.CreateObject("Strokes");
        SceneObject& s = world.CreateObject("Screen");
        screen = &s.AddComponent<PaintingBehaviour>();
        screen->meshCamera = Ref(*camera);
        screen->meshRoot = Ref(*root);
        screen->brushSizes = {10, 40};
        screen->colors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
        for (int i = 0; i < 2; ++i) {
            screen->brushTransforms.push_back(Ref(world.CreateObject("Brush")));
        }
        screen->currentBrushIndex = 0;
        SceneObject& q = world.CreateObject("Question");
        question = &q.AddComponent<YesNoDialog>();
    }
    void TearDown() override { log::SetConsole(true); }

    // The screen point over a page point (page units from the page's centre).
    Vec2 ScreenAt(Vec2 page) const {
        const Vec3 s = camera->WorldToScreenPoint({page.x, page.y, 0});
        return {s.x, s.y};
    }
    ui::PointerEvent At(Vec2 page, int finger = 0) const {
        ui::PointerEvent e;
        e.pointerId = finger;
        e.position = ScreenAt(page);
        return e;
    }
    void Stroke(Vec2 from, Vec2 to, int finger = 0) {
        screen->OnPointerDown(At(from, finger));
        screen->OnDrag(At(to, finger));
        screen->OnPointerUp(At(to, finger));
    }
    // The page's colour at a page point.
    Color PageAt(Vec2 page) const {
        const Texture& t = *screen->pageTexture();
        const int x = static_cast<int>(page.x + t.width() / 2.f);
        const int y = static_cast<int>(page.y + t.height() / 2.f);
        const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
        return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1);
    }
    void Textures(int n) {
        std::vector<std::shared_ptr<Texture>> list;
        for (int i = 0; i < n; ++i) {
            list.push_back(std::make_shared<Texture>(4, 4));
        }
        screen->SetTextures(std::move(list));
    }

    World world;
    Camera* camera = nullptr;
    SceneObject* root = nullptr;
    PaintingBehaviour* screen = nullptr;
    YesNoDialog* question = nullptr;
};

TEST_F(PaintingTest, ATapLeavesOneSquareOfTwiceTheBrushSize) {
    screen->OnPointerDown(At({0, 0}));
    PaintingBrushStroke* stroke = screen->currentBrushStroke.get();
    ASSERT_NE(stroke, nullptr);
    ASSERT_EQ(stroke->quadCount(), 1u);
    EXPECT_FLOAT_EQ(stroke->vertexBuffer[2].x - stroke->vertexBuffer[0].x, 20.f);
    EXPECT_FLOAT_EQ(stroke->vertexBuffer[2].y - stroke->vertexBuffer[0].y, 20.f);
    EXPECT_EQ(stroke->mesh()->indices.size(), 6u);
    screen->OnPointerUp(At({0, 0}));
    EXPECT_TRUE(screen->isImageDirty);
    EXPECT_EQ(screen->currentBrushStroke.get(), nullptr);
    // The dot is on the page, in the stroke's colour.
    EXPECT_GT(PageAt({0, 0}).r, 0.95f);
    EXPECT_LT(PageAt({0, 0}).g, 0.05f);
}

TEST_F(PaintingTest, QuadsFollowAtAFifthOfTheirHalfSize) {
    screen->OnPointerDown(At({0, 0}));
    PaintingBrushStroke& stroke = *screen->currentBrushStroke.get();
    // Shorter than one step (10 x 0.2): only the quad at the previous point.
    screen->OnDrag(At({1.5f, 0}));
    EXPECT_EQ(stroke.quadCount(), 2u);
    EXPECT_NEAR(stroke.QuadCentre(1).x, 0.f, 1e-3f);
    // 20 further: quads at the previous point and every 2 after it, ten in all.
    screen->OnDrag(At({21.5f, 0}));
    ASSERT_EQ(stroke.quadCount(), 12u);
    EXPECT_NEAR(stroke.QuadCentre(2).x, 1.5f, 0.01f);
    EXPECT_NEAR(stroke.QuadCentre(11).x, 19.5f, 0.01f);
}

TEST_F(PaintingTest, AStrokeIsASmoothCurveThroughTheFingersSamplesUpToTheFinger) {
    // A zigzag of finger samples: straight pieces between them would turn by 90 degrees at each.
    const std::vector<Vec2> samples = {{0, 0}, {60, 60}, {120, 0}, {180, 60}, {240, 0}};
    screen->OnPointerDown(At(samples[0]));
    PaintingBrushStroke& stroke = *screen->currentBrushStroke.get();
    for (size_t i = 1; i < samples.size(); ++i) {
        screen->OnDrag(At(samples[i]));
        // The stroke reaches the finger at every move.
        const Vec2 last = stroke.QuadCentre(stroke.quadCount() - 1);
        EXPECT_LT(glm::length(last - samples[i]), 2.01f) << "move " << i;
    }
    std::vector<Vec2> centres;
    for (size_t q = 0; q < stroke.quadCount(); ++q) {
        centres.push_back(stroke.QuadCentre(q));
    }
    // Evenly laid (one step, 10 x 0.2, apart, a little less where a piece ends) ...
    float sharpest = 0;
    for (size_t q = 1; q + 1 < centres.size(); ++q) {
        const Vec2 in = centres[q] - centres[q - 1], out = centres[q + 1] - centres[q];
        if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) {
            continue;
        }
        EXPECT_LE(glm::length(out), 2.05f);
        const float turn =
            std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.f, 1.f));
        sharpest = std::max(sharpest, turn);
    }
    // ... turning gently everywhere, and through every sample before the finger's.
    EXPECT_LT(sharpest, glm::radians(12.f));
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Vec2 s = samples[i];
        float nearest = 1e9f;
        for (const Vec2& c : centres) {
            nearest = std::min(nearest, glm::length(c - s));
        }
        EXPECT_LT(nearest, 0.5f) << s.x << "," << s.y;
    }
    // The page holds the whole curve, its turns included.
    screen->OnPointerUp(At(samples.back()));
    EXPECT_GT(PageAt({60, 60}).r, 0.95f);
    EXPECT_GT(PageAt({120, 0}).r, 0.95f);
}

TEST_F(PaintingTest, OtherFingersNeverStartExtendOrEndAStroke) {
    screen->OnPointerDown(At({0, 0}, 1));
    EXPECT_EQ(screen->strokeCount(), 0);
    screen->OnPointerDown(At({0, 0}));
    PaintingBrushStroke& stroke = *screen->currentBrushStroke.get();
    screen->OnPointerDown(At({50, 0}, 1));
    screen->OnDrag(At({80, 0}, 1));
    screen->OnPointerUp(At({80, 0}, 1));
    EXPECT_EQ(screen->strokeCount(), 1);
    EXPECT_EQ(stroke.quadCount(), 1u);
    EXPECT_EQ(screen->currentBrushStroke.get(), &stroke);
    EXPECT_FALSE(screen->isImageDirty);
}

TEST_F(PaintingTest, StrokesStackFromTheFirstDepthAndKeepCountingTheirNames) {
    Textures(4);
    const int first = PaintingBehaviour::LineSegmentCounter;
    Stroke({0, 0}, {0, 0});
    Stroke({0, 0}, {0, 0});
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_FLOAT_EQ(root->children()[0]->localPosition().z, 249.75f);
    EXPECT_FLOAT_EQ(root->children()[1]->localPosition().z, 249.5f);
    EXPECT_EQ(root->children()[1]->name(), "LineSegment: " + std::to_string(first + 1));
    // A new page starts the depth again but not the names.
    screen->SetImageDirect(1);
    EXPECT_EQ(screen->strokeCount(), 0);
    Stroke({0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(root->children()[0]->localPosition().z, 249.75f);
    EXPECT_EQ(root->children()[0]->name(), "LineSegment: " + std::to_string(first + 2));
}

TEST_F(PaintingTest, LaterStrokesCoverEarlierOnesAtAnyCount) {
    // Past the thousand strokes after which a depth from 250 would have run out.
    for (int i = 0; i < 1100; ++i) {
        screen->SetColor(i % 2);
        Stroke({-30, 0}, {30, 0});
    }
    EXPECT_EQ(screen->strokeCount(), 1100);
    // The last one, blue, lies on top; the live stroke stays behind the line drawing.
    EXPECT_GT(PageAt({0, 0}).b, 0.95f);
    EXPECT_LT(PageAt({0, 0}).r, 0.05f);
    EXPECT_GE(screen->ZDepth, PaintingBehaviour::kNearestDepth);
    screen->SetColor(0);
    screen->OnPointerDown(At({0, 0}));
    EXPECT_GT(screen->currentBrushStroke->object().localPosition().z, 0.f);
}

TEST_F(PaintingTest, ALongStrokeStaysWithinItsMeshAndIsPaintedWhole) {
    // Back and forth across the page: far more quads than a 16-bit index reaches.
    screen->OnPointerDown(At({-300, 0}));
    PaintingBrushStroke& stroke = *screen->currentBrushStroke.get();
    for (int i = 0; i < 120; ++i) {
        screen->OnDrag(At({i % 2 ? -300.f : 300.f, static_cast<float>(i % 7)}));
        ASSERT_LE(stroke.quadCount(), PaintingBehaviour::kMaxLiveQuads);
    }
    // A later stroke across it in the other colour covers it; the long one is painted everywhere.
    screen->OnPointerUp(At({-300, 0}));
    screen->SetColor(1);
    Stroke({0, -50}, {0, 50});
    EXPECT_GT(PageAt({0, 0}).b, 0.95f);
    EXPECT_GT(PageAt({-250, 0}).r, 0.95f);
    EXPECT_GT(PageAt({250, 3}).r, 0.95f);
}

TEST_F(PaintingTest, APaintedPageAsksBeforeItIsReplaced) {
    Textures(4);
    // A clean page changes at once.
    screen->SetImageIndirect(2);
    EXPECT_EQ(screen->currentTextureIndex, 2);
    EXPECT_FALSE(question->object().activeSelf());
    Stroke({0, 0}, {10, 0});
    screen->SetImageIndirect(3);
    EXPECT_TRUE(question->object().activeSelf());
    question->Trigger(static_cast<int>(YesNoDialog::DialogResult::No));
    EXPECT_EQ(screen->currentTextureIndex, 2);
    EXPECT_EQ(screen->strokeCount(), 1);
    EXPECT_GT(PageAt({5, 0}).r, 0.95f);
    // The back key takes the question away without an answer.
    screen->SetImageIndirect(1);
    ASSERT_TRUE(question->object().activeSelf());
    screen->OnPressedEscape();
    EXPECT_FALSE(question->object().activeSelf());
    EXPECT_EQ(screen->currentTextureIndex, 2);
    EXPECT_EQ(screen->strokeCount(), 1);
    screen->SetImageIndirect(3);
    question->Trigger(static_cast<int>(YesNoDialog::DialogResult::Yes));
    EXPECT_EQ(screen->currentTextureIndex, 3);
    EXPECT_EQ(screen->strokeCount(), 0);
    EXPECT_FALSE(screen->isImageDirty);
    EXPECT_LT(PageAt({5, 0}).g - PageAt({5, 0}).r, 0.01f); // paper again
    // The next page button never asks; the eraser keeps the page marked painted.
    Stroke({0, 0}, {10, 0});
    screen->NextImage();
    EXPECT_EQ(screen->currentTextureIndex, 0);
    Stroke({0, 0}, {10, 0});
    screen->ClearImage();
    EXPECT_EQ(screen->strokeCount(), 0);
    EXPECT_TRUE(screen->isImageDirty);
}

TEST_F(PaintingTest, OnlyFourPagesAreTaken) {
    EXPECT_THROW(Textures(3), std::logic_error);
    EXPECT_TRUE(screen->textures.empty());
    screen->currentBrushIndex = -1;
    Textures(4);
    EXPECT_EQ(screen->currentTextureIndex, 0);
    EXPECT_EQ(screen->currentBrushIndex, 0);
}

TEST_F(PaintingTest, BrushesChangeOnlyAfterTheLockAndToAnotherBrush) {
    screen->currentBrushIndex = -1;
    screen->SetBrush(0);
    EXPECT_EQ(screen->currentBrushIndex, 0);
    screen->SetBrush(1);
    EXPECT_EQ(screen->currentBrushIndex, 0);
    for (int i = 0; i < 24; ++i) {
        world.Frame(1.f / 60.f);
    }
    screen->SetBrush(0);
    EXPECT_EQ(screen->currentBrushIndex, 0);
    screen->SetBrush(1);
    EXPECT_EQ(screen->currentBrushIndex, 1);
}

struct RectCase {
    Vec2 bottomLeft, topRight;
    PixelRect expected;
};

TEST(PaintingCapture, TheRectangleStartsOnePixelInAndStaysOnTheScreen) {
    const RectCase cases[] = {
        {{272, 64}, {752, 704}, {273, 65, 480, 640}}, // inside: the canvas's size
        {{0, 0}, {1024, 768}, {1, 1, 1023, 767}},     // the whole screen: cut at its edge
        {{-100, -20}, {300, 200}, {0, 0, 301, 201}},  // hanging off the bottom left
        {{1100, 100}, {1300, 300}, {}},               // beside the screen
        {{500, 500}, {500, 700}, {}},                 // no width
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(CaptureRect(c.bottomLeft, c.topRight, kWidth, kHeight), c.expected)
            << c.bottomLeft.x << "," << c.bottomLeft.y;
    }
}

class PreviewFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetConsole(false);
        dir =
            std::filesystem::temp_directory_path() /
            ("nuppi_painting_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        log::SetConsole(true);
    }
    static Image Picture(uint8_t red) {
        Image picture(8, 6);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = picture.At(x, y);
                p[0] = red;
                p[1] = 40;
                p[2] = 40;
                p[3] = 255;
            }
        }
        return picture;
    }
    std::filesystem::path dir;
};

TEST_F(PreviewFileTest, ANewPreviewReplacesTheOldOneWhole) {
    const auto file = dir / "CanvasPreviewImage.jpg";
    ASSERT_TRUE(WritePreview(Picture(20), file));
    ASSERT_TRUE(WritePreview(Picture(230), file));
    const Image read = LoadImage(file);
    EXPECT_EQ(read.width, 8);
    EXPECT_GT(read.At(3, 3)[0], 200);
    EXPECT_EQ(files::ListFolder(dir), std::vector<std::string>{"CanvasPreviewImage.jpg"});
}

TEST_F(PreviewFileTest, AFailedWriteKeepsTheOldPreviewAndSaysSo) {
    const auto file = dir / "CanvasPreviewImage.jpg";
    ASSERT_TRUE(WritePreview(Picture(230), file));
    const Bytes before = files::ReadBytes(file);
    // Nothing captured, and a folder where the file's folder should be.
    EXPECT_FALSE(WritePreview(Image(), file));
    files::WriteBytes(dir / "blocked", Bytes{1});
    EXPECT_FALSE(WritePreview(Picture(20), dir / "blocked" / "CanvasPreviewImage.jpg"));
    EXPECT_EQ(files::ReadBytes(file), before);
}

TEST_F(PreviewFileTest, ThePreviewHoldsThePageAsTheScreenShowedIt) {
    // A screen (bottom row first) with the page at (10, 6) to (30, 36) and a red stroke in the
    // page's top-left quarter.
    Texture screenPicture(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &screenPicture.pixels()[(static_cast<size_t>(y) * 40 + x) * 4];
            const bool page = x >= 10 && x < 30 && y >= 6 && y < 36;
            const bool stroke = page && x < 20 && y >= 21;
            p[0] = stroke ? 230 : page ? 250 : 30;
            p[1] = stroke ? 20 : page ? 250 : 30;
            p[2] = stroke ? 20 : page ? 250 : 90;
            p[3] = 255;
        }
    }
    const PixelRect area = CaptureRect({9, 5}, {29, 35}, 40, 40);
    const auto file = dir / "CanvasPreviewImage.jpg";
    ASSERT_TRUE(WritePreview(CopyScreenRect(screenPicture, area), file));
    const Image read = LoadImage(file);
    ASSERT_EQ(read.width, 20);
    ASSERT_EQ(read.height, 30);
    // Top left red, bottom right paper: the picture's rows run top down.
    EXPECT_GT(read.At(4, 4)[0], 180);
    EXPECT_LT(read.At(4, 4)[1], 90);
    EXPECT_GT(read.At(15, 25)[1], 200);
}

TEST(PaintingGallery, EachOutcomeHasItsMessage) {
    using Status = ScreenshotManager::Status;
    struct Case {
        ScreenshotManager::SaveImageResult result;
        std::string message;
        bool pause, saved;
    };
    const Case cases[] = {
        {{Status::Saved, {}, {}}, "Picture saved to gallery LOC String.", false, true},
        {{Status::Denied, {}, {}}, "Nuppi Requires Permissions LOC String!", true, false},
        {{Status::Timeout, {}, {}}, "Timeout occured LOC String!", true, false},
        {{Status::Exception, {}, std::string("disk full")}, "disk full", true, false},
        {{Status::Exception, {}, {}}, "An unhandled failure occured.", true, false},
        {{Status::Pending, {}, {}}, "An unhandled failure occured.", true, false},
    };
    for (const Case& c : cases) {
        const SaveOutcome o = DescribeSave(c.result);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.pauseAudio, c.pause) << c.message;
        EXPECT_EQ(o.saved, c.saved) << c.message;
    }
}

TEST_F(PaintingTest, OnlyASavedPictureMovesTheCounterOn) {
    using Status = ScreenshotManager::Status;
    screen->SaveFinished({Status::Denied, {}, {}}, 1);
    EXPECT_EQ(SettingsStore::Current().GetInt(SavedKeys::CaptureCount, 1), 1);
    screen->SaveFinished({Status::Saved, {}, {}}, 1);
    EXPECT_EQ(SettingsStore::Current().GetInt(SavedKeys::CaptureCount, 1), 2);
}

TEST_F(PreviewFileTest, TheEaselKeepsItsCanvasWhenThePreviewIsDamaged) {
    const std::filesystem::path before = files::DataDir();
    files::SetDataDir(dir);
    struct Restore {
        std::filesystem::path dir;
        ~Restore() { files::SetDataDir(dir); }
    } restore{before};
    files::WriteBytes(CanvasPreviewController::PreviewImageFileName(), Bytes{0xFF, 0xD8, 1, 2});
    World world;
    world.CreateScene("NuppisDay");
    SceneObject& sheet = world.CreateObject("Sheet");
    auto& renderer = sheet.AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    renderer.SetSharedMaterial(material);
    auto& preview = sheet.AddComponent<CanvasPreviewController>();
    preview.mesh = Ref(renderer);
    world.Frame(1.f / 60.f);
    EXPECT_EQ(renderer.sharedMaterial(), material);
    EXPECT_EQ(material->GetTexture("Base"), nullptr);
    // A whole picture is shown.
    ASSERT_TRUE(WritePreview(Picture(230), CanvasPreviewController::PreviewImageFileName()));
    SceneObject& second = world.CreateObject("Sheet2");
    auto& shown = second.AddComponent<MeshRenderer>();
    shown.SetSharedMaterial(std::make_shared<Material>());
    second.AddComponent<CanvasPreviewController>().mesh = Ref(shown);
    world.Frame(1.f / 60.f);
    ASSERT_NE(shown.material()->GetTexture("Base"), nullptr);
    EXPECT_EQ(shown.material()->GetTexture("Base")->width(), 8);
}

} // namespace
} // namespace nuppi::test
