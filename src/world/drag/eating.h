// Food and mouths. Food is any dragged thing with an EdibleObject; a mouth is a FoodEater, a drop
// target that draws food to a point just in front of it and eats what is dropped on it: the food
// disappears and the scene's EffectsManager plays a short eating effect at the mouth in the food's
// two colours (crumbs and a munch), which removes itself after a second.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "world/drag/recipient.h"

#include <vector>

namespace nuppi {

class DraggableObject;
class Renderer;
class SceneObject;

class EdibleObject : public Component {
    NUPPI_COMPONENT(EdibleObject, Component)
public:
    void Fields(FieldVisitor& v) override;

    // The food of a dragged thing: on its own object, else on its target's.
    static EdibleObject* Of(DraggableObject& draggable);

    Color mainColor = Color::White();
    Color detailColor = Color::White();
};

class FoodEater : public Recipient {
    NUPPI_COMPONENT(FoodEater, Recipient)
public:
    // Food glides to this far in front of the mouth.
    static constexpr float kInFrontOfMouth = 0.5f;

    void Fields(FieldVisitor& v) override;

    // In front of the mouth for food, the ordinary pivot for anything else.
    Vec3 GetPivotPosition(DraggableObject& draggable) override;
    // Eats dropped food: destroys it and plays the eating effect at the mouth.
    void CheckForFood(DraggableObject* draggable);

    // Its forward direction points out of the mouth.
    Ref<SceneObject> mouthPosition;

protected:
    void OnStart() override;
};

class EffectsManager : public Component {
    NUPPI_COMPONENT(EffectsManager, Component)
public:
    static constexpr const char* kEatingEffectPath = "Templates/Effects/EatingEffect";

    // The scene's instance, found by type on first use.
    static EffectsManager* GetInstance();

    // One eating effect at a point, tinted in the food's colours; nullptr when the template is
    // missing.
    SceneObject* EatingEffect(const Vec3& position, const Color& mainColor,
                              const Color& detailColor);
};

class EatEffect : public Component {
    NUPPI_COMPONENT(EatEffect, Component)
public:
    void Fields(FieldVisitor& v) override;

    // Tints each main part with the main colour and each detail part with the detail colour
    // (meshes through their own material copy, particles through their colours).
    void SetColors(const Color& mainColor, const Color& detailColor);
    void SelfDestroy();

    float lifeTime = 1;
    std::vector<Ref<Renderer>> m_mainRenderers;
    std::vector<Ref<Renderer>> m_detailRenderers;

protected:
    void OnStart() override;
};

} // namespace nuppi
