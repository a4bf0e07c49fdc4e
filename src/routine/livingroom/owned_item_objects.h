// Things of the house that stand for things Nuppi can own. An unlockable controller shows its
// object when the scene starts (the toy chest then decides which toys come out); a food
// container shows, each time she comes into its room, the foods she owns.
#pragma once

#include "engine/scene/component.h"
#include "state/items/item_types.h"

#include <string>
#include <vector>

namespace nuppi {

class Environment;
struct EnvironmentTransitionEventArgs;

// Shows `m_inventoryObject` when the scene starts; each kind names the owned item (a toy, a seed
// bag) that the object stands for.
class UnlockableController : public Component {
    NUPPI_COMPONENT(UnlockableController, Component)
public:
    void Fields(FieldVisitor& v) override;

    Ref<SceneObject> m_inventoryObject;

protected:
    void OnStart() override;
};

class UnlockableToyController : public UnlockableController {
    NUPPI_COMPONENT(UnlockableToyController, UnlockableController)
public:
    void Fields(FieldVisitor& v) override;
    ToyItemType m_toyItemType = ToyItemType::Kite;
};

class UnlockableSeedBagController : public UnlockableController {
    NUPPI_COMPONENT(UnlockableSeedBagController, UnlockableController)
public:
    void Fields(FieldVisitor& v) override;
    std::string m_seedType;
};

// A room's food container: its food models are named like the edible items they show.
class EdiblesContainerView : public Component {
    NUPPI_COMPONENT(EdiblesContainerView, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Shows the models of the foods owned now, hides the others.
    void LoadModel();

    std::vector<Ref<SceneObject>> m_foodModels;
    Ref<Environment> m_Environment;

protected:
    void OnStart() override;

private:
    void RoomChangeBegun(const EnvironmentTransitionEventArgs& args);
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::ToyItemType, "Kite", "Scooter", "JackInBox", "Blocks")
