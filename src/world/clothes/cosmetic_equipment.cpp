/*
 * Dresses and undresses a wearer by pointing skinned meshes at another skeleton. SetHolder parents
 * the item under the holder and hands over to FollowCosmeticEquipment, which switches the looks,
 * binds each mesh through EquipOnTarget and then fits the collider. Each binding raises
 * OnEquipped, and the rigid parts listen to it to move to the matching bone. Unequip makes the
 * same binding request with the item itself as the target, so meshes and rigid parts return by the
 * same path.
 */
#include "world/clothes/cosmetic_equipment.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "world/clothes/cosmetic_equipment_holder.h"

#include <algorithm>

namespace nuppi {

void CosmeticEquipment::Fields(FieldVisitor& v) {
    v("m_unequippedDisplay", m_unequippedDisplay);
    v("m_equippedDisplay", m_equippedDisplay);
    v("m_slots", m_slots);
    v("m_equipmentizers", m_equipmentizers);
}

void CosmeticEquipment::OnCreate() {
    if (m_equipmentizers.empty()) {
        for (auto* z : object().GetComponentsInChildren<CosmeticEquipmentizer>(true)) {
            m_equipmentizers.emplace_back(*z);
        }
    }
}

CosmeticEquipmentHolder* CosmeticEquipment::GetCosmeticHolder() const {
    return m_holder.get();
}

bool CosmeticEquipment::UsesSlot(Slot slot) const {
    return std::find(m_slots.begin(), m_slots.end(), slot) != m_slots.end();
}

// Items on {TORSO, LEGS} and {LEGS, FEET} share LEGS and give true; an item without slots shares
// with nothing.
bool CosmeticEquipment::SharesSlotWith(const CosmeticEquipment& other) const {
    return std::any_of(m_slots.begin(), m_slots.end(), [&](Slot s) { return other.UsesSlot(s); });
}

std::vector<CosmeticEquipmentizer*> CosmeticEquipment::GetEquipmentizers() const {
    std::vector<CosmeticEquipmentizer*> out;
    // References that have gone empty are left out, so callers can use each pointer unchecked, but
    // the result itself may be empty.
    for (const auto& e : m_equipmentizers) {
        if (CosmeticEquipmentizer* z = e.get()) {
            out.push_back(z);
        }
    }
    return out;
}

void CosmeticEquipment::SetHolder(CosmeticEquipmentHolder& holder) {
    m_holder = Ref(holder);
    object().SetParent(&holder.object(), false);
    object().SetLocalPosition(Vec3(0));
    object().SetLocalEulerAngles(Vec3(0));
    FollowCosmeticEquipment();
}

void CosmeticEquipment::FollowCosmeticEquipment() {
    CosmeticEquipmentHolder* holder = m_holder.get();
    // The worn look is switched on only where there is an unworn look to replace; without one,
    // neither display is touched.
    if (SceneObject* unworn = m_unequippedDisplay.get()) {
        unworn->SetActive(false);
        if (SceneObject* worn = m_equippedDisplay.get()) {
            worn->SetActive(true);
        }
    }
    if (holder) {
        for (CosmeticEquipmentizer* z : GetEquipmentizers()) {
            z->EquipOnTarget(holder->object());
        }
    }
    // Fitting follows binding because the bounds are read from the mesh on its new skeleton. The
    // scale is reset so that the item's own scale does not stretch the box. For bounds from (-1,
    // 0, -1) to (1, 3, 1) the box gets size (2, 3, 2) and the item moves to (0, 1.5, 0). Without a
    // mesh the box keeps its size and is still enabled.
    if (auto* box = object().GetComponent<BoxCollider>()) {
        object().SetLocalScale(Vec3(1));
        auto meshes = GetEquipmentizers();
        if (!meshes.empty()) {
            if (SkinnedMeshRenderer* mesh = meshes.front()->Mesh()) {
                Bounds b = mesh->bounds();
                // The box sits on the item's origin, which moves to the middle of the mesh.
                box->center = Vec3(0);
                box->size = b.size();
                object().SetPosition(b.center());
            }
        }
        box->SetEnabled(true);
    }
}

void CosmeticEquipment::Unequip() {
    object().SetParent(nullptr, true);
    // Bone names are now looked up below the item, and the event each binding raises also calls
    // the rigid parts back from the wearer's bones.
    for (CosmeticEquipmentizer* z : GetEquipmentizers()) {
        z->EquipOnTarget(object());
    }
    if (SceneObject* unworn = m_unequippedDisplay.get()) {
        if (SceneObject* worn = m_equippedDisplay.get()) {
            worn->SetActive(false);
        }
        unworn->SetActive(true);
    }
}

void CosmeticEquipmentizer::Fields(FieldVisitor& v) {
    v("m_target", m_target);
    v("m_initialized", m_initialized);
}

SkinnedMeshRenderer* CosmeticEquipmentizer::Mesh() const {
    return object().GetComponent<SkinnedMeshRenderer>();
}

void CosmeticEquipmentizer::EquipOnTarget(SceneObject& target) {
    if (m_initialized) {
        return;
    }
    SkinnedMeshRenderer* mesh = Mesh();
    if (!mesh) {
        return;
    }
    // Each bone by its name below the target; one the target lacks stays empty, so a garment
    // never keeps a stale bone of its previous wearer.
    std::vector<Ref<SceneObject>> bones(mesh->boneNames.size());
    // The lookup uses boneNames, which binding leaves unchanged, and not the current bones, so a
    // bone left empty on one wearer can be found again on the next.
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i] = Ref(target.FindDeep(mesh->boneNames[i]));
    }
    if (SceneObject* root = mesh->rootBone.get()) {
        mesh->rootBone = Ref(target.FindDeep(root->name()));
    }
    mesh->bones = std::move(bones);
    // Raised after the bones are in place, since CosmeticFollowBone::Equipped reads them from the
    // mesh.
    OnEquipped.Raise(target);
}

void CosmeticEquipmentizer::OnStart() {
    if (SceneObject* target = m_target.get()) {
        EquipOnTarget(*target);
    }
}

void CosmeticEquipmentizer::OnEnable() {
    // A rigid part hangs under the wearer's bone and not under this mesh, so it has to be told
    // when the mesh is switched on or off.
    OnStateChange.Raise(true);
}

void CosmeticEquipmentizer::OnDisable() {
    OnStateChange.Raise(false);
}

void CosmeticEquipmentizer::OnDestroy() {
    OnDestroyedEquipment.Raise();
}

void CosmeticFollowBone::Fields(FieldVisitor& v) {
    v("boneToFollow", boneToFollow);
    v("mainEquipmentizer", mainEquipmentizer);
}

void CosmeticFollowBone::OnCreate() {
    // Keeps the pose the part has at creation, so that Equipped can restore it under each new
    // bone.
    localPosition = object().localPosition();
    localRotation = object().localRotation();
    localScale = object().localScale();
    if (CosmeticEquipmentizer* main = mainEquipmentizer.get()) {
        main->OnEquipped.Attach(this, &CosmeticFollowBone::Equipped);
        main->OnStateChange.Attach(this, &CosmeticFollowBone::StateChanged);
        main->OnDestroyedEquipment.Attach(this, &CosmeticFollowBone::EquipmentDestroyed);
    }
}

void CosmeticFollowBone::Equipped(SceneObject& /*target*/) {
    CosmeticEquipmentizer* main = mainEquipmentizer.get();
    SceneObject* own = boneToFollow.get();
    SkinnedMeshRenderer* mesh = main ? main->Mesh() : nullptr;
    if (!own || !mesh) {
        return;
    }
    // Only bones the mesh is bound to are considered. When none has the name, the part stays under
    // its present parent.
    for (const auto& b : mesh->bones) {
        if (SceneObject* bone = b.get(); bone && bone->name() == own->name()) {
            object().SetParent(bone, false);
            object().SetLocalPosition(localPosition);
            object().SetLocalRotation(localRotation);
            object().SetLocalScale(localScale);
            return;
        }
    }
}

void CosmeticFollowBone::StateChanged(bool enabled) {
    object().SetActive(enabled);
}

void CosmeticFollowBone::EquipmentDestroyed() {
    // The part may sit under the wearer by now, where destroying the item would not take it along.
    world().Destroy(object());
}

} // namespace nuppi
