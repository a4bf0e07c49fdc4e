// One bake with Mum, in the baking scene: Nuppi climbs the chair at the kitchen table, puts eggs,
// milk and flour (and the chocolate and fillings she owns) into the bowl, stirs, pours the dough
// into the tin, watches Mum bake it, ices it, decorates it, serves it and shares the slices. A new
// manager is made with every bake (its scene is loaded for the bake and unloaded after it), so
// everything here is the bake's own state. The class is split over files by phase:
// baking_activity_manager.cpp (set-up, sounds, the end rules), baking_ingredients.cpp,
// baking_mixing.cpp, baking_oven.cpp, baking_icing.cpp and baking_toppings.cpp.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "foundation/localisation/voice_overs.h"
#include "state/items/items_definitions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuppi {

class ActivityUI;
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class CharacterBehaviour;
class Collider;
class DraggableObject;
class EdibleObject;
class IngredientView;
class InputHandler;
class ParticleSystem;
class PressableObject;
class Recipient;
class Renderer;
class SceneObject;
class Template;

class BakingActivityManager : public Component {
    NUPPI_COMPONENT(BakingActivityManager, Component)
public:
    enum class BakingState : int {
        DroppingIngredients = 0,
        Mixing = 1,
        PostMixing = 2,
        DroppingMixture = 3,
        Baking = 4,
        Icing = 5,
        Toppings = 6,
        Served = 7,
    };
    // Which of the three foods every cake needs are in the bowl.
    enum MainIngredients : int { None = 0, Eggs = 1, Milk = 2, Flour = 4, All = 7 };

    using Clip = std::shared_ptr<AudioClip>;

    // Tuned times (seconds) and offsets of the bake.
    static constexpr float kTableCameraDelay = 0.5f;
    static constexpr float kShowExitButtonDelay = 3.f;
    static constexpr float kTapOnIngredientInterval = 0.5f;
    static constexpr Vec3 kOutOfSight{0.f, -1.f, 5.f};
    static constexpr Vec3 kChairApproach{-5.f, 0.f, 0.f};
    static constexpr float kPackFlyOff = 1.f;
    static constexpr float kPackFlyOffDelay = 1.1f;
    static constexpr float kPackReturn = 0.5f;
    static constexpr float kPourTween = 0.5f;
    // Longest that Mum's acknowledgement waits for her to finish a line (seconds).
    static constexpr float kMumVoiceLongestWait = 4.f;
    static constexpr Vec3 kPourEuler{0.f, 0.f, 130.f};
    static constexpr float kFlourDragLimit = 1.f;
    static constexpr float kMilkDragLimit = 2.f;
    static constexpr float kMilkDiscardAfterPour = 1.2f;
    static constexpr float kMilkStreamStop = 1.f;
    static constexpr float kEggSpread = 0.22f;
    static constexpr Vec3 kEggOutOfSight{0.f, -1.f, 1.f};
    // Mixing (from the third main food).
    static constexpr float kGrabSpoon = 0.3f;
    static constexpr float kSpoonToHand = 0.29f;
    // Put away after the stirring: down behind the table, under the floor. The room's cameras
    // look along -z, so an offset towards +z would lay it on the floor in full view.
    static constexpr Vec3 kSpoonPutAway{0.f, -2.f, -2.f};
    static constexpr float kBlockInput = 3.f;
    static constexpr float kAllowInput = 3.75f;
    static constexpr float kFillingsRise = 0.75f;
    static constexpr float kFinishMixingButton = 4.f;
    static constexpr float kStopMixing = 8.f;
    static constexpr float kFinishMixing = 2.f;
    static constexpr float kPostMixingAfterLastFilling = 3.f;
    // The tin in Mum's hand, in the pose she carries it and in the one she sets it down.
    static constexpr Vec3 kTinCarriedPosition{0.5763298f, 0.5013972f, -0.3489302f};
    static constexpr Vec3 kTinCarriedEuler{-112.53f, -15.58398f, 29.85399f};
    static constexpr Vec3 kTinInHandPosition{0.437f, 0.217f, 0.019f};
    static constexpr Vec3 kTinFromOvenEuler{-96.56499f, 14.17599f, -31.13f};
    static constexpr Vec3 kTinInNuppisHand{-0.204f, -0.308f, -0.132f};
    static constexpr Vec3 kPlateInMumsHand{0.382f, 0.203f, -0.146f};
    static constexpr Vec3 kPlateSetDown{0.368f, 0.266f, -0.018f};
    // The pour: a sideways swipe of this share of the screen's height pours everything.
    static constexpr float kPourSwipeShare = 0.3f;
    static constexpr float kAutoPourRate = 3.f;
    static constexpr Vec3 kBowlAside{0.75f, 0.f, 0.5f};
    static constexpr float kDroppedMixtureInTin = 2.f;
    static constexpr Vec3 kOvenDoorOpen{90.f, 0.f, 0.f};
    static constexpr float kOvenDoorSwing = 0.44f;
    // Icing.
    static constexpr float kIcingByNuppiWait = 2.f;
    static constexpr float kIcingTime = 6.5f;
    // Nuppi ices from her chair: the plate slides this far towards her over this time, so that
    // the bag in her paws is over the cake, and back to its place when she is done.
    static constexpr float kPlateSlideToNuppi = 0.6f;
    static constexpr float kPlateSlideTime = 0.6f;
    static constexpr float kHandIcingTime = 6.f;
    static constexpr float kDripInterval = 1.f;
    static constexpr float kDripBelowBag = 0.27f;
    static constexpr float kPipingHeight = 0.6f;
    static constexpr float kPipingReach = 0.5f;
    // Toppings and slices.
    static constexpr float kToppingLineChance = 0.65f;
    static constexpr float kEatLineDelay = 1.5f;
    static constexpr int kEatLineAtRemaining = 5;

    void Fields(FieldVisitor& v) override;

    // --- Shared machinery ---
    // Plays the clip on source sourceIdx (restarting it) and returns sourceIdx.
    int PlaySound(const Clip& clip, int sourceIdx, bool loop);
    int PlaySound(const std::vector<Clip>& clips, int sourceIdx, bool loop);
    // A one-shot effect on the other of sources 0 and 1 than the last one.
    int PlayEffect(const Clip& clip);
    int PlayEffect(const std::vector<Clip>& clips);
    bool CanTapOnIngredient();
    void BlockInput();
    void AllowInput();
    void TableCamera();
    void ShowExitButton();
    void ClimbChair(SceneObject& navigator, Vec3 position);
    // The end rules of a bake, run by the launcher behind its cover.
    void EndActivity();

    // --- The ingredient phase ---
    void PourFlour();
    void PourCocoa();
    void PourMilk();
    void DiscardMilk();
    void StopPouringMilkAnimator();
    void DroppedInBowl(const Ingredient& ingredient);
    void DroppedInBowl(DraggableObject* draggable);
    void SetChocolateCake();
    void UpdateFillPieces();

    // --- Mixing ---
    void Mixing();
    void ContinueMixing();
    void GrabSpoon();
    void StopMixing();
    Routine StopMixingBehaviour();
    void FinishMixingButton();
    void FinishMixing();
    void PostMixing();
    Routine PostMixingRoutine();

    // --- Pouring and the oven ---
    void PrepareToDropMixtureInTin();
    Routine PouringOnTinRoutine();
    void PouringMixtureInputPress(Vec2 position);
    void PouringMixtureInputRelease(Vec2 position);
    void PouringMixtureInputDrag(Vec2 position, Vec2 delta);
    void DroppedMixtureInTin();
    void Bake();
    Routine BakingRoutine();
    void SetMumsArmsValue(float value, float delay);

    // --- Icing ---
    void PrepareIcing();
    void FinishedBaking() { PrepareIcing(); }
    void IceCake();
    void CheckIcing(DraggableObject* draggable, bool character);
    void CheckIcingCharacter(DraggableObject* draggable) { CheckIcing(draggable, true); }
    Routine IceCake(int icing, bool character);
    Routine UserIceCake(int index);
    void UpdatePointer(Vec2 position, Vec2 delta);
    void Released(Vec2 position);

    // --- Toppings, serving and eating ---
    void FinishCakeButton();
    void PlaceTopping();
    void AddTopping(const std::shared_ptr<Template>& ingredientViewPrefab);
    void Serve();
    void EatSlice(EdibleObject& food);

    BakingState State() const { return m_state; }
    int IngredientsInBowl() const { return m_ingredients; }
    const std::vector<Ingredient>& UsedIngredients() const { return m_usedIngredients; }
    const std::vector<Ingredient>& ExtraIngredients() const { return m_extraIngredients; }
    const std::vector<Ingredient>& ToppingIngredients() const { return m_toppingIngredients; }
    int ActionsPerformed() const { return m_actionsPerformed; }
    int SlicesRemaining() const { return m_slicesRemaining; }
    int IcedCount() const { return m_icedCake; }
    bool IcingRunning() const { return m_icingCake; }
    const Color& CakeColor() const { return m_cakeColor; }

    Event<> OnBakingComplete;

    // --- Scene data ---
    Color m_standardCakeColor = Color::White();
    Color m_chocolateCakeColor = Color::White();
    Ref<Recipient> m_bowlRecipient;
    Ref<Animator> m_bowlAnimator;
    Ref<Animator> m_mixturelAnimator;
    Ref<Recipient> m_cakeRecipient;
    std::vector<Ref<Renderer>> m_cakeRenderers;
    std::vector<Ref<Renderer>> m_wholeCakeIcingRenderers;
    std::vector<Ref<Renderer>> m_icingRenderers;
    std::vector<Ref<Renderer>> m_fillPiecesRenderers;
    Ref<SceneObject> m_mixtureGroup;
    Ref<SceneObject> m_decorationGroup;
    Ref<SceneObject> m_icingGroup;
    Ref<SceneObject> m_toppingGroup;
    Ref<SceneObject> m_chairPosition;
    Ref<SceneObject> m_chairClimbPosition;
    Ref<SceneObject> m_tinTransform;
    Ref<SceneObject> m_ovenTransform;
    Ref<SceneObject> m_ovenDoorTransform;
    Ref<SceneObject> m_plateTransform;
    Ref<SceneObject> m_platePosition;
    Ref<SceneObject> m_mixtureTransform;
    Ref<SceneObject> m_tinMixturePosition;
    Ref<SceneObject> m_tinPouringPosition;
    Ref<SceneObject> m_raisingDough;
    Ref<Camera> m_tableCamera;
    Ref<Camera> m_ovenCamera;
    Ref<DraggableObject> m_flourBag;
    Ref<Animator> m_flourBagAnimator;
    std::vector<Ref<ParticleSystem>> m_flourParticles;
    Ref<SceneObject> m_flourPouringPosition;
    Ref<DraggableObject> m_cocoaBag;
    Ref<Animator> m_cocoaBagAnimator;
    std::vector<Ref<ParticleSystem>> m_cocoaParticles;
    Ref<SceneObject> m_cocoaPouringPosition;
    Ref<DraggableObject> m_milkBox;
    std::vector<Ref<ParticleSystem>> m_milkParticles;
    Ref<SceneObject> m_milkPouringPosition;
    Ref<Animator> m_milkFlowAnimator;
    Ref<SceneObject> m_eggBox;
    std::vector<Ref<IngredientView>> m_eggs;
    Ref<SceneObject> m_cakeWhole;
    Ref<SceneObject> m_cakeSliced;
    std::vector<Ref<DraggableObject>> m_slices;
    Ref<Animator> m_cakeWholeAnimator;
    std::vector<Ref<Renderer>> m_sliceRenderers;
    std::vector<Ref<DraggableObject>> m_icings;
    std::vector<Color> m_icingColors;
    Ref<SceneObject> m_spoon;
    Ref<Animator> m_mumAnimator;
    Ref<SceneObject> m_mumFaceTransform;
    Ref<SceneObject> m_mumHand;
    Ref<SceneObject> m_mumPickTrayPosition;
    Ref<SceneObject> m_mumPutInOvenPosition;
    std::vector<Ref<SceneObject>> m_extraIngredientPivots;
    Ref<SceneObject> m_extraIngredientsGroup;
    std::vector<Ref<SceneObject>> m_toppingIngredientsPivots;
    std::vector<Ref<SceneObject>> m_cakeToppingPivots;
    Ref<SceneObject> m_rubishPosition;
    std::vector<Clip> m_eggCrackAudio;
    Clip m_icingBagAudio, m_milkPouringAudio, m_flourPouringAudio, m_ovenSequenceAudio,
        m_stirringAudio, m_putCakeTinDownAudio, m_itemsAppearAudio, m_itemPlaceInBowlAudio,
        m_itemPlaceOnCake, m_pouringMixAudio;
    std::vector<Clip> m_mumHummingAudio;
    std::vector<Clip> m_mumAcknowledgeAudio;
    std::vector<Ref<AudioSource>> m_audioSources;
    std::vector<Ref<SceneObject>> m_ovenGloves;
    std::shared_ptr<Template> m_icingEffectPrefab;
    std::vector<Ref<Renderer>> m_mumHandsRenderers;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // What a handler made at start keeps of one prop.
    struct PackState {
        Vec3 start{0};
        float dragTimer = 0;
    };
    struct EggState {
        Ref<IngredientView> view;
        Vec3 start{0};
        Quat rotation{1, 0, 0, 0};
        bool cracked = false;
    };
    struct OfferView {
        Ref<SceneObject> pivot;
        Ref<IngredientView> view;
        std::shared_ptr<Template> prefab;
        bool dropped = false;
    };
    struct SliceState {
        Ref<DraggableObject> slice;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };

    CharacterBehaviour& Character() const;
    CharacterBehaviour* CharacterOrNull() const;
    ActivityUI* Overlay() const;
    Animator* NuppisAnimator() const;
    void NuppiTrigger(const char* name);
    void NuppiLooksAt(SceneObject* target);
    void NuppiStopsLooking();
    void SayNuppi(const VoiceOverItemReference& line);
    void MumTrigger(const char* name);
    // Mum's acknowledgement waits for her line in progress: an "mm-hm" never cuts her own words.
    Routine MumVoiceWhenQuiet(Clip clip);
    void MumVoice(const std::vector<Clip>& clips, size_t index);
    // Sends a prop back to a place with the phase's easings, over duration after delay.
    void SendBack(SceneObject& prop, const Vec3& position, float delay, float duration);
    void FlyOff(SceneObject& prop, float delay, float duration);
    bool AllFillingsIn() const;
    bool IsMainIngredient(const Ingredient& ingredient, const char* id) const;
    void ApplyIcingColor(const Color& c);
    // While Nuppi ices, her colliders are off so that nothing lands on her.
    void SwitchOffCollidersForIcing(CharacterBehaviour& nuppi);
    void SlidePlate(bool towardsNuppi);
    void RestoreCollidersAfterIcing();

    // Set-up of the props' handlers (one per phase file).
    void WirePacks();
    void WireEggs();
    void CreateFillingViews();
    void WireBowl();
    void WireIcingBags();
    void CreateToppingViews();
    void WireSlices();
    void BuildOffers();

    // Handlers of the packs, eggs and filling views.
    void FlourReleased();
    void FlourClicked();
    void FlourDragged(Vec3 position, Vec3 delta);
    void CocoaPressed();
    void CocoaReleased();
    void CocoaClicked();
    void MilkReleased();
    void MilkClicked();
    void MilkDragged(Vec3 position, Vec3 delta);
    void EggPressed(size_t i);
    void EggReleased(size_t i);
    void EggClicked(size_t i);
    void FillingReleased(size_t i);
    void FillingClicked(size_t i);
    void BowlHoverEnter(DraggableObject* draggable);
    void IcingBagReleased(size_t i);
    void CakeHoverEnter(DraggableObject* draggable);
    void CakeDropped(DraggableObject* draggable);
    void ToppingReleased(size_t i);
    void ToppingDroppedOnCake(DraggableObject* draggable);
    void SliceReleased(size_t i);
    void AutoPourClicked();
    void MumAteFood(EdibleObject& food);
    void SubscribePlaceTopping();

    // The bake's state.
    int m_ingredients = None;
    std::vector<Ingredient> m_usedIngredients;
    std::optional<Ingredient> m_usedToppingIngredient;
    std::vector<Ingredient> m_extraIngredients;
    std::vector<Ingredient> m_toppingIngredients;
    Color m_cakeColor = Color::White();
    Ref<CharacterBehaviour> m_character;
    Ref<InputHandler> m_inputHandler;
    Ref<ActivityUI> m_activityUI;
    Ref<SceneObject> m_mumTransform;
    int m_icedCake = 0;
    Vec2 pouringPressPosition{0};
    Vec2 pouringDragPosition{0};
    bool pouringInput = false;
    bool autoPourMixture = false;
    float pouringProgress = 0;
    std::vector<Vec3> m_icingPositions;
    // Each bag's place on the tray at start, the space its remembered position is in.
    std::vector<Ref<SceneObject>> m_icingHomes;
    Vec3 m_spoonPosition{0};
    Vec3 m_spoonEuler{0};
    Vec3 m_extraIngredientsGroupPosition{0};
    std::optional<Ingredient> flourIngredient, cocoaIngredient, milkIngredient;
    bool m_icingCake = false;
    double m_lastTapOnIngredient = -1000;
    double m_pouredMilkTime = 0;
    bool m_pouredMilk = false;
    bool m_pouredFlour = false;
    bool m_pouredCocoa = false;
    int m_slicesRemaining = 0;
    int m_currentDraggableEggIndex = -1;
    int m_actionsPerformed = 0;
    bool m_updateInventory = false;
    BakingState m_state = BakingState::DroppingIngredients;
    bool m_playToppingChime = false;
    Vec2 pointerPosition{0};
    bool draggingIcingBag = false;
    bool m_analyticsTracked = false;
    bool m_placeToppingSubscribed = false;
    int m_audioSourceIndex = 0;
    PackState m_flourState, m_cocoaState, m_milkState;
    std::vector<EggState> m_eggStates;
    std::vector<OfferView> m_fillingViews;
    std::vector<OfferView> m_toppingViews;
    std::vector<SliceState> m_sliceStates;
    RoutineHandle m_stopMixingBehaviour;
    std::vector<Ref<Collider>> m_collidersOffForIcing;
};

} // namespace nuppi

NUPPI_ENUM_NAMES(nuppi::BakingActivityManager::BakingState, "DroppingIngredients", "Mixing",
                 "PostMixing", "DroppingMixture", "Baking", "Icing", "Toppings", "Served")
