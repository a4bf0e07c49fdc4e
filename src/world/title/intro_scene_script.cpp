/*
 * Runs the title screen from its first frame to the request for the main scene. OnStart hides the
 * loading cover, fills the labels and schedules PlayMusic; the first press cancels that call if it
 * is still pending and starts IntroRoutine, which covers the view, fades the sound and loads the
 * next scene. m_pressed lets this happen once. Scene references are tested before use, so a
 * missing label or image costs its own effect and not the whole sequence.
 */
#include "world/title/intro_scene_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_manager.h"
#include "foundation/tweens/tweens.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

namespace {
constexpr Color kOpaqueWhite{1.f, 1.f, 1.f, 1.f};
}

void IntroSceneScript::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_cameraTransform", m_cameraTransform);
    v("m_transitionImage", m_transitionImage);
    v("m_labelTitle", m_labelTitle);
    v("m_labelLoading", m_labelLoading);
    v("m_audioManager", m_audioManager);
    v("m_titleString", m_titleString);
    v("m_loadingString", m_loadingString);
    v("m_pressed", m_pressed);
}

void IntroSceneScript::OnStart() {
    // Cover and loading label start inactive, and IntroRoutine activates both before it tweens
    // them.
    if (ui::Image* cover = m_transitionImage.get()) {
        cover->object().SetActive(false);
    }
    if (ui::Text* loading = m_labelLoading.get()) {
        loading->object().SetActive(false);
    }
    // Text and font are set before the tween below begins to show the title.
    SetupLocalisedLabels();
    if (ui::Text* title = m_labelTitle.get()) {
        Tweens::PlayTweenColor(*title, kOpaqueWhite, 0.f, kTitleFadeSeconds,
                               Tweens::EasingMode::inQuad, nullptr);
    }
    CallLater("PlayMusic", kMusicDelaySeconds, &IntroSceneScript::PlayMusic);
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    } else {
        log::Warning("IntroSceneScript::OnStart - No world interaction manager in the scene.");
    }
    AnalyticsManager::Instance().OnOpenIntroScene();
}

void IntroSceneScript::SetupLocalisedLabels() {
    LocalisationManager& texts = LocalisationManager::Instance();
    FontManager& fonts = FontManager::Instance();
    if (ui::Text* title = m_labelTitle.get()) {
        title->SetText(texts.GetText(m_titleString.Reference));
        const LocalePtr locale = texts.CurrentLocale();
        // With no current locale the title counts as not English and takes the font manager's
        // font.
        const bool english = locale != nullptr && locale->SystemLanguage == SystemLanguage::English;
        std::shared_ptr<ui::Font> font =
            english ? FontManager::LoadFont(kEnglishTitleFont) : fonts.Font();
        // If no font was found, the label keeps the one it already has.
        if (font != nullptr) {
            title->SetFont(font);
        }
        log::Info("IntroSceneScript::SetupLocalisedLabels - Title font: '{}'",
                  font != nullptr ? font->family() : std::string("none"));
    }
    if (ui::Text* loading = m_labelLoading.get()) {
        loading->SetText(texts.GetText(m_loadingString.Reference));
        if (fonts.Font() != nullptr) {
            loading->SetFont(fonts.Font());
        }
    }
    // Never attached; kept so that an attachment added later cannot outlive the labels.
    texts.Initialized.Detach(this, &IntroSceneScript::SetupLocalisedLabels);
}

void IntroSceneScript::PlayMusic() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    // Initialize comes before Audio is read; if there is still no audio section, the fallback
    // settings are used.
    config.Initialize();
    const auto& audio = config.Audio();
    const AudioConfiguration music = audio ? *audio : GameConfigurationManager::FallbackAudio();
    // Both an empty list and an empty first name end here, so the index 0 used below is valid.
    if (music.Environment.empty() || music.Environment[0].empty()) {
        log::Error("IntroSceneScript::PlayMusic - The configuration names no environment music.");
        return;
    }
    AudioManager* service = m_audioManager.get();
    if (service == nullptr) {
        log::Error("IntroSceneScript::PlayMusic - No audio manager set.");
        return;
    }
    service->PlayBackgroundSound(music.Environment[0], 0.f, kMusicFadeOut, kMusicDelayIn,
                                 kMusicFadeIn);
}

void IntroSceneScript::Pressed() {
    // Later presses skip this block and reach just the base class, so the scene is not requested
    // twice.
    if (!m_pressed) {
        m_pressed = true;
        // A press within the first four seconds comes before the music has been asked for; without
        // this it could start while the screen is being covered.
        CancelCall("PlayMusic");
        log::Info("IntroSceneScript::Pressed - Starting the game.");
        StartRoutine(IntroRoutine());
    }
    PressableObject::Pressed();
}

Routine IntroSceneScript::IntroRoutine() {
    ui::Image* cover = m_transitionImage.get();
    ui::Text* loading = m_labelLoading.get();
    if (cover != nullptr) {
        cover->object().SetActive(true);
    }
    if (loading != nullptr) {
        loading->object().SetActive(true);
    }
    // The glide of 3.1 s starts now and outlasts the wait of 1 s and the cover's fade of 2 s, so
    // the camera is still moving when the view is fully covered.
    if (SceneObject* camera = m_cameraTransform.get()) {
        Tweens::PlayTweenPosition(*camera, kCameraTarget, kCameraMoveSeconds,
                                  Tweens::EasingMode::inQuad);
    }
    co_await Seconds(kCoverDelaySeconds);

    // The references are read again after the wait instead of using the pointers taken before it,
    // as the scene may have changed meanwhile.
    if (ui::Image* image = m_transitionImage.get()) {
        Color covered = image->color;
        // Just the alpha changes, so the cover keeps its own colour while it becomes opaque.
        covered.a = 1.f;
        Tweens::PlayTweenColor(*image, covered, 0.f, kCoverFadeSeconds, Tweens::EasingMode::inQuad,
                               nullptr);
    }
    World& game = world();
    // Captures the world and not this component, so the action does not rely on the script when it
    // runs.
    Tweens::Action loadMain = [&game] { game.LoadScene(kMainScene, LoadMode::Single); };
    if (ui::Text* label = m_labelLoading.get()) {
        // The label's tween carries the load, which puts it about 3 s after the press: 1 s of
        // waiting and 2 s of fading.
        Tweens::PlayTweenColor(*label, kOpaqueWhite, 0.f, kCoverFadeSeconds,
                               Tweens::EasingMode::inQuad, loadMain);
    } else {
        // Without its label the screen still has to move on.
        loadMain();
    }
    if (AudioManager* service = m_audioManager.get()) {
        // Every source found under the audio manager's object is faded, not just the music. At 1.9
        // s the fade ends shortly before the 2 s of the cover's, so the sound is gone by the time
        // the scene changes.
        for (AudioSource* source : service->object().GetComponentsInChildren<AudioSource>(true)) {
            Tweens::PlayTweenVolume(*source, 0.f, kVolumeFadeSeconds, Tweens::EasingMode::outQuad,
                                    nullptr);
        }
    }
}

} // namespace nuppi
