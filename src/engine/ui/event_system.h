// The interface's frame: lays out the canvases, routes the fingers from Input to the graphics
// under them (pointer down, up, click, enter, exit and drags), moves the controls' visuals, and
// draws every canvas over the cameras. It runs on real time, so the interface keeps answering
// while the game's time scale is 0 (the parents' menu, dialogs).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_events.h"

#include <map>
#include <vector>

namespace nuppi::ui {

class Graphic;

class EventSystem : public Component {
    NUPPI_COMPONENT(EventSystem, Component)
public:
    // How far (pixels) a finger moves before a press becomes a drag.
    float dragThreshold = 12;

    void Fields(FieldVisitor& v) override;

    // The event system of the running world (the last one created), or nullptr.
    static EventSystem* current();

    // Raycast-target graphics of every canvas under a screen point, topmost first.
    static std::vector<Graphic*> GraphicRaycast(const Vec2& screenPoint);
    // Whether a finger that is down now lies over an interface graphic, so world input can
    // ignore it.
    static bool IsPointerOverUI(int pointerId);

    // One interface frame: layout, touches, control visuals. Called in the input phase.
    void Process(float unscaledDelta);
    // Draws every canvas; called as a screen overlay.
    void Draw();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEvent event;
        Ref<SceneObject> press;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> drag;
        Ref<SceneObject> enter;
        bool eligibleForClick = false;
        bool seen = false;
    };
    void Began(Pointer& p);
    void Moved(Pointer& p, bool moved);
    void Ended(Pointer& p, bool cancelled);
    void UpdateEnter(Pointer& p, SceneObject* over);
    std::map<int, Pointer> m_pointers;
};

// The interface module's entry points for whoever starts the engine.
// Registers the interface's component types for scene files.
void RegisterComponents();
// Gives the world an event system (unless it has one), runs it in the input phase after the
// input is read, and draws the canvases as a screen overlay. Call after the renderer is set up.
EventSystem& Install(World& world);
// Applies the layout groups and size fitters of every canvas now.
void ApplyLayout();
// Lets the play driver aim at the interface (see engine/input/reach.h).
void RegisterReach();

} // namespace nuppi::ui
