/*
 * Answers the room manager's questions about Nuppi with constants and leaves its requests without
 * effect. No scooter ride is reported, a swipe is not held back, and neither the manager nor the
 * positions passed in are read or changed.
 */
#include "world/rooms/room_character_links.h"

#include "engine/scene/scene_object.h"
#include "world/movement/character_movement_manager.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

void RoomCharacterLinks::VisitCharacterFields(FieldVisitor&, EnvironmentManager&) {}

bool RoomCharacterLinks::RidesScooter(const EnvironmentManager&) {
    return false;
}

void RoomCharacterLinks::PlaceCharacter(EnvironmentManager&, const Vec3&, const Quat&,
                                        const Vec3&) {}

void RoomCharacterLinks::MoveCharacterToEnvironment(EnvironmentManager&, const Vec3&, float) {}

void RoomCharacterLinks::StopCharacter(EnvironmentManager&) {}

bool RoomCharacterLinks::MayChangeRoomBySwipe(const EnvironmentManager&) {
    return true;
}

void RoomCharacterLinks::HookDragging(EnvironmentManager&) {}

} // namespace nuppi
