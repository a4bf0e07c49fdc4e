// Saving a painting: the file in the data folder, its copy in the gallery, one report a request.
#include "engine/platform/gallery.h"
#include "engine/platform/image.h"
#include "engine/platform/worker.h"
#include "foundation/foundation_fixture.h"
#include "foundation/pictures/screenshot_manager.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace nuppi {
namespace {

using Status = ScreenshotManager::Status;
using Result = ScreenshotManager::SaveImageResult;

// Gives each test its own data folder and gallery. Both are settings of the whole process, so the
// constructor redirects them and the destructor puts them back.
class ScreenshotTest : public FoundationTest {
protected:
    ScreenshotTest() {
        // The process id keeps test programs running side by side apart, and the test's name does
        // the same for tests within one process.
        m_dir = std::filesystem::temp_directory_path() /
                fmt::format("nuppi-pictures-{}-{}", ::getpid(),
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        // Has to be read before the next line replaces it, or the destructor would restore the
        // test's own folder.
        m_previousData = files::DataDir();
        files::SetDataDir(m_dir / "data");
        gallery::SetFolder(m_dir / "Pictures");
        // Reports are handed to the main thread and wait there until this phase runs them; without
        // it no callback would come. It also means that the callbacks run inside world.Frame(), so
        // the tests can fill a plain vector without a lock.
        world.AddPhase(FramePhase::EndOfFrame, [](float) { RunMainThreadCalls(); });
        world.CreateScene("Easel");
    }
    ~ScreenshotTest() override {
        // The settings are put back before the folder is deleted, so they do not point into a
        // removed folder.
        gallery::SetFolder({});
        files::SetDataDir(m_previousData);
        std::filesystem::remove_all(m_dir);
    }
    // Frames until the reports have come, as the game's loop would run them.
    void RunUntil(const std::vector<Result>& results, size_t count) {
        // Saving needs real time as well as frames, hence the sleep in each round. The limit of
        // 400 rounds, about two seconds of sleep, turns a report that does not come into a failed
        // check instead of a hang.
        for (int frame = 0; frame < 400 && results.size() < count; ++frame) {
            world.Frame(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Nothing more arrives later.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Delivers whatever was queued during the pause. A second report for the same request
        // would raise the size above `count` and fail the caller's check.
        Frames(3);
    }
    // A painting: red at the bottom row, blue above.
    static Texture Painting() {
        Texture t(4, 2);
        for (int x = 0; x < 4; ++x) {
            t.SetPixel(x, 0, Color(1, 0, 0, 1));
            t.SetPixel(x, 1, Color(0, 0, 1, 1));
        }
        return t;
    }
    std::filesystem::path m_dir;
    std::filesystem::path m_previousData;
};

TEST_F(ScreenshotTest, SavesIntoTheDataFolderAndTheGalleryAndReportsOnceAFrameLater) {
    std::vector<Result> results;
    Texture painting = Painting();
    ScreenshotManager::Instance().SaveImageAsync(painting, "NuppiCapture_3",
                                                 ScreenshotManager::ImageType::Png,
                                                 [&](const Result& r) { results.push_back(r); });
    // When the call returns there is neither a report nor a file; both come with later frames.
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(files::Exists(m_dir / "data" / "NuppiCapture_3.png"));
    RunUntil(results, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, Status::Saved);
    // The reported path is the one in the data folder, not that of the gallery's copy.
    EXPECT_EQ(results[0].Path, m_dir / "data" / "NuppiCapture_3.png");
    EXPECT_FALSE(results[0].Exception);
    // The picture file keeps the painting upright: its top row is the texture's top row.
    Image saved = LoadImage(m_dir / "Pictures" / "NuppiCapture_3.png");
    // An Image counts its rows from the top, a Texture from the bottom. Row 0 of the file must
    // therefore be blue (channel 2) and row 1 red (channel 0); an image saved upside down would
    // swap them.
    EXPECT_EQ(saved.At(0, 0)[2], 255);
    EXPECT_EQ(saved.At(0, 1)[0], 255);
    EXPECT_EQ(logged.Count("Save image to gallery NuppiCapture_3"), 1);
    EXPECT_EQ(logged.Count("ScreenshotManager::SaveImage - Saving image to "), 1);
}

TEST_F(ScreenshotTest, TheSameNameReplacesAndNoCallbackStillSaves) {
    Texture painting = Painting();
    ScreenshotManager& m = ScreenshotManager::Instance();
    std::vector<Result> results;
    // Two requests for one name without a frame between them. The first has no callback, so the
    // wait below is for the second.
    m.SaveImageAsync(painting, "NuppiCapture_1", ScreenshotManager::ImageType::Jpg, {});
    // The texture is a temporary that ends with this statement, so the request must not depend on
    // it afterwards.
    m.SaveImageAsync(Texture(8, 8), "NuppiCapture_1", ScreenshotManager::ImageType::Jpg,
                     [&](const Result& r) { results.push_back(r); });
    RunUntil(results, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, Status::Saved);
    // The first painting is 4 wide and the second 8, so 8 shows that the requests were carried out
    // in order. Size is a sure test here, as JPEG does not keep colours exactly.
    EXPECT_EQ(LoadImage(m_dir / "Pictures" / "NuppiCapture_1.jpg").width, 8);
    EXPECT_EQ(LoadImage(m_dir / "data" / "NuppiCapture_1.jpg").width, 8);
}

TEST_F(ScreenshotTest, FailuresAreReportedNeverLeftUnanswered) {
    Texture painting = Painting();
    ScreenshotManager& m = ScreenshotManager::Instance();
    std::vector<Result> results;
    // Holds `results` by reference, so the same callback serves each part of the test once the
    // list is cleared.
    auto keep = [&](const Result& r) { results.push_back(r); };

    // A name that would leave the data folder.
    m.SaveImageAsync(painting, "../escaped", ScreenshotManager::ImageType::Png, keep);
    RunUntil(results, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, Status::Exception);
    EXPECT_TRUE(results[0].Exception);
    // The data folder is m_dir / "data", so "../escaped" would have ended up right here.
    EXPECT_FALSE(files::Exists(m_dir / "escaped.png"));

    // A gallery that cannot be written is a refusal.
    files::WriteText(m_dir / "Blocked", "a file where the folder should be");
    // A plain file stands where a folder is needed, which fails whatever rights the user running
    // the test has.
    gallery::SetFolder(m_dir / "Blocked");
    results.clear();
    m.SaveImageAsync(painting, "NuppiCapture_2", ScreenshotManager::ImageType::Png, keep);
    RunUntil(results, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, Status::Denied);
    EXPECT_FALSE(results[0].Exception);

    // An unknown image type is the caller's error: nothing is saved or reported.
    results.clear();
    // Thrown by the call itself, unlike the failures above, which arrive through the callback. The
    // frames after it give a wrongly queued report the chance to show up.
    EXPECT_THROW(m.SaveImageAsync(painting, "NuppiCapture_4",
                                  static_cast<ScreenshotManager::ImageType>(7), keep),
                 std::invalid_argument);
    Frames(3);
    EXPECT_TRUE(results.empty());
}

TEST(GalleryFolder, TheUserPicturesFolderFollowsTheUsersFolderList) {
    auto dir = std::filesystem::temp_directory_path() / fmt::format("nuppi-home-{}", ::getpid());
    std::filesystem::create_directories(dir / "config");
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate what getenv returned. After that `oldConfig`
    // only tells whether the variable was set at all, which decides below between restoring and
    // removing it.
    std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);

    // There is no folder list yet, so the answer is "Pictures" in the home folder.
    EXPECT_EQ(gallery::UserPicturesFolder(), dir / "Pictures");
    files::WriteText(dir / "config" / "user-dirs.dirs",
                     "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The comment and the desktop's line are passed over, and $HOME is replaced by its value. The
    // changed answer also shows that the list is read anew on each call.
    EXPECT_EQ(gallery::UserPicturesFolder(), dir / "Bilder");
    files::WriteText(dir / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/photos\"\n");
    EXPECT_EQ(gallery::UserPicturesFolder(), std::filesystem::path("/srv/photos"));
    gallery::SetFolder({});
    // With no folder set, the gallery uses the user's own pictures folder.
    EXPECT_EQ(gallery::Folder(), std::filesystem::path("/srv/photos"));

    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig) {
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace nuppi
