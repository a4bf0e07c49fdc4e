/*
 * Checks pictures in three steps: encoding and decoding in memory, loading from a file, and saving
 * through the gallery. Pattern supplies a picture whose pixels reveal mix-ups of channels, rows or
 * alpha; PNG has to return it exactly, while JPEG is held to an average error. Bad picture data
 * throws ImageError and a missing file throws FileError. The gallery instead reports through a
 * callback, so its tests go through SaveAndWait, which pumps RunMainThreadCalls until the report
 * arrives.
 */
#include "engine/platform/gallery.h"
#include "engine/platform/image.h"
#include "engine/platform/worker.h"
#include "platform_fixtures.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace nuppi {
namespace {

using testing::TempDir;

// A picture with a different colour in each pixel, and a see-through corner, so that swapped
// channels, flipped rows or a lost alpha all show.
Image Pattern(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.At(x, y);
            // Red runs from 0 at the left to 255 at the right: for a width of 13, x = 6 gives 127
            // and x = 12 gives 255. The max keeps a picture one pixel wide from dividing by zero.
            p[0] = std::uint8_t(x * 255 / std::max(w - 1, 1));
            p[1] = std::uint8_t(y * 255 / std::max(h - 1, 1));
            p[2] = std::uint8_t((x + y) % 2 ? 200 : 40);
            // The clear pixels keep their colour: in the 13 by 7 picture, pixel (1, 0) has red 21
            // under alpha 0. An encoder that blanks or multiplies by alpha would lose that.
            p[3] = x < 2 && y < 2 ? 0 : 255;
        }
    }
    return image;
}

TEST(Image, PngKeepsEveryPixel) {
    Image original = Pattern(13, 7);
    Bytes png = EncodePng(original);
    // ASSERT, since the next line indexes into the data.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Image back = DecodeImage(png, "pattern.png");
    EXPECT_EQ(back.width, 13);
    EXPECT_EQ(back.height, 7);
    EXPECT_EQ(back.pixels, original.pixels);
}

TEST(Image, JpegKeepsThePictureCloseAtItsQuality) {
    // Smooth colours: what a painting mostly is, and what JPEG is for.
    Image original(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = original.At(x, y);
            // The largest values are 63 * 4 = 252 and 47 * 5 = 235, so neither channel wraps round
            // and makes a hard edge. Green grows downwards, which the last check uses to notice
            // flipped rows.
            p[0] = std::uint8_t(x * 4);
            p[1] = std::uint8_t(y * 5);
            p[2] = 128;
        }
    }
    Bytes best = EncodeJpeg(original, 95);
    Bytes small = EncodeJpeg(original, 10);
    EXPECT_EQ(best[0], 0xff);
    EXPECT_EQ(best[1], 0xd8);
    EXPECT_LT(small.size(), best.size());
    Image back = DecodeImage(best, "painting.jpg");
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 48);
    long total = 0;
    for (std::size_t i = 0; i < back.pixels.size(); ++i) {
        if (i % 4 == 3) {
            EXPECT_EQ(back.pixels[i], 255); // JPEG has no alpha: it reads as opaque
            continue;
        }
        total += std::abs(int(back.pixels[i]) - int(original.pixels[i]));
    }
    // The mean difference over 9216 colour samples, alpha left out. Single samples may be further
    // off, as JPEG is lossy.
    EXPECT_LT(double(total) / (64 * 48 * 3), 3.0);
    // Top rows stay on top.
    EXPECT_LT(back.At(0, 0)[1], back.At(0, 47)[1]);
}

TEST(Image, AMalformedPictureIsAnErrorNamingTheFile) {
    Bytes png = EncodePng(Pattern(32, 32));
    Bytes truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    Bytes scrambled = png;
    // The PNG signature and header chunk end at byte 33, so the damage starts behind them: the
    // data still looks like a PNG, and the fault has to be found while decoding the rest.
    for (std::size_t i = 40; i < scrambled.size(); i += 3) {
        scrambled[i] ^= 0x5a;
    }
    // The segment announces a length of 16, but the data ends after 7 of those bytes.
    Bytes jpegHeaderOnly = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0};
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
        {"truncated", truncated},
        {"scrambled", scrambled},
        {"jpeg header", jpegHeaderOnly},
    };
    for (const auto& [what, bytes] : cases) {
        try {
            DecodeImage(bytes, "Bookshelf/Fox/brick_en@2x.jpg");
            // Notes the failure and carries on, so the remaining cases still run.
            ADD_FAILURE() << what << " decoded";
        } catch (const ImageError& e) {
            EXPECT_NE(std::string(e.what()).find("Bookshelf/Fox/brick_en@2x.jpg"),
                      std::string::npos)
                << what << ": " << e.what();
        }
    }
}

TEST(Image, EncodingAnEmptyPictureIsAnError) {
    EXPECT_THROW(EncodePng(Image()), ImageError);
    Image wrong(4, 4);
    // A 4 by 4 picture needs 64 bytes. With 10, an encoder trusting width and height would read
    // past the end.
    wrong.pixels.resize(10);
    EXPECT_THROW(EncodeJpeg(wrong), ImageError);
}

TEST(Image, LoadsAFile) {
    TempDir dir;
    files::WriteBytes(dir / "icon.png", EncodePng(Pattern(3, 3)));
    EXPECT_EQ(LoadImage(dir / "icon.png").pixels, Pattern(3, 3).pixels);
    // FileError and not ImageError: the failure lies in reading, before any decoding.
    EXPECT_THROW(LoadImage(dir / "none.png"), FileError);
}

// Waits, as the frame loop would, for the gallery's one report.
std::vector<GalleryResult> SaveAndWait(Image image, std::string name, PictureFormat format) {
    std::vector<GalleryResult> results;
    gallery::Save(std::move(image), std::move(name), format,
                  [&](const GalleryResult& r) { results.push_back(r); });
    // Gives up after 500 rounds of 5 ms, about 2.5 seconds, and returns an empty list, which the
    // callers' check for exactly one result turns into a failure.
    for (int frame = 0; frame < 500 && results.empty(); ++frame) {
        RunMainThreadCalls();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Nothing more arrives later.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A second pump after a pause, so that a report delivered twice is counted as two.
    RunMainThreadCalls();
    return results;
}

TEST(Gallery, SavesAPictureAndReportsOnce) {
    TempDir dir;
    gallery::SetFolder(dir / "Gallery");
    auto results = SaveAndWait(Pattern(8, 8), "NuppiCapture_3", PictureFormat::Png);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, GalleryStatus::Saved);
    EXPECT_EQ(results[0].path, dir / "Gallery" / "NuppiCapture_3.png");
    EXPECT_EQ(LoadImage(results[0].path).pixels, Pattern(8, 8).pixels);

    // The same name again replaces the picture.
    results = SaveAndWait(Image(8, 8, 0xff0000ffu), "NuppiCapture_3", PictureFormat::Jpeg);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].path, dir / "Gallery" / "NuppiCapture_3.jpg");
    // Not compared with 255 exactly, because JPEG may shift the red a little.
    EXPECT_GT(LoadImage(results[0].path).At(4, 4)[0], 240);
}

TEST(Gallery, AFolderThatCannotBeWrittenIsDenied) {
    TempDir dir;
    // A plain file holds the folder's name, so the folder cannot be made. This works whatever
    // rights the test runs with.
    files::WriteText(dir / "Gallery", "a file where the folder should be");
    gallery::SetFolder(dir / "Gallery");
    auto results = SaveAndWait(Pattern(4, 4), "NuppiCapture_1", PictureFormat::Jpeg);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, GalleryStatus::Denied);
    EXPECT_FALSE(results[0].error.empty());
}

TEST(Gallery, ANameThatLeavesTheFolderOrAnEmptyPictureIsAnException) {
    TempDir dir;
    gallery::SetFolder(dir / "Gallery");
    // Climbing out, naming a subfolder and naming nothing all arrive as a report with status
    // Exception; nothing is thrown at the caller of Save.
    for (const char* name : {"../escaped", "sub/name", ""}) {
        auto results = SaveAndWait(Pattern(4, 4), name, PictureFormat::Png);
        ASSERT_EQ(results.size(), 1u) << name;
        EXPECT_EQ(results[0].status, GalleryStatus::Exception) << name;
    }
    // Looks beside the gallery folder, where "../escaped" would have landed with its extension
    // added.
    EXPECT_FALSE(files::Exists(dir / "escaped.png"));
    auto results = SaveAndWait(Image(), "NuppiCapture_1", PictureFormat::Png);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, GalleryStatus::Exception);
    EXPECT_FALSE(results[0].error.empty());
}

} // namespace
} // namespace nuppi
