/*
 * A tap on the easel locks input, fades the music and loads the painting scene, leaving a context
 * object with the scene transition manager. That context notes the toy chest's state when it is
 * built, and its Apply lifts the locks and restores room, chest and music. Nuppi's walk into the
 * room is put off to a later call. The canvas component works apart from this and shares only the
 * preview file's path, which it reads when it starts.
 */
#include "play/painting/easel.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/util/list_extensions.h"
#include "routine/livingroom/toy_chest.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

// --- The easel ---

void PressablePaintingActivity::Clicked() {
    PressableObject::Clicked();
    StartActivity();
}

// Runs once until EndActivity clears activityStarted, so repeated taps cannot queue a second load.
// The input locks set here stay on through the scene change; EaselSceneTransitionContext::Apply
// releases them.
void PressablePaintingActivity::StartActivity() {
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    // Without Nuppi (a room shown on its own) there is no one to go painting: the tap is all.
    if (activityStarted || !nuppi) {
        return;
    }
    activityStarted = true;
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
        tutorial->Serialize();
    }
    // The spot lies along the easel's own forward direction: an easel at (0, 0, 0) facing (0, 0,
    // 1) puts her at (0, 0, 2).
    const Vec3 spot = object().position() + kStandOff * object().forward();
    nuppi->Move(spot, false);
    nuppi->BlockInteractions(true);
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(true);
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->FadeOutBackgroundSound(kMusicFade);
    }
    World* w = &world();
    // The context has to be built before LoadScene, because its constructor looks for the chest in
    // the current world. Since this happens inside the callback, it records the chest as it stands
    // at load time, not at the tap. The lambda captures the world pointer and not the easel.
    auto load = [w] {
        if (SceneTransitionManager::Exists()) {
            SceneTransitionManager::Instance().SetContext(
                std::make_shared<EaselSceneTransitionContext>());
        }
        w->LoadScene(kPaintingScene, LoadMode::Single);
    };
    if (ScreenTransitionManager* fade = ScreenTransitionManager::Instance()) {
        fade->Transition(kCoverDelay, kUncoverDelay, load,
                         ScreenTransitionManager::TransitionColors::Blue, "TransitionEasel");
    } else {
        load();
    }
}

// --- The way back ---

EaselSceneTransitionContext::EaselSceneTransitionContext() {
    // With no world or no chest, chestOpen stays false and Apply leaves the chest alone.
    if (World* w = World::CurrentOrNull()) {
        if (ToyChest* chest = w->FindObjectOfType<ToyChest>()) {
            chestOpen = chest->IsOpen();
        }
    }
}

// Each part is looked up and checked on its own, so a missing room, manager or chest skips its own
// step while the rest of the house is still restored.
void EaselSceneTransitionContext::Apply() {
    log::Info("Easel Scene Transition");
    World& w = World::Current();
    SceneObject* roomObject = w.Find(kLivingRoomPath);
    Environment* room = roomObject ? roomObject->GetComponent<Environment>() : nullptr;
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    if (nuppi) {
        nuppi->BlockInteractions(false);
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance(); rooms && room) {
        rooms->SetCurrentEnvironment(room);
        // The scene's starts, which run after this, put Nuppi where a new day would have her (in
        // bed); once they are over she comes in at the living room's door again.
        Ref<Environment> livingRoom(*room);
        // The callback looks the room and Nuppi up again when it runs and gives up if either is
        // gone. Without a spawn point she keeps her place and walks to the midground from there.
        rooms->CallLater("ReturnFromPainting", 0.f, [livingRoom] {
            Environment* r = livingRoom.get();
            CharacterBehaviour* her = CharacterBehaviour::GetInstance();
            if (!r || !her) {
                return;
            }
            if (SceneObject* spawn = r->SpawnPoint()) {
                her->object().SetPositionAndRotation(spawn->position(), spawn->rotation());
            }
            her->Move(r->Midground(), false);
            her->Idle();
        });
    } else if (!room) {
        log::Warning("EaselSceneTransitionContext - No room at {}", kLivingRoomPath);
    }
    if (nuppi) {
        nuppi->Idle();
    }
    // The chest is only ever opened here; a chest that was closed gets no call.
    if (chestOpen) {
        if (ToyChest* chest = w.FindObjectOfType<ToyChest>()) {
            chest->OpenChest(false);
        }
    }
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    // Initialize comes before the audio settings are read; if they are still null, the fallback
    // cues stand in.
    config.Initialize();
    const auto& audio = config.Audio();
    const AudioConfiguration& cues = audio ? *audio : GameConfigurationManager::FallbackAudio();
    AudioManager* player = AudioManager::GetInstance();
    // An empty list never reaches Next, and an empty track name starts no music.
    if (player && !cues.Toys.empty()) {
        const std::string& track = ListExtensions::Next(cues.Toys);
        if (!track.empty()) {
            player->PlayBackgroundSound(track, kMusicCrossFade);
        }
    }
}

// --- The easel's canvas in the house ---

std::filesystem::path CanvasPreviewController::PreviewImageFileName() {
    return files::DataDir() / kPreviewFile;
}

void CanvasPreviewController::Fields(FieldVisitor& v) {
    v("mesh", mesh);
}

void CanvasPreviewController::OnStart() {
    const std::filesystem::path file = PreviewImageFileName();
    MeshRenderer* canvas = mesh.get();
    if (!canvas || !files::Exists(file)) {
        return;
    }
    try {
        std::shared_ptr<Texture> picture = TextureFromImage(LoadImage(file));
        picture->filter = TextureFilter::Linear;
        // The material is touched only after the picture has loaded, so a failed load changes
        // neither its texture nor its alpha.
        std::shared_ptr<Material> m = canvas->material();
        m->SetTexture("Base", picture);
        m->color.a = 1.f;
        log::Info("CanvasPreviewController - The last painting is on the easel.");
    } catch (const std::exception& e) {
        // A damaged picture leaves the canvas as the scene made it.
        log::Warning("CanvasPreviewController - The last painting cannot be shown: {}", e.what());
    }
}

} // namespace nuppi
