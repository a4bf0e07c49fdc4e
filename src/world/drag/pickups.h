// Tap to fetch: a tap on a pickup object sends Nuppi walking there, and the thing goes into her
// hand when she next arrives anywhere. A pickup object can follow a hand at its own grip point, and
// stops following once it is dragged.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace nuppi {

class DraggableObject;
class InputHandler;
class NavigatorBehaviour;
class SceneObject;

class PickupObject : public Component {
    NUPPI_COMPONENT(PickupObject, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Follows a hand from now on, turned as the character is turned.
    void FollowHand(SceneObject& hand, SceneObject& character);
    void StopFollowing() { m_hand = Ref<SceneObject>(); }
    SceneObject* hand() const { return m_hand.get(); }

    // Its grip point.
    Ref<SceneObject> HandPivot;

protected:
    void AfterFrame() override;

private:
    Ref<SceneObject> m_hand;
    Vec3 m_angles{0};
};

class PickupManager : public Component {
    NUPPI_COMPONENT(PickupManager, Component)
public:
    // How far a tap's ray looks for a pickup object.
    static constexpr float kReach = 1000.f;

    void Fields(FieldVisitor& v) override;

    // The tap handler: a pickup object under the finger sends the character there.
    void CheckPickupObject(Vec2 screenPosition);
    // Her arrival anywhere puts a pending pickup into her hand.
    void ArrivedAtPickupObject(SceneObject& navigator, Vec3 position);
    void CancelPickup() { m_pickingUpObject = Ref<PickupObject>(); }
    PickupObject* pending() const { return m_pickingUpObject.get(); }

    Ref<InputHandler> m_inputHandler;
    Ref<NavigatorBehaviour> m_characterBehaviour;

protected:
    void OnStart() override;

private:
    Ref<PickupObject> m_pickingUpObject;
};

// Stops a pickup object following a hand at every drag step of its draggable.
class DropPickupOnDrag : public Component {
    NUPPI_COMPONENT(DropPickupOnDrag, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<PickupObject> m_pickupObject;
    Ref<DraggableObject> m_draggableObject;

protected:
    void OnStart() override;

private:
    void Dragged(Vec3 position, Vec3 delta);
};

} // namespace nuppi
