// The shelf screen as the game builds it (its template under a canvas sized by CanvasController,
// the resource manager offline with the built-in apps): its sizes on a tablet and on a phone,
// the slides on real time, the lock it takes and gives back, the gate between a picture and its
// store link, and the icon the gate shows.
#include "engine/assets/scene_file.h"
#include "engine/platform/device.h"
#include "engine/platform/image.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/localisation/register.h"
#include "foundation/ui/register.h"
#include "online/register.h"
#include "online/shelf/shelf_downloader.h"
#include "online/shelf/shelf_resource_manager.h"
#include "online/shelf/shelf_ui.h"
#include "online_fixture.h"

#include <cstdlib>

namespace nuppi::test {
namespace {

using namespace QBBookshelf;
using Type = SwipeGate::GateInstructionType;

class ShelfScreenTest : public OnlineTest {
protected:
    ShelfScreenTest() {
        ui::RegisterComponents();
        RegisterFoundationInterfaceComponents();
        RegisterFoundationLocalisationComponents();
        RegisterOnlineComponents();
        SceneFiles::Install(world);
        ui::Install(world);
        LocalisationManager::Instance().Initialize();
        QBBookshelfUI::ForgetSharedPictures();
        CanvasController::screenSizeInInches = 0;
        // The store opens only with a connection; the tests say which they have.
        setenv("NUPPI_OFFLINE", "0", 1);
        device::SetOpenUrlHook([this](const std::string& url) { opened.push_back(url); });
    }
    ~ShelfScreenTest() override {
        device::SetOpenUrlHook(nullptr);
        unsetenv("NUPPI_OFFLINE");
        CanvasController::screenSizeInInches = 0;
        QBBookshelfUI::ForgetSharedPictures();
        Input::Reset();
    }

    // The shelf's canvas on a screen of that many pixels and dots per inch, and the resource
    // manager with the built-in apps.
    void Build(int width, int height, float dpi) {
        device::SetScreen(width, height, dpi);
        Graphics::SetScreenSize(width, height);
        SceneObject& canvasObject = world.CreateObject("ShelfCanvas");
        canvasObject.SetActive(false);
        canvasObject.AddComponent<ui::Canvas>();
        auto& scaler = canvasObject.AddComponent<ui::CanvasScaler>();
        scaler.uiScaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
        scaler.matchWidthOrHeight = 1;
        canvasObject.AddComponent<CanvasController>().canvasScaler = Ref<ui::CanvasScaler>(scaler);
        screens = &world.CreateObject("Screens", &canvasObject);
        auto& rect = screens->AddComponent<ui::RectTransform>();
        rect.anchorMin = Vec2(0);
        rect.anchorMax = Vec2(1);
        canvasObject.SetActive(true);

        SceneObject& shelf = world.CreateObject("QBBookshelf");
        shelf.AddComponent<QBBookshelfResourceDownloader>();
        manager = &shelf.AddComponent<QBBookshelfResourceManager>();
        ASSERT_TRUE(RunUntil([&] { return manager->IsReady(); }));
    }
    QBBookshelfUI& Open() {
        auto screenTemplate = Resources::Load<Template>("Templates/Online/ShelfScreen");
        SceneObject* screen = screenTemplate->Instantiate(world, screens);
        screen->SetActive(true);
        return *screen->GetComponent<QBBookshelfUI>();
    }
    QBBookshelfUI& OpenAndLoad() {
        QBBookshelfUI& ui = Open();
        EXPECT_TRUE(RunUntil([&] { return ui.loadingFinished(); }));
        Frames(30); // the slide and the fades end
        return ui;
    }
    // The items of the strip, in order.
    std::vector<SceneObject*> Items(QBBookshelfUI& ui) {
        std::vector<SceneObject*> out;
        for (const auto& c : ui.scrollContentRect->object().children()) {
            if (c->activeSelf() && c->GetComponent<QBBookshelfUIItem>()) {
                out.push_back(c.get());
            }
        }
        return out;
    }
    static Vec2 CentreOf(SceneObject& o) {
        Vec2 c[4];
        o.GetComponent<ui::RectTransform>()->GetWorldCorners(c);
        return (c[0] + c[2]) / 2.f;
    }
    SwipeGate& Gate(QBBookshelfUI& ui) { return *ui.swipeGate; }
    // Runs real time on: frames of 1/60 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    SceneObject* screens = nullptr;
    QBBookshelfResourceManager* manager = nullptr;
    std::vector<std::string> opened;
};

// The sizes follow the canvas: a tablet's (reference height 768) or a phone's (500).
TEST_F(ShelfScreenTest, TheStripTakesTheSizesOfItsCanvas) {
    struct Case {
        const char* what;
        int width, height;
        float dpi;
        float strip, brick, book, strap;
    };
    const Case cases[] = {
        {"tablet", 1024, 768, 160, 256, 328, 160, 112},
        {"phone", 1280, 720, 320, 200, 256.25f, 125, 87.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.width, c.height, c.dpi);
        QBBookshelfUI& ui = OpenAndLoad();
        EXPECT_FLOAT_EQ(ui.shelfRect->sizeDelta.y, c.strip);
        EXPECT_EQ(ui.shelfRect->anchoredPosition, Vec2(0));
        EXPECT_FLOAT_EQ(ui.faderImage->color.a, 0.5f);
        const auto items = Items(ui);
        ASSERT_EQ(items.size(), 6u);
        const float widths[] = {c.brick, c.book, c.brick, c.brick, c.brick, c.book};
        float sum = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_FLOAT_EQ(items[i]->GetComponent<ui::RectTransform>()->sizeDelta.x, widths[i]);
            sum += widths[i];
        }
        auto* layout = ui.scrollContentRect->object().GetComponent<ui::HorizontalLayoutGroup>();
        EXPECT_FLOAT_EQ(ui.scrollContentRect->sizeDelta.x,
                        sum + 5 * layout->spacing + layout->padding.left + layout->padding.right);
        // "Free" on the first, "Sale" on the third, no strap on the others.
        auto strap = [&](size_t i) {
            return items[i]->GetComponent<QBBookshelfUIItem>()->strapImage;
        };
        EXPECT_TRUE(strap(0)->object().activeSelf());
        EXPECT_EQ(strap(0)->texture, QBBookshelfUI::_strapFree);
        EXPECT_EQ(strap(2)->texture, QBBookshelfUI::_strapSale);
        EXPECT_FLOAT_EQ(strap(2)->rectTransform()->sizeDelta.x, c.strap);
        EXPECT_FALSE(strap(1)->object().activeSelf());
        EXPECT_FALSE(QBBookshelfResourcesLock::IsLocked());
        world.DestroyImmediate(ui.object());
        world.DestroyImmediate(manager->object());
        world.DestroyImmediate(*screens->parent());
        CanvasController::screenSizeInInches = 0;
        Frames(1);
    }
    EXPECT_EQ(logged.Errors(), 0);
}

// A screen hidden while it loads gives the lock back, so the next screen (or the refresh) is not
// kept waiting for ever.
TEST_F(ShelfScreenTest, AScreenHiddenWhileLoadingGivesTheLockBack) {
    Build(1024, 768, 160);
    QBBookshelfUI& first = Open();
    ASSERT_TRUE(RunUntil([&] { return QBBookshelfResourcesLock::IsLockOwnedByComponent(first); }));
    first.object().SetActive(false);
    EXPECT_FALSE(QBBookshelfResourcesLock::IsLocked());
    QBBookshelfUI& second = Open();
    ASSERT_TRUE(RunUntil([&] { return second.loadingFinished(); }));
    EXPECT_EQ(second.shownItemCount(), 6);
}

// Closing half-way up slides down from where the strip is, in less than the full 0.3 s; a tap
// on a picture while it slides down opens it again and the screen stays.
TEST_F(ShelfScreenTest, ClosingAndReopeningStartFromWhereTheStripIs) {
    Build(1024, 768, 160);
    QBBookshelfUI& ui = OpenAndLoad();
    ui.Close();
    Seconds(0.1f);
    const float lowered = ui.shelfRect->anchoredPosition.y;
    EXPECT_LT(lowered, 0);
    const auto items = Items(ui);
    Tap(CentreOf(*items[0]));
    EXPECT_EQ(logged.Count("Tapped: BumbleBakery"), 1);
    Seconds(0.5f);
    ASSERT_NE(world.FindObjectOfType<QBBookshelfUI>(), nullptr) << "the screen stays";
    EXPECT_EQ(ui.shelfRect->anchoredPosition, Vec2(0));
    EXPECT_TRUE(Gate(ui).object().activeSelf());

    // From half-way up the closing slide takes less than 0.3 s.
    Tap(Vec2(5, 700)); // beside the gate's card: the gate closes
    EXPECT_FALSE(Gate(ui).object().activeSelf());
    ui.shelfRect->anchoredPosition.y = -128;
    ui.Close();
    Seconds(0.17f);
    EXPECT_EQ(world.FindObjectOfType<QBBookshelfUI>(), nullptr);
}

// The strip scrolls back to where it was left when it opens again in the same run.
TEST_F(ShelfScreenTest, ReopeningScrollsToWhereTheStripWasLeft) {
    Build(1024, 768, 160);
    QBBookshelfUI& first = OpenAndLoad();
    first.scrollRect->SetNormalizedPosition(Vec2(0.75f, 0));
    Frames(1);
    EXPECT_FLOAT_EQ(QBBookshelfUI::lastScrollPos, 0.75f);
    first.Close();
    Seconds(0.5f);
    QBBookshelfUI& second = OpenAndLoad();
    EXPECT_NEAR(second.scrollRect->normalizedPosition().x, 0.75f, 1e-3);
}

// A picture leads through the gate: no swipe, a wrong one or one finger opens nothing; the asked
// swipe opens the store link, but only a safe one; offline it shows the no-connection box.
TEST_F(ShelfScreenTest, AStoreLinkOpensOnlyThroughTheAskedSwipe) {
    Build(1024, 768, 160);
    QBBookshelfUI& ui = OpenAndLoad();
    const Vec2 centre(512, 384);
    Tap(CentreOf(*Items(ui)[2]));
    ASSERT_TRUE(Gate(ui).object().activeSelf());
    Type asked = Gate(ui).instruction();
    Swipe(centre, centre + Vec2(60, 0), Step(asked == Type::Up ? Type::Down : Type::Up, 300));
    Input::FingerDown(1, 1, centre);
    for (int i = 1; i <= 10; ++i) {
        Input::FingerMove(1, 1, centre + Step(Gate(ui).instruction(), 30.f * i));
        Frames(1);
    }
    Input::FingerUp(1, 1, centre + Step(Gate(ui).instruction(), 300));
    Frames(3);
    EXPECT_TRUE(opened.empty());
    Swipe(centre, centre + Vec2(60, 0), Step(Gate(ui).instruction(), 300));
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://apps.example.com/android/world.nuppi.puddleboats"}));
    EXPECT_FALSE(Gate(ui).object().activeSelf());

    // A downloaded link that is not https nor the store's own is never opened.
    for (const char* link : {"http://apps.example.com/x", "file:///etc/passwd", "javascript:x"}) {
        ui.GatePassed(BookshelfItemDesc{"PuddleBoats", link, "", TextureType::Brick, Promo::None});
    }
    EXPECT_EQ(opened.size(), 1u);

    // Offline the box comes up beside the screen, and its tick closes it.
    setenv("NUPPI_OFFLINE", "1", 1);
    Tap(CentreOf(*Items(ui)[0]));
    Swipe(centre, centre + Vec2(60, 0), Step(Gate(ui).instruction(), 300));
    EXPECT_EQ(opened.size(), 1u);
    SceneObject* box = world.Find("NoConnection(Clone)");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), screens);
}

// The gate shows the icon of the app tapped last, also when two taps come before any icon has
// arrived; an app without an icon shows the gate without the icon's frame.
TEST_F(ShelfScreenTest, TheGateShowsTheIconOfTheLastAppTapped) {
    Build(1024, 768, 160);
    QBBookshelfUI& ui = OpenAndLoad();
    const auto entries = manager->GetBookshelfItemDescriptors().value();
    ui.ProductTapped(entries[0]);
    ui.ProductTapped(entries[3]);
    ui::RawImage& icon = *Gate(ui).image;
    ASSERT_TRUE(RunUntil([&] { return icon.object().parent()->activeSelf(); }));
    Frames(10);
    auto expected = Resources::Load<Texture>("QBBookshelf/Products/GardenBeetles/icon");
    ASSERT_NE(icon.texture, nullptr);
    const int w = icon.texture->width();
    const int h = icon.texture->height();
    auto pixel = [](const Texture& t, int x, int y) {
        const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(*icon.texture, w / 2, h / 2),
              pixel(*expected, expected->width() / 2, expected->height() / 2));

    ui.GateFadeTapped();
    ui.ProductTapped(BookshelfItemDesc{"NoSuchApp", "https://apps.example.com/none", "",
                                       TextureType::Brick, Promo::None});
    Frames(10);
    EXPECT_TRUE(Gate(ui).object().activeSelf());
    EXPECT_FALSE(icon.object().parent()->activeSelf());
}

// An icon entry is as wide as a brick and cut by the brick's outline (here its picture is a
// downloaded one in the live folder).
TEST_F(ShelfScreenTest, IconEntriesTakeTheBricksWidthAndOutline) {
    Build(1024, 768, 160);
    const auto live = data() / "Bookshelf";
    files::WriteText(live / "items.xml",
                     "<Shelf><Item Product=\"PuddleBoats\" Type=\"Icon\"/></Shelf>");
    files::CreateFolder(live / "PuddleBoats");
    files::WriteBytes(live / "PuddleBoats" /
                          QBBookshelfHelper::GetItemTextureFileName(TextureType::Icon),
                      EncodePng(Image(64, 64, 0xff0000ffu)));
    world.DestroyImmediate(manager->object());
    SceneObject& shelf = world.CreateObject("QBBookshelf");
    shelf.AddComponent<QBBookshelfResourceDownloader>();
    manager = &shelf.AddComponent<QBBookshelfResourceManager>();
    ASSERT_TRUE(RunUntil([&] { return manager->IsReady(); }));

    QBBookshelfUI& ui = OpenAndLoad();
    const auto items = Items(ui);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0]->GetComponent<ui::RectTransform>()->sizeDelta.x, 328);
    // The brick's outline leaves the corner clear and the middle whole.
    const Texture& cut = *items[0]->GetComponent<QBBookshelfUIItem>()->productImage->texture;
    const Texture& brick = *QBBookshelfUI::_brickMask;
    auto alpha = [](const Texture& t, float u, float v) {
        int x = std::min(t.width() - 1, static_cast<int>(u * t.width()));
        int y = std::min(t.height() - 1, static_cast<int>(v * t.height()));
        return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(cut, 0.5f, 0.5f), alpha(brick, 0.5f, 0.5f));
    EXPECT_EQ(alpha(cut, 0.01f, 0.01f), alpha(brick, 0.01f, 0.01f));
}

} // namespace
} // namespace nuppi::test
