// The interface's pixels, drawn off screen: colours, canvas order, fades, masks, sliced images,
// and text in each of the game's fonts.
#include "engine/platform/window.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace nuppi::test {
namespace {

// Trees built with the fixture are drawn into an offscreen window, read back into `screen`, and
// judged by single pixels or by counts of lit ones. The window and the graphics last for a whole
// suite, while the world is new for each test. Draw() runs a frame, renders and reads back, so a
// changed component shows in the pixels only after another Draw(). Pixel coordinates match the
// canvas units used here, with y growing upward.
class UiRenderTest : public UiTest {
protected:
    // Runs once for each suite built on this class, so the parameterized text tests open and close
    // a window of their own.
    static void SetUpTestSuite() {
        // SDL reads this when its video starts, so it must come before the window opens. The 1
        // overrides a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string err;
        ASSERT_TRUE(Window::Open({800, 600, false, false, "ui test"}, err)) << err;
        ASSERT_TRUE(Graphics::Init(err)) << err;
    }
    static void TearDownTestSuite() {
        // The reverse of the order they were opened in: graphics first, then the window.
        Graphics::Shutdown();
        Window::Close();
    }
    void Draw() {
        Frame();
        Graphics::DrawNow(world);
        ASSERT_TRUE(Graphics::ReadScreen(screen));
    }
    Color Pixel(int x, int y) const { return screen.GetPixel(x, y); }
    // Pixels inside a screen box brighter than the black background.
    int LitPixels(Vec4 box) const {
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.w); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.z); ++x) {
                // A box may reach past the screen; what lies outside counts as unlit and is never
                // read.
                if (x >= 0 && y >= 0 && x < screen.width() && y < screen.height()) {
                    Color c = screen.GetPixel(x, y);
                    // The sum of the three channels decides, so faint edges of glyphs stay out: a
                    // grey of 0.1 sums to 0.3 and is not counted, white sums to 3 and is.
                    n += (c.r + c.g + c.b) > 0.6f ? 1 : 0;
                }
            }
        }
        return n;
    }
    Texture screen;
};

// The tolerance is about five steps of an 8-bit channel. Alpha is not compared.
void ExpectColor(const Color& got, const Color& want, float tol = 0.02f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

TEST_F(UiRenderTest, ImagesShowTheirColourInCanvasOrder) {
    ImageBox("Back", nullptr, {400, 300}, {800, 600}, Color(0.2f, 0.6f, 0.4f, 1));
    SceneObject& over = world.CreateObject("Over");
    // A root canvas of its own, not a child of the fixture's, so sortingOrder decides between
    // them. The fixture's canvas keeps its default order, which has to lie between -1 and 1.
    over.AddComponent<ui::Canvas>().sortingOrder = 1;
    ImageBox("Front", &over, {400, 300}, {100, 100}, Color(0.9f, 0.8f, 0.1f, 1));
    // Added later but sorted below: hidden under the back image.
    SceneObject& under = world.CreateObject("Under");
    under.AddComponent<ui::Canvas>().sortingOrder = -1;
    ImageBox("Hidden", &under, {100, 100}, {100, 100}, Color(1, 0, 0, 1));
    Draw();
    ExpectColor(Pixel(400, 300), Color(0.9f, 0.8f, 0.1f));
    ExpectColor(Pixel(100, 100), Color(0.2f, 0.6f, 0.4f));
}

TEST_F(UiRenderTest, ACanvasGroupFadesEverythingBelowIt) {
    SceneObject& cover = Box("Cover", nullptr, {400, 300}, {800, 600});
    // The group sits on an object that draws nothing itself; only the image below it can show the
    // fade.
    auto& group = cover.AddComponent<ui::CanvasGroup>();
    ImageBox("Colour", &cover, {400, 300}, {800, 600}, Color(1, 1, 1, 1));
    group.alpha = 0;
    Draw();
    ExpectColor(Pixel(400, 300), Color(0, 0, 0));
    group.alpha = 0.5f;
    Draw();
    Color half = Pixel(400, 300);
    // White at half strength over black reads as 0.5, or about 0.73 if blended in linear light;
    // the range admits both.
    EXPECT_GT(half.r, 0.2f);
    EXPECT_LT(half.r, 0.9f);
    group.alpha = 1;
    Draw();
    ExpectColor(Pixel(400, 300), Color(1, 1, 1));
}

TEST_F(UiRenderTest, AMaskClipsItsChildren) {
    SceneObject& window = Box("Window", nullptr, {400, 300}, {200, 200});
    window.AddComponent<ui::RectMask>();
    // Centred in the window, it spans 100..700 on the screen, while the mask lets through only
    // 300..500.
    ImageBox("Wide", &window, {100, 100}, {600, 100}, Color(0, 0, 1, 1));
    ImageBox("Outside", nullptr, {700, 500}, {50, 50}, Color(0, 1, 0, 1)); // not masked
    Draw();
    ExpectColor(Pixel(400, 300), Color(0, 0, 1));
    ExpectColor(Pixel(450, 300), Color(0, 0, 1));
    ExpectColor(Pixel(250, 300), Color(0, 0, 0)); // the child reaches here, the mask does not
    ExpectColor(Pixel(550, 300), Color(0, 0, 0));
    ExpectColor(Pixel(700, 500), Color(0, 1, 0));
}

TEST_F(UiRenderTest, ASlicedImageKeepsItsBordersAndStretchesItsMiddle) {
    auto tex = std::make_shared<Texture>(32, 32);
    // Without blending between texels, red and green meet at a sharp edge and the pixels below are
    // pure colours.
    tex->filter = TextureFilter::Nearest;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool border = x < 8 || y < 8 || x >= 24 || y >= 24;
            tex->SetPixel(x, y, border ? Color(1, 0, 0) : Color(0, 1, 0));
        }
    }
    tex->Apply();
    auto& img = ImageBox("Panel", nullptr, {400, 300}, {320, 160});
    img.sprite = tex;
    img.imageType = ui::ImageType::Sliced;
    // Matches the 8 red texels on each side. Sliced, they stay 8 pixels wide, so the left border
    // is 240..248 and x = 260 is already in the green middle.
    img.sliceBorder = {8, 8, 8, 8};
    Draw();
    // The panel spans 240..560 by 220..380.
    ExpectColor(Pixel(243, 300), Color(1, 0, 0));
    ExpectColor(Pixel(260, 300), Color(0, 1, 0)); // stretched it would still be border
    ExpectColor(Pixel(400, 300), Color(0, 1, 0));
    ExpectColor(Pixel(400, 376), Color(1, 0, 0));
    img.imageType = ui::ImageType::Simple;
    Draw();
    // Drawn whole, each texel covers 10 pixels across and the left border grows to 80, so the same
    // point is now red.
    ExpectColor(Pixel(260, 300), Color(1, 0, 0));
}

TEST_F(UiRenderTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    auto tex = std::make_shared<Texture>(10, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            tex->SetPixel(x, y, Color(1, 1, 1));
        }
    }
    tex->Apply();
    // The sprite could grow 40 times to fill the width but only 10 times to fill the height; the
    // smaller factor has to win.
    auto& img = ImageBox("Picture", nullptr, {400, 300}, {400, 200});
    img.sprite = tex;
    img.preserveAspect = true;
    Draw();
    // 200 high, so 100 wide, centred: 350..450.
    ExpectColor(Pixel(400, 300), Color(1, 1, 1));
    // Both points lie 10 pixels outside the picture yet inside the 200..600 rectangle, so a
    // stretched sprite would turn them white.
    ExpectColor(Pixel(340, 300), Color(0, 0, 0));
    ExpectColor(Pixel(460, 300), Color(0, 0, 0));
}

struct FontCase {
    const char* family;
    const char* text;
    char32_t sample; // a character of the text that the font must really have
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.family;
}

class TextRenderTest : public UiRenderTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(TextRenderTest, TextDrawsInsideItsRectangleInItsFont) {
    const FontCase& c = GetParam();
    auto font = ui::Font::Find(c.family);
    ASSERT_TRUE(font);
    // Lit pixels alone would not prove the font right, since a box drawn for a missing glyph
    // lights some too.
    EXPECT_TRUE(font->HasGlyph(c.sample)) << c.family << " lacks the glyphs of " << c.text;
    SceneObject& label = Box("Label", nullptr, {400, 300}, {600, 120});
    auto& text = label.AddComponent<ui::Text>();
    text.fontFamily = c.family;
    text.fontSize = 48;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.text = c.text;
    Draw();
    EXPECT_GT(LitPixels({100, 240, 600, 120}), 200) << c.family;
    // The label covers y from 240 to 360. The bands above and below it start 10 pixels away and
    // must stay dark.
    EXPECT_EQ(LitPixels({0, 0, 800, 230}) + LitPixels({0, 370, 800, 230}), 0) << c.family;
    ASSERT_TRUE(text.texture());
    EXPECT_GT(text.texture()->width(), 48);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextRenderTest,
                         ::testing::Values(FontCase{"Comfortaa", "Hello, Nuppi!", U'N'},
                                           FontCase{"Comfortaa", "Привет", U'П'},
                                           FontCase{"Quicksand", "Nuppi's World", U'W'},
                                           FontCase{"MotoyaLMaru", "こんにちは", U'こ'},
                                           FontCase{"NanumSquareRound", "안녕하세요", U'안'},
                                           FontCase{"WenQuanYi Micro Hei", "你好，努比", U'你'}),
                         [](const ::testing::TestParamInfo<FontCase>& p) {
                             // Numbered, because family names may hold spaces and Comfortaa
                             // appears twice, while test names must be unique and plain.
                             return fmt::format("case{}", p.index);
                         });

TEST_F(UiRenderTest, TextWrapsToItsWidthAndBestFitShrinksIt) {
    SceneObject& label = Box("Label", nullptr, {400, 300}, {200, 300});
    auto& text = label.AddComponent<ui::Text>();
    text.fontSize = 30;
    text.text = "The little fox waters the garden";
    Draw();
    ASSERT_TRUE(text.texture());
    EXPECT_LE(text.texture()->width(), 200);
    // Kept for comparison: the same text on a single line must come out wider than the rectangle
    // but lower than this.
    int wrappedHeight = text.texture()->height();
    text.wrap = false;
    Draw();
    EXPECT_GT(text.texture()->width(), 200);
    EXPECT_LT(text.texture()->height(), wrappedHeight);

    // CJK lines break between characters, which have no spaces.
    text.wrap = true;
    text.fontFamily = "WenQuanYi Micro Hei";
    text.text = "小狐狸在花园里浇花小狐狸在花园里浇花";
    Draw();
    EXPECT_LE(text.texture()->width(), 200);
    // Eighteen characters about 30 pixels wide need some 540, so at least three lines in a width
    // of 200.
    EXPECT_GT(text.texture()->height(), 2 * 30);

    // The same label is used again. At size 60 the text is too tall for a height of 40, so best
    // fit has to shrink it, though not below bestFitMinSize.
    label.GetComponent<ui::RectTransform>()->sizeDelta = {200, 40};
    text.fontFamily = "Comfortaa";
    text.text = "Sleep well";
    text.wrap = false;
    text.fontSize = 60;
    text.bestFit = true;
    Draw();
    EXPECT_LT(text.resolvedFontSize(), 60);
    EXPECT_GE(text.resolvedFontSize(), text.bestFitMinSize);
    EXPECT_LE(text.texture()->width(), 200);
}

TEST_F(UiRenderTest, AMissingFontFamilyIsAClearErrorAndTheLabelStaysEmpty) {
    try {
        ui::Font::Find("No Such Family");
        FAIL() << "found a family that is not installed";
    } catch (const ui::FontError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("'No Such Family'"));
    }
    SceneObject& label = Box("Label", nullptr, {400, 300}, {600, 120});
    auto& text = label.AddComponent<ui::Text>();
    text.fontFamily = "No Such Family";
    text.text = "Hello";
    // Any value but 0 turns off the fixture's check for an empty error list. The number itself is
    // not compared there, so the count is checked below.
    expectErrors = 1;
    Draw();
    Draw();
    EXPECT_EQ(LitPixels({0, 0, 800, 600}), 0);
    ASSERT_EQ(errors.size(), 1u); // said once, not every frame
    // The message names the label by its path in the scene, from the canvas object down.
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Canvas/Label"));
}

} // namespace
} // namespace nuppi::test
