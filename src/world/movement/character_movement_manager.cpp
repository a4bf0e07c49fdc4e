#include "world/movement/character_movement_manager.h"

namespace nuppi {

void CharacterMovementManager::Fields(FieldVisitor&) {}
void CharacterMovementManager::OnStart() {}
void CharacterMovementManager::MoveToEnvironment(const Vec3&, NavigatorBehaviour&, float) {}

} // namespace nuppi
