// The overlay that every activity of the house and garden shares: a cancel (exit) button and a
// next button on a screen-space panel of the main scene. Each activity decides when to show which
// button and what they do; the overlay only fades them, keeps the cancel callback and ignores both
// while something is being dragged, so a finger pulling a toy across a button never leaves.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <functional>

namespace nuppi {

class SceneObject;
namespace ui {
class Button;
}

class ActivityUI : public Component {
    NUPPI_COMPONENT(ActivityUI, Component)
public:
    using Action = std::function<void()>;

    // A button fades in or out over this long (seconds, real time once started).
    static constexpr float kFadeSeconds = 0.5f;

    // The loaded scene's overlay, found by type when none is cached or the cached one has gone.
    static ActivityUI* GetInstance();

    void Fields(FieldVisitor& v) override;

    // Keeps what the cancel button runs, replacing the previous callback. Shows nothing.
    void ShowUI(Action buttonCancelAction);
    // Puts `action` alone on the next button's press.
    void SetButtonNextAction(Action action);
    // Fade the cancel button, or the next panel (the next button's parent), in or out.
    void ShowButtonCancel(bool show);
    void ShowButtonNext(bool show);
    // The whole overlay on or off at once, without fades.
    void ActivateUI();
    void DeactivateUI();

    Ref<ui::Button> m_buttonCancel;
    Ref<ui::Button> m_buttonNext;
    Ref<SceneObject> m_actibityUIParent;

protected:
    void OnStart() override;

private:
    void OnCancelPressed();
    void OnNextPressed();
    // Sets `pressable` to answer or not at once, then fades every active graphic of `shown`.
    static void Fade(ui::Button& pressable, SceneObject& shown, bool show);

    Action m_buttonCancelAction;
    Action m_buttonNextAction;
};

} // namespace nuppi
