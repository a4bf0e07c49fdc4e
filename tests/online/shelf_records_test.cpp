// The shelf's documents, its picture names and the entries two lists give.
#include "online/shelf/shelf_downloader.h"
#include "online/shelf/shelf_records.h"
#include "online/shelf/shelf_resource_manager.h"
#include "online_fixture.h"

namespace nuppi::test {
namespace {

using namespace QBBookshelf;
using QBBookshelfXml::ItemsXml;
using QBBookshelfXml::ProductsXml;

// A name is built as form, locale part, size part, then ".jpg". Size x1 adds nothing, and an icon
// has no locale part, so German and Japanese icons share one name per size.
TEST(ShelfNames, PictureFileNamesFollowFormLocaleAndSize) {
    struct Case {
        TextureType type;
        AssetSize size;
        Locale locale;
        const char* name;
    };
    // Traced for the first row: "brick" + "_en" + "@4x" + ".jpg". DefaultLocale gives the same
    // part as _en, while _pt and _zh join their part with no underscore, as in "bookpt-BR.jpg".
    const Case cases[] = {
        {TextureType::Brick, AssetSize::x4, Locale::_en, "brick_en@4x.jpg"},
        {TextureType::Book, AssetSize::x2, Locale::_en, "book_en@2x.jpg"},
        {TextureType::Icon, AssetSize::x1, Locale::_de, "icon.jpg"},
        {TextureType::Icon, AssetSize::x4, Locale::_ja, "icon@4x.jpg"},
        {TextureType::Brick, AssetSize::x1, Locale::DefaultLocale, "brick_en.jpg"},
        {TextureType::Book, AssetSize::x1, Locale::_pt, "bookpt-BR.jpg"},
        {TextureType::Brick, AssetSize::x2, Locale::_zh, "brickzh-Hans@2x.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QBBookshelfHelper::GetItemTextureFileName(c.type, c.size, c.locale), c.name);
    }
}

// An invalid part does not stop the name from being built: the type adds "", the locale "_en" and
// size x1 "", which leaves "_en.jpg". The message in the log is the only sign of the failure.
TEST(ShelfNames, InvalidPartsAreEmptyAndLogged) {
    // The capture has to exist before the first call, because the counts below rely on it having
    // seen each message.
    LogCapture logged;
    log::SetConsole(false);
    EXPECT_EQ(QBBookshelfHelper::GetItemTextureFileName(TextureType::InvalidType, AssetSize::x1,
                                                        Locale::_en),
              "_en.jpg");
    EXPECT_EQ(logged.Count("Invalid resource type!"), 1);
    EXPECT_EQ(QBBookshelfHelper::GetAssetSizeFileSuffix(AssetSize::InvalidSize), "");
    EXPECT_EQ(logged.Count("Invalid resource size!"), 1);
    EXPECT_EQ(QBBookshelfHelper::GetLocaleFileSuffix(Locale::InvalidLocale), "");
    EXPECT_EQ(logged.Count("Invalid Locale!"), 1);
    // The console switch is set through a static call and outlives this test, so it is turned back
    // on for the tests that follow.
    log::SetConsole(true);
}

// Both limits are checked from each side: 386 is the last height for x1, 387 to 770 give x2, and
// 771 is the first for x4.
TEST(ShelfNames, ScreenHeightChoosesTheSizeClass) {
    EXPECT_EQ(AssetSizeForScreenHeight(386), AssetSize::x1);
    EXPECT_EQ(AssetSizeForScreenHeight(387), AssetSize::x2);
    EXPECT_EQ(AssetSizeForScreenHeight(770), AssetSize::x2);
    EXPECT_EQ(AssetSizeForScreenHeight(771), AssetSize::x4);
}

TEST(ShelfNames, OnlyPlainNamesBecomeFolders) {
    // Separators of either kind, a drive colon and a line break are refused anywhere in the name,
    // but dots only when they make up the whole of it: ".." fails while "...x" passes below.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:", "x\ny"}) {
        EXPECT_FALSE(QBBookshelfHelper::IsSafeProductName(bad)) << bad;
    }
    for (const char* good : {"PuddleBoats", "Puddle Boats", "boats.v2", "...x"}) {
        EXPECT_TRUE(QBBookshelfHelper::IsSafeProductName(good)) << good;
    }
    // No file system takes a folder name this long.
    EXPECT_TRUE(QBBookshelfHelper::IsSafeProductName(std::string(128, 'k')));
    EXPECT_FALSE(QBBookshelfHelper::IsSafeProductName(std::string(300, 'k')));
    // The slash is encoded too, so a name stays one segment of the address: space becomes %20, "/"
    // %2F, "?" %3F and "#" %23.
    EXPECT_EQ(QBBookshelfHelper::UrlEncodeSegment("Puddle Boats/?#"), "Puddle%20Boats%2F%3F%23");
}

// "Live" appears twice with different addresses to show which one wins, and its "TRUE" shows that
// the case of the value does not matter.
const char* kProducts = R"(<Products>
  <Product Name="Live"><StoreURL><Android.GooglePlay URL="https://a.example.com/live" IsLive="TRUE"/>
    <Android.Amazon URL="https://amazon.example.com/live" IsLive="true"/></StoreURL>
    <URLScheme><Android.GooglePlay Scheme="live://"/></URLScheme></Product>
  <Product Name="Live"><StoreURL><Android.GooglePlay URL="https://a.example.com/second" IsLive="true"/></StoreURL></Product>
  <Product Name="Hidden"><StoreURL><Android.GooglePlay URL="https://a.example.com/h" IsLive="1"/></StoreURL></Product>
  <Product Name="NoLive"><StoreURL><Android.GooglePlay URL="https://a.example.com/n"/></StoreURL></Product>
  <Product Name="AmazonOnly"><StoreURL><Android.Amazon URL="https://amazon.example.com/a" IsLive="true"/></StoreURL></Product>
  <Product Name="../../etc"><StoreURL><Android.GooglePlay URL="https://a.example.com/x" IsLive="true"/></StoreURL></Product>
</Products>)";

// For Google Play just the first and last rows survive. The others fail in turn: two products not
// live, one without an address for this store, one with a name unfit for a folder, and one item
// without a product.
const char* kItems = R"(<Shelf>
  <Item Product="Live" Type="Book" Strap="Sale"/>
  <Item Product="Hidden" Type="Brick"/>
  <Item Product="NoLive" Type="Brick"/>
  <Item Product="AmazonOnly" Type="Icon"/>
  <Item Product="../../etc" Type="Brick"/>
  <Item Type="Brick"/>
  <Item Product="Live"/>
</Shelf>)";

TEST(ShelfEntries, OnlyLiveProductsOfTheStoreAreShownInListOrder) {
    LogCapture logged;
    log::SetConsole(false);
    ItemsXml items = XmlRead<ItemsXml>(kItems);
    ProductsXml products = XmlRead<ProductsXml>(kProducts);
    auto google =
        QBBookshelfResourceManager::FillEntries(items, products, AndroidStore::GooglePlay);
    // This must stop the test on failure, since the entries are indexed right after it. "Live" is
    // listed by two items and gives two entries, so repeats are kept.
    ASSERT_EQ(google.size(), 2u);
    // The first product of a name counts; "1" is not "true"; a missing IsLive is not live.
    EXPECT_EQ(google[0], (BookshelfItemDesc{"Live", "https://a.example.com/live", "live://",
                                            TextureType::Book, Promo::Sale}));
    // An item without a type reads as InvalidType and still names its product.
    EXPECT_EQ(google[1].type, TextureType::InvalidType);
    EXPECT_EQ(logged.Count("'../../etc' left out"), 1);

    auto amazon = QBBookshelfResourceManager::FillEntries(items, products, AndroidStore::Amazon);
    // The same lists give three here: "Live", "AmazonOnly" and "Live" again, with each address
    // taken from the Amazon element.
    ASSERT_EQ(amazon.size(), 3u);
    EXPECT_EQ(amazon[0].storeUrl, "https://amazon.example.com/live");
    EXPECT_EQ(amazon[1].product, "AmazonOnly");
    log::SetConsole(true);
}

TEST(ShelfEntries, UnreadableDocumentsGiveNothing) {
    LogCapture logged;
    log::SetConsole(false);
    // One optional serves all four attempts. It starts empty, so a value after any of them would
    // mean that a failed read had filled it.
    std::optional<ItemsXml> items;
    // An unknown Type makes the whole document unreadable, unlike a missing one, which reads as
    // InvalidType.
    QBBookshelfXmlParser::DeserialezeXML(items, "<Shelf><Item Type=\"Cube\"/></Shelf>");
    EXPECT_FALSE(items);
    QBBookshelfXmlParser::DeserialezeXML(items, "<Products/>");
    EXPECT_FALSE(items);
    QBBookshelfXmlParser::DeserialezeXML(items, "not xml at all");
    EXPECT_FALSE(items);
    // This call takes a file path, where the similarly named one above takes the XML text itself.
    QBBookshelfXmlParser::DeserialiseXml(items, "/nonexistent/items.xml");
    EXPECT_FALSE(items);
    // Each of the four failures logs exactly one error: bad type, wrong root element, no XML, no
    // file.
    EXPECT_EQ(logged.Errors(), 4);
    log::SetConsole(true);
}

TEST(ShelfEntries, TheShippedListsGiveSixApps) {
    std::string root = NUPPI_RESOURCES;
    auto items = XmlRead<ItemsXml>(files::ReadText(root + "/QBBookshelf/items.xml"));
    auto products = XmlRead<ProductsXml>(files::ReadText(root + "/QBBookshelf/products.xml"));
    auto entries =
        QBBookshelfResourceManager::FillEntries(items, products, AndroidStore::GooglePlay);
    ASSERT_EQ(entries.size(), 6u);
    for (const BookshelfItemDesc& e : entries) {
        EXPECT_TRUE(e.storeUrl.starts_with("https://apps.example.com/")) << e.storeUrl;
        // Any type other than Book is looked up as a brick picture, so an entry of another type
        // would need brick files to pass.
        const char* form = e.type == TextureType::Book ? "/book_en" : "/brick_en";
        for (const char* size : {"", "@2x", "@4x"}) {
            EXPECT_TRUE(
                files::Exists(root + "/QBBookshelf/Products/" + e.product + form + size + ".png"))
                << e.product << size;
        }
        EXPECT_TRUE(files::Exists(root + "/QBBookshelf/Products/" + e.product + "/icon.png"));
    }
}

TEST_F(OnlineTest, TheLockHasOneOwnerAtATime) {
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    // The downloaders serve here simply as two distinct components, since the lock identifies its
    // owner by component.
    Component& first = a.AddComponent<QBBookshelfResourceDownloader>();
    Component& second = b.AddComponent<QBBookshelfResourceDownloader>();
    EXPECT_TRUE(QBBookshelfResourcesLock::RequestLock(first));
    // The lock is not re-entrant: even its owner gets false when asking again.
    EXPECT_FALSE(QBBookshelfResourcesLock::RequestLock(first));
    EXPECT_FALSE(QBBookshelfResourcesLock::RequestLock(second));
    // A release by a component that does not own the lock has no effect, so the first one still
    // holds it.
    QBBookshelfResourcesLock::ReleaseLock(second);
    EXPECT_TRUE(QBBookshelfResourcesLock::IsLockOwnedByComponent(first));
    // An owner that goes without giving it back does not keep it for ever.
    world.DestroyImmediate(a);
    // The first component was destroyed with its object, so its reference must not be used from
    // here on.
    EXPECT_TRUE(QBBookshelfResourcesLock::RequestLock(second));
    QBBookshelfResourcesLock::ReleaseLock(second);
    EXPECT_FALSE(QBBookshelfResourcesLock::IsLocked());
}

} // namespace
} // namespace nuppi::test
