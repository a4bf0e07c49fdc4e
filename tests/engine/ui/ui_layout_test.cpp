// Where rectangles land: anchors, pivots, the canvas scaler on the shapes of screen the game
// supports, and the layout groups.
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

#include <functional>

namespace nuppi::test {
namespace {

// Small trees of rectangles are built under the fixture's canvas and their corners compared, in
// screen pixels with y growing upward, with positions worked out by hand. Plain anchoring is read
// straight from the RectTransform; tests of groups and fitters first run ui::ApplyLayout() or a
// whole Frame(), which write the places and sizes, then read them back through ChildCorners.
// Corner arrays run bottom left, top left, top right, bottom right. Tables of cases drive the
// anchor, scaler and changed-tree tests, and positions may differ by 0.01 pixel on each axis.
void ExpectNear(const Vec2& got, const Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

// One placement and two opposite corners it must give. With no turn involved, these two fix the
// whole rectangle.
struct AnchorCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent and of the rectangle itself; position and
    // sizeDelta are canvas units. sizeDelta is added to the span between the anchors: "stretched
    // with margins" spans 800x600, less 40 and 20 gives 760x580, so centred it runs from (20, 10)
    // to (780, 590).
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Vec2 bottomLeft, topRight; // screen pixels on 800x600 at scale 1
};

// GoogleTest finds this through the argument's namespace and prints the case's name on failure, in
// place of the struct's raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

// UiTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, CornersFollowAnchorsPivotAndOffsets) {
    const AnchorCase& c = GetParam();
    SceneObject& o = world.CreateObject("Box", canvasObject);
    auto& rt = o.AddComponent<ui::RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    Vec2 corners[4];
    // The corners are asked for without running a frame, so they must follow from the fields as
    // just set.
    rt.GetWorldCorners(corners);
    ExpectNear(corners[0], c.bottomLeft, "bottom left");
    ExpectNear(corners[2], c.topRight, "top right");
    // The remaining corners mix the coordinates of the two given ones, which also pins down the
    // order of the array.
    ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, "top left");
    ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom right");
}

// Where the anchors are apart, the position counts from a point between them chosen by the pivot.
// "anchors spanning the middle" covers 200..600 by 150..450, and moving it 10 to the right gives
// 210..610.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTest,
    ::testing::Values(
        AnchorCase{"centred",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {100, 50},
                   {350, 275},
                   {450, 325}},
        AnchorCase{"offset from centre",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {30, -20},
                   {100, 50},
                   {380, 255},
                   {480, 305}},
        AnchorCase{"bottom left, pivot in its corner",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   {10, 20},
                   {110, 70}},
        AnchorCase{"top right, pivot in its corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   {690, 540},
                   {790, 590}},
        AnchorCase{"stretched with margins",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {0, 0},
                   {-40, -20},
                   {20, 10},
                   {780, 590}},
        AnchorCase{"bottom band", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 80}, {0, 30}, {800, 110}},
        AnchorCase{
            "left column", {0, 0}, {0, 1}, {0, .5f}, {0, 0}, {120, -100}, {0, 50}, {120, 550}},
        AnchorCase{"pivot at top of a centred box",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, 1},
                   {0, 0},
                   {100, 50},
                   {350, 250},
                   {450, 300}},
        AnchorCase{"anchors spanning the middle",
                   {.25f, .25f},
                   {.75f, .75f},
                   {.5f, .5f},
                   {10, 0},
                   {0, 0},
                   {210, 150},
                   {610, 450}}),
    [](const ::testing::TestParamInfo<AnchorCase>& p) {
        std::string n = p.param.name;
        for (char& ch : n) {
            // Test names may hold only letters, digits and underscores, so "offset from centre"
            // becomes "offset_from_centre". The cast matters because isalnum is undefined for
            // negative char values. Names must still differ after the replacement.
            if (!isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

TEST_F(UiTest, ChildrenLayOutInTheirParentAndTurnAndScaleAboutThePivot) {
    // Covers 300..500 by 250..350 on the screen, so anchors of {1, 1} inside it mean the point
    // (500, 350).
    SceneObject& panel = Box("Panel", nullptr, {400, 300}, {200, 100});
    SceneObject& child = world.CreateObject("Child", &panel);
    auto& rt = child.AddComponent<ui::RectTransform>();
    rt.anchorMin = {1, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {1, 1};
    rt.sizeDelta = {40, 20};
    Vec2 c[4];
    rt.GetWorldCorners(c);
    ExpectNear(c[2], {500, 350}, "pinned to the panel's top right");
    ExpectNear(c[0], {460, 330}, "its size below and left of that");

    // An object without a rectangle of its own fills its parent.
    SceneObject& plain = world.CreateObject("Plain", &panel);
    // ComputeUiRect takes the object and not a RectTransform, so it also answers for one that has
    // none. Its min and max are in the rectangle's own space until ToScreen turns them into
    // pixels.
    ui::UiRect pr = ui::ComputeUiRect(plain);
    ExpectNear(pr.ToScreen(pr.min), {300, 250}, "fills: bottom left");
    ExpectNear(pr.ToScreen(pr.max), {500, 350}, "fills: top right");

    // Scale 2 about the top-right pivot keeps that corner and doubles the rest.
    child.SetLocalScale(Vec3(2, 2, 1));
    rt.GetWorldCorners(c);
    ExpectNear(c[2], {500, 350}, "scaled: the pivot stays");
    // 40x20 becomes 80x40, all of it growing away from the pivot: 500 - 80 = 420 and 350 - 40 =
    // 310.
    ExpectNear(c[0], {420, 310}, "scaled: twice the size");

    // A half turn about the pivot puts the rectangle above and right of it.
    child.SetLocalScale(1.f);
    // The scale is back at 1 before the turn, or the width below would be 80.
    child.SetLocalEulerAngles({0, 0, 180});
    // After a half turn corner 0 is no longer the lowest and leftmost, so the test reads the
    // upright bounds: x, y, then width.
    Vec4 b = ui::ComputeUiRect(child).ScreenBounds();
    EXPECT_NEAR(b.x, 500, 0.01f);
    EXPECT_NEAR(b.y, 350, 0.01f);
    EXPECT_NEAR(b.z, 40, 0.01f);
}

// The box covers 100..300 by 100..200 pixels, and the viewport is its x, y, width and height, the
// horizontal ones divided by 800 and the vertical ones by 600. The tolerance is tighter than for
// pixels, since 0.01 of the width would already be 8 pixels.
TEST_F(UiTest, ViewportIsInFractionsOfTheScreen) {
    auto& rt = *Box("Box", nullptr, {200, 150}, {200, 100}).GetComponent<ui::RectTransform>();
    Vec4 v = rt.GetViewport();
    EXPECT_NEAR(v.x, 100.f / 800, 1e-4f);
    EXPECT_NEAR(v.y, 100.f / 600, 1e-4f);
    EXPECT_NEAR(v.z, 200.f / 800, 1e-4f);
    EXPECT_NEAR(v.w, 100.f / 600, 1e-4f);
}

struct ScalerCase {
    const char* name;
    Vec2 screen;
    // 0 follows the width alone, 1 the height alone, and values between blend the two.
    float match;
    // For 1024x768 the ratios to 1280x720 are 0.8 and 1.0667; halfway gives the square root of
    // their product, 0.92376.
    float scale;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.name;
}

class ScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerTest, ScalesFromTheReferenceResolution) {
    const ScalerCase& c = GetParam();
    // Replaces the 800x600 that SetUp chose; the next test's SetUp puts that back.
    Graphics::SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    auto& scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = c.match;
    // Read straight after the fields are set, with no frame run between.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);

    // The canvas covers the screen whatever its shape.
    SceneObject& full = world.CreateObject("Full", canvasObject);
    auto& frt = full.AddComponent<ui::RectTransform>();
    frt.anchorMin = {0, 0};
    frt.anchorMax = {1, 1};
    frt.sizeDelta = {0, 0};
    Vec2 fc[4];
    frt.GetWorldCorners(fc);
    ExpectNear(fc[0], {0, 0}, "full: bottom left");
    // At scale 0.8 the canvas is 1280x960 units, which must come back as 1024x768 pixels.
    ExpectNear(fc[2], c.screen, "full: top right");

    // A button anchored to the bottom-right corner keeps its margin, in canvas units.
    auto& rt = *Box("Button", nullptr, {0, 0}, {200, 100}).GetComponent<ui::RectTransform>();
    // Box anchored the rectangle to the bottom left by its centre. Moving both anchors and the
    // pivot to the bottom right leaves only the size from that call in force.
    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0};
    rt.anchoredPosition = {-40, 40};
    Vec2 bc[4];
    rt.GetWorldCorners(bc);
    // At scale 0.8 the margin of 40 units is 32 pixels, so on 1024x768 the corner is at (992, 32)
    // and the width checked next is 160.
    ExpectNear(bc[3], {c.screen.x - 40 * c.scale, 40 * c.scale}, "corner button");
    EXPECT_NEAR(bc[2].x - bc[1].x, 200 * c.scale, 0.01f);
    // The left edge must stay on the screen too, for the narrower shapes as well.
    EXPECT_GE(bc[1].x, 0.f);
}

// 4:3 and 21:9 screens against a 16:9 reference: matching the width, the height, or halfway in
// log space (the geometric mean of the two ratios).
INSTANTIATE_TEST_SUITE_P(
    Shapes, ScalerTest,
    ::testing::Values(ScalerCase{"fourThreeWidth", {1024, 768}, 0, 0.8f},
                      ScalerCase{"fourThreeHeight", {1024, 768}, 1, 768.f / 720},
                      ScalerCase{"fourThreeHalf", {1024, 768}, 0.5f, 0.92376f},
                      ScalerCase{"wideWidth", {2520, 1080}, 0, 2520.f / 1280},
                      ScalerCase{"wideHeight", {2520, 1080}, 1, 1.5f},
                      ScalerCase{"wideHalf", {2520, 1080}, 0.5f, 1.71846f}),
    [](const ::testing::TestParamInfo<ScalerCase>& p) { return std::string(p.param.name); });

TEST_F(UiTest, ConstantPixelSizeUsesItsScaleFactor) {
    auto& scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler.scaleFactor = 2;
    auto& rt = *Box("Box", nullptr, {100, 100}, {50, 50}).GetComponent<ui::RectTransform>();
    Vec2 c[4];
    rt.GetWorldCorners(c);
    ExpectNear(c[0], {150, 150}, "doubled");
    ExpectNear(c[2], {250, 250}, "doubled");
}

// Bottom-left corners of each child's rectangle, in screen pixels.
std::vector<Vec2> ChildCorners(SceneObject& parent) {
    // Holds one entry for each child in child order, those that opt out of layout included, so an
    // index here matches the same index in the parent.
    std::vector<Vec2> out;
    for (auto& c : parent.children()) {
        Vec2 corners[4];
        ui::ComputeUiRect(*c).Corners(corners);
        out.push_back(corners[0]);
    }
    return out;
}

TEST_F(UiTest, VerticalGroupStacksChildrenWithPaddingAndSpacingAndTheFitterSizesIt) {
    SceneObject& list = world.CreateObject("List", canvasObject);
    auto& rt = list.AddComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1}; // hangs from the screen's top left
    // The height of 10 is only a start: the fitter replaces it, while the width of 300 stays.
    rt.sizeDelta = {300, 10};
    auto& g = list.AddComponent<ui::VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the expected positions show: items start 10 in and
    // 5 down, and 300 - 10 - 20 leaves them 270 wide.
    g.padding = {10, 20, 5, 15};
    g.spacing = 4;
    g.childControlWidth = true;
    g.childForceExpandWidth = true;
    // Lets the group set heights from each item's preferredHeight; the items' own rectangles are
    // given no size here.
    g.childControlHeight = true;
    auto& fit = list.AddComponent<ui::ContentSizeFitter>();
    fit.verticalFit = ui::FitMode::PreferredSize;
    for (float h : {40.f, 60.f, 30.f}) {
        SceneObject& item = world.CreateObject("Item", &list);
        item.AddComponent<ui::RectTransform>();
        item.AddComponent<ui::LayoutElement>().preferredHeight = h;
    }
    // An item that opts out keeps its own place and takes no room.
    SceneObject& loose = Box("Loose", &list, {0, 0}, {10, 10});
    loose.AddComponent<ui::LayoutElement>().ignoreLayout = true;
    ui::ApplyLayout();

    // 5 + 40 + 4 + 60 + 4 + 30 + 15
    EXPECT_NEAR(rt.size().y, 158, 0.01f);
    auto corners = ChildCorners(list);
    // The list hangs by its top edge, so a new height moves only its bottom and items are counted
    // down from 600. Each expected y is an item's lower edge, 555 for the first.
    ExpectNear(corners[0], {10, 600 - 5 - 40}, "first item");
    ExpectNear(corners[1], {10, 600 - 5 - 40 - 4 - 60}, "second item");
    ExpectNear(corners[2], {10, 600 - 5 - 40 - 4 - 60 - 4 - 30}, "third item");
    // Width expands inside the padding.
    EXPECT_NEAR(list.child(0).GetComponent<ui::RectTransform>()->size().x, 270, 0.01f);
    // It is anchored to the list's bottom-left corner, which the fitted height puts at y = 600 -
    // 158 = 442. Its centre sits there, so its own corner is 5 further left and down: (-5, 437).
    ExpectNear(corners[3], {-5, 595 - 158}, "the loose one is where it was put");
}

// No childControl flag is set, so the group moves the children and leaves their widths and heights
// alone.
TEST_F(UiTest, HorizontalGroupCentresChildrenThatKeepTheirSizes) {
    SceneObject& row = Box("Row", nullptr, {400, 300}, {400, 100});
    auto& g = row.AddComponent<ui::HorizontalLayoutGroup>();
    g.spacing = 20;
    g.childAlignment = ui::TextAnchor::MiddleCenter;
    Box("A", &row, {0, 0}, {50, 40});
    Box("B", &row, {0, 0}, {70, 60});
    ui::ApplyLayout();
    // 50 + 20 + 70 = 140 wide, centred in 400: starts 130 in from the row's left (200).
    auto corners = ChildCorners(row);
    // Each child is centred in height by itself about y = 300: A is 40 high and starts at 280, B
    // is 60 high and starts at 270. B's x is 330 + 50 + 20 = 400.
    ExpectNear(corners[0], {330, 280}, "A");
    ExpectNear(corners[1], {400, 270}, "B");
}

// The frame's layout keeps the list of groups and fitters it found while the tree keeps its
// shape; every change of shape, and a group switched on, must be seen the same frame.
struct TreeChange {
    const char* name;
    // Before the first frames: the row (with A and B) is under the canvas, without a group.
    std::function<void(SceneObject& canvas, SceneObject& row)> before;
    // Runs after two frames and must leave the row active under the canvas with an enabled
    // centring group, since one set of expected corners serves every case.
    std::function<void(SceneObject& canvas, SceneObject& row)> change;
};

void PrintTo(const TreeChange& c, std::ostream* os) {
    *os << c.name;
}

// Spacing and alignment must stay equal to those in
// HorizontalGroupCentresChildrenThatKeepTheirSizes, whose corners are expected here too. The
// reference returned lets a case switch the new group off at once.
ui::HorizontalLayoutGroup& CentringGroup(SceneObject& o) {
    auto& g = o.AddComponent<ui::HorizontalLayoutGroup>();
    g.spacing = 20;
    g.childAlignment = ui::TextAnchor::MiddleCenter;
    return g;
}

class LayoutKeptTest : public UiTest, public ::testing::WithParamInterface<TreeChange> {};

// Two frames pass before the change, so that a kept list has been both built and used again, and
// just one after it, so that a late answer fails.
TEST_P(LayoutKeptTest, AChangedTreeIsLaidOutAgainThatFrame) {
    SceneObject& row = Box("Row", nullptr, {400, 300}, {400, 100});
    Box("A", &row, {0, 0}, {50, 40});
    Box("B", &row, {0, 0}, {70, 60});
    GetParam().before(*canvasObject, row);
    Frame();
    Frame();
    // Without this a case could pass because the row was centred from the start. While the row is
    // under the canvas and not laid out, A's left edge is at 200 - 25 = 175.
    ASSERT_NE(ChildCorners(row)[0].x, 330.f) << "laid out too early";
    GetParam().change(*canvasObject, row);
    Frame();
    // As the centring group lays them out (HorizontalGroupCentresChildrenThatKeepTheirSizes).
    auto corners = ChildCorners(row);
    // Stops the test before the indexing below if a child went missing.
    ASSERT_EQ(corners.size(), 2u);
    ExpectNear(corners[0], {330, 280}, "A");
    ExpectNear(corners[1], {400, 270}, "B");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutKeptTest,
    ::testing::Values(
        TreeChange{"group_added", [](SceneObject&, SceneObject&) {},
                   [](SceneObject&, SceneObject& row) { CentringGroup(row); }},
        TreeChange{"group_switched_on",
                   [](SceneObject&, SceneObject& row) { CentringGroup(row).SetEnabled(false); },
                   [](SceneObject&, SceneObject& row) {
                       // The component was there all along, so neither objects nor components are
                       // added: enabling it must be enough by itself.
                       row.GetComponent<ui::HorizontalLayoutGroup>()->SetEnabled(true);
                   }},
        TreeChange{"row_switched_on",
                   [](SceneObject&, SceneObject& row) {
                       CentringGroup(row);
                       row.SetActive(false);
                   },
                   [](SceneObject&, SceneObject& row) { row.SetActive(true); }},
        TreeChange{"row_moved_under_the_canvas",
                   [](SceneObject&, SceneObject& row) {
                       CentringGroup(row);
                       // The row leaves the canvas before the first frame, taking its group and
                       // children along, so the frames before the change do not find it there.
                       row.SetParent(nullptr, false);
                   },
                   [](SceneObject& canvas, SceneObject& row) { row.SetParent(&canvas, false); }}),
    [](const ::testing::TestParamInfo<TreeChange>& p) { return std::string(p.param.name); });

TEST_F(UiTest, AFitterFollowsWhatItFitsEachFrameAndAControlAddedLaterAnswers) {
    // Nothing of the tree's shape changes here: the fitter must still read its child's new size.
    SceneObject& list = world.CreateObject("List", canvasObject);
    auto& rt = list.AddComponent<ui::RectTransform>();
    rt.sizeDelta = {300, 10};
    // Padding and spacing stay at their defaults, so the fitted height is just the item's: 40,
    // then 70.
    auto& g = list.AddComponent<ui::VerticalLayoutGroup>();
    g.childControlHeight = true;
    list.AddComponent<ui::ContentSizeFitter>().verticalFit = ui::FitMode::PreferredSize;
    SceneObject& item = world.CreateObject("Item", &list);
    item.AddComponent<ui::RectTransform>();
    auto& element = item.AddComponent<ui::LayoutElement>();
    element.preferredHeight = 40;
    Frame();
    EXPECT_NEAR(rt.size().y, 40, 0.01f);
    // Only a number changes. Keeping the last sizes along with the list of groups would leave the
    // list at 40.
    element.preferredHeight = 70;
    Frame();
    EXPECT_NEAR(rt.size().y, 70, 0.01f);

    // A button made after the frames began springs back from its press like any other.
    auto& image = ImageBox("Late", nullptr, {600, 200}, {100, 80});
    auto& button = image.object().AddComponent<ui::Button>();
    // Gives the new button a frame in the world before the finger lands on it.
    Frame();
    Down({600, 200});
    EXPECT_GT(button.pressScale().x, 1.f);
    Up({600, 200});
    // Thirty frames of 1/60 make half a second, by which the spring must have settled: the last
    // check allows only float rounding, not a scale still on its way to 1.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(button.pressScale().x, 1.f);
}

TEST_F(UiTest, GridFillsRowsFromTheTopLeft) {
    SceneObject& grid = Box("Grid", nullptr, {400, 300}, {330, 300});
    auto& g = grid.AddComponent<ui::GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    // Left 5, right 5 and top 10. The width left is 330 - 10 = 320, exactly three cells and two
    // gaps, so an exact fit must still count as three columns.
    g.padding = {5, 5, 10, 0};
    for (int i = 0; i < 5; ++i) {
        // The boxes start at 1x1. The first one's lower corner 60 below the grid's top, 10 of
        // padding and 50 of cell, shows that the group gives them the cell size.
        Box("Cell", &grid, {0, 0}, {1, 1});
    }
    ui::ApplyLayout();
    // Three columns fit in 320 (5 + 100 + 10 + 100 + 10 + 100); the grid's top is at 450.
    auto corners = ChildCorners(grid);
    ExpectNear(corners[0], {240, 450 - 10 - 50}, "first");
    ExpectNear(corners[2], {460, 450 - 10 - 50}, "third, end of the row");
    ExpectNear(corners[3], {240, 450 - 10 - 50 - 5 - 50}, "fourth, second row");
    // Axis 1 is the height: two rows, the gap between them, and the top padding, the bottom one
    // being 0.
    EXPECT_NEAR(g.PreferredSize(1), 10 + 50 + 5 + 50, 0.01f);

    // Three columns would still fit; the fixed count must win, and the same group must lay its
    // children out anew.
    g.constraint = ui::GridConstraint::FixedColumnCount;
    g.constraintCount = 2;
    ui::ApplyLayout();
    corners = ChildCorners(grid);
    ExpectNear(corners[2], {240, 450 - 10 - 50 - 5 - 50}, "two columns: third starts row two");
}

} // namespace
} // namespace nuppi::test
