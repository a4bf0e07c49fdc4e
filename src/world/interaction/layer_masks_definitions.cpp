/*
 * Holds one registered set of layer masks and picks one of them by the current interaction type.
 * The constructor fills the masks from layer names, Fields lets scene data replace them, and
 * OnCreate registers the first instance for GetInstance. GetInteractionMask reads the fields at
 * each call, so a changed type or mask counts from the next call on.
 */
#include "world/interaction/layer_masks_definitions.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace nuppi {
namespace {

Ref<LayerMasksDefinitions>& Registered() {
    static Ref<LayerMasksDefinitions> instance;
    return instance;
}

// Masks are written in scene files as plain numbers, as the cameras' culling masks are.
void VisitMask(FieldVisitor& v, const char* name, LayerMask& mask) {
    // The visitor may read or write, so the number goes through a local copy and back; without the
    // copy back a loaded mask would be lost.
    int bits = static_cast<int>(mask);
    v(name, bits);
    mask = static_cast<LayerMask>(bits);
}

} // namespace

LayerMasksDefinitions::LayerMasksDefinitions() {
    characterLayerMask = Layers::GetMask({"Characters"});
    furnitureLayerMask = Layers::GetMask({"Furniture"});
    characterFurnitureLayerMask = Layers::GetMask({"Characters", "Furniture"});
    // Floor belongs to this mask as well as having its own, so a ray against the environment also
    // meets the floor.
    environmentLayerMask = Layers::GetMask({"Environment", "Floor"});
    characterEnvironmentLayerMask = Layers::GetMask({"Characters", "Environment", "Floor"});
    wallsLayerMask = Layers::GetMask({"Walls"});
    floorLayerMask = Layers::GetMask({"Floor"});
    // Doors count as interactive here, which is why the variant without doors further down names
    // only Interactive and Characters.
    interactiveLayerMask = Layers::GetMask({"Interactive", "Doors"});
    interactiveAndCharacterLayerMask = Layers::GetMask({"Interactive", "Doors", "Characters"});
    characterAndDoorsLayerMask = Layers::GetMask({"Characters", "Doors"});
    interactiveAndCharacterButNoDoorsLayerMask = Layers::GetMask({"Interactive", "Characters"});
    characterBodyLayerMask = Layers::GetMask({"CharacterBody", "CharacterBodyMask", "Suds"});
}

LayerMasksDefinitions* LayerMasksDefinitions::GetInstance() {
    return Registered().get();
}

void LayerMasksDefinitions::Fields(FieldVisitor& v) {
    v("interactionType", interactionType);
    VisitMask(v, "characterLayerMask", characterLayerMask);
    VisitMask(v, "furnitureLayerMask", furnitureLayerMask);
    VisitMask(v, "characterFurnitureLayerMask", characterFurnitureLayerMask);
    VisitMask(v, "environmentLayerMask", environmentLayerMask);
    VisitMask(v, "characterEnvironmentLayerMask", characterEnvironmentLayerMask);
    VisitMask(v, "wallsLayerMask", wallsLayerMask);
    VisitMask(v, "floorLayerMask", floorLayerMask);
    VisitMask(v, "interactiveLayerMask", interactiveLayerMask);
    VisitMask(v, "interactiveAndCharacterLayerMask", interactiveAndCharacterLayerMask);
    VisitMask(v, "characterAndDoorsLayerMask", characterAndDoorsLayerMask);
    VisitMask(v, "interactiveAndCharacterButNoDoorsLayerMask",
              interactiveAndCharacterButNoDoorsLayerMask);
    VisitMask(v, "characterBodyLayerMask", characterBodyLayerMask);
}

void LayerMasksDefinitions::OnCreate() {
    Ref<LayerMasksDefinitions>& registered = Registered();
    // The first instance stays registered while it exists; a later one keeps its own fields, but
    // GetInstance does not return it. Once the first is gone the reference is empty and the next
    // one created can take its place.
    if (registered) {
        log::Warning("There are multiple instances of LayerMasksDefinitions initializing. Only the "
                     "first one will be considered.");
        return;
    }
    registered = Ref<LayerMasksDefinitions>(this);
}

LayerMask LayerMasksDefinitions::GetInteractionMask() const {
    switch (interactionType) {
    case InteractionMask::ObjectsOnly:
        return interactiveLayerMask;
    case InteractionMask::CharacterAndObjects:
        return interactiveAndCharacterLayerMask;
    case InteractionMask::CharacterAndDoors:
        return characterAndDoorsLayerMask;
    case InteractionMask::CharacterAndObjectsButNoDoors:
        return interactiveAndCharacterButNoDoorsLayerMask;
    }
    // Reached when interactionType holds a number outside the four names, which a cast or scene
    // data can produce.
    return interactiveAndCharacterLayerMask;
}

} // namespace nuppi
