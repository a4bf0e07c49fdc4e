/*
 * Keeps the worn items and the default pieces in step as garments come and go. Equipping clears
 * the needed slots, puts the copy on, hides the defaults it covers and ends with a pass that shows
 * each default with no taken slot. Both lists hold references that may go empty, so entries are
 * checked before use. The torso materials depend on the whole outfit and are chosen again after an
 * item is put on, after a backpack comes off through Unequip and when a day starts.
 */
#include "world/clothes/cosmetic_equipment_holder.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "state/time/time_controller.h"

#include <algorithm>
#include <string_view>

namespace nuppi {

namespace {

// A renderer's own copy of a material carries this after its name in some tools' exports.
constexpr std::string_view kInstanceSuffix = " (Instance)";

// "Blue (Instance)" becomes "Blue"; a name without the suffix comes back unchanged. Only the first
// occurrence is cut.
std::string MaterialBaseName(std::string name) {
    if (auto at = name.find(kInstanceSuffix); at != std::string::npos) {
        name.erase(at, kInstanceSuffix.size());
    }
    return name;
}

// The first renderer on the item or below it that is switched on and in an active object.
Renderer* FirstActiveRenderer(SceneObject& item) {
    for (Renderer* r : item.GetComponentsInChildren<Renderer>()) {
        // An item can hold both a worn and an unworn look, and the hidden one must not be picked.
        if (r->isActiveAndEnabled()) {
            return r;
        }
    }
    return nullptr;
}

} // namespace

void CosmeticEquipmentHolder::Fields(FieldVisitor& v) {
    v("m_defaultCosmetics", m_defaultCosmetics);
}

void CosmeticEquipmentHolder::OnCreate() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Attach(this, &CosmeticEquipmentHolder::DayStarted);
    }
}

void CosmeticEquipmentHolder::OnDestroy() {
    // Undoes the attachment made in OnCreate; the controller may already be gone, so its existence
    // is checked again.
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this, &CosmeticEquipmentHolder::DayStarted);
    }
}

CosmeticEquipment* CosmeticEquipmentHolder::EquipCosmetic(CosmeticEquipment* cosmetic) {
    if (!cosmetic) {
        return nullptr;
    }
    SceneObject& copyObject = world().Instantiate(cosmetic->object());
    auto* copy = copyObject.GetComponent<CosmeticEquipment>();
    // Nothing has been taken off yet, so returning here leaves the present outfit as it was.
    if (!copy) {
        return nullptr;
    }
    std::vector<Slot> slots = copy->GetSlotsUsed();
    // The slots are cleared before the copy joins the list; afterwards, RemoveCosmetic would find
    // the copy itself and destroy it.
    for (Slot slot : slots) {
        RemoveCosmetic(slot);
    }
    copy->SetHolder(*this);
    m_equippedCosmetics.emplace_back(*copy);
    for (Slot slot : slots) {
        EnableDefaultCosmetic(slot, false);
    }
    // A removed item may have covered more slots than the new one takes. If a TORSO and LEGS
    // overall gives way to a TORSO shirt, RemoveCosmetic(TORSO) brings back only the TORSO
    // defaults; this pass finds LEGS free and shows its default too.
    ReactivateDefaultCosmeticsForUnusedSlots();
    OnEquippedCosmetic.Raise(*copy);
    UpdateBackpack();
    return copy;
}

void CosmeticEquipmentHolder::RemoveCosmetic(Slot slotType) {
    // The index advances only past an item that stays, because erasing shifts the next one into
    // its position. With three items and the one at 1 removed, the former item 2 is examined at 1
    // next.
    for (size_t i = 0; i < m_equippedCosmetics.size();) {
        CosmeticEquipment* item = m_equippedCosmetics[i].get();
        if (!item) {
            m_equippedCosmetics.erase(m_equippedCosmetics.begin() + static_cast<long>(i));
            continue;
        }
        if (!item->UsesSlot(slotType)) {
            ++i;
            continue;
        }
        // The item is still handed to listeners after this call, so the code relies on Destroy not
        // freeing it at once.
        world().Destroy(item->object());
        OnUnequippedCosmetic.Raise(*item);
        m_equippedCosmetics.erase(m_equippedCosmetics.begin() + static_cast<long>(i));
        EnableDefaultCosmetic(slotType, true);
    }
}

void CosmeticEquipmentHolder::Unequip(CosmeticEquipment& cosmeticEquipment) {
    auto it =
        std::find_if(m_equippedCosmetics.begin(), m_equippedCosmetics.end(),
                     [&](const Ref<CosmeticEquipment>& r) { return r == &cosmeticEquipment; });
    // An item that is not on the list is left alone and raises no event; only the pass over the
    // defaults runs for it.
    if (it != m_equippedCosmetics.end()) {
        cosmeticEquipment.Unequip();
        OnUnequippedCosmetic.Raise(cosmeticEquipment);
        m_equippedCosmetics.erase(it);
        // This comes after the erase so that BackpackWorn no longer counts the item just taken
        // off.
        if (cosmeticEquipment.object().name().find(kBackpackName) != std::string::npos) {
            UpdateBackpack();
        }
    }
    ReactivateDefaultCosmeticsForUnusedSlots();
}

std::vector<CosmeticEquipment*> CosmeticEquipmentHolder::GetActiveCosmetics() const {
    std::vector<CosmeticEquipment*> out;
    for (const auto* list : {&m_equippedCosmetics, &m_defaultCosmetics}) {
        for (const auto& r : *list) {
            if (CosmeticEquipment* c = r.get(); c && c->object().activeInHierarchy()) {
                out.push_back(c);
            }
        }
    }
    return out;
}

void CosmeticEquipmentHolder::EnableDefaultCosmetic(Slot slotType, bool enabled) {
    for (const auto& r : m_defaultCosmetics) {
        if (CosmeticEquipment* piece = r.get(); piece && piece->UsesSlot(slotType)) {
            EnableDefaultCosmetic(*piece, enabled);
        }
    }
}

void CosmeticEquipmentHolder::EnableDefaultCosmetic(CosmeticEquipment& defaultCosmetic,
                                                    bool enabled) {
    defaultCosmetic.object().SetActive(enabled);
    if (!enabled) {
        OnDisabledCosmetic.Raise(defaultCosmetic);
    }
}

bool CosmeticEquipmentHolder::SlotTaken(Slot slot) const {
    return std::any_of(
        m_equippedCosmetics.begin(), m_equippedCosmetics.end(),
        [&](const Ref<CosmeticEquipment>& r) { return r.get() && r.get()->UsesSlot(slot); });
}

void CosmeticEquipmentHolder::ReactivateDefaultCosmeticsForUnusedSlots() {
    for (const auto& r : m_defaultCosmetics) {
        CosmeticEquipment* piece = r.get();
        if (!piece) {
            continue;
        }
        const auto& slots = piece->GetSlotsUsed();
        // One taken slot is enough to hold a piece back: a default on TORSO and LEGS is not shown
        // here while LEGS is taken. A piece without slots passes the test and is shown. The pass
        // never hides anything; that is left to EnableDefaultCosmetic.
        if (std::none_of(slots.begin(), slots.end(), [&](Slot s) { return SlotTaken(s); })) {
            piece->object().SetActive(true);
        }
    }
}

void CosmeticEquipmentHolder::DayStarted(int /*day*/) {
    // Items in other slots, such as FEET, stay on unless they also take one of these. A backpack
    // on BACK goes too, which is why the materials are chosen again afterwards.
    for (Slot slot : {Slot::BACK, Slot::HAIR, Slot::HEAD, Slot::HELMET, Slot::TORSO}) {
        RemoveCosmetic(slot);
    }
    UpdateBackpack();
}

bool CosmeticEquipmentHolder::BackpackWorn() const {
    return std::any_of(m_equippedCosmetics.begin(), m_equippedCosmetics.end(),
                       [](const Ref<CosmeticEquipment>& r) {
                           const CosmeticEquipment* c = r.get();
                           // A backpack whose object is hidden does not count, so the plain
                           // materials are used.
                           return c && c->object().activeInHierarchy() &&
                                  c->object().name().find(kBackpackName) != std::string::npos;
                       });
}

void CosmeticEquipmentHolder::UpdateBackpack() {
    const std::string folder = BackpackWorn() ? kDressMaterialsWithStraps : kDressMaterials;
    for (CosmeticEquipment* item : GetActiveCosmetics()) {
        if (!item->UsesSlot(Slot::TORSO)) {
            continue;
        }
        Renderer* renderer = FirstActiveRenderer(item->object());
        if (!renderer) {
            continue;
        }
        // Each surface takes the folder's material of its own name. A surface the folder has no
        // material for keeps the one it shows, rather than going without.
        auto materials = renderer->sharedMaterials();
        for (auto& m : materials) {
            if (!m) {
                continue;
            }
            // Only the folder differs between the two sets. A surface showing "Blue (Instance)"
            // asks for "Clothes/DressesMaterialsWithStraps/Blue" with a backpack on and for
            // "Clothes/DressesMaterials/Blue" without one.
            if (auto found = Resources::TryLoad<Material>(folder + MaterialBaseName(m->name))) {
                m = found;
            }
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void CosmeticEquipmentManager::Fields(FieldVisitor& v) {
    v("m_cosmeticHolder", m_cosmeticHolder);
}

CosmeticEquipment* CosmeticEquipmentManager::EquipCosmetic(CosmeticEquipment* cosmetic) {
    CosmeticEquipmentHolder* holder = m_cosmeticHolder.get();
    // Without a holder the result is nullptr, the same answer the holder gives when there is
    // nothing to wear.
    return holder ? holder->EquipCosmetic(cosmetic) : nullptr;
}

void CosmeticEquipmentManager::RemoveCosmetic(CosmeticEquipment::Slot slot) {
    if (CosmeticEquipmentHolder* holder = m_cosmeticHolder.get()) {
        holder->RemoveCosmetic(slot);
    }
}

std::string GarmentTemplatePath(const std::string& garmentResource) {
    // "Models/Characters/Garments/Blue" is cut after its last slash and gives
    // "Templates/Garments/Blue"; a name without a slash is used whole.
    auto slash = garmentResource.find_last_of('/');
    std::string name =
        slash == std::string::npos ? garmentResource : garmentResource.substr(slash + 1);
    return "Templates/Garments/" + name;
}

} // namespace nuppi
