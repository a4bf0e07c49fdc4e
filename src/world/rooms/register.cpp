/*
 * Adds the component types of the rooms, cameras, walking, narrator and butterfly to the one
 * shared ComponentRegistry, with one Add for each type. The function keeps no state of its own, so
 * its whole effect lies in that registry.
 */
#include "world/rooms/register.h"

#include "engine/scene/registry.h"
#include "world/butterfly/butterfly_behaviour.h"
#include "world/cameras/camera_behaviour.h"
#include "world/cameras/camera_bounds_colliders.h"
#include "world/movement/character_movement_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/ambient_audio_controller.h"
#include "world/rooms/door_view.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"
#include "world/rooms/time_of_day_light.h"

namespace nuppi {

void RegisterWorldRoomComponents() {
    auto& r = ComponentRegistry::Instance();
    // Rooms, their links, doors and ambience.
    r.Add<Environment>();
    r.Add<EnvironmentTransition>();
    r.Add<EnvironmentManager>();
    r.Add<DoorView>();
    r.Add<AmbientAudioController>();
    // A room object carries the first type, which holds four tints; the second eases the shared
    // light towards them.
    r.Add<TimeOfDayLight>();
    r.Add<TimeOfDayLighting>();
    // Cameras.
    r.Add<CameraBehaviour>();
    r.Add<CameraBoundsColliders>();
    r.Add<Billboard>();
    // Tap-to-walk, the narrator, the butterfly.
    r.Add<CharacterMovementManager>();
    r.Add<NarratorManager>();
    r.Add<ButterflyBehaviour>();
}

} // namespace nuppi
