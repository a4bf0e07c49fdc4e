// The wearer's clothes: her default outfit pieces (shown exactly while none of their slots is
// taken) and the items she wears, in the order they were put on. Putting an item on wears a copy
// of it and takes off whatever shares a slot with it. Each new day takes off what is worn on the
// head, hair, helmet, torso and back. While a backpack is worn, torso items change to the
// materials drawn for straps over them.
#pragma once

#include "world/clothes/cosmetic_equipment.h"

#include <string>
#include <vector>

namespace nuppi {

class CosmeticEquipmentHolder : public Component {
    NUPPI_COMPONENT(CosmeticEquipmentHolder, Component)
public:
    using Slot = CosmeticEquipment::Slot;
    using CosmeticEquipmentsHandler = Event<CosmeticEquipment&>;

    // Where the torso items' materials are found, by material name.
    static constexpr const char* kDressMaterials = "Clothes/DressesMaterials/";
    static constexpr const char* kDressMaterialsWithStraps = "Clothes/DressesMaterialsWithStraps/";
    // The part of a worn item's name that marks a backpack.
    static constexpr const char* kBackpackName = "CostumeBackpack";

    void Fields(FieldVisitor& v) override;

    // Wears a copy of the item (the item itself is left as it is) and returns it; nullptr for none.
    CosmeticEquipment* EquipCosmetic(CosmeticEquipment* cosmetic);
    // Destroys every worn item that takes the slot and shows that slot's default pieces.
    void RemoveCosmetic(Slot slotType);
    // Takes a worn item off without destroying it: it is then its caller's to keep or destroy.
    void Unequip(CosmeticEquipment& cosmeticEquipment);

    const std::vector<Ref<CosmeticEquipment>>& GetEquippedCosmetics() const {
        return m_equippedCosmetics;
    }
    const std::vector<Ref<CosmeticEquipment>>& GetDefaultCosmetics() const {
        return m_defaultCosmetics;
    }
    // The worn items whose objects are active, then the default pieces whose objects are active.
    std::vector<CosmeticEquipment*> GetActiveCosmetics() const;

    void EnableDefaultCosmetic(Slot slotType, bool enabled);
    // Hiding raises OnDisabledCosmetic with the piece; showing raises nothing.
    void EnableDefaultCosmetic(CosmeticEquipment& defaultCosmetic, bool enabled);
    // Shows each default piece none of whose slots a worn item takes.
    void ReactivateDefaultCosmeticsForUnusedSlots();
    // Gives the torso items the strap materials while a backpack is worn, the plain ones otherwise.
    void UpdateBackpack();
    void DayStarted(int day);

    CosmeticEquipmentsHandler OnEquippedCosmetic;
    CosmeticEquipmentsHandler OnUnequippedCosmetic;
    CosmeticEquipmentsHandler OnDisabledCosmetic;

    // Scene settings.
    std::vector<Ref<CosmeticEquipment>> m_defaultCosmetics;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool SlotTaken(Slot slot) const;
    bool BackpackWorn() const;

    std::vector<Ref<CosmeticEquipment>> m_equippedCosmetics;
};

// Forwards to a holder; kept for scenes that dress a wearer through a separate object.
class CosmeticEquipmentManager : public Component {
    NUPPI_COMPONENT(CosmeticEquipmentManager, Component)
public:
    void Fields(FieldVisitor& v) override;

    void SetCosmeticHolder(CosmeticEquipmentHolder* holder) { m_cosmeticHolder = Ref(holder); }
    CosmeticEquipment* EquipCosmetic(CosmeticEquipment* cosmetic);
    void RemoveCosmetic(CosmeticEquipment::Slot slot);

    Ref<CosmeticEquipmentHolder> m_cosmeticHolder;
};

// The wearable copy source of an owned garment: the template "Templates/Garments/<Name>" for the
// garment model "Models/Characters/Garments/<Name>" that the inventory names.
std::string GarmentTemplatePath(const std::string& garmentResource);

} // namespace nuppi
