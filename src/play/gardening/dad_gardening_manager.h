// Dad in the garden: he appears when Nuppi comes into one of his rooms and goes when she leaves
// them, walks to the standing spot nearest to where she stops, idles and looks at her, and takes
// what she gathers into his basket: fruit and vegetables become food the first time and are
// remembered as the last gathered ingredients; flowers go into a vase.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class BasketHolder;
class CharacterBehaviour;
class DraggableObject;
class Environment;
class GardenPlantView;
class IngredientView;
class LookAtOverride;
class NavigatorBehaviour;
class Recipient;
class SceneObject;
class Vase;
struct EnvironmentTransitionEventArgs;

class DadGardeningManager : public Component {
    NUPPI_COMPONENT(DadGardeningManager, Component)
public:
    static constexpr float kFirstIdleMin = 4.f, kFirstIdleMax = 10.f;
    static constexpr float kIdleMin = 10.f, kIdleMax = 16.f;
    static constexpr float kLookBackAfterIdle = 5.5f;
    static constexpr float kLookBackAfterThanks = 3.f;
    static constexpr float kTurnTime = 0.25f;
    static constexpr float kNearEnough = 0.5f;
    // Nuppi steps this far back from Dad once she has handed something over, towards the front,
    // or less where furniture stands in the way.
    static constexpr float kStepBack = 4.f;

    void Fields(FieldVisitor& v) override;

    bool Loaded() const { return m_dad.get() != nullptr; }
    SceneObject* Dad() const { return m_dad.get(); }
    int BasketIndex() const { return m_basketIndex; }

    std::string m_dadAssetPath = "Prefabs/Characters/Dad";
    std::vector<Ref<Environment>> m_validEnvironments;
    Ref<Environment> m_unloadOnTransition;
    std::vector<Ref<SceneObject>> m_positions;
    float m_incentiveInterval = 15.f;
    std::vector<Ref<Vase>> m_vases;
    std::vector<std::shared_ptr<AudioClip>> m_collectedItemSFX;
    std::vector<std::shared_ptr<AudioClip>> m_hummingSFX;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnEndTransition();
    bool IsValid(const Environment* room) const;
    void LoadDad();
    void KillDad();
    void Unload() { m_basketIndex = 0; }
    void DadWalkStarted(SceneObject& navigator, Vec3 destination, bool userInput);
    void DadWalkEnded();
    void DropOnCharacter(DraggableObject* draggable);
    void DropOnDad(DraggableObject* draggable);
    void TapOnDad();
    void CharacterDeliverToBasket(const Vec3& offset);
    void ArrivedAtDad(SceneObject& navigator, Vec3 destination);
    // How far she steps back from `from` once she has handed something over.
    float StepBackLength(const Vec3& from) const;
    void CancelIngredientDelivery(SceneObject& navigator, Vec3 destination, bool userInput);
    void StopDelivery();
    void DropIngredientInBasket(IngredientView* ingredient);
    void DroppedFlowerInBasket(GardenPlantView* plant);
    void IntoBasketSlot(SceneObject& target, const Vec3& offset, const Vec3& euler);
    int GetVaseIndex();
    void GetCloserToCharacter(SceneObject& navigator, Vec3 destination);
    void IdleVariation();
    void LookAtCharacter();
    void PlaySfxClip(const std::shared_ptr<AudioClip>& clip, float delay, bool loop);
    void HummingSfx();
    void CollectItemSfx();

    Ref<SceneObject> m_dad;
    Ref<Animator> m_animator;
    Ref<NavigatorBehaviour> m_navigator;
    Ref<LookAtOverride> m_headLookAt;
    Ref<BasketHolder> m_basketHolder;
    Ref<AudioSource> m_audioSourceSFX;
    std::vector<Ref<Recipient>> m_ingredientsRecipient;
    Ref<CharacterBehaviour> m_character;
    bool m_followCamera = false;
    bool m_hooked = false;
    int m_basketIndex = 0;
    float m_lastIncentive = 0.f;
    Ref<IngredientView> m_characterIngredientView;
    Ref<GardenPlantView> m_characterPlantView;
    int m_currentVaseIndex = 0;
    size_t m_collectedItemSfxIndex = 0;
    size_t m_hummingSfxIndex = 0;
};

} // namespace nuppi
