// Two small pieces of the shell: the pop-in of a panel as it is shown, and the parents' menu
// brought to the front when the application goes to the background, so that a child coming back
// finds it there.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace nuppi {

class MainMenu;
namespace ui {
class RectTransform;
}

// Pops its panel in from a smaller scale with an overshoot, on real time, each time it is shown.
class AnimateIn : public Component {
    NUPPI_COMPONENT(AnimateIn, Component)
public:
    void Fields(FieldVisitor& v) override;

    float animateFrom = 0.67f;
    float duration = 0.3f;
    float overshoot = 1.7f;
    // A parent whose own x scale the pop-in makes up for.
    Ref<ui::RectTransform> localScaleAffector;
    int animateInID = 0;

protected:
    void OnEnable() override;

private:
    Routine PopIn();
};

class AndroidPauseBehaviour : public Component {
    NUPPI_COMPONENT(AndroidPauseBehaviour, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<MainMenu> mainMenu;

protected:
    void OnPause(bool paused) override;
};

} // namespace nuppi
