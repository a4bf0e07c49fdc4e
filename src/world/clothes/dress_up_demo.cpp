/*
 * Turns taps on garments into requests to the holder. At the start each garment that has a
 * pressable gets a click handler; a click runs Wear, which has the holder put on a copy and then
 * logs the pieces now showing.
 */
#include "world/clothes/dress_up_demo.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

void DressUpDemo::Fields(FieldVisitor& v) {
    v("m_holder", m_holder);
    v("m_worldInteractionManager", m_worldInteractionManager);
    v("m_garments", m_garments);
}

void DressUpDemo::OnStart() {
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        router->SetSuspendInput(false);
    }
    for (const auto& g : m_garments) {
        CosmeticEquipment* garment = g.get();
        auto* pressable = garment ? garment->object().GetComponent<PressableObject>() : nullptr;
        if (!pressable) {
            continue;
        }
        // The handler keeps a Ref and not the bare pointer, so a tap that arrives after the
        // garment is gone does nothing.
        Ref<CosmeticEquipment> ref(garment);
        pressable->OnClicked.Attach(this, [this, ref] {
            if (CosmeticEquipment* c = ref.get()) {
                Wear(*c);
            }
        });
    }
    log::Info("DressUpDemo::OnStart - {} garments to try on.", m_garments.size());
}

void DressUpDemo::Wear(CosmeticEquipment& garment) {
    CosmeticEquipmentHolder* holder = m_holder.get();
    if (!holder) {
        return;
    }
    CosmeticEquipment* worn = holder->EquipCosmetic(&garment);
    // The worn copy must not answer taps as the garment on the rail does.
    if (auto* pressable = worn ? worn->object().GetComponent<PressableObject>() : nullptr) {
        pressable->SetEnabled(false);
    }
    std::string outfit;
    // Default pieces that are still showing are listed as well, after the worn items. Two pieces
    // named Dress and Shoes are logged as "Dress, Shoes".
    for (CosmeticEquipment* c : holder->GetActiveCosmetics()) {
        outfit += (outfit.empty() ? "" : ", ") + c->object().name();
    }
    log::Info("DressUpDemo::Wear - '{}'; wearing {}.", garment.object().name(), outfit);
}

} // namespace nuppi
