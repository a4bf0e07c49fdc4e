// The dress-up demo scene's helper: releases world input when the scene starts, and a tap on one
// of the garments hanging beside Nuppi puts a copy of it on her. What she wears is written to the
// log, so that a play script can check each outfit.
#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace nuppi {

class CosmeticEquipment;
class CosmeticEquipmentHolder;
class WorldInteractionManager;

class DressUpDemo : public Component {
    NUPPI_COMPONENT(DressUpDemo, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<CosmeticEquipmentHolder> m_holder;
    Ref<WorldInteractionManager> m_worldInteractionManager;
    std::vector<Ref<CosmeticEquipment>> m_garments; // each with a pressable on its object

protected:
    void OnStart() override;

private:
    void Wear(CosmeticEquipment& garment);
};

} // namespace nuppi
