// The press router: turns the gesture source's one-finger events into operations on the world's
// pressable objects. On a press it casts a ray from the active camera through the finger and
// presses the nearest pressable that the current restriction allows; on the lift it releases that
// object and, for a short tap, clicks it; while the finger is held or dragged it follows the
// pressable under it (hover). It owns the global switch SuspendInput, set while a fade, a dialog
// or an activity step must not be disturbed, and a restriction list that limits presses to chosen
// objects.
#pragma once

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/layers.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class Camera;
class InputHandler;
class PressableObject;

class WorldInteractionManager : public Component {
    NUPPI_COMPONENT(WorldInteractionManager, Component)
public:
    using PressableObjectHandler = Event<PressableObject*, Vec3>;
    using EmptyPressHandler = Event<Vec2>;
    // A restriction list is shared with the caller: emptying it empties the caller's list.
    using PressableList = std::vector<Ref<PressableObject>>;

    // How far presses reach into the world.
    static constexpr float kMaxPressDistance = 3000.f;
    // Longest press-to-lift time of a click, in seconds of game time.
    static constexpr float ClickTimeThreshold = 0.2f;
    // Fraction of the screen height that a click may travel without a second ray test.
    static constexpr float kClickScreenFraction = 0.05f;
    // Longest press-to-lift distance (pixels) of a click that needs no second ray test; set from
    // the screen height when a manager is made, shared by all.
    static float ClickDistanceThreshold;

    // The scene's router, looked up by type when none is cached or the cached one is gone.
    static WorldInteractionManager* GetInstance();

    void Fields(FieldVisitor& v) override;

    // Gesture handlers, attached to the gesture source when the router is made.
    void CheckPress(Vec2 screenPosition);
    void CheckRelease(Vec2 screenPosition);
    void CheckMovement(Vec2 screenPosition);

    // Presses an object from code as if the finger had pressed it (the restriction is not asked).
    void ManualPress(PressableObject& pressable);
    void RestrictInput(std::shared_ptr<PressableList> pressableObjects);
    void UnrestrictInput();
    bool ValidateRestriction(const PressableObject& pressableObject) const;
    // Nothing records a last pressed object; always nullptr.
    PressableObject* LastPressedObject() const { return nullptr; }
    LayerMask GetLayerMask() const;

    // The pressable a press at a screen point would reach now, with its hit; nullptr when none.
    // The play driver aims its taps with this.
    PressableObject* FindPressCandidate(const Vec2& screenPosition, RaycastHit* hit = nullptr);

    bool SuspendInput() const { return m_suspendInput; }
    void SetSuspendInput(bool suspend) { m_suspendInput = suspend; }

    PressableObject* pressed() const { return m_pressed.get(); }
    PressableObject* hovered() const { return m_hovered.get(); }

    PressableObjectHandler OnPressedObject;
    PressableObjectHandler OnReleasedObject;
    PressableObjectHandler OnClickedObject;
    PressableObjectHandler OnHoverObjectEnter;
    PressableObjectHandler OnHoverObjectExit;
    EmptyPressHandler OnPressedNothing;

    // Scene reference to the gesture source.
    Ref<InputHandler> m_inputHandler;

protected:
    void OnCreate() override;

private:
    Camera* ActiveCamera() const;
    std::vector<RaycastHit> CastAll(const Vec2& screenPosition, float maxDistance) const;
    bool CastFirst(const Vec2& screenPosition, RaycastHit& hit) const;
    void EndHover();

    Ref<PressableObject> m_pressed;
    Ref<PressableObject> m_hovered;
    double m_pressedTime = 0;
    Vec2 m_pressPosition{0};
    std::shared_ptr<PressableList> m_restrictedObjects;
    bool m_suspendInput = true;
    mutable bool m_warnedNoCamera = false;
};

// The first pressable on the object that owns a hit collider (parents and children are not
// searched), or nullptr.
PressableObject* PressableOf(const RaycastHit& hit);

} // namespace nuppi
