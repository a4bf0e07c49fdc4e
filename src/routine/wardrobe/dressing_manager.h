// The dressing activity's garments: it fills the wardrobe's two carousels with what Nuppi owns
// (dresses on the first, hats, hair pieces, helmets and back pieces on the second), leaving out
// what she wears, and turns the finger's gestures into putting on and taking off. A carousel
// garment let go over her is put on; a worn hat or back piece picked off her and let go elsewhere
// flies away while its carousel offers it again. The dress cannot be picked off, only replaced.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioSource;
class CarrouselGroup;
class CharacterBehaviour;
class ClothingItem;
class CosmeticEquipment;
class CosmeticEquipmentHolder;
class DragManager;
class InputHandler;
class SceneObject;
class SelectableObject;
class SelectionManager;

class DressingManager : public Component {
    NUPPI_COMPONENT(DressingManager, Component)
public:
    using DressableSelectionHandler = Event<CosmeticEquipment&>;
    using DressableCharacterHandler = Event<CosmeticEquipmentHolder&, CosmeticEquipment&>;

    // The carousel copy of Nuppi's everyday dress, offered only while she does not show it.
    static constexpr const char* kStandardDress = "StandardDress(Clone)";
    static constexpr float kRayLength = 100.f;
    // Seconds world input is ignored after a garment goes on.
    static constexpr float kPutOnPause = 1.2f;
    static constexpr float kThrowTime = 1.f;
    static constexpr float kThrowFactor = 50.f;
    static constexpr Vec3 kThrowOffset{0, 0, 2};

    void Fields(FieldVisitor& v) override;

    void LoadModel(const std::vector<std::shared_ptr<ClothingItem>>& items);
    // Charges the day clock when anything was put on, clears the carousels after the delay and
    // holds world input meanwhile.
    void UnloadModel(float delay);
    void SelectDress(SelectableObject* selectable, Vec3 point);
    void DeselectDress(SelectableObject* selectable, Vec3 point);
    void PauseInput();
    void UnpauseInput();
    void UpdatePointer(Vec2 point);

    bool loaded() const { return m_loaded; }
    int actionsPerformed() const { return m_actionsPerformed; }
    CosmeticEquipment* selectedDress() const { return m_selectedDress.get(); }
    // The wearer: Nuppi's clothes holder.
    CosmeticEquipmentHolder* Holder() const;

    DressableSelectionHandler OnSelectedDressable;
    DressableSelectionHandler OnDeselectedDressable;
    DressableCharacterHandler OnDressedCharacter;
    DressableCharacterHandler OnUndressedCharacter;

    // Scene settings.
    Ref<SelectionManager> m_selectionManager;
    Ref<DragManager> m_dragManager;
    Ref<InputHandler> m_inputHandler;
    Ref<CarrouselGroup> m_carrousels;
    Ref<CharacterBehaviour> m_character;
    Ref<AudioSource> m_equipDressAudio;
    Ref<AudioSource> m_selectedDressAudio;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Dragged(Vec2 point, Vec2 movement);
    void ShowAgain(CosmeticEquipment& garment);
    void HideEverywhere(const std::string& name);
    void LookAtActiveCamera();
    void ThrowAway(CosmeticEquipment& garment);

    Ref<CosmeticEquipment> m_selectedDress;
    Ref<CosmeticEquipmentHolder> m_holder;
    Vec2 m_pointerPosition{0};
    int m_actionsPerformed = 0;
    bool m_loaded = false;
};

} // namespace nuppi
