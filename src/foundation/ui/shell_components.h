// Small pieces of the shell: the interface scale of a screen canvas chosen from the screen's size
// and density, the pop-in of a panel as it is shown, and the parents' menu brought to the front
// when the application goes to the background, so that a child coming back finds it there.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace nuppi {

class MainMenu;
namespace ui {
class Canvas;
class CanvasScaler;
class RectTransform;
} // namespace ui

// Placed under a screen canvas: when created it sets the canvas's reference height so that phones
// get larger controls than tablets, and publishes the resulting scale for code that works in
// interface units.
class UIMenu : public Component {
    NUPPI_COMPONENT(UIMenu, Component)
public:
    // Screens of these heights (or their multiples) keep a layout of that height.
    static constexpr int kTabletHeight = 768;
    static constexpr int kLargeTabletHeight = 1024;
    // Below this many dots per inch the density is taken as unknown.
    static constexpr float kLowestDensity = 2;
    // Diagonals above this many inches are tablets; smaller screens get kPhoneHeight.
    static constexpr float kTabletDiagonalInches = 7;
    static constexpr int kPhoneHeight = 500;

    // The reference height for a screen of this many pixels and dots per inch.
    static int ReferenceHeight(int width, int height, float dpi);

    // The last one created (empty once it is destroyed).
    static UIMenu* Instance();
    // Interface units per screen pixel, and the canvas's size in interface units.
    static float canvasScale;
    static Vec2 canvasSize;

    Ref<ui::Canvas> canvas;
    Ref<ui::CanvasScaler> canvasScaler;

protected:
    void OnCreate() override;
};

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
