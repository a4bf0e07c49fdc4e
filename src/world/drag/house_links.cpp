#include "world/drag/house_links.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/drag/holder.h"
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

// Nuppi's hands as the drag components see them.
class CharacterBehaviourHands final : public CharacterHands {
public:
    SceneObject* HandPivotLeft() const override {
        CharacterBehaviour* c = character.get();
        return c ? c->HandPivotLeft.get() : nullptr;
    }
    SceneObject* HandPivotRight() const override {
        CharacterBehaviour* c = character.get();
        return c ? c->HandPivotRight.get() : nullptr;
    }
    void SetArmsPosition(int armsPosition) override {
        if (CharacterBehaviour* c = character.get()) {
            c->UpdateArmsPosition(armsPosition);
        }
    }
    Ref<CharacterBehaviour> character;
};

CharacterBehaviourHands& Adapter(CharacterBehaviour& character) {
    static CharacterBehaviourHands hands;
    hands.character = Ref<CharacterBehaviour>(character);
    return hands;
}

} // namespace

const DragRoomSource* HouseLinks::Rooms(World& world) {
    if (Component* source = FindImplementer<DragRoomSource>(world)) {
        return dynamic_cast<const DragRoomSource*>(source);
    }
    static RoomManagerDepths house;
    return EnvironmentManager::GetInstance() ? &house : nullptr;
}

CharacterHands* HouseLinks::HandsOn(SceneObject& object) {
    if (Component* standIn = ImplementerOn<CharacterHands>(object)) {
        return dynamic_cast<CharacterHands*>(standIn);
    }
    auto* character = object.GetComponent<CharacterBehaviour>();
    return character ? &Adapter(*character) : nullptr;
}

CharacterHands* HouseLinks::MainCharacterHands(World& world) {
    if (Component* standIn = FindImplementer<CharacterHands>(world)) {
        return dynamic_cast<CharacterHands*>(standIn);
    }
    CharacterBehaviour* character = CharacterBehaviour::GetInstance();
    return character ? &Adapter(*character) : nullptr;
}

SceneObject* HouseLinks::MainCharacterObject(World& world) {
    if (Component* standIn = FindImplementer<CharacterHands>(world)) {
        return &standIn->object();
    }
    CharacterBehaviour* character = CharacterBehaviour::GetInstance();
    return character ? &character->object() : nullptr;
}

int HouseLinks::StateOn(SceneObject& object) {
    auto* state = dynamic_cast<CharacterStateSource*>(ImplementerOn<CharacterStateSource>(object));
    return state ? state->GetState() : -1;
}

void HouseLinks::HookRoomChanges(DragManager& drag) {
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        DragManager* self = &drag;
        rooms->BeginTransition.Attach(&drag, [self](const EnvironmentTransitionEventArgs& args) {
            if (Environment* target = args.Environment) {
                self->SetReferences(target->Midground(), target->Foreground());
            }
        });
    }
}

void HouseLinks::HookHolder(Holder& holder) {
    auto* character = holder.object().GetComponent<CharacterBehaviour>();
    if (!character) {
        return;
    }
    Ref<CharacterBehaviour> who(*character);
    holder.OnHoldObject.Attach(&holder, [who](SceneObject* held) {
        CharacterBehaviour* c = who.get();
        if (c && held) {
            auto* holdable = held->GetComponent<Holdable>();
            c->HolderTookObject(*held, holdable ? holdable->armsPosition : -1);
        }
    });
    holder.OnDroppedObject.Attach(&holder, [who](SceneObject*) {
        if (CharacterBehaviour* c = who.get()) {
            c->HolderDroppedObject();
        }
    });
}

} // namespace nuppi
