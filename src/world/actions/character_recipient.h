// Nuppi as a drop target. A dragged thing glides to the right place on her body (a hat or helmet
// to her head, a top to her chest, food to just before her mouth); drops on the smaller targets on
// her body count as drops on her. Dropped on her, a carried thing or the basket goes into her hand
// and food is eaten: a munch at her mouth in the food's colours, a bite and a chew. Where the scene
// asks for it (`wearDroppedGarments`), a garment dropped on her is put on.
#pragma once

#include "world/drag/recipient.h"

#include <vector>

namespace nuppi {

class AudioSource;
class CharacterBehaviour;
class DraggableObject;
class EdibleObject;

class CharacterRecipient : public Recipient {
    NUPPI_COMPONENT(CharacterRecipient, Recipient)
public:
    using FoodHandler = Event<EdibleObject&>;

    // Food glides to this far in front of her mouth, and the munch shows this far above it.
    static constexpr float kInFrontOfMouth = 0.5f;
    static constexpr float kEatingEffectLift = 0.4f;
    // How long she shows her chewing face.
    static constexpr float kChewTime = 2.f;

    void Fields(FieldVisitor& v) override;

    Vec3 GetPivotPosition(DraggableObject& draggable) override;

    // Raised when food dropped on her is eaten, before the food is destroyed.
    FoodHandler OnAteFood;

    // Scene settings.
    Ref<SceneObject> mouthPosition; // its forward points out of her mouth
    Ref<SceneObject> headPosition;
    Ref<SceneObject> torsoPosition;
    std::vector<Ref<Recipient>> childRecipients;
    // She wears a copy of a garment dropped on her, and the one carried is put away, so that only
    // the worn one shows. Off where the scene dresses her by its own rules.
    bool wearDroppedGarments = false;
    Ref<AudioSource> m_chompAudio;
    Ref<AudioSource> m_eatingAudio;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    CharacterBehaviour* Character() const;
    void TakeIntoHand(DraggableObject* draggable);
    void CheckForFood(DraggableObject* draggable);
    void PutOn(DraggableObject* draggable);
    void HoveredOver(DraggableObject* draggable);
    void AteFood(EdibleObject& food);
};

} // namespace nuppi
