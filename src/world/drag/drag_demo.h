// The drag demo scene (resources/Scenes/DragDemo.yaml): the bedroom's toys and some food set up to
// be dragged, dropped, fallen, returned, held and eaten without the rest of the house. DragDemo
// stands in for the room manager (the bedroom's depths and borders), lets Nuppi take a thing
// dropped on her hand, and writes what happens to the log; DragDemoNuppi stands in for her hands
// and state.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "world/drag/drag_sources.h"
#include "world/interaction/gate_sources.h"

#include <vector>

namespace nuppi {

class DraggableObject;
class DragManager;
class Holder;
class Recipient;
class SceneObject;

class DragDemoNuppi : public Component, public CharacterHands, public CharacterStateSource {
    NUPPI_COMPONENT(DragDemoNuppi, Component)
public:
    void Fields(FieldVisitor& v) override;
    SceneObject* HandPivotLeft() const override { return handLeft.get(); }
    SceneObject* HandPivotRight() const override { return handRight.get(); }
    void SetArmsPosition(int armsPosition) override;
    int GetState() const override { return state; }

    Ref<SceneObject> handLeft;
    Ref<SceneObject> handRight;
    int state = 2;
};

class DragDemo : public Component, public DragRoomSource {
    NUPPI_COMPONENT(DragDemo, Component)
public:
    // Seconds after a release when the demo says where the thing came to rest.
    static constexpr float kRestDelay = 1.5f;

    void Fields(FieldVisitor& v) override;
    bool CurrentDragRoom(Room& room) const override;

    // The bedroom's depths and borders.
    Room room;
    Ref<DragManager> m_dragManager;
    Ref<Holder> m_holder;
    Ref<Recipient> m_hand;
    Ref<Recipient> m_mouth;
    std::vector<Ref<DraggableObject>> m_draggables;
    // The floor's height, for telling what has landed.
    float floorHeight = 0;

protected:
    void OnStart() override;

private:
    void Watch(DraggableObject& draggable);
    void OnDragged(DraggableObject* draggable);
    void OnDroppedOnHand(DraggableObject* draggable);
    void OnDroppedInMouth(DraggableObject* draggable);
    void OnHeld(SceneObject* object);
    Routine ReportRest(Ref<DraggableObject> draggable, Vec3 restPosition);

    Ref<DraggableObject> m_lastDragged;
};

} // namespace nuppi
