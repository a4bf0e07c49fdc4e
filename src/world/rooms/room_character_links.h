// What the room manager does to Nuppi and asks of her and of the drag engine: kept in one place so
// that the manager's own rules read without the character's details.
#pragma once

#include "engine/math/math.h"

namespace nuppi {

class EnvironmentManager;
class FieldVisitor;

struct RoomCharacterLinks {
    static void VisitCharacterFields(FieldVisitor& v, EnvironmentManager& rooms);
    static bool RidesScooter(const EnvironmentManager& rooms);
    // Places Nuppi with the spawn point's pose and sends her (not as the finger's walk) to a point.
    static void PlaceCharacter(EnvironmentManager& rooms, const Vec3& position,
                               const Quat& rotation, const Vec3& walkTo);
    // The movement component brings Nuppi towards a point of the room being entered.
    static void MoveCharacterToEnvironment(EnvironmentManager& rooms, const Vec3& target,
                                           float xOffset);
    static void StopCharacter(EnvironmentManager& rooms);
    // Nuppi idles or walks, so that a swipe may take her to another room.
    static bool MayChangeRoomBySwipe(const EnvironmentManager& rooms);
    static void HookDragging(EnvironmentManager& rooms);
};

} // namespace nuppi
