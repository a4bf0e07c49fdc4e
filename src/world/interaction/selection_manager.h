// The selection: listens to the press router and turns presses of selectable objects into
// selection events, on which the drag engine starts a drag. It also remembers whether the last
// press took up a selectable at all, which the rooms ask before a swipe changes room.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "world/interaction/selectable_object.h"

namespace nuppi {

class PressableObject;
class SelectableObject;
class WorldInteractionManager;

class SelectionManager : public Component {
    NUPPI_COMPONENT(SelectionManager, Component)
public:
    using SelectionHandler = Event<SelectableObject*, Vec3>;

    // Press-router handlers, attached when the selection starts.
    void SelectOnPress(PressableObject* pressed, Vec3 pressedPosition);
    void ReleaseSelection(PressableObject* pressed, Vec3 releasedPosition);
    // Selects from code: the old selection is deselected first.
    void SelectObject(PressableObject& pressed);

    SelectableObject* LastPressSelectionObject() const { return m_lastSelectedObject.get(); }
    SelectableObject* SelectedObject() const { return m_selectedObject.get(); }
    int SelectionIndex() const { return m_selectionIndex; }
    void SetSelectionIndex(int index) { m_selectionIndex = index; }

    SelectionHandler OnSelectedObject;
    SelectionHandler OnDeselectedObject;

protected:
    void OnStart() override;

private:
    void PressedNothing(Vec2 screenPosition);

    Ref<WorldInteractionManager> m_worldInteractionManager;
    Ref<SelectableObject> m_selectedObject;
    Ref<SelectableObject> m_lastSelectedObject;
    int m_selectionIndex = 0;
};

} // namespace nuppi
