// The shelf against a storage server on loopback: the built-in lists fill an empty data folder,
// a changed list is fetched once and shown, an unchanged server gives no body, and every kind of
// failure leaves the previous shelf whole and nothing changed outside the data folder.
#include "engine/platform/device.h"
#include "engine/platform/image.h"
#include "online/shelf/bookshelf_3d.h"
#include "online/shelf/shelf_downloader.h"
#include "online/shelf/shelf_resource_manager.h"
#include "online_fixture.h"

#include <utility>

namespace nuppi::test {
namespace {

using namespace QBBookshelf;

const std::string kItemsPath = "world.nuppi.game.production/orchidia/crosssell/items.xml";
const std::string kProductsPath = "global.production/orchidia/products/products.xml";
const std::string kPicturesPath = "global.production/orchidia/products/";

std::string Products(const std::vector<std::string>& names) {
    std::string out = "<Products>";
    for (const std::string& n : names) {
        out += "<Product Name=\"" + n +
               "\"><StoreURL><Android.GooglePlay URL=\"https://apps.example.com/" + n +
               "\" IsLive=\"true\"/></StoreURL></Product>";
    }
    return out + "</Products>";
}

std::string Items(const std::vector<std::string>& names) {
    std::string out = "<Shelf>";
    for (const std::string& n : names) {
        out += "<Item Product=\"" + n + "\" Type=\"Brick\" Strap=\"None\"/>";
    }
    return out + "</Shelf>";
}

std::string Picture(std::uint32_t rgba) {
    Bytes png = EncodePng(Image(16, 9, rgba));
    return std::string(png.begin(), png.end());
}

class ShelfRefreshTest : public OnlineTest {
protected:
    // Serves a shelf of these products with pictures at the test's screen size (x1 on the
    // default screen) and icons.
    void Serve(const std::vector<std::string>& names, const std::string& version) {
        server.Put(kItemsPath, Items(names), "\"items-" + version + "\"");
        server.Put(kProductsPath, Products(names), "\"products-" + version + "\"");
        for (const std::string& n : names) {
            server.Put(kPicturesPath + n + "/" + PictureName(), Picture(0xff8040ffu),
                       "\"pic-" + n + version + "\"");
            server.Put(kPicturesPath + n + "/icon" + SizeSuffix() + ".jpg", Picture(0x40ff80ffu),
                       "\"icon-" + n + version + "\"");
        }
    }
    static std::string SizeSuffix() {
        return QBBookshelfHelper::GetAssetSizeFileSuffix(QBBookshelfHelper::GetCurrentResolution());
    }
    static std::string PictureName() {
        return QBBookshelfHelper::GetItemTextureFileName(TextureType::Brick);
    }
    // Starts the manager as the splash does, and runs until its refresh has ended (or it gave
    // up); true when the refresh ran to its end.
    bool StartShelf(std::chrono::milliseconds limit = 15s) {
        CreateManager();
        Frames(1);
        int limitWarnings = logged.Count("retry limit");
        int emptyErrors = logged.Count("has no valid products");
        const bool offline = OnlineSettings::Current().storageBase.empty();
        RunUntil(
            [&] {
                return (offline && manager->IsReady()) || manager->refreshFinished ||
                       logged.Count("retry limit") > limitWarnings ||
                       logged.Count("has no valid products") > emptyErrors;
            },
            limit);
        return manager->refreshFinished;
    }
    // The kept object of the manager and its downloader, as the splash makes it.
    void CreateManager() {
        SceneObject& o = world.CreateObject("QBBookshelf");
        o.AddComponent<QBBookshelfResourceDownloader>();
        manager = &o.AddComponent<QBBookshelfResourceManager>();
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& e :
             manager->GetBookshelfItemDescriptors().value_or(std::vector<BookshelfItemDesc>{})) {
            out.push_back(e.product);
        }
        return out;
    }
    void Restart() {
        world.DestroyImmediate(manager->object());
        Frames(1);
    }
    // Nothing outside the data folder changed.
    void ExpectOutsideUntouched() {
        EXPECT_EQ(files::ReadText(dataDir / "outside.txt"), "keep me");
        EXPECT_EQ(files::ListFolder(dataDir), (std::vector<std::string>{"data", "outside.txt"}));
    }

    StorageServer server;
    QBBookshelfResourceManager* manager = nullptr;
};

TEST_F(ShelfRefreshTest, WithoutAServerTheBuiltInShelfIsShownAndNobodyIsAsked) {
    StartShelf(2s);
    ASSERT_TRUE(manager->IsReady());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"BumbleBakery", "StarryBedtime", "PuddleBoats",
                                                 "GardenBeetles", "WindyKites", "SnowyHollow"}));
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/items.xml"));
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/products.xml"));
    EXPECT_EQ(server.AllGets(), 0);
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(ShelfRefreshTest, AChangedListIsFetchedOnceAndARestartFetchesNoBody) {
    server.Use();
    Serve({"Kites", "Drums"}, "1");
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kites", "Drums"}));
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/Kites" / PictureName()));
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/Drums" /
                              QBBookshelfHelper::GetItemTextureFileName(TextureType::Icon)));
    EXPECT_EQ(SettingsStore::Current().GetString("bookshelf.items_xml"), "\"items-1\"");
    EXPECT_EQ(SettingsStore::Current().GetString("bookshelf.Kites.Brick.etag"), "\"pic-Kites1\"");
    EXPECT_EQ(SettingsStore::Current().GetString("bookshelf.Drums.icon.etag"), "\"icon-Drums1\"");
    EXPECT_TRUE(files::ListFolder(data() / "Bookshelf_TEMP").empty());
    const int firstGets = server.AllGets();
    EXPECT_EQ(firstGets, 6);

    Restart();
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kites", "Drums"}));
    EXPECT_EQ(server.AllGets(), firstGets) << "an unchanged server sends no body";
    EXPECT_EQ(logged.Count("already up to date"), 4);

    // A new list version is fetched, with the picture that changed.
    Serve({"Drums", "Kites", "Blocks"}, "2");
    Restart();
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Drums", "Kites", "Blocks"}));
    EXPECT_EQ(logged.Errors(), 0);
    ExpectOutsideUntouched();
}

// Each failure of a list leaves the previous shelf, its files and its ETags as they were.
TEST_F(ShelfRefreshTest, FailedListsLeaveThePreviousShelfWhole) {
    server.Use();
    Serve({"Kites"}, "1");
    ASSERT_TRUE(StartShelf());
    const std::string liveItems = files::ReadText(data() / "Bookshelf/items.xml");

    struct Case {
        const char* what;
        StorageServer::File items;
    };
    const Case cases[] = {
        {"not found", {"gone", "\"items-2\"", 404}},
        {"server error", {"oops", "\"items-2\"", 500}},
        {"cut body", {Items({"Kites", "Drums", "Blocks", "Trains"}), "\"items-2\"", 200, true}},
        {"stall", {Items({"Drums"}), "\"items-2\"", 200, false, true}},
        {"no ETag", {Items({"Drums"}), "", 200, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Put(kItemsPath, c.items);
        Restart();
        EXPECT_FALSE(StartShelf(30s));
        EXPECT_EQ(logged.Count("Reached download retry limit"), &c - cases + 1);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Kites"}));
        EXPECT_EQ(files::ReadText(data() / "Bookshelf/items.xml"), liveItems);
        EXPECT_EQ(SettingsStore::Current().GetString("bookshelf.items_xml"), "\"items-1\"");
    }
    ExpectOutsideUntouched();
}

// A file that did not reach the live folder keeps no new ETag, so the next refresh fetches it
// again instead of taking the older file for it; the files that did arrive keep theirs and are
// not fetched twice. A folder in the way of the items list and of the picture makes their moves
// fail (the refresh is held at the lock while it is put there).
TEST_F(ShelfRefreshTest, AnETagIsStoredOnlyOnceItsFileIsInPlace) {
    server.Use();
    Serve({"Kites"}, "1");
    ASSERT_TRUE(StartShelf());
    Serve({"Kites"}, "2");
    Restart();
    SceneObject& holder = world.CreateObject("Holder");
    Component& lock = holder.AddComponent<QBBookshelfResourceDownloader>();
    ASSERT_TRUE(QBBookshelfResourcesLock::RequestLock(lock));
    const int downloaded = logged.Count("New bookshelf items finished");
    CreateManager();
    ASSERT_TRUE(
        RunUntil([&] { return logged.Count("New bookshelf items finished") > downloaded; }));
    const auto live = data() / "Bookshelf";
    const auto picture = live / "Kites" / PictureName();
    const std::string oldItems = files::ReadText(live / "items.xml");
    const Bytes oldPicture = files::ReadBytes(picture);
    for (const auto& path : {live / "items.xml", picture}) {
        files::Delete(path);
        files::CreateFolder(path / "in the way");
    }
    QBBookshelfResourcesLock::ReleaseLock(lock);
    ASSERT_TRUE(RunUntil([&] { return manager->refreshFinished; }));
    SettingsStore& store = SettingsStore::Current();
    EXPECT_EQ(store.GetString("bookshelf.items_xml"), "\"items-1\"");
    EXPECT_EQ(store.GetString("bookshelf.products_xml"), "\"products-2\"");
    EXPECT_EQ(store.GetString("bookshelf.Kites.Brick.etag"), "");
    EXPECT_EQ(store.GetString("bookshelf.Kites.icon.etag"), "\"icon-Kites2\"");
    EXPECT_GT(logged.Count("Exception in QBBookshelfHelper::MoveFile"), 0);
    // Out of the way again, with the old list and picture back where a failed move leaves them:
    // the old picture is not taken for the new one.
    for (const auto& path : {live / "items.xml", picture}) {
        files::DeleteFolder(path);
    }
    files::WriteText(live / "items.xml", oldItems);
    files::WriteBytes(picture, oldPicture);
    const std::string pictureUrl = kPicturesPath + "Kites/" + PictureName();
    const std::string iconUrl = kPicturesPath + "Kites/icon" + SizeSuffix() + ".jpg";
    const int items = server.Gets(kItemsPath);
    const int products = server.Gets(kProductsPath);
    const int pictures = server.Gets(pictureUrl);
    const int icons = server.Gets(iconUrl);
    Restart();
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(server.Gets(kItemsPath), items + 1);
    EXPECT_EQ(server.Gets(pictureUrl), pictures + 1);
    EXPECT_EQ(server.Gets(kProductsPath), products);
    EXPECT_EQ(server.Gets(iconUrl), icons);
    EXPECT_EQ(store.GetString("bookshelf.items_xml"), "\"items-2\"");
    EXPECT_EQ(store.GetString("bookshelf.Kites.Brick.etag"), "\"pic-Kites2\"");
    EXPECT_TRUE(files::Exists(picture));
    ExpectOutsideUntouched();
}

// What a stopped run left in the temporary folder is never taken for new: with the server
// unchanged, leftover lists naming other apps are not shown.
TEST_F(ShelfRefreshTest, LeftoversOfAnEarlierAttemptAreNotTakenForNew) {
    server.Use();
    Serve({"Kites"}, "1");
    ASSERT_TRUE(StartShelf());
    Restart();
    const auto temp = data() / "Bookshelf_TEMP";
    files::WriteText(temp / "items.xml", Items({"Drums"}));
    files::WriteText(temp / "products.xml", Products({"Drums"}));
    files::CreateFolder(temp / "Drums");
    files::WriteText(temp / "Drums" / PictureName(), Picture(0xffffffffu));
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kites"}));
    EXPECT_FALSE(files::Exists(data() / "Bookshelf/Drums"));
    EXPECT_TRUE(files::ListFolder(temp).empty());
}

// A name that is one plain segment but not a plain address part is percent-encoded: the
// pictures of "Kites #2?" are asked for under that name and land in its folder.
TEST_F(ShelfRefreshTest, NamesArePercentEncodedInAddresses) {
    server.Use();
    Serve({"Kites #2?"}, "1");
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Kites #2?"}));
    EXPECT_EQ(server.Gets(kPicturesPath + "Kites #2?/" + PictureName()), 1);
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/Kites #2?" / PictureName()));
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(ShelfRefreshTest, GarbageOrHostileListsChangeNothing) {
    server.Use();
    Serve({"Kites"}, "1");
    ASSERT_TRUE(StartShelf());
    const std::string tooLong(300, 'k');
    const std::string longList = Items({tooLong});
    for (const char* list :
         {"<Shelf><Item Product=", "<Products/>",
          "<Shelf><Item Product=\"..\" Type=\"Brick\"/></Shelf>", longList.c_str()}) {
        SCOPED_TRACE(std::string(list).substr(0, 60));
        server.Put(kItemsPath, list, std::string("\"bad-") + list + "\"");
        server.Put(kProductsPath, Products({"..", "../..", "/etc", tooLong, "Kites"}), "\"p-bad\"");
        Restart();
        EXPECT_FALSE(StartShelf());
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Kites"}));
    }
    ExpectOutsideUntouched();
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/Kites" / PictureName()));
}

TEST_F(ShelfRefreshTest, ABadPictureIsDeletedSoTheBuiltInOneShowsAndItIsFetchedAgain) {
    server.Use();
    Serve({"PuddleBoats"}, "1");
    server.Put(kPicturesPath + "PuddleBoats/" + PictureName(), "this is no picture", "\"junk\"");
    ASSERT_TRUE(StartShelf());
    const auto live = data() / "Bookshelf/PuddleBoats" / PictureName();
    ASSERT_TRUE(files::Exists(live));
    SettingsStore& store = SettingsStore::Current();
    EXPECT_EQ(store.GetString("bookshelf.PuddleBoats.Brick.etag"), "\"junk\"");
    auto entries = manager->GetBookshelfItemDescriptors().value();
    auto request = manager->LoadItemTextureAsync(entries[0]);
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->GetTexture(), nullptr);
    EXPECT_FALSE(files::Exists(live)) << "a picture that cannot show is removed";
    EXPECT_EQ(store.GetString("bookshelf.PuddleBoats.Brick.etag"), "") << "and so is its ETag";
    EXPECT_EQ(store.GetString("bookshelf.PuddleBoats.icon.etag"), "\"icon-PuddleBoats1\"");
    // The next request takes the built-in picture of that product.
    auto again = manager->LoadItemTextureAsync(entries[0]);
    ASSERT_TRUE(RunUntil([&] { return again->IsDone(); }));
    EXPECT_NE(again->GetTexture(), nullptr);
    EXPECT_FALSE(again->FromDisk());
    // And the next refresh downloads it again although its ETag did not change.
    server.Put(kPicturesPath + "PuddleBoats/" + PictureName(), Picture(0x102030ffu), "\"junk\"");
    const int gets = server.Gets(kPicturesPath + "PuddleBoats/" + PictureName());
    Restart();
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(server.Gets(kPicturesPath + "PuddleBoats/" + PictureName()), gets + 1);
    EXPECT_TRUE(files::Exists(live));
    EXPECT_EQ(store.GetString("bookshelf.PuddleBoats.Brick.etag"), "\"junk\"");
}

TEST_F(ShelfRefreshTest, AMissingLocalisedPictureFallsBackOnTheDefaultLocale) {
    server.Use();
    Serve({"Kites"}, "1");
    // Only the default-locale picture is on the server (with the "_en" device they coincide, so
    // the device asks for German here).
    struct German : QBBookshelfDeviceDetails {
        Locale GetCurrentLocale() override { return Locale::_de; }
        AssetSize GetCurrentAssetSize() override { return AssetSize::x1; }
    };
    QBBookshelfDeviceDetails::implementation = std::make_shared<German>();
    server.Put(kPicturesPath + "Kites/brick_en.jpg", Picture(0xffffffffu), "\"en\"");
    server.Put(kPicturesPath + "Kites/icon.jpg", Picture(0xffffffffu), "\"icon\"");
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(logged.Count("Texture not found for locale \"_de\", using default locale"), 1);
    EXPECT_TRUE(files::Exists(data() / "Bookshelf/Kites/brick_en.jpg"));
    auto request = manager->LoadItemTextureAsync(manager->GetBookshelfItemDescriptors()->at(0));
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    EXPECT_NE(request->GetTexture(), nullptr);
    EXPECT_TRUE(request->FromDisk());
}

TEST_F(ShelfRefreshTest, ForcedDefaultsComeBackWhenTheLiveListsShowNothing) {
    files::CreateFolder(data() / "Bookshelf");
    files::WriteText(data() / "Bookshelf/items.xml", Items({"Nobody"}));
    files::WriteText(data() / "Bookshelf/products.xml", Products({"Somebody"}));
    StartShelf(2s);
    ASSERT_TRUE(manager->IsReady());
    EXPECT_EQ(Shown().size(), 6u);
    EXPECT_EQ(logged.Errors(), 0);
}

} // namespace
} // namespace nuppi::test

namespace nuppi::test {
namespace {

using namespace QBBookshelf;

// Put on a shelf's item template: when armed, the first item laid hides the shelf at once, while
// the shelf still holds the pictures' lock, and notes whether it did hold it. Hiding the shelf
// from inside its own laying needs no luck with the worker threads: a busy machine can finish
// every picture before the shelf looks, and lay the whole row within one frame.
class HideShelfOnFirstItem : public Component {
    NUPPI_COMPONENT(HideShelfOnFirstItem, Component)
public:
    static inline SceneObject* shelfToHide = nullptr;
    static inline bool lockWasHeld = false;

protected:
    void OnEnable() override {
        if (SceneObject* shelf = std::exchange(shelfToHide, nullptr)) {
            lockWasHeld =
                QBBookshelfResourcesLock::IsLockOwnedByComponent(*shelf->GetComponent<Bookshelf>());
            shelf->SetActive(false);
        }
    }
};

TEST_F(OnlineTest, TheThreeDShelfLaysItsEntriesFromLeftToRight) {
    device::SetScreen(1024, 768, 160);
    SceneObject& shelfObject = world.CreateObject("QBBookshelf");
    shelfObject.AddComponent<QBBookshelfResourceDownloader>();
    auto& manager = shelfObject.AddComponent<QBBookshelfResourceManager>();
    SceneObject& scene = world.CreateObject("Shelf");
    scene.SetActive(false);
    SceneObject& board = world.CreateObject("Board", &scene);
    SceneObject& container = world.CreateObject("Items", &scene);
    SceneObject& item = world.CreateObject("Item", &scene);
    item.SetActive(false);
    item.AddComponent<BookshelfItem>();
    item.AddComponent<HideShelfOnFirstItem>();
    auto& shelf = scene.AddComponent<Bookshelf>();
    shelf._shelfTransform = Ref<SceneObject>(board);
    shelf.m_scrollContainer = Ref<SceneObject>(container);
    shelf.itemTemplate = Ref<SceneObject>(item);
    scene.SetActive(true);
    EXPECT_NEAR(board.localScale().x, 1024.f / 768.f, 1e-5);
    EXPECT_NEAR(container.localPosition().x, -0.5f * 1024.f / 768.f, 1e-5);
    ASSERT_TRUE(RunUntil([&] { return shelf.shownItems == 6; }));
    ASSERT_TRUE(manager.IsReady());
    const auto& laid = container.children();
    ASSERT_EQ(laid.size(), 6u);
    EXPECT_NEAR(laid[0]->localPosition().x, 0.9611111f, 1e-4);
    EXPECT_NEAR(laid[1]->localPosition().x, 2.3666667f, 1e-4);
    EXPECT_NEAR(laid[1]->localScale().x, 0.8888889f, 1e-4);
    EXPECT_EQ(laid[1]->name(), "item Item(Clone) Book");
    EXPECT_FALSE(QBBookshelfResourcesLock::IsLocked());
    // The row, longer than the board, is scaled down to fit it and stands in its middle.
    const float fit = 1024.f / 768.f * Bookshelf::kRowShareOfBoard / shelf._shelfWidth;
    EXPECT_NEAR(container.localScale().x, fit, 1e-5);
    EXPECT_NEAR(container.localScale().y, fit, 1e-5);
    EXPECT_NEAR(container.localPosition().x, -0.5f * shelf._shelfWidth * fit, 1e-5);

    // A second shelf hidden while it lays its items gives the lock back.
    SceneObject& other = world.Instantiate(scene);
    HideShelfOnFirstItem::shelfToHide = &other;
    ASSERT_TRUE(RunUntil([&] { return !other.activeSelf(); }));
    EXPECT_TRUE(HideShelfOnFirstItem::lockWasHeld);
    EXPECT_FALSE(QBBookshelfResourcesLock::IsLocked());
    Frames(3);
    EXPECT_FALSE(QBBookshelfResourcesLock::IsLocked());
}

} // namespace
} // namespace nuppi::test

namespace nuppi::test {
namespace {

using namespace QBBookshelf;

// Stopped in the middle of a refresh (the app quit or was killed): the stop is prompt, what was
// half done stays in the temporary folder, and the next start empties it and shows the shelf
// as it was before.
TEST_F(ShelfRefreshTest, StoppingInTheMiddleOfARefreshIsPromptAndLeavesTheShelfWhole) {
    server.Use();
    Serve({"Kites"}, "1");
    ASSERT_TRUE(StartShelf());
    Serve({"Drums", "Blocks"}, "2");
    server.Put(kPicturesPath + "Blocks/" + PictureName(),
               StorageServer::File{Picture(0xffffffffu), "\"slow\"", 200, false, true});
    Restart();
    CreateManager();
    ASSERT_TRUE(RunUntil([&] { return logged.Count("Drums icon downloaded.") > 0; }));
    auto before = std::chrono::steady_clock::now();
    world.DestroyImmediate(manager->object());
    Frames(2);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 200ms);
    EXPECT_TRUE(files::Exists(data() / "Bookshelf_TEMP/Drums"));

    // The next start: the lists are still the old ones; the refresh clears the leftovers.
    server.Put(kPicturesPath + "Blocks/" + PictureName(), Picture(0xffffffffu), "\"fast\"");
    ASSERT_TRUE(StartShelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Drums", "Blocks"}));
    EXPECT_TRUE(files::ListFolder(data() / "Bookshelf_TEMP").empty());
    ExpectOutsideUntouched();
}

} // namespace
} // namespace nuppi::test
