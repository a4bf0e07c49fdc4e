/*
 * Switches scene objects on and off for things that can be owned. UnlockableController shows its
 * object at scene start without asking the inventory, and its two kinds add only a field each.
 * EdiblesContainerView hides its models at start and refreshes them in LoadModel when a change
 * into its own room begins.
 */
#include "routine/livingroom/owned_item_objects.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "state/items/inventory_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

void UnlockableController::Fields(FieldVisitor& v) {
    v("m_inventoryObject", m_inventoryObject);
}

void UnlockableController::OnStart() {
    if (SceneObject* o = m_inventoryObject.get()) {
        o->SetActive(true);
    }
}

void UnlockableToyController::Fields(FieldVisitor& v) {
    UnlockableController::Fields(v);
    v("m_toyItemType", m_toyItemType);
}

void UnlockableSeedBagController::Fields(FieldVisitor& v) {
    UnlockableController::Fields(v);
    v("m_seedType", m_seedType);
}

void EdiblesContainerView::Fields(FieldVisitor& v) {
    v("m_foodModels", m_foodModels);
    v("m_Environment", m_Environment);
}

void EdiblesContainerView::OnStart() {
    for (const auto& r : m_foodModels) {
        if (SceneObject* food = r.get()) {
            food->SetActive(false);
        }
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &EdiblesContainerView::RoomChangeBegun);
    }
}

void EdiblesContainerView::RoomChangeBegun(const EnvironmentTransitionEventArgs& args) {
    // The null check keeps a change without a room from matching a container whose m_Environment
    // is unset.
    if (args.Environment && args.Environment == m_Environment.get()) {
        LoadModel();
    }
}

void EdiblesContainerView::LoadModel() {
    for (const auto& r : m_foodModels) {
        if (SceneObject* food = r.get()) {
            food->SetActive(false);
        }
    }
    if (!InventoryManager::Exists()) {
        return;
    }
    int shown = 0;
    for (const auto& item : InventoryManager::Instance().All<EdibleItem>()) {
        const std::string name = item->Name.value_or("");
        for (const auto& r : m_foodModels) {
            // An item without a name is skipped, or it would match a model with an empty name. Two
            // owned items of one name would show the same model and count twice in the log.
            if (SceneObject* food = r.get(); food && !name.empty() && food->name() == name) {
                food->SetActive(true);
                ++shown;
            }
        }
    }
    log::Info("EdiblesContainerView::LoadModel - {} foods on show.", shown);
}

} // namespace nuppi
