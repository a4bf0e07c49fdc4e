// Garments Nuppi can wear: a wearable item (CosmeticEquipment) names the body slots it takes, its
// skinned meshes bind to the wearer's skeleton by bone name (CosmeticEquipmentizer), and rigid
// parts ride on one bone of that skeleton (CosmeticFollowBone). A worn item is parented under its
// wearer; taken off, it goes back to its own skeleton and shows its "not worn" look.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <vector>

namespace nuppi {

class CosmeticEquipmentHolder;
class SkinnedMeshRenderer;

class CosmeticEquipmentizer;

class CosmeticEquipment : public Component {
    NUPPI_COMPONENT(CosmeticEquipment, Component)
public:
    // The wearer's body slots. Two items that share one cannot be worn together.
    enum class CosmeticEquipmentSlotType {
        HEAD = 0,
        HAIR = 1,
        HELMET = 2,
        FACIAL_HAIR = 3,
        MOUTH = 4,
        EYES = 5,
        EARS = 6,
        TORSO = 7,
        SHOULDER_LEFT = 8,
        SHOULDER_RIGHT = 9,
        BACK = 10,
        ARMS = 11,
        ELBOW_LEFT = 12,
        ELBOW_RIGHT = 13,
        BRACER_LEFT = 14,
        BRACER_RIGHT = 15,
        HANDS = 16,
        WEAPON_LEFT = 17,
        WEAPON_RIGHT = 18,
        WAIST = 19,
        LEGS = 20,
        KNEE_LEFT = 21,
        KNEE_RIGHT = 22,
        FEET = 23,
    };
    using Slot = CosmeticEquipmentSlotType;

    void Fields(FieldVisitor& v) override;

    // Puts the item on: under the holder at its origin, the worn look shown, every mesh bound to
    // the holder's skeleton and the collider fitted round the first mesh.
    void SetHolder(CosmeticEquipmentHolder& holder);
    void FollowCosmeticEquipment();
    // Takes the item off: out of its parent (keeping its place), back on its own skeleton, the
    // "not worn" look shown.
    void Unequip();

    const std::vector<Slot>& GetSlotsUsed() const { return m_slots; }
    bool UsesSlot(Slot slot) const;
    bool SharesSlotWith(const CosmeticEquipment& other) const;
    // The wearer it was last put on (kept after it is taken off).
    CosmeticEquipmentHolder* GetCosmeticHolder() const;
    std::vector<CosmeticEquipmentizer*> GetEquipmentizers() const;

    // Scene settings.
    Ref<SceneObject> m_unequippedDisplay; // optional
    Ref<SceneObject> m_equippedDisplay;
    std::vector<Slot> m_slots;
    // Left empty, it is every equipmentizer below the item when the item is created.
    std::vector<Ref<CosmeticEquipmentizer>> m_equipmentizers;

protected:
    void OnCreate() override;

private:
    Ref<CosmeticEquipmentHolder> m_holder;
};

// One skinned mesh of a wearable item. Binding gives the mesh the bones of the same names below a
// target; a name the target lacks leaves that bone empty.
class CosmeticEquipmentizer : public Component {
    NUPPI_COMPONENT(CosmeticEquipmentizer, Component)
public:
    void Fields(FieldVisitor& v) override;

    void EquipOnTarget(SceneObject& target);
    SkinnedMeshRenderer* Mesh() const;

    Event<SceneObject&> OnEquipped;
    Event<> OnDestroyedEquipment;
    Event<bool> OnStateChange;

    // Scene settings.
    Ref<SceneObject> m_target;  // a skeleton to bind to when the component starts (optional)
    bool m_initialized = false; // when set, binding requests are ignored

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// A rigid part of a wearable item (a badge, a feather) that rides on one bone: when its mesh is
// bound it moves under the wearer's bone of the same name and takes its own local pose again.
class CosmeticFollowBone : public Component {
    NUPPI_COMPONENT(CosmeticFollowBone, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Scene settings.
    Ref<SceneObject> boneToFollow; // a bone of the item's own skeleton
    Ref<CosmeticEquipmentizer> mainEquipmentizer;

    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1};

protected:
    void OnCreate() override;

private:
    void Equipped(SceneObject& target);
    void StateChanged(bool enabled);
    void EquipmentDestroyed();
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::CosmeticEquipment::CosmeticEquipmentSlotType, "HEAD", "HAIR", "HELMET",
                 "FACIAL_HAIR", "MOUTH", "EYES", "EARS", "TORSO", "SHOULDER_LEFT", "SHOULDER_RIGHT",
                 "BACK", "ARMS", "ELBOW_LEFT", "ELBOW_RIGHT", "BRACER_LEFT", "BRACER_RIGHT",
                 "HANDS", "WEAPON_LEFT", "WEAPON_RIGHT", "WAIST", "LEGS", "KNEE_LEFT", "KNEE_RIGHT",
                 "FEET")
