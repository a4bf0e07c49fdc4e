/*
 * Logs what the touch chain reports at its three stages, raw gestures, routed presses and
 * selections, and gives demo toys a visible answer to a tap. The demo component attaches to
 * whichever of the three sources the scene has set, and also lets the world's input go. The toy
 * part listens to the pressable on its own object: a press tilts it, a click swells it, and both
 * return to the pose stored at start.
 */
#include "world/interaction/touch_demo.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/selectable_object.h"
#include "world/interaction/selection_manager.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

const char* NameOf(const Component* c) {
    // Null gives an empty name, so the handlers can pass on their pointer unchecked.
    return c ? c->object().name().c_str() : "";
}

const char* DirectionName(const Vec2& d) {
    // The horizontal part is tested first, so up or down is reported only when x is 0; a direction
    // of (0, 0) reads as down.
    if (d.x > 0) {
        return "right";
    }
    if (d.x < 0) {
        return "left";
    }
    return d.y > 0 ? "up" : "down";
}

} // namespace

// --- TouchDemo ---

void TouchDemo::Fields(FieldVisitor& v) {
    v("m_inputHandler", m_inputHandler);
    v("m_worldInteractionManager", m_worldInteractionManager);
    v("m_selectionManager", m_selectionManager);
}

void TouchDemo::OnStart() {
    // The three references are checked separately, so a scene with only some of them set still
    // logs those stages.
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnPressed.Attach(this, &TouchDemo::Pressed);
        input->OnReleased.Attach(this, &TouchDemo::Released);
        input->OnClicked.Attach(this, &TouchDemo::Clicked);
        input->OnHold.Attach(this, &TouchDemo::Held);
        input->OnDragged.Attach(this, &TouchDemo::Dragged);
        input->OnSwiped.Attach(this, &TouchDemo::Swiped);
    }
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        router->OnPressedObject.Attach(this, &TouchDemo::PressedObject);
        router->OnReleasedObject.Attach(this, &TouchDemo::ReleasedObject);
        router->OnClickedObject.Attach(this, &TouchDemo::ClickedObject);
        router->OnHoverObjectEnter.Attach(this, &TouchDemo::HoverEntered);
        router->OnHoverObjectExit.Attach(this, &TouchDemo::HoverExited);
        router->OnPressedNothing.Attach(this, &TouchDemo::PressedNothing);
        // Presses would not reach the objects while the router holds the input, so the demo lifts
        // that hold itself.
        router->SetSuspendInput(false);
        log::Info("TouchDemo::OnStart - World input released.");
    }
    if (SelectionManager* selection = m_selectionManager.get()) {
        selection->OnSelectedObject.Attach(this, &TouchDemo::Selected);
        selection->OnDeselectedObject.Attach(this, &TouchDemo::Deselected);
    }
}

void TouchDemo::Pressed(Vec2 position) {
    // Both flags are cleared at finger down, which gives the next touch its own hold and drag
    // line.
    m_heldLogged = false;
    m_draggedLogged = false;
    log::Info("TouchDemo::Pressed - Finger down at '{:.0f}, {:.0f}'.", position.x, position.y);
}

void TouchDemo::Released(Vec2 position) {
    log::Info("TouchDemo::Released - Finger up at '{:.0f}, {:.0f}'.", position.x, position.y);
}

void TouchDemo::Clicked(Vec2 position) {
    log::Info("TouchDemo::Clicked - Tap at '{:.0f}, {:.0f}'.", position.x, position.y);
}

void TouchDemo::Held(Vec2 position) {
    // Logs the first hold event of a touch only; repeats would flood the log.
    if (!m_heldLogged) {
        m_heldLogged = true;
        log::Info("TouchDemo::Held - Finger held at '{:.0f}, {:.0f}'.", position.x, position.y);
    }
}

void TouchDemo::Dragged(Vec2 position, Vec2 /*delta*/) {
    // Has its own flag, so a touch that is held and then dragged logs one line for each.
    if (!m_draggedLogged) {
        m_draggedLogged = true;
        log::Info("TouchDemo::Dragged - Finger dragged to '{:.0f}, {:.0f}'.", position.x,
                  position.y);
    }
}

void TouchDemo::Swiped(Vec2 from, Vec2 to) {
    log::Info("TouchDemo::Swiped - Swipe '{}'.",
              DirectionName(InputHandler::SnappedDirection(from, to)));
}

void TouchDemo::PressedObject(PressableObject* pressable, Vec3 /*point*/) {
    log::Info("TouchDemo::PressedObject - '{}'", NameOf(pressable));
}

void TouchDemo::ReleasedObject(PressableObject* pressable, Vec3 /*point*/) {
    log::Info("TouchDemo::ReleasedObject - '{}'", NameOf(pressable));
}

void TouchDemo::ClickedObject(PressableObject* pressable, Vec3 /*point*/) {
    log::Info("TouchDemo::ClickedObject - '{}'", NameOf(pressable));
}

void TouchDemo::HoverEntered(PressableObject* pressable, Vec3 /*point*/) {
    log::Info("TouchDemo::HoverEntered - '{}'", NameOf(pressable));
}

void TouchDemo::HoverExited(PressableObject* pressable, Vec3 /*point*/) {
    log::Info("TouchDemo::HoverExited - '{}'", NameOf(pressable));
}

void TouchDemo::PressedNothing(Vec2 /*position*/) {
    log::Info("TouchDemo::PressedNothing - No pressable under the finger.");
}

void TouchDemo::Selected(SelectableObject* selectable, Vec3 /*point*/) {
    log::Info("TouchDemo::Selected - '{}'", NameOf(selectable));
}

void TouchDemo::Deselected(SelectableObject* selectable, Vec3 /*point*/) {
    log::Info("TouchDemo::Deselected - '{}'", NameOf(selectable));
}

// --- TouchDemoToy ---

void TouchDemoToy::Fields(FieldVisitor& v) {
    v("wobbleDegrees", wobbleDegrees);
    v("popScale", popScale);
    v("wobbleSeconds", wobbleSeconds);
    v("popSeconds", popSeconds);
}

void TouchDemoToy::OnStart() {
    // The rest pose is stored once, before a tap can move the toy. Reading it at the time of a tap
    // could catch the toy halfway through a tween and make that its new rest.
    m_restEuler = object().localEulerAngles();
    m_restScale = object().localScale();
    m_pressable = Ref<PressableObject>(object().GetComponent<PressableObject>());
    // Without a pressable on the same object the toy has nothing to listen to and stays still.
    if (PressableObject* p = m_pressable.get()) {
        p->OnPressed.Attach(this, &TouchDemoToy::Wobble);
        p->OnClicked.Attach(this, &TouchDemoToy::Pop);
    }
}

void TouchDemoToy::Wobble() {
    log::Info("TouchDemoToy::Wobble - '{}'", object().name());
    SceneObject& toy = object();
    Vec3 rest = m_restEuler;
    float half = wobbleSeconds;
    // Tilts about z to an angle counted from the rest pose, so quick repeated taps do not add up.
    // The setting is the time of one half: with wobbleSeconds 0.1 the toy tilts for 0.1 seconds
    // and returns in another 0.1. The return starts from the first tween's callback; rest and half
    // are copied into it because this method has ended by then.
    Tweens::PlayTweenLocalRotation(toy, rest + Vec3(0, 0, wobbleDegrees), 0, half,
                                   Tweens::EasingMode::outQuad, [&toy, rest, half] {
                                       Tweens::PlayTweenLocalRotation(toy, rest, half,
                                                                      Tweens::EasingMode::inQuad);
                                   });
}

void TouchDemoToy::Pop() {
    log::Info("TouchDemoToy::Pop - '{}'", object().name());
    SceneObject& toy = object();
    Vec3 rest = m_restScale;
    float half = popSeconds;
    // Works like the wobble, but on the scale, so the two tweens of one tap change different
    // properties. The target is a multiple of the rest scale: a toy at 2 with popScale 1.2 grows
    // to 2.4 and shrinks back to 2.
    Tweens::PlayTweenLocalScale(
        toy, rest * popScale, half, Tweens::EasingMode::outQuad, [&toy, rest, half] {
            Tweens::PlayTweenLocalScale(toy, rest, half, Tweens::EasingMode::inQuad);
        });
}

} // namespace nuppi
