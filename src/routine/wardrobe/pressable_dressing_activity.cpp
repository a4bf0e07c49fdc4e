/*
 * Runs a dressing session from one click handler: m_initialized chooses between StartActivity and
 * EndActivity, and the overlay's button calls that same handler. Opening suspends input, sends her
 * to the wardrobe, switches camera, interaction mask and drag references, and passes the owned
 * clothing to the DressingManager. Her arrival lifts the suspension, and a delayed OpenDoor brings
 * up the overlay. Closing reports the outfit first, then gives back camera, mask, colliders and
 * references, and leaves the doors to a delayed CloseDoor.
 */
#include "routine/wardrobe/pressable_dressing_activity.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/camera/lerp_camera.h"
#include "foundation/components/look_at_override.h"
#include "routine/activity/activity_ui.h"
#include "routine/wardrobe/dressing_manager.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "world/character/character_behaviour.h"
#include "world/clothes/cosmetic_equipment_holder.h"
#include "world/drag/drag_manager.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <array>

namespace nuppi {

namespace {

// Indexed by the numeric value of CosmeticEquipment::Slot, so the order here must follow that
// enum: value 7 reads "Torso".
constexpr std::array<const char*, 24> kSlotNames{
    "Head",        "Hair",       "Helmet",       "FacialHair",    "Mouth",     "Eyes",
    "Ears",        "Torso",      "ShoulderLeft", "ShoulderRight", "Back",      "Arms",
    "ElbowLeft",   "ElbowRight", "BracerLeft",   "BracerRight",   "Hands",     "WeaponLeft",
    "WeaponRight", "Waist",      "Legs",         "KneeLeft",      "KneeRight", "Feet"};

void SetSuspendInput(bool suspend) {
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

void SetInteraction(LayerMasksDefinitions::InteractionMask type) {
    if (LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance()) {
        masks->interactionType = type;
    }
}

// Searches from the start after each cut, so repeats go too: "Hat(Clone)(Clone)" becomes "Hat".
// The part must not be empty, since an empty one is found at position 0 forever.
void EraseAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) {
        text.erase(at, part.size());
    }
}

} // namespace

// The range is checked on the signed value before it becomes an index. With 24 names, 0 to 23 are
// valid, and both -1 and 24 give "Unknown".
std::string PressableDressingActivity::GetSlotName(CosmeticEquipment::Slot slot) {
    auto value = static_cast<int>(slot);
    if (value < 0 || value >= static_cast<int>(kSlotNames.size())) {
        return "Unknown";
    }
    return kSlotNames[static_cast<size_t>(value)];
}

void PressableDressingActivity::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_characterActivitySpot", m_characterActivitySpot);
    v("m_characterActivityExitSpot", m_characterActivityExitSpot);
    v("m_activityCamera", m_activityCamera);
    v("m_environmentManager", m_environmentManager);
    v("m_farReference", m_farReference);
    v("m_nearReference", m_nearReference);
    v("m_dressingManager", m_dressingManager);
    v("m_wardrobeAnimator", m_wardrobeAnimator);
    v("m_openAudio", m_openAudio);
    v("m_closeAudio", m_closeAudio);
}

// StartActivity sets the flag and EndActivity clears it, so clicks alternate. The base handler
// runs last in both cases.
void PressableDressingActivity::Clicked() {
    if (!m_initialized) {
        StartActivity();
    } else {
        EndActivity();
    }
    PressableObject::Clicked();
}

void PressableDressingActivity::StartActivity() {
    log::Info("PressableDressingActivity::StartActivity - The wardrobe opens for dressing");
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    if (AnalyticsManager::Exists()) {
        AnalyticsManager::Instance().DressingBeginActivity();
    }
    SetSuspendInput(true);
    if (nuppi) {
        nuppi->SuppressYawn = true;
        // Attached before Move, so an arrival raised during that call is not missed.
        nuppi->OnArrivedAtPosition.Attach(this, &PressableDressingActivity::ArrivedAtWardrobe);
        if (SceneObject* spot = m_characterActivitySpot.get()) {
            nuppi->Move(spot->position(), false);
        }
        // A walk she cannot take now (busy with something else) would never arrive, and the
        // world would wait for her until Exit: she dresses where she stands.
        if (!nuppi->Moving()) {
            ArrivedAtWardrobe(nuppi->object(), nuppi->object().position());
        }
        nuppi->BlockInteractions(true);
    }
    if (Camera* camera = m_activityCamera.get()) {
        if (auto* blend = camera->object().GetComponent<LerpCamera>()) {
            blend->FromMainToMyPosition();
        }
        if (CameraManager* cameras = CameraManager::GetInstance()) {
            cameras->SetCamera(*camera);
        }
    }
    object().SetActive(false);
    // Worn hats and back pieces can be picked off her; the dress cannot.
    if (CosmeticEquipmentHolder* holder =
            nuppi ? nuppi->object().GetComponent<CosmeticEquipmentHolder>() : nullptr) {
        for (const auto& ref : holder->GetEquippedCosmetics()) {
            CosmeticEquipment* worn = ref.get();
            if (!worn || worn->UsesSlot(CosmeticEquipment::Slot::TORSO)) {
                continue;
            }
            // Enabled only for the session; EndActivity switches the garment colliders off again.
            if (Collider* collider = worn->object().GetComponent<Collider>()) {
                collider->SetEnabled(true);
            }
        }
    }
    // Stays in force until EndActivity sets CharacterAndObjects.
    SetInteraction(LayerMasksDefinitions::InteractionMask::ObjectsOnly);
    if (DragManager* drag = DragManager::GetInstance()) {
        SceneObject* far = m_farReference.get();
        SceneObject* near = m_nearReference.get();
        // The two references are passed as a pair, so one alone changes nothing.
        if (far && near) {
            drag->SetReferences(far->position(), near->position());
        }
    }
    // Set before the ActivityStarted event, so its listeners already see initialized() as true.
    m_initialized = true;
    // Emptied first, so without an inventory manager the carousels get an empty list and not the
    // one from the last session.
    m_model.clear();
    if (InventoryManager::Exists()) {
        m_model = InventoryManager::Instance().All<ClothingItem>();
    }
    if (DressingManager* manager = m_dressingManager.get()) {
        manager->LoadModel(m_model);
    }
    ActivityStarted.Raise();
    CallLater("OpenDoor", kOpenDoorAfter, &PressableDressingActivity::OpenDoor);
}

void PressableDressingActivity::ArrivedAtWardrobe(SceneObject& navigator, Vec3 /*position*/) {
    if (auto* walker = navigator.GetComponent<NavigatorBehaviour>()) {
        // Detaching makes this a one-time handler; otherwise her later walks would end here too.
        walker->OnArrivedAtPosition.Detach(this, &PressableDressingActivity::ArrivedAtWardrobe);
    }
    SetSuspendInput(false);
}

void PressableDressingActivity::OpenDoor() {
    log::Info("PressableDressingActivity::OpenDoor");
    if (Animator* doors = m_wardrobeAnimator.get()) {
        doors->Play("WardrobeOpen");
    }
    if (AudioSource* sound = m_openAudio.get()) {
        sound->Play();
    }
    if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
        nuppi->BlockInteractions(true);
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        // By now m_initialized is true, so this callback takes the EndActivity branch of Clicked.
        ui->ShowUI([this] { Clicked(); });
        ui->ShowButtonCancel(true);
    }
}

void PressableDressingActivity::EndActivity() {
    log::Info("PressableDressingActivity::EndActivity - The wardrobe closes");
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    // Reads what she is wearing at the moment of closing, before anything below touches her or the
    // garments.
    UpdateAnalytics();
    if (nuppi) {
        // She may still be on her way to the wardrobe. Without this, reaching the exit spot would
        // call ArrivedAtWardrobe.
        nuppi->OnArrivedAtPosition.Detach(this, &PressableDressingActivity::ArrivedAtWardrobe);
        // Lifted before the walk is ordered, then set again further down until CloseDoor lifts it
        // for good.
        nuppi->BlockInteractions(false);
        if (SceneObject* spot = m_characterActivityExitSpot.get()) {
            nuppi->Move(spot->position(), false);
        }
    }
    object().SetActive(true);
    // With a LerpCamera the main camera returns when the blend finishes; without one there is
    // nothing to wait for and it returns at once.
    if (Camera* camera = m_activityCamera.get()) {
        if (auto* blend = camera->object().GetComponent<LerpCamera>()) {
            blend->OnFinished.Attach(this, &PressableDressingActivity::BackToMainCamera);
            blend->FromMyPositionToMain();
        } else {
            BackToMainCamera();
        }
    }
    if (LookAtOverride* head = nuppi ? nuppi->HeadLookAt.get() : nullptr) {
        head->Stop();
    }
    if (nuppi) {
        // Walks the garments below her instead of the equipped list, so pieces put on during the
        // session are covered as well. A dress put on in DressingManager has lost its collider,
        // hence the null check.
        for (CosmeticEquipment* garment :
             nuppi->object().GetComponentsInChildren<CosmeticEquipment>(true)) {
            if (Collider* collider = garment->object().GetComponent<Collider>()) {
                collider->SetEnabled(false);
            }
        }
    }
    SetInteraction(LayerMasksDefinitions::InteractionMask::CharacterAndObjects);
    EnvironmentManager* rooms = m_environmentManager.get();
    Environment* room = rooms ? rooms->CurrentEnvirontment() : nullptr;
    DragManager* drag = DragManager::GetInstance();
    if (room && drag) {
        // The far reference comes from the room's midground and the near one from its foreground,
        // replacing the wardrobe's own pair.
        drag->SetReferences(room->Midground(), room->Foreground());
    }
    // Cleared before ActivityEnded, so listeners see the wardrobe as closed and the next click
    // opens it.
    m_initialized = false;
    if (DressingManager* manager = m_dressingManager.get()) {
        // The garments are cleared after 2 seconds, while the doors start to close after 0.25, so
        // they stay in place as the doors begin to move.
        manager->UnloadModel(kClearCarrouselsAfter);
    }
    ActivityEnded.Raise();
    if (nuppi) {
        nuppi->SuppressYawn = false;
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowButtonCancel(false);
    }
    if (nuppi) {
        nuppi->BlockInteractions(true);
    }
    CallLater("CloseDoor", kCloseDoorAfter, &PressableDressingActivity::CloseDoor);
}

void PressableDressingActivity::CloseDoor() {
    log::Info("PressableDressingActivity::CloseDoor");
    if (Animator* doors = m_wardrobeAnimator.get()) {
        doors->Play("WardrobeClose");
    }
    if (AudioSource* sound = m_closeAudio.get()) {
        sound->Play();
    }
    if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
        nuppi->BlockInteractions(false);
    }
}

// Runs as the blend's finish handler or directly from EndActivity. The detach keeps a later blend
// on the same LerpCamera from calling it again.
void PressableDressingActivity::BackToMainCamera() {
    if (CameraManager* cameras = CameraManager::GetInstance()) {
        cameras->ReturnToMainCamera();
    }
    if (Camera* camera = m_activityCamera.get()) {
        if (auto* blend = camera->object().GetComponent<LerpCamera>()) {
            blend->OnFinished.Detach(this, &PressableDressingActivity::BackToMainCamera);
        }
    }
}

// Reports one entry for each slot a garment uses: "RedHat(Clone)" on Head and Hair is sent twice
// as "RedHat". The activity is marked complete even when no holder is found.
void PressableDressingActivity::UpdateAnalytics() {
    if (!AnalyticsManager::Exists()) {
        return;
    }
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    auto* holder = nuppi ? nuppi->object().GetComponent<CosmeticEquipmentHolder>() : nullptr;
    if (holder) {
        for (const auto& ref : holder->GetEquippedCosmetics()) {
            CosmeticEquipment* garment = ref.get();
            if (!garment) {
                continue;
            }
            std::string name = garment->object().name();
            EraseAll(name, "(CosmeticEquipment)");
            EraseAll(name, "(Clone)");
            for (CosmeticEquipment::Slot slot : garment->GetSlotsUsed()) {
                analytics.DressingSelectOutfit(GetSlotName(slot), name);
            }
        }
    }
    analytics.CompleteActivity();
}

} // namespace nuppi
