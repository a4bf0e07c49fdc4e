// What a walker asks of the scene's movement component (the tap-to-walk component): the check for
// furniture in the way of its next leg, which may replace the walker's path with a detour. A walker
// finds the first component of the scene that implements this when it starts; without one it
// refuses walks.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace nuppi {

class Collider;
class NavigatorBehaviour;

// The first live component of the scene's active objects that implements a service, or none.
template <class Service>
Ref<Component> FindSceneService(World& world) {
    Component* found = nullptr;
    world.ForEachObject(false, [&](SceneObject& o) {
        for (auto& c : o.components()) {
            if (!c->destroyed() && dynamic_cast<Service*>(c.get())) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return Ref<Component>(found);
}

class WalkerObstacleCheck {
public:
    virtual ~WalkerObstacleCheck() = default;
    // True when furniture was found in the way (a detour may have been started).
    virtual bool AvoidObstacles(NavigatorBehaviour& n) = 0;
};

// The obstacle check as the game does it, for a movement component to run: one ray at the
// furniture's height from the walker towards its next point, 0.35 of the way there, against the
// furniture mask; a piece of furniture that is not already being walked round gets a detour.
bool AvoidFurniture(NavigatorBehaviour& n, LayerMask furnitureMask);
// The detour round one piece of furniture: a step towards the camera to a line 1 in front of it,
// along that line to its far corner in the direction of travel, then on to the destination (or,
// for a destination before that corner, ending in front of the furniture at the destination's x).
void WayAroundCollider(Collider& col, NavigatorBehaviour& n);

// The ray's height above the floor, and its length as a part of the distance to the next point.
inline constexpr float kObstacleRayHeight = 0.5f;
inline constexpr float kObstacleAvoidanceDistanceTweak = 0.35f;
// How far in front of and beside the furniture the detour passes.
inline constexpr float kDetourMargin = 1.f;

} // namespace nuppi
