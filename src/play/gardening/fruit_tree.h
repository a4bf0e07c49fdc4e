// The orchard: trees whose fruits are dragged off and grow again every morning, and the crate
// that keeps gathered fruit, whose lid opens as a fruit comes over it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "world/drag/recipient.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class AudioSource;
class DraggableObject;
class SceneObject;
class Template;

class FruitTree : public Component {
    NUPPI_COMPONENT(FruitTree, Component)
public:
    void Fields(FieldVisitor& v) override;
    // Whether the fruit hanging at a spot has been picked (pressed) since it grew.
    bool Picked(const SceneObject& fruit) const;

    std::shared_ptr<Template> m_fruitPrefab;
    std::vector<Ref<SceneObject>> m_fruitSpots;
    Ref<AudioSource> m_audioSource;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void DayStarted(int day);
    // Straightens the fruits still hanging and grows one in each empty spot.
    void GrowFruits();
    void FruitPressed(Ref<SceneObject> fruit);

    std::vector<Ref<SceneObject>> m_picked;
};

class SaveIngredientRecipient : public Recipient {
    NUPPI_COMPONENT(SaveIngredientRecipient, Recipient)
public:
    void Fields(FieldVisitor& v) override;
    // Refuses baskets and anything that is no ingredient.
    Vec3 GetPivotPosition(DraggableObject& draggable) override;
    // Keeps the ingredient and takes it out of the scene; a basket is ignored altogether.
    void DropOnRecipient(DraggableObject& draggable) override;

    Ref<Animator> storageAnimator;

protected:
    void OnStart() override;
};

} // namespace nuppi
