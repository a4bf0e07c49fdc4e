// Gardening with Dad in the vegetable patch: the row of slots read at each scene start and
// written at the end of the day, growth at each day start, the close-up camera and the garden
// music as Nuppi comes and goes, the tap rule that turns a tap on a slot into a dig, a watering,
// a sowing or a walk, Nuppi's work at the slot, the trowel and the can at work, and the seeds.
//
// Split by topic: gardening_manager.cpp (set-up, rooms, saving), gardening_slots.cpp (taps,
// Nuppi's work), gardening_tool_use.cpp (tools and seeds at work).
#pragma once

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "play/gardening/garden_model.h"
#include "routine/activity/activity_manager.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class Camera;
class CharacterBehaviour;
class DraggableObject;
class EnvironmentManager;
class Environment;
class GardenSlotView;
class Holder;
class Recipient;
class SceneObject;
class SeedBag;
class SeedView;
class Template;
struct EnvironmentTransitionEventArgs;

class GardeningManager : public ActivityManager {
    NUPPI_COMPONENT(GardeningManager, ActivityManager)
public:
    enum class CharacterTool { None = 0, Trowel = 1, WateringCan = 2, Seed = 3 };

    static constexpr const char* kSlotKey = "GardenSlot";
    static constexpr const char* kOrchard = "FruitTreesActivityEnvironment";
    static constexpr const char* kPatch = "GardeningActivityEnvironment";
    // The music's cross-fade on entering and leaving the garden.
    static constexpr float kMusicDelayOut = 0.f, kMusicFadeOut = 2.f;
    static constexpr float kMusicDelayIn = 1.8f, kMusicFadeIn = 2.f;
    // Tools fly home in this time; the return starts this long after leaving the patch.
    static constexpr float kToolHomeTime = 0.5f;
    static constexpr float kReturnToolsDelay = 0.1f;
    // The trowel is pinned over a slot for this long (let go at 80 %), this far above it.
    static constexpr float kDigLock = 2.f;
    static constexpr float kDigLift = 1.f;
    static constexpr float kDigSoundDelay = 1.f;
    static constexpr float kHoleLineChance = 0.2f;
    static constexpr float kHoleLineDelay = 1.f;
    // The can is pinned for this long and pours for this long.
    static constexpr float kWaterLock = 2.5f;
    static constexpr float kWaterPour = 2.f;
    // A pinned tool is let go at this share of its pinned time.
    static constexpr float kLockLetGo = 0.8f;
    // The pinned can stands this far from the slot, tipped by this many degrees about its depth
    // axis, so that the rose is over the soil and pointing down.
    static constexpr Vec3 kPourOffset{0.55f, 0.75f, 0.f};
    static constexpr float kPourTip = 70.f;
    // A tool let go back under the finger glides there in this time.
    static constexpr float kBackToFinger = 0.2f;
    // A seed from a tapped bag: up over the slot, then down into it; the bag is busy this long.
    static constexpr float kSeedUp = 0.3f, kSeedDown = 0.2f, kSeedRise = 1.f;
    static constexpr float kBagBusy = 0.5f;
    static constexpr float kSeedLineChance = 0.25f;
    static constexpr float kSeedLineDelay = 1.f;
    // A press on a ripe plant held this long pulls it.
    static constexpr float kPullOutWait = 0.25f;
    // Nuppi's work at a slot (see CharacterArrivedAtGardenSlot).
    static constexpr float kTurnTime = 0.5f;
    static constexpr float kDigEffectDelay = 1.5f;

    void Fields(FieldVisitor& v) override;

    const std::vector<std::shared_ptr<GardenSlot>>& Slots() const { return m_gardenSlots; }
    const std::vector<Ref<GardenSlotView>>& SlotViews() const { return m_gardenSlotViews; }
    CharacterTool Tool() const { return m_characterTool; }
    int ActionsPerformed() const { return m_actionsPerformed; }
    bool UsingTool() const { return usingTool; }
    // For a binding in the scene or an animation.
    void HoldWateringCan();
    // Writes every slot and saves the store: at day end, on quit, and whenever the house scene
    // goes (the painting scene reloads it in the middle of a day).
    void SaveGarden();

    std::shared_ptr<Template> m_gardenSlotViewPrefab;
    std::vector<Ref<SceneObject>> m_gardenSlotsPositions;
    Ref<DraggableObject> m_toolShovel;
    Ref<DraggableObject> m_wateringCan;
    std::vector<Ref<SeedBag>> m_seeds;
    Ref<Camera> m_activityCamera;
    Ref<Environment> m_activityEnvironment;
    std::shared_ptr<Template> m_digEffect;
    std::shared_ptr<AudioClip> m_seedBagTap;
    std::shared_ptr<AudioClip> m_harvestAudioClip;
    Ref<AudioSource> m_audioSourceSFX;

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnQuit() override;

private:
    // Saving and growth.
    void LoadGarden();
    void DayStarted(int day);
    void DayEnded(int day);
    // Rooms.
    void OnBeginTransition(const EnvironmentTransitionEventArgs& args);
    void OnEndTransition();
    void CheckLeavingGarden(SceneObject& navigator, Vec3 position, bool userInput);
    void ReturnToolsToPlace();
    void ToolHome(DraggableObject& tool, const Vec3& position, const Vec3& euler);
    void ClearHeldTool();
    // Slots and Nuppi's work.
    void SetupGardenSlot(std::shared_ptr<GardenSlot> slot);
    Routine UserHarvestRoutine(Ref<GardenSlotView> view);
    void SlotClicked(GardenSlotView& view);
    void CharacterGoToGardenSlot(GardenSlotView& view);
    void CharacterArrivedAtGardenSlot(SceneObject& navigator, Vec3 destination);
    void CancelMoveToGardenSlot(SceneObject& navigator, Vec3 destination, bool userInput);
    void ChangedPathToGardenSlot(SceneObject& navigator, Vec3 destination, bool userInput);
    void StopListeningToWalk();
    void UnblockInteractions();
    Routine DigEffect(Vec3 position);
    void SowSelectedSeed(GardenSlotView& view);
    void TurnTo(const Vec3& position);
    void CountAction() { ++m_actionsPerformed; }
    bool InPatch() const;
    // Tools.
    void UseShovel(GardenSlotView& view);
    void WaterPlant(GardenSlotView& view);
    void OnHoverGardenSlotView(DraggableObject* draggable, GardenSlotView& view);
    void ReleasedShovel();
    void ReleasedWateringCan();
    void FinishedUsingTool();
    void FinishedDigging();
    void FinishedWatering();
    void PlaySfxClip(const std::shared_ptr<AudioClip>& clip, float delay, bool loop);
    void OnHeld(SceneObject* held);
    void OnDroppedByHolder(SceneObject* dropped);
    void ToolDroppedOnRecipient(DraggableObject& tool, Recipient* recipient, bool can);
    // Seeds.
    void SeedTaken(SeedView& seed);
    void SeedDroppedOnSlot(DraggableObject* dropped, GardenSlotView& view);
    void BagTapped(SeedBag& bag);
    void PlantSeed(SeedBag& bag, GardenSlotView& view);
    SeedView* SelectedSeed() const { return m_selectedSeed.get(); }

    std::vector<std::shared_ptr<GardenSlot>> m_gardenSlots;
    std::vector<Ref<GardenSlotView>> m_gardenSlotViews;
    Vec3 m_shovelPosition{0}, m_shovelEulers{0};
    Vec3 m_wateringCanPosition{0}, m_wateringCanEulers{0};
    Ref<CharacterBehaviour> m_character;
    std::shared_ptr<GardenSlot> m_selectedGardenSlot;
    Ref<SeedView> m_selectedSeed;
    bool draggingTool = false;
    bool usingTool = false;
    bool wateringPlant = false;
    Ref<GardenSlotView> m_hoveredSlot;
    RoutineHandle m_userHarvestRoutine;
    CharacterTool m_characterTool = CharacterTool::None;
    int m_actionsPerformed = 0;
    Ref<SceneObject> m_shovelParent;
    Ref<SceneObject> m_canParent;
    // What the room handlers share.
    Ref<EnvironmentManager> m_rooms;
    Ref<Recipient> m_characterRecipient;
    Ref<Holder> m_characterHolder;
    Vec3 m_cameraHomePosition{0}, m_cameraHomeEulers{0};
    bool m_inGardenArea = false;
    bool m_inputSuspended = false;
    // Set from the start of a change into the patch to the start of the next change out of it.
    bool m_patchEntered = false;
    bool m_walkingToSlot = false;
    std::shared_ptr<std::vector<Ref<Recipient>>> m_slotRecipients;
};

} // namespace nuppi
