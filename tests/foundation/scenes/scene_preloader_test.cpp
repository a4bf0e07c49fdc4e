// Loading the next scene's resources ahead: nothing in the scene's first frame, the list read in
// the second, then a few each frame within the budget (one at least), the next scene of the
// build order unless one is named.
#include "engine/assets/scene_file.h"
#include "engine/platform/files.h"
#include "engine/platform/platform_fixtures.h"
#include "engine/scene/scene_object.h"
#include "foundation/foundation_fixture.h"
#include "foundation/scenes/scene_preloader.h"

#include <filesystem>

namespace nuppi {
namespace {

class ScenePreloaderTest : public FoundationTest {
protected:
    ScenePreloaderTest() {
        m_previousRoot = Resources::Root();
        // A folder of its own: the tests run side by side.
        m_root = m_folder.path();
        // The next scene names three templates, one of them twice.
        Write("Scenes/Next.yaml", "objects:\n"
                                  "  - template: Templates/A\n"
                                  "  - template: Templates/B\n"
                                  "  - { name: C, children: [{ template: Templates/C }] }\n"
                                  "  - template: Templates/A\n");
        for (const char* name : {"A", "B", "C"}) {
            Write(std::string("Templates/") + name + ".yaml",
                  std::string("object: { name: ") + name + " }\n");
        }
        Resources::SetRoot(m_root.string());
        SceneFiles::Install(world);
        world.SetBuildOrder({"First", "Next"});
        world.SetSceneBuilder([](World&, Scene&) { return true; });
        world.LoadSceneNow("First");
    }
    ~ScenePreloaderTest() override { Resources::SetRoot(m_previousRoot); }
    void Write(const std::string& path, const std::string& text) {
        files::CreateFolder((m_root / path).parent_path());
        files::WriteBytes(m_root / path, text.data(), text.size());
    }

    testing::TempDir m_folder;
    std::filesystem::path m_root;
    std::string m_previousRoot;
};

TEST_F(ScenePreloaderTest, TheNextScenesResourcesLoadOneAFrameWithNoTimeToSpare) {
    ScenePreloader& p = world.CreateObject("Preloader").AddComponent<ScenePreloader>();
    p.frameBudgetMs = 0;
    Frames(1);
    EXPECT_EQ(p.scene, "Next");
    EXPECT_EQ(p.remaining(), 0U) << "the first frame only draws";
    Frames(1);
    EXPECT_EQ(p.remaining(), 3U);
    for (size_t left : {2U, 1U, 0U, 0U}) {
        Frames(1);
        EXPECT_EQ(p.remaining(), left);
    }
    EXPECT_EQ(logged.Errors(), 0);
}

TEST_F(ScenePreloaderTest, ANamedSceneLoadsWithinABudget) {
    ScenePreloader& p = world.CreateObject("Preloader").AddComponent<ScenePreloader>();
    p.scene = "Next";
    p.frameBudgetMs = 1000;
    Frames(3);
    EXPECT_EQ(p.remaining(), 0U);
}

TEST_F(ScenePreloaderTest, ASceneWithNothingAfterItOrAMissingOneLoadsNothing) {
    world.LoadSceneNow("Next");
    ScenePreloader& last = world.CreateObject("Preloader").AddComponent<ScenePreloader>();
    ScenePreloader& missing = world.CreateObject("Other").AddComponent<ScenePreloader>();
    missing.scene = "Nowhere";
    Frames(4);
    EXPECT_EQ(last.scene, "");
    EXPECT_EQ(last.remaining(), 0U);
    EXPECT_EQ(missing.remaining(), 0U);
    EXPECT_EQ(logged.Errors(), 0);
}

} // namespace
} // namespace nuppi
