// The one full-screen cover of the game: it fades in to a colour (hiding the scene), optionally
// shows a picture panel for the kind of change ("TransitionNight" before the dream), and fades out
// again. Changes of scene and activity happen behind it: a timed transition covers the screen,
// runs the caller's action while it is covered and uncovers after a chosen pause. The first
// manager that starts lives for the whole run, so a transition survives the scene load it starts.
//
// "Fade out" means the picture fades out (the cover comes in): ScreenFadeOut covers the screen,
// ScreenFadeIn uncovers it.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

#include <functional>
#include <string>
#include <vector>

namespace nuppi {

namespace ui {
class Image;
}

class ScreenTransitionManager : public Component {
    NUPPI_COMPONENT(ScreenTransitionManager, Component)
public:
    enum class TransitionColors { Red = 0, Blue = 1, Yellow = 2, DarkBlue = 3 };

    void Fields(FieldVisitor& v) override;

    // The game's one manager, or nullptr before the first one has started.
    static ScreenTransitionManager* Instance() { return s_instance.get(); }

    // Covers after delayIn (over 1 s, with that colour and content), runs the action once when
    // covered, and uncovers delayOut later (over 1 s). Replaces any pending transition.
    void Transition(float delayIn, float delayOut, std::function<void()> inbetweenAction,
                    TransitionColors transitionColor, const std::string& transitionPrefab);

    void ScreenFadeOut(const Color& targetColor, float duration, const std::string& content);
    void ScreenFadeOut(float duration, const std::string& content);
    // The covering step of a timed transition.
    void ScreenFadeOut();
    void ScreenFadeIn(float duration);
    // The uncovering step of a timed transition.
    void ScreenFadeIn();
    // Runs the pending action once, if there is one.
    void InBetweenAction();
    void EnableContent(bool enable);
    void DisableContent();
    // The start-up reveal.
    void FadeOut();

    // The cover: the cached image while it exists, else the image tagged "ScreenCover".
    ui::Image* ScreenCover();

    // The transition colour of that kind (the scene gives all four).
    const Color& TransitionColor(TransitionColors c) const;

    std::string m_fadeInAnimation;
    float m_fadeInDuration = 1;
    std::string m_fadeOutAnimation;
    Color defaultFadeColor = Color::Black();
    int fadeID = 0;
    std::vector<Color> transitionColors;
    std::function<void()> inbetweenAction;
    std::string currentTransitionPrefab;
    TransitionColors currentTransitionColor = TransitionColors::Red;

    // Seconds the covering and the uncovering of a timed transition take.
    static constexpr float kTransitionFadeDuration = 1.f;
    // When the start-up reveal begins.
    static constexpr float kStartRevealDelay = 0.5f;

protected:
    void OnStart() override;

private:
    Routine Covering(Color targetColor, float duration, std::string content);
    Routine Uncovering(float duration);
    void RevealLoadedScene(const SceneObject& leaving);
    bool ShowContent(ui::Image& cover, const std::string& content, bool atOnce);

    static inline Ref<ScreenTransitionManager> s_instance;
    Ref<ui::Image> m_screenCover;
    // How the cover stands (kept here, so that a scene's new cover can take over when the old one
    // goes with its scene): on or off, its colour, and the picture shown on it.
    bool m_covered = false;
    Color m_coverColor;
    std::string m_coverContent;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::ScreenTransitionManager::TransitionColors, "Red", "Blue", "Yellow",
                 "DarkBlue")
