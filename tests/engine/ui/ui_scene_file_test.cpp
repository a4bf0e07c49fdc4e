// An interface made as scene data: every control loads from YAML with its fields, references and
// sprite, and answers touches once loaded.
#include "engine/assets/scene_file.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/render_assets.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace nuppi::test {
namespace {

// Proves that a whole interface written as YAML works without any code building it. The fixture
// writes this scene and a small PNG into a temporary resource root, then installs the scene loader
// on the test world. The test loads the scene by name, runs a frame, checks fields, references and
// geometry against the values below, and ends with taps. On the 800x600 screen the 1600x1200
// reference, matched on height, halves each canvas length, so the pixel numbers in the checks are
// half of those written here.
constexpr const char* kMenu = R"(objects:
  - name: Menu
    components:
      - type: Canvas
        sortingOrder: 3
      - type: CanvasScaler
        uiScaleMode: ScaleWithScreenSize
        referenceResolution: [1600, 1200]
        matchWidthOrHeight: 1
      - type: CanvasGroup
        alpha: 0.75
    children:
      - name: Play
        components:
          - type: RectTransform
            anchorMin: [0.5, 0]
            anchorMax: [0.5, 0]
            pivot: [0.5, 0]
            anchoredPosition: [0, 120]
            sizeDelta: [300, 200]
          - type: Image
            color: "#3366CCFF"
            sprite: Sprites/Dot
            imageType: Sliced
            sliceBorder: [2, 2, 2, 2]
          - type: Button
            pressedScale: [1.1, 0.8]
        children:
          - name: Label
            components:
              - type: Text
                text: Play
                font: Quicksand
                fontSize: 40
                alignment: MiddleCenter
                color: [1, 1, 1, 1]
      - name: Languages
        components:
          - type: RectTransform
            sizeDelta: [400, 300]
          - type: ToggleGroup
          - type: VerticalLayoutGroup
            spacing: 8
            padding: { left: 4, right: 4, top: 6, bottom: 6 }
            childControlWidth: true
            childControlHeight: true
            childForceExpandWidth: true
        children:
          - name: English
            components:
              - type: RectTransform
              - type: Image
              - type: Toggle
                isOn: true
                group: ..
              - type: LayoutElement
                preferredHeight: 64
          - name: Deutsch
            components:
              - type: RectTransform
              - type: Image
              - type: Toggle
                group: ..
              - type: LayoutElement
                preferredHeight: 64
      - name: Volume
        components:
          - type: RectTransform
            anchorMin: [0, 1]
            anchorMax: [1, 1]
            sizeDelta: [-100, 60]
            anchoredPosition: [0, -100]
          - type: Image
          - type: Slider
            minValue: 0
            maxValue: 1
            value: 0.7
            fillRect: Fill
        children:
          - name: Fill
            components:
              - type: RectTransform
              - type: Image
                raycastTarget: false
)";

// The scene and sprite exist as real files, so the test goes through the same resource root and
// name lookup as any other asset.
class UiSceneFileTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_root = std::filesystem::temp_directory_path() /
                 ("nuppi_ui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(m_root / "Scenes");
        std::filesystem::create_directories(m_root / "Sprites");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(m_root / "Scenes/Menu.yaml") << kMenu;
        // The sides differ, 6 by 4, so a loader that swapped width and height would fail the
        // sprite checks.
        Bytes png = EncodePng(::nuppi::Image(6, 4, 0xffffffffu));
        // Binary mode keeps the PNG bytes from being altered by newline translation.
        std::ofstream(m_root / "Sprites/Dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        Resources::SetRoot(m_root.string());
        RegisterRenderAssets();
        SceneFiles::Install(world);
        // The error count is shared by all loads, so it starts from zero here and the test's check
        // covers its own load alone.
        SceneFiles::ResetErrorCount();
    }
    // The base fixture is torn down while the files still exist; only then is the directory
    // removed.
    void TearDown() override {
        UiTest::TearDown();
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
};

TEST_F(UiSceneFileTest, ControlsLoadWithTheirFieldsReferencesAndSprites) {
    // An ASSERT, because the lookups below dereference what this load creates.
    ASSERT_NE(world.LoadSceneNow("Menu"), nullptr);
    EXPECT_EQ(SceneFiles::ErrorCount(), 0);
    Frame();

    auto* menu = world.Find("Menu");
    ASSERT_NE(menu, nullptr);
    auto* canvasComp = menu->GetComponent<ui::Canvas>();
    EXPECT_EQ(canvasComp->sortingOrder, 3);
    EXPECT_NEAR(canvasComp->scaleFactor(), 600.f / 1200, 1e-5f); // height matched on 800x600
    EXPECT_FLOAT_EQ(menu->GetComponent<ui::CanvasGroup>()->alpha, 0.75f);

    auto* play = world.Find("Menu/Play");
    auto* image = play->GetComponent<ui::Image>();
    // The hex colour is read as bytes over 255: 0x33 is 51/255 = 0.2, 0x66 is 0.4 and 0xCC is 0.8.
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.8f, 1));
    // Stops here when the sprite is missing, since the next lines read through it.
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width(), 6);
    EXPECT_EQ(image->sprite->height(), 4);
    EXPECT_EQ(image->imageType, ui::ImageType::Sliced);
    auto* button = play->GetComponent<ui::Button>();
    // The Button entry in the YAML names no target graphic, so this reference can't come from a
    // field.
    EXPECT_EQ(button->targetGraphic.get(), image); // found beside it
    EXPECT_FLOAT_EQ(button->pressedScale.y, 0.8f);
    auto* label = world.Find("Menu/Play/Label")->GetComponent<ui::Text>();
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->fontFamily, "Quicksand");
    EXPECT_EQ(label->alignment, ui::TextAnchor::MiddleCenter);

    // The button sits 120 canvas units (60 pixels) above the bottom edge, 150 pixels wide.
    Vec2 c[4];
    play->GetComponent<ui::RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[0].y, 60, 0.01f);
    // Corners 1 and 2 are the two upper ones, so their distance in x is the width: 300 canvas
    // units at scale 0.5.
    EXPECT_NEAR(c[2].x - c[1].x, 150, 0.01f);

    auto* english = world.Find("Menu/Languages/English")->GetComponent<ui::Toggle>();
    auto* deutsch = world.Find("Menu/Languages/Deutsch")->GetComponent<ui::Toggle>();
    auto* group = world.Find("Menu/Languages")->GetComponent<ui::ToggleGroup>();
    // The path ".." in the YAML leads from the toggle to its parent, which carries the group.
    EXPECT_EQ(english->group(), group);
    EXPECT_THAT(group->ActiveToggles(), ::testing::ElementsAre(english));

    auto* slider = world.Find("Menu/Volume")->GetComponent<ui::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    // The slider drives the fill through its anchor: (0.7 - 0) / (1 - 0) = 0.7 of the width.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.7f);

    // Laid out by the group: 6 from the top, then 64 high, 8 apart.
    ui::ApplyLayout();
    Vec2 e[4], d[4];
    english->object().GetComponent<ui::RectTransform>()->GetWorldCorners(e);
    deutsch->object().GetComponent<ui::RectTransform>()->GetWorldCorners(d);
    // Both are top edges with y pointing up, so the first row minus the second is positive: 72
    // canvas units, 36 pixels.
    EXPECT_NEAR(e[1].y - d[1].y, (64 + 8) * 0.5f, 0.01f);

    // And it all answers a finger.
    int clicks = 0;
    button->onClick.Attach(button, [&] { ++clicks; });
    // The button covers x 325 to 475 and y 60 to 160 in pixels, so this point lies inside it, over
    // its label.
    Tap({400, 100});
    EXPECT_EQ(clicks, 1);
    // Corners 0 and 2 are diagonal, so their midpoint is the centre of the row.
    Vec2 deutschCentre = (d[0] + d[2]) * 0.5f;
    Tap(deutschCentre);
    EXPECT_TRUE(deutsch->isOn());
    // Nothing touched English: the shared group switched it off when Deutsch came on.
    EXPECT_FALSE(english->isOn());
}

} // namespace
} // namespace nuppi::test
