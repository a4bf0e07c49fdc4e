/*
 * Keeps the current selection and the result of the last press as two separate references. Presses
 * and releases arrive from the router's events, which are attached at start; code can also select
 * directly. The selection events are raised from here, and their handlers may call back in and
 * change the selection.
 */
#include "world/interaction/selection_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "world/interaction/selectable_object.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

SelectableObject* SelectableOf(PressableObject* pressed) {
    // Looks on the pressed component's scene object, so a press that arrived through another
    // pressable there still finds the selectable.
    return pressed ? pressed->object().GetComponent<SelectableObject>() : nullptr;
}

} // namespace

void SelectionManager::OnStart() {
    m_worldInteractionManager =
        Ref<WorldInteractionManager>(WorldInteractionManager::GetInstance());
    WorldInteractionManager* router = m_worldInteractionManager.get();
    if (!router) {
        log::Warning("SelectionManager::OnStart - No world interaction manager in the scene.");
        return;
    }
    router->OnPressedObject.Attach(this, &SelectionManager::SelectOnPress);
    router->OnReleasedObject.Attach(this, &SelectionManager::ReleaseSelection);
    router->OnPressedNothing.Attach(this, &SelectionManager::PressedNothing);
}

void SelectionManager::SelectOnPress(PressableObject* pressed, Vec3 pressedPosition) {
    SelectableObject* selectable = SelectableOf(pressed);
    if (selectable) {
        // A previous selection is replaced without being deselected.
        m_selectedObject = Ref<SelectableObject>(selectable);
        ++m_selectionIndex;
        OnSelectedObject(selectable, pressedPosition);
    }
    // Stored even when null: pressing a plain pressable clears the last press's result but leaves
    // the current selection as it was.
    m_lastSelectedObject = Ref<SelectableObject>(selectable);
}

void SelectionManager::ReleaseSelection(PressableObject* pressed, Vec3 releasedPosition) {
    SelectableObject* selectable = SelectableOf(pressed);
    // Releasing an object other than the selected one changes nothing.
    if (selectable && selectable == m_selectedObject.get()) {
        OnDeselectedObject(selectable, releasedPosition);
        // A handler may already have selected something else.
        if (m_selectedObject.get() == selectable) {
            m_selectedObject.reset();
        }
    }
}

void SelectionManager::SelectObject(PressableObject& pressed) {
    if (SelectableObject* current = m_selectedObject.get()) {
        OnDeselectedObject(current, current->object().position());
    }
    // An object without a selectable leaves the selection empty. Neither the selection index nor
    // the last press's result is touched on this path.
    SelectableObject* selectable = SelectableOf(&pressed);
    m_selectedObject = Ref<SelectableObject>(selectable);
    if (selectable) {
        OnSelectedObject(selectable, selectable->object().position());
    }
}

void SelectionManager::PressedNothing(Vec2 /*screenPosition*/) {
    m_lastSelectedObject.reset();
}

} // namespace nuppi
