/*
 * Sorts owned garments into a dress and an accessory carousel, then follows a press from selection
 * through pointer updates to release, where a raycast decides whether the garment goes on her.
 * SelectDress remembers the garment, Dragged and UpdatePointer keep the screen position current,
 * and DeselectDress uses both. LoadModel opens a session by zeroing the count of garments put on,
 * and UnloadModel closes it, charging time on the strength of that count. HideEverywhere and
 * ShowAgain keep the carousels in step with what she wears, the latter also through the holder's
 * events.
 */
#include "routine/wardrobe/dressing_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/tweens/tweens.h"
#include "routine/wardrobe/carrousel.h"
#include "state/items/item_types.h"
#include "state/time/time_controller.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_object.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/selection_manager.h"
#include "world/interaction/world_interaction_manager.h"

#include <exception>
#include <typeinfo>

namespace nuppi {

namespace {

// Positions inside the CarrouselGroup. LoadModel relies on this order when it sends torso items to
// the first and head, hair, helmet and back items to the second.
constexpr size_t kDressCarrousel = 0;
constexpr size_t kAccessoryCarrousel = 1;

// The fallback figure serves two cases: no configuration manager, and a manager without gameplay
// settings. UnloadModel charges this amount once, so one garment or five put on in a session cost
// the same.
float DressingMinutes() {
    if (!GameConfigurationManager::Exists()) {
        return GameConfigurationManager::FallbackGameplay().DressingActivityModifier;
    }
    const auto& gameplay = GameConfigurationManager::Instance().Gameplay();
    return gameplay ? gameplay->DressingActivityModifier
                    : GameConfigurationManager::FallbackGameplay().DressingActivityModifier;
}

Camera* ActiveCamera() {
    CameraManager* cameras = CameraManager::GetInstance();
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

void SetSuspendInput(bool suspend) {
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

} // namespace

// Only the scene settings are visited. The holder, the selected garment, the pointer, the count
// and the loaded flag are run-time state and start from their member defaults.
void DressingManager::Fields(FieldVisitor& v) {
    v("m_selectionManager", m_selectionManager);
    v("m_dragManager", m_dragManager);
    v("m_inputHandler", m_inputHandler);
    v("m_carrousels", m_carrousels);
    v("m_character", m_character);
    v("m_equipDressAudio", m_equipDressAudio);
    v("m_selectedDressAudio", m_selectedDressAudio);
}

// Tries the cached holder first, then the one on m_character, then the one on the global
// character. OnStart fills the cache through this method, so it has to work while m_holder is
// still empty. Callers must allow for null.
CosmeticEquipmentHolder* DressingManager::Holder() const {
    if (CosmeticEquipmentHolder* holder = m_holder.get()) {
        return holder;
    }
    CharacterBehaviour* character = m_character.get();
    if (!character) {
        character = CharacterBehaviour::GetInstance();
    }
    return character ? character->object().GetComponent<CosmeticEquipmentHolder>() : nullptr;
}

void DressingManager::OnStart() {
    // A character set in the scene wins; the global one only fills an empty setting.
    if (!m_character) {
        m_character = Ref<CharacterBehaviour>(CharacterBehaviour::GetInstance());
    }
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnDragged.Attach(this, &DressingManager::Dragged);
        input->OnHold.Attach(this, &DressingManager::UpdatePointer);
    }
    if (SelectionManager* selection = m_selectionManager.get()) {
        selection->OnSelectedObject.Attach(this, &DressingManager::SelectDress);
        selection->OnDeselectedObject.Attach(this, &DressingManager::DeselectDress);
    }
    // The holder found here is kept so that OnDestroy detaches from the very one that was attached
    // to, whatever the character lookup would answer by then.
    m_holder = Ref<CosmeticEquipmentHolder>(Holder());
    if (CosmeticEquipmentHolder* holder = m_holder.get()) {
        holder->OnUnequippedCosmetic.Attach(this, &DressingManager::ShowAgain);
        holder->OnDisabledCosmetic.Attach(this, &DressingManager::ShowAgain);
    }
}

void DressingManager::OnDestroy() {
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnDragged.Detach(this);
        input->OnHold.Detach(this);
    }
    if (SelectionManager* selection = m_selectionManager.get()) {
        selection->OnSelectedObject.Detach(this);
        selection->OnDeselectedObject.Detach(this);
    }
    if (CosmeticEquipmentHolder* holder = m_holder.get()) {
        holder->OnUnequippedCosmetic.Detach(this);
        holder->OnDisabledCosmetic.Detach(this);
    }
}

// --- Filling and emptying the carousels ---

void DressingManager::LoadModel(const std::vector<std::shared_ptr<ClothingItem>>& items) {
    // The count starts over with each filling because UnloadModel reads it to decide whether the
    // session costs time.
    m_actionsPerformed = 0;
    CarrouselGroup* group = m_carrousels.get();
    Carrousel* dresses = group ? group->Get(kDressCarrousel) : nullptr;
    Carrousel* accessories = group ? group->Get(kAccessoryCarrousel) : nullptr;
    // Either carousel may be absent, hence the null checks throughout. Both get the begin and end
    // pair even when no item falls to one of them.
    for (Carrousel* c : {dresses, accessories}) {
        if (c) {
            c->BeginUpdateModel();
        }
    }
    for (const auto& item : items) {
        if (!item) {
            continue;
        }
        const std::string resource = GarmentTemplatePath(item->Resource.value_or(""));
        // The try is inside the loop, so one garment that throws is logged and skipped while the
        // rest still load and EndUpdateModel is still reached. The path is built before it so that
        // the catch block can name it.
        try {
            switch (item->SlotType) {
            // Four slots share the accessory carousel. A Hair item lands here, while a Legs item
            // falls to the default case, is logged by its slot number and is not offered.
            case ClothingItemSlotType::Head:
            case ClothingItemSlotType::Hair:
            case ClothingItemSlotType::Helmet:
            case ClothingItemSlotType::Back:
                if (accessories) {
                    accessories->UpdateModel(resource);
                }
                break;
            case ClothingItemSlotType::Torso:
                if (dresses) {
                    dresses->UpdateModel(resource);
                }
                break;
            default:
                log::Warning("DressingManager::UpdateModel - An unsupported SlotType was "
                             "encountered '{}' - Ignoring!",
                             static_cast<int>(item->SlotType));
                break;
            }
        } catch (const std::exception& e) {
            log::Error("DressingManager::UpdateModel - An unhandled exception of type '{}' "
                       "occured trying to instantiate '{}'.",
                       typeid(e).name(), resource);
            log::Error("{}", e.what());
        }
    }
    for (Carrousel* c : {dresses, accessories}) {
        if (c) {
            c->EndUpdateModel();
        }
    }
    // What she shows already is not offered.
    if (CosmeticEquipmentHolder* holder = Holder()) {
        bool torso = false;
        for (CosmeticEquipment* active : holder->GetActiveCosmetics()) {
            // HideViewObject is given a name, so the worn object's name goes through FoldCloneName
            // first.
            HideEverywhere(Carrousel::FoldCloneName(active->object().name()));
            torso = torso || active->UsesSlot(CosmeticEquipment::Slot::TORSO);
        }
        // With no active torso garment she is showing the everyday dress, so its copy is hidden.
        // Wearing just a hat hides the hat and the everyday dress; wearing a hat and another torso
        // garment hides those two and leaves the everyday dress on offer.
        if (!torso && dresses) {
            dresses->HideViewObject(kStandardDress);
        }
    }
    // Set last: until then SelectDress ignores presses and ShowAgain schedules no layout.
    m_loaded = true;
}

void DressingManager::UnloadModel(float delay) {
    // Only putting on counts. A session in which she merely took a hat off ends with the count at
    // 0 and charges nothing.
    if (m_actionsPerformed > 0 && TimeController::Exists()) {
        log::Info("DressingManager::UnloadModel - {} garments put on; the dressing ends.",
                  m_actionsPerformed);
        TimeController::Instance().EndActivity(this, DressingMinutes());
    }
    if (CarrouselGroup* group = m_carrousels.get()) {
        for (const auto& c : group->Carrousels()) {
            if (c) {
                c->Clear(delay);
            }
        }
    }
    // Input stays suspended for the same delay as the clearing, so garments about to vanish cannot
    // be picked up. The loaded flag drops at once, which makes SelectDress refuse in the meantime
    // as well.
    PauseInput();
    CallLater("UnpauseInput", delay, &DressingManager::UnpauseInput);
    m_loaded = false;
}

void DressingManager::HideEverywhere(const std::string& name) {
    if (CarrouselGroup* group = m_carrousels.get()) {
        for (const auto& c : group->Carrousels()) {
            if (c) {
                c->HideViewObject(name);
            }
        }
    }
}

// Serves as the handler for both holder events and is also called directly by SelectDress. Outside
// a session it only lifts the hidden mark.
void DressingManager::ShowAgain(CosmeticEquipment& garment) {
    if (CarrouselGroup* group = m_carrousels.get()) {
        for (const auto& c : group->Carrousels()) {
            if (c) {
                c->UnhideViewObject(garment.object());
                // Offered again at once: with every other garment worn, no pull would ever lay
                // the queue out again, and what came off her could not be had back.
                if (m_loaded) {
                    c->ScheduleLayout();
                }
            }
        }
    }
}

// --- The gestures ---

void DressingManager::PauseInput() {
    SetSuspendInput(true);
}

void DressingManager::UnpauseInput() {
    SetSuspendInput(false);
}

// This stored screen point outlives the gesture: DeselectDress ignores its own world point and
// casts its ray from here.
void DressingManager::UpdatePointer(Vec2 point) {
    m_pointerPosition = point;
}

void DressingManager::Dragged(Vec2 point, Vec2 /*movement*/) {
    UpdatePointer(point);
}

void DressingManager::LookAtActiveCamera() {
    CharacterBehaviour* character = m_character.get();
    LookAtOverride* head = character ? character->HeadLookAt.get() : nullptr;
    Camera* camera = ActiveCamera();
    if (head && camera) {
        head->LookAt(camera->object());
    }
}

// GetCosmeticHolder separates the two kinds of garment: a worn one has a holder and is taken off
// and dragged, a carousel one has none and is only remembered and announced.
void DressingManager::SelectDress(SelectableObject* selectable, Vec3 point) {
    // Garments lifted elsewhere in the house (the hat on the hall's bench) are not the wardrobe's.
    if (!m_loaded || !selectable) {
        return;
    }
    auto* garment = selectable->object().GetComponent<CosmeticEquipment>();
    if (!garment) {
        return;
    }
    CharacterBehaviour* character = m_character.get();
    if (LookAtOverride* head = character ? character->HeadLookAt.get() : nullptr) {
        head->LookAt(garment->object());
    }
    if (CosmeticEquipmentHolder* holder = garment->GetCosmeticHolder()) {
        // Picked off her: it comes off and follows the finger.
        holder->Unequip(*garment);
        // DeselectDress asks the garment for its holder again to recognise a piece picked off her,
        // so it depends on the garment still reporting one after Unequip.
        m_selectedDress = Ref<CosmeticEquipment>(garment);
        auto* handle = garment->object().GetComponent<DraggableObject>();
        if (DragManager* drag = m_dragManager.get(); drag && handle) {
            // DeselectDress switches the handle off when a garment goes on, so it has to be
            // enabled again before the drag.
            handle->SetEnabled(true);
            // The pivot moves to the pressed point before DragObject, so the drag begins under the
            // finger and not where the pivot was left.
            if (SceneObject* pivot = drag->DragPivot()) {
                pivot->SetPosition(point);
            }
            drag->DragObject(*handle);
        }
        OnUndressedCharacter.Raise(*holder, *garment);
        ShowAgain(*garment);
        return;
    }
    m_selectedDress = Ref<CosmeticEquipment>(garment);
    OnSelectedDressable.Raise(*garment);
    if (AudioSource* pickUp = m_selectedDressAudio.get()) {
        pickUp->Play();
    }
}

// There are four outcomes. A carousel garment over her is worn and its copy hidden; one let go
// elsewhere only raises the deselect event. A piece picked off her and let go over her is worn
// again as a new copy and the old object destroyed; let go elsewhere, it is thrown away.
void DressingManager::DeselectDress(SelectableObject* /*selectable*/, Vec3 /*point*/) {
    CosmeticEquipment* garment = m_selectedDress.get();
    if (!garment) {
        return;
    }
    LookAtActiveCamera();
    // Read before EquipCosmetic, so it describes the garment as it was lifted.
    const bool wasWorn = garment->GetCosmeticHolder() != nullptr;
    bool putOn = false;
    Camera* camera = ActiveCamera();
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    RaycastHit hit;
    // The ray sees only the character layers. A missing camera or mask definition counts as a
    // miss, and putOn stays false.
    if (camera && masks &&
        PhysicsWorld::Of(world()).Raycast(camera->ScreenPointToRay(m_pointerPosition), hit,
                                          kRayLength, masks->characterLayerMask)) {
        SceneObject* hitObject = hit.collider ? &hit.collider->object() : nullptr;
        CosmeticEquipmentHolder* holder = nullptr;
        // The collider hit may belong to a child object, so the search climbs the parents until a
        // holder turns up or the root is passed.
        for (SceneObject* o = hitObject; o && !holder; o = o->parent()) {
            holder = o->GetComponent<CosmeticEquipmentHolder>();
        }
        // What she wears is the returned copy; the dragged garment is a separate object, switched
        // off below. A null copy means nothing was put on.
        CosmeticEquipment* copy = holder ? holder->EquipCosmetic(garment) : nullptr;
        if (copy) {
            putOn = true;
            log::Info("DressingManager::DeselectDress - {} goes on her.", garment->object().name());
            // Without a collider a worn dress cannot be hit by a press, which keeps it from being
            // picked off.
            if (copy->UsesSlot(CosmeticEquipment::Slot::TORSO)) {
                if (Collider* collider = copy->object().GetComponent<Collider>()) {
                    world().Destroy(*collider);
                }
            }
            // A press on what she wears is a press on her until a dressing picks it off again.
            if (auto* handle = copy->object().GetComponent<DraggableObject>()) {
                handle->SetEnabled(false);
            }
            if (AudioSource* putOnSound = m_equipDressAudio.get()) {
                putOnSound->Play();
            }
            ++m_actionsPerformed;
            // Running tweens stop first, so none goes on moving a garment that has been switched
            // off.
            Tweens::StopTweens(garment->object());
            garment->object().SetActive(false);
            OnDressedCharacter.Raise(*holder, *garment);
            PauseInput();
            CallLater("UnpauseInput", kPutOnPause, &DressingManager::UnpauseInput);
            HideEverywhere(garment->object().name());
        }
    }
    // Cleared before the event, so selectedDress() is already null for its listeners; the local
    // pointer carries the garment through the remaining steps.
    m_selectedDress = Ref<CosmeticEquipment>();
    if (wasWorn && !putOn) {
        log::Info("DressingManager::DeselectDress - {} is thrown away.", garment->object().name());
        ThrowAway(*garment);
    }
    // Listeners receive a reference, so the garment must still exist here. ThrowAway only starts a
    // tween, and the immediate destroy waits until after this call.
    OnDeselectedDressable.Raise(*garment);
    // Put on again, the one picked off her has done its part.
    if (wasWorn && putOn) {
        world().DestroyImmediate(garment->object());
    }
}

void DressingManager::ThrowAway(CosmeticEquipment& garment) {
    SceneObject& thrown = garment.object();
    Vec3 delta{0};
    if (auto* handle = thrown.GetComponent<DraggableObject>()) {
        // Without a handle the delta stays zero and only kThrowOffset moves the garment. A delta
        // of (0.02, 0.01, 0) times 50 is (1, 0.5, 0), and with the offset the flight ends (1, 0.5,
        // 2) from where it began.
        delta = handle->GetDelta();
    }
    if (Collider* collider = thrown.GetComponent<Collider>()) {
        // A garment in flight must not be pressed or hit again.
        collider->SetEnabled(false);
    }
    // The object may be gone before the tween ends, so the callback holds a Ref and checks it
    // instead of keeping a raw pointer.
    Ref<SceneObject> ref(thrown);
    World* w = &world();
    using E = Tweens::EasingMode;
    Tweens::PlayTweenPositionWithGravity(thrown,
                                         thrown.position() + kThrowFactor * delta + kThrowOffset,
                                         kThrowTime, E::outQuad, E::outQuad, E::outQuad, [ref, w] {
                                             if (SceneObject* o = ref.get()) {
                                                 w->DestroyImmediate(*o);
                                             }
                                         });
}

} // namespace nuppi
