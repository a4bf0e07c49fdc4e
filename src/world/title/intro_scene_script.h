// The title screen's controller: the game's name fades in over the house, the title music starts
// after a few seconds, and the first press anywhere on the title's pressable area moves the
// camera, covers the view with the loading screen, silences the music and loads the main scene.
#pragma once

#include "engine/math/math.h"
#include "foundation/localisation/voice_overs.h"
#include "world/interaction/pressable_object.h"

namespace nuppi {

class AudioManager;
namespace ui {
class Image;
class Text;
} // namespace ui

class IntroSceneScript : public PressableObject {
    NUPPI_COMPONENT(IntroSceneScript, PressableObject)
public:
    static constexpr const char* kMainScene = "NuppisDay";
    // The font of the English title, drawn for the game's name.
    static constexpr const char* kEnglishTitleFont = "Fonts/HelveticaRoundedLTStd-Bd - Texture";
    // The title fades in while the house settles; the music waits until it has.
    static constexpr float kTitleFadeSeconds = 2.f;
    static constexpr float kMusicDelaySeconds = 4.f;
    // The music fades in between 2.5 s and 4.5 s after it is asked for.
    static constexpr float kMusicDelayIn = 2.5f;
    static constexpr float kMusicFadeIn = 2.f;
    static constexpr float kMusicFadeOut = 1.5f;
    // The camera glides towards the front door while the loading screen covers the view.
    static constexpr Vec3 kCameraTarget{0.f, 3.5f, 50.f};
    static constexpr float kCameraMoveSeconds = 3.1f;
    static constexpr float kCoverDelaySeconds = 1.f;
    static constexpr float kCoverFadeSeconds = 2.f;
    static constexpr float kVolumeFadeSeconds = 1.9f;

    void Fields(FieldVisitor& v) override;

    void SetupLocalisedLabels();
    void PlayMusic();
    void Pressed() override;
    Routine IntroRoutine();

    Ref<SceneObject> m_cameraTransform;
    Ref<ui::Image> m_transitionImage;
    Ref<ui::Text> m_labelTitle;
    Ref<ui::Text> m_labelLoading;
    Ref<AudioManager> m_audioManager;
    StringItemReference m_titleString;
    StringItemReference m_loadingString;
    bool m_pressed = false;

protected:
    void OnStart() override;
};

} // namespace nuppi
