// The shelf's picture requests: from the live folder (with its default file, and a picture that
// cannot show deleted), and from the built-in resources (the default path once, then down
// through the sizes), and what asking too early gives.
#include "engine/platform/image.h"
#include "engine/render/texture.h"
#include "online/shelf/shelf_texture_request.h"
#include "online_fixture.h"

#include <atomic>

namespace nuppi::test {
namespace {

using namespace QBBookshelf;

class TextureRequestTest : public OnlineTest {
protected:
    bool Finish(QBBookshelfTextureRequest& r) {
        return RunUntil([&] { return r.IsDone(); });
    }
    std::filesystem::path WritePicture(const std::string& name, int w, int h) {
        files::WriteBytes(data() / name, EncodePng(Image(w, h, 0x336699ffu)));
        return data() / name;
    }
};

TEST_F(TextureRequestTest, ADiskRequestReadsTheFileOrItsDefault) {
    const auto picture = WritePicture("brick_en.jpg", 16, 9);
    struct Case {
        const char* what;
        std::filesystem::path file, fallback;
        bool texture;
    };
    const Case cases[] = {
        {"the file", picture, data() / "missing.jpg", true},
        {"its default", data() / "brick_de.jpg", picture, true},
        {"neither", data() / "a.jpg", data() / "b.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBBookshelfDiskTextureRequest r(c.file, c.fallback);
        ASSERT_TRUE(Finish(r));
        EXPECT_EQ(r.GetTexture() != nullptr, c.texture);
        EXPECT_EQ(r.filePath(), c.texture ? picture : std::filesystem::path());
    }
    EXPECT_TRUE(files::Exists(picture));
    EXPECT_EQ(logged.Errors(), 0);
}

// What a failed download leaves (no picture, or a placeholder's size) is deleted when first
// loaded, so the built-in picture shows instead and the next refresh fetches it again.
TEST_F(TextureRequestTest, APictureThatCannotShowIsDeleted) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"not a picture", Bytes{'n', 'o', 'p', 'e'}},
        {"8 x 8", EncodePng(Image(8, 8, 0xffffffffu))},
        {"2 x 2", EncodePng(Image(2, 2, 0xffffffffu))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = data() / "book_en.jpg";
        files::WriteBytes(file, c.bytes);
        QBBookshelfDiskTextureRequest r(file);
        ASSERT_TRUE(Finish(r));
        EXPECT_EQ(r.GetTexture(), nullptr);
        EXPECT_FALSE(files::Exists(file));
        EXPECT_TRUE(r.IsDone()) << "and stays done without decoding again";
    }
    // A real picture of a placeholder's width but another height shows.
    QBBookshelfDiskTextureRequest tall(WritePicture("tall.jpg", 8, 16));
    ASSERT_TRUE(Finish(tall));
    EXPECT_NE(tall.GetTexture(), nullptr);
}

TEST_F(TextureRequestTest, ABuiltInPictureIsFoundDownThroughTheSizesAndTheDefault) {
    struct Case {
        const char* what;
        std::string path, fallback;
        AssetSize size;
        std::string loaded; // empty: none
    };
    const std::string products = "QBBookshelf/Products/";
    const Case cases[] = {
        // The icons are built in at one size only: two steps down from @4x.
        {"x1 only", products + "BumbleBakery/icon", "", AssetSize::x4,
         products + "BumbleBakery/icon"},
        // A locale without pictures takes the default at the first size.
        {"default", products + "StarryBedtime/book_de", products + "StarryBedtime/book_en",
         AssetSize::x4, products + "StarryBedtime/book_en@4x"},
        {"at its size", products + "PuddleBoats/brick_en", products + "PuddleBoats/brick_en",
         AssetSize::x2, products + "PuddleBoats/brick_en@2x"},
        {"nowhere", products + "NoSuchApp/brick_en", products + "NoSuchApp/brick_en", AssetSize::x4,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = c.fallback.empty()
                     ? QBBookshelfTextureResourceRequestWithFallback(c.path, c.size)
                     : QBBookshelfTextureResourceRequestWithFallback(c.path, c.fallback, c.size);
        ASSERT_TRUE(Finish(r));
        EXPECT_EQ(r.GetTexture() != nullptr, !c.loaded.empty());
        EXPECT_EQ(r.loadedPath(), c.loaded);
    }
    // The plain request tries its default once.
    QBBookshelfTextureResourceRequest withDefault(products + "GardenBeetles/none",
                                                  products + "GardenBeetles/icon");
    ASSERT_TRUE(Finish(withDefault));
    EXPECT_EQ(withDefault.loadedPath(), products + "GardenBeetles/icon");
    QBBookshelfTextureResourceRequest without(products + "GardenBeetles/none");
    ASSERT_TRUE(Finish(without));
    EXPECT_EQ(without.GetTexture(), nullptr);
}

// Asked for its texture before it is done, a request gives none and says so; once done it gives
// the texture. (The workers are kept busy so that the request cannot finish before it is asked.)
TEST_F(TextureRequestTest, AskingBeforeItIsDoneGivesNothing) {
    std::atomic<bool> release{false};
    std::vector<WorkerJob<void>> blockers;
    for (int i = 0; i < 8; ++i) {
        blockers.push_back(RunOnWorker([&release] { release.wait(false); }));
    }
    QBBookshelfDiskTextureRequest r(WritePicture("icon.jpg", 16, 16));
    EXPECT_EQ(r.GetTexture(), nullptr);
    EXPECT_EQ(logged.Count("Operation not complete!"), 1);
    release = true;
    release.notify_all();
    for (auto& b : blockers) {
        b.Wait();
    }
    ASSERT_TRUE(Finish(r));
    EXPECT_NE(r.GetTexture(), nullptr);
}

} // namespace
} // namespace nuppi::test
