// The shell as the shipped scenes wire it: the screen cover that a change of scene keeps, the
// game's mixer under the audio service and every source, and the menus' scale for the screen.
#include "app/game.h"
#include "app/game_fixture.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/ui/shell_components.h"
#include "play/blocks/building_blocks_toy.h"
#include "world/drag/input_manager.h"
#include "world/rooms/environment.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace nuppi {
namespace {

class ShellScenes : public test::GameTest {
protected:
    static void SetUpTestSuite() { StartGame("nuppi-shell-scenes-test"); }
    void TearDown() override {
        GameTest::TearDown();
        EXPECT_TRUE(errors.empty()) << Errors();
    }
    static World& world() { return s_game->world(); }
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            world().Frame(1.f / 60);
        }
    }
    static void Load(const std::string& scene) {
        ASSERT_NE(world().LoadSceneNow(scene), nullptr) << scene;
        Run(2.5f); // past the reveal of a freshly loaded scene
    }
};

// The way into painting: the easel's blue and picture stay on through the load, and the one
// uncovering lifts them; no cream screen and no second reveal come between.
TEST_F(ShellScenes, AChangeOfSceneKeepsItsCoverUntilItsOwnUncovering) {
    Load("NuppisDay");
    ScreenTransitionManager* fades = ScreenTransitionManager::Instance();
    ASSERT_NE(fades, nullptr);
    ui::Image* cover = fades->ScreenCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_FALSE(cover->object().activeSelf());
    const Color blue = fades->TransitionColor(ScreenTransitionManager::TransitionColors::Blue);
    fades->Transition(
        0, 0.25f, [] { world().LoadScene("PaintingActivity"); },
        ScreenTransitionManager::TransitionColors::Blue, "TransitionEasel");
    Run(1.05f);
    ASSERT_NE(world().FindScene("PaintingActivity"), nullptr);
    EXPECT_EQ(ScreenTransitionManager::Instance(), fades);
    cover = fades->ScreenCover(); // the painting's own, taken over as the house's stood
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->color, blue);
    SceneObject* easel = nullptr;
    for (const auto& child : cover->object().children()) {
        if (child->name() == "TransitionEasel") {
            easel = child.get();
        }
    }
    ASSERT_NE(easel, nullptr);
    EXPECT_TRUE(easel->activeSelf());
    float lowest = 1;
    bool rose = false;
    bool otherColour = false;
    for (int frame = 0; frame < 180 && cover->object().activeSelf(); ++frame) {
        world().Frame(1.f / 60);
        ASSERT_EQ(fades->ScreenCover(), cover);
        const Color c = cover->color;
        otherColour = otherColour || Color(c.r, c.g, c.b, 1) != blue;
        rose = rose || c.a > lowest + 1e-4f;
        lowest = std::min(lowest, c.a);
    }
    EXPECT_FALSE(otherColour);
    EXPECT_FALSE(rose);
    EXPECT_FALSE(cover->object().activeSelf());
    Run(1.f);
    EXPECT_FALSE(cover->object().activeSelf());
}

// The scenes with an audio service hand it the game's mixer: the music ducks in it, Nuppi's voice
// has a group with an echo, and every source of the scene plays through a group of that mixer.
TEST_F(ShellScenes, TheAudioServiceAndEverySourcePlayThroughTheGamesMixer) {
    for (const char* scene : {"Title", "NuppisDay"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        AudioManager* audio = AudioManager::GetInstance();
        ASSERT_NE(audio, nullptr);
        const std::shared_ptr<AudioMixer>& mixer = audio->mainAudioMixer();
        ASSERT_NE(mixer, nullptr);
        EXPECT_TRUE(mixer->HasSnapshot("Default"));
        EXPECT_TRUE(mixer->HasSnapshot("DuckMusic"));
        for (AudioSource* music :
             {audio->PrimaryBackgroundSource(), audio->SecondaryBackgroundSource()}) {
            ASSERT_NE(music, nullptr);
            EXPECT_EQ(music->group, "Music");
        }
        int sources = 0;
        for (AudioSource* source : world().FindObjectsOfType<AudioSource>(true)) {
            ++sources;
            EXPECT_EQ(source->mixer, mixer) << source->object().path();
            EXPECT_TRUE(source->group.empty() || mixer->FindGroup(source->group) >= 0)
                << source->object().path() << " names " << source->group;
        }
        EXPECT_GT(sources, 5);
    }
    AudioManager* audio = AudioManager::GetInstance();
    const std::shared_ptr<AudioMixer>& mixer = audio->mainAudioMixer();
    // Nuppi's channel: the one a line of hers plays on.
    AudioSource* voice = nullptr;
    for (AudioSource* source : audio->object().GetComponentsInChildren<AudioSource>(true)) {
        if (source->object().name() == "Voice") {
            voice = source;
        }
    }
    ASSERT_NE(voice, nullptr);
    EXPECT_GE(mixer->ReverbGroup(mixer->FindGroup(voice->group)), 0);
    // The hall is the room that wants the echo.
    int echoing = 0;
    for (Environment* room : world().FindObjectsOfType<Environment>(true)) {
        echoing += room->ReverbAudio ? 1 : 0;
    }
    EXPECT_GE(echoing, 1);
    // Bedtime's duck reaches the mixer and lets it go again.
    audio->DuckBackgroundAudio(0.5f, 0);
    Run(0.3f);
    EXPECT_EQ(mixer->snapshot(), "DuckMusic");
    Run(0.6f);
    EXPECT_EQ(mixer->snapshot(), "Default");
}

// A phone gets larger buttons than a tablet, and the blocks' touch tracker takes the canvas of
// their own Back button as the interface.
TEST_F(ShellScenes, MenusScaleForTheScreenAndTheBlocksTestTouchesAgainstTheirBackButton) {
    struct Screen {
        int width;
        int height;
        float dpi;
        float reference;
    };
    const int width = device::ScreenWidth();
    const int height = device::ScreenHeight();
    const float dpi = device::ScreenDpi();
    for (const Screen& screen : {Screen{1920, 1080, 420, 500}, Screen{2048, 1536, 264, 768}}) {
        SCOPED_TRACE(screen.height);
        device::SetScreen(screen.width, screen.height, screen.dpi);
        ASSERT_NE(world().LoadSceneNow("NuppisDay"), nullptr);
        world().Frame(1.f / 60);
        UIMenu* menu = UIMenu::Instance();
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"ActivityUI", "BackCanvas"}) {
            SceneObject* o = world().Find(name);
            ASSERT_NE(o, nullptr) << name;
            auto* scaler = o->GetComponent<ui::CanvasScaler>();
            ASSERT_NE(scaler, nullptr) << name;
            EXPECT_EQ(scaler->referenceResolution.y, screen.reference) << name;
        }
        EXPECT_FLOAT_EQ(UIMenu::canvasScale, screen.reference / static_cast<float>(screen.height));
    }
    auto* toy = world().FindObjectOfType<BuildingBlocksToy>();
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(toy->buildingBlocksTemplate, nullptr);
    SceneObject* back = world().Find("BackCanvas");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(UIMenu::Instance()->canvas.get(), back->GetComponent<ui::Canvas>());
    SceneObject* module = toy->buildingBlocksTemplate->Instantiate(world());
    ASSERT_NE(module, nullptr);
    world().Frame(1.f / 60); // the blocks start
    EXPECT_EQ(InputManager::uiRaycaster.get(), back->GetComponent<ui::Canvas>());
    world().Destroy(*module);
    world().Frame(1.f / 60);
    device::SetScreen(width, height, dpi);
}

} // namespace
} // namespace nuppi
