/*
 * Adds the garment, wearer and demo component types to the shared registry; this must run before a
 * scene or template file that names one of them is loaded.
 */
#include "world/clothes/register.h"

#include "engine/scene/registry.h"
#include "world/clothes/cosmetic_equipment.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/clothes/dress_up_demo.h"

namespace nuppi {

void RegisterWorldClothesComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<CosmeticEquipment>();
    r.Add<CosmeticEquipmentizer>();
    r.Add<CosmeticFollowBone>();
    r.Add<CosmeticEquipmentHolder>();
    r.Add<CosmeticEquipmentManager>();
    // The dress-up demo scene.
    r.Add<DressUpDemo>();
}

} // namespace nuppi
