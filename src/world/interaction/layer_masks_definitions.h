// The scene's named physics layer masks, and the interaction type that chooses which of them world
// presses and drops use. Activities switch the interaction type while they run (baking presses
// objects only, the scooter lets only Nuppi and the doors be pressed).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace nuppi {

class LayerMasksDefinitions : public Component {
    NUPPI_COMPONENT(LayerMasksDefinitions, Component)
public:
    enum class InteractionMask : int {
        ObjectsOnly = 0,
        CharacterAndObjects = 1,
        CharacterAndDoors = 2,
        CharacterAndObjectsButNoDoors = 3,
    };

    // Every mask starts from the game's named layers (resources/Settings/Layers.yaml), so a scene
    // only writes the masks it lays out differently.
    LayerMasksDefinitions();

    // The registered instance; nullptr before one has been created. Never searches.
    static LayerMasksDefinitions* GetInstance();

    // The mask that interactionType selects; an unknown type selects characters and objects.
    LayerMask GetInteractionMask() const;

    void Fields(FieldVisitor& v) override;

    InteractionMask interactionType = InteractionMask::CharacterAndObjects;
    LayerMask characterLayerMask = 0;
    LayerMask furnitureLayerMask = 0;
    LayerMask characterFurnitureLayerMask = 0;
    LayerMask environmentLayerMask = 0;
    LayerMask characterEnvironmentLayerMask = 0;
    LayerMask wallsLayerMask = 0;
    LayerMask floorLayerMask = 0;
    LayerMask interactiveLayerMask = 0;
    LayerMask interactiveAndCharacterLayerMask = 0;
    LayerMask characterAndDoorsLayerMask = 0;
    LayerMask interactiveAndCharacterButNoDoorsLayerMask = 0;
    LayerMask characterBodyLayerMask = 0;

protected:
    void OnCreate() override;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::LayerMasksDefinitions::InteractionMask, "ObjectsOnly",
                 "CharacterAndObjects", "CharacterAndDoors", "CharacterAndObjectsButNoDoors")
