// The start-up order: the first start-up component initialises the managers once, in order,
// within its frame; later ones do nothing.
#include "app/game_loader.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/startup/scene_transition.h"
#include "foundation/ui/ui_global_interactions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace nuppi {
namespace {

class GameLoaderTest : public ::testing::Test {
protected:
    GameLoaderTest() {
        log::SetConsole(false);
        GameLoader::ResetForNewProcess();
        Resources::SetRoot(NUPPI_RESOURCES);
        world.SetSceneBuilder([](World& w, Scene&) {
            w.CreateObject("Loader").AddComponent<GameLoader>();
            return true;
        });
    }
    ~GameLoaderTest() override {
        GameLoader::ResetForNewProcess();
        log::SetConsole(true);
    }
    World world;
};

TEST_F(GameLoaderTest, TheFirstLoaderInitialisesTheManagersOnceInOrder) {
    std::vector<std::string> order;
    int sink = log::AddSink([&](LogLevel, std::string_view text) {
        if (text.starts_with("LoggingAnalyticsService") || text.starts_with("SceneTransition")) {
            order.emplace_back(text);
        }
    });
    world.LoadSceneNow("Splash");
    EXPECT_TRUE(GameLoader::initialized());
    ASSERT_TRUE(GameConfigurationManager::Exists());
    EXPECT_TRUE(GameConfigurationManager::Instance().IsInitialized());
    EXPECT_TRUE(AnalyticsManager::Instance().IsInitialized());
    EXPECT_TRUE(SceneTransitionManager::Instance().IsInitialized());
    // The back key is watched from start-up on, not only once a dialog has been made.
    ASSERT_TRUE(UIGlobalInteractions::Exists());
    EXPECT_TRUE(UIGlobalInteractions::Instance().IsInitialized());

    // The persistent objects stand in the order they were made, which is the start-up order.
    const std::vector<std::string> expected = {"(Singleton) LocalisationManager",
                                               "(Singleton) FontManager",
                                               "(Singleton) InventoryManager",
                                               "(Singleton) UnlockManager",
                                               "(Singleton) GameConfigurationManager",
                                               "(Singleton) AnalyticsManager",
                                               "(Singleton) UIGlobalInteractions",
                                               "(Singleton) SceneTransitionManager",
                                               "(Singleton) TimeController"};
    std::vector<std::string> made;
    world.ForEachObject(true, [&](SceneObject& o) {
        if (std::find(expected.begin(), expected.end(), o.name()) != expected.end()) {
            made.push_back(o.name());
        }
        return true;
    });
    EXPECT_EQ(made, expected);
    // The shipped configuration is read at its step.
    EXPECT_EQ(GameConfigurationManager::Instance().Gameplay()->DayLength, 12.f);

    // Another scene with a loader, and the same one again, make nothing new.
    SceneObject* config = &GameConfigurationManager::Instance().object();
    int objects = world.LiveObjectCount();
    world.LoadSceneNow("Title");
    world.LoadSceneNow("Splash");
    world.Frame(1.f / 60.f);
    EXPECT_EQ(&GameConfigurationManager::Instance().object(), config);
    EXPECT_EQ(world.LiveObjectCount(), objects);
    log::RemoveSink(sink);
}

TEST_F(GameLoaderTest, AFailingStepIsLoggedAndStartUpGoesOn) {
    Resources::SetRoot("/nonexistent-resources");
    int errors = log::ErrorCount();
    world.LoadSceneNow("Splash");
    EXPECT_GT(log::ErrorCount(), errors);
    EXPECT_TRUE(AnalyticsManager::Instance().IsInitialized());
    EXPECT_TRUE(SceneTransitionManager::Instance().IsInitialized());
    ASSERT_TRUE(GameConfigurationManager::Instance().Gameplay());
    EXPECT_GT(GameConfigurationManager::Instance().Gameplay()->DayLength, 0);
    Resources::SetRoot(NUPPI_RESOURCES);
}

} // namespace
} // namespace nuppi
