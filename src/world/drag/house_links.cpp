/*
 * Answers the drag components' questions about rooms and characters by searching for interfaces at
 * the time of the call. The searches give a Component, which is cast across to the interface; a
 * null result passes through the cast as nullptr. The room manager is wrapped in an adapter that
 * reads the current room on each query, while room changes are pushed to the drag manager by an
 * event.
 */
#include "world/drag/house_links.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "world/drag/drag_manager.h"
#include "world/interaction/gate_sources.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {
namespace {

// The room manager's current room as drag depths.
class RoomManagerDepths final : public DragRoomSource {
public:
    bool CurrentDragRoom(Room& room) const override {
        EnvironmentManager* rooms = EnvironmentManager::GetInstance();
        Environment* current = rooms ? rooms->CurrentEnvirontment() : nullptr;
        // With no manager or no current room, the caller's room is left unchanged.
        if (!current) {
            return false;
        }
        room.foregroundZ = current->Foreground().z;
        room.draggableObjectsDistance = current->DraggableObjectsDistance;
        room.objectDropZOffset = current->ObjectDropZOffset;
        room.objectDropZOffsetRandomness = current->ObjectDropZOffsetRandomness;
        room.borderRightX = current->BorderLimitRight().x;
        room.borderLeftX = current->BorderLimitLeft().x;
        return true;
    }
};

} // namespace

const DragRoomSource* HouseLinks::Rooms(World& world) {
    if (Component* source = FindImplementer<DragRoomSource>(world)) {
        return dynamic_cast<const DragRoomSource*>(source);
    }
    // The adapter has no state and asks for the manager on each query, so one shared object is
    // enough and the returned pointer stays usable after this call.
    static RoomManagerDepths house;
    // A non-null result only means that a manager exists; CurrentDragRoom can still return false.
    return EnvironmentManager::GetInstance() ? &house : nullptr;
}

CharacterHands* HouseLinks::HandsOn(SceneObject& object) {
    return dynamic_cast<CharacterHands*>(ImplementerOn<CharacterHands>(object));
}

CharacterHands* HouseLinks::MainCharacterHands(World& world) {
    return dynamic_cast<CharacterHands*>(FindImplementer<CharacterHands>(world));
}

SceneObject* HouseLinks::MainCharacterObject(World& world) {
    Component* character = FindImplementer<CharacterHands>(world);
    return character ? &character->object() : nullptr;
}

int HouseLinks::StateOn(SceneObject& object) {
    auto* state = dynamic_cast<CharacterStateSource*>(ImplementerOn<CharacterStateSource>(object));
    return state ? state->GetState() : -1;
}

void HouseLinks::HookRoomChanges(DragManager& drag) {
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        // The handler runs long after this function has returned, so it captures a copy of the
        // pointer.
        DragManager* self = &drag;
        rooms->BeginTransition.Attach(&drag, [self](const EnvironmentTransitionEventArgs& args) {
            // A transition without a target room keeps the previous depths.
            if (Environment* target = args.Environment) {
                self->SetReferences(target->Midground(), target->Foreground());
            }
        });
    }
}

} // namespace nuppi
