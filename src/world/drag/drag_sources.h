// What the drag engine, the drop targets and the carrying components ask of the room manager and
// of the main character: the depths and borders of the room she is in, the start of each room
// change, her hands and her arm pose. The room manager and the character implement these; the
// components find them by type when they start, so they work (doing less) in scenes without them.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace nuppi {

class Component;

class DragRoomSource {
public:
    // Depths and borders of one room, in world units.
    struct Room {
        float foregroundZ = 0;
        // Drag depth for things without a rule of their own, measured from the camera.
        float draggableObjectsDistance = 10;
        // Where released things land: this far beyond the foreground plane, plus up to the
        // randomness further.
        float objectDropZOffset = 1;
        float objectDropZOffsetRandomness = 0.2f;
        // Screen right is world -x: the right border has the smaller x.
        float borderRightX = 0;
        float borderLeftX = 0;
    };

    virtual ~DragRoomSource() = default;
    // The room the character is in; false when there is none.
    virtual bool CurrentDragRoom(Room& room) const = 0;

    // Raised by the room manager as a room change begins, with the target room's midground and
    // foreground points: the far and near references of height-based drag depth.
    Event<Vec3, Vec3> OnRoomChangeDepths;
};

class CharacterHands {
public:
    // Arm poses while holding something.
    enum ArmsPosition : int {
        kHandsReleased = 0,
        kOneHand = 1,
        kHoldSide = 2,
        kTwoHands = 3,
        kWateringCan = 4
    };
    // The character state in which the finger may drag her.
    static constexpr int kBeingDraggedState = 10;

    virtual ~CharacterHands() = default;
    virtual SceneObject* HandPivotLeft() const = 0;
    virtual SceneObject* HandPivotRight() const = 0;
    virtual void SetArmsPosition(int armsPosition) = 0;
};

// The first live component of the world that implements I, or nullptr.
template <class I>
Component* FindImplementer(World& world) {
    Component* found = nullptr;
    world.ForEachObject(true, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (!c->destroyed() && dynamic_cast<I*>(c.get())) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return found;
}

// The component on one object that implements I, or nullptr.
template <class I>
Component* ImplementerOn(const SceneObject& object) {
    for (auto& c : object.components()) {
        if (!c->destroyed() && dynamic_cast<I*>(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

} // namespace nuppi
