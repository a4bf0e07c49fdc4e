// The fish bowl in the living room, later the bigger tank. It shows once a bowl or tank is owned
// and holds one swimming fish per fish-tank item. A tap sends Nuppi to feed them: the fish swim up
// to the food and nibble. Every few days the glass gets dirty; the child rubs the spots away with a
// finger and the clean tank sparkles. Feeding and cleaning cost no time of the day.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class ParticleSystem;
class Template;
class InventoryItem;

// The bowl or the tank: the places of its fish, where they come to eat, where Nuppi stands to feed
// them, where dirt gathers and its sparkle.
class FishTankView : public PressableObject {
    NUPPI_COMPONENT(FishTankView, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    std::vector<Ref<SceneObject>> fishPivots;
    Ref<SceneObject> fishEatingPivot;
    Ref<SceneObject> characterFeedingPivot;
    std::vector<Ref<SceneObject>> dirtySpots;
    Ref<ParticleSystem> particleSystem;
};

// One fish: it drifts about its place and, while eating, rises to the food with its nose tipped
// down.
class FishView : public Component {
    NUPPI_COMPONENT(FishView, Component)
public:
    static constexpr float kFollowRate = 5.f;  // of the lerp towards the target, per second
    static constexpr float kDrift = 0.05f;     // of the sway about the place
    static constexpr float kSwayRate = 0.2f;   // of the sideways sway, radians per second
    static constexpr float kEatingTilt = 45.f; // degrees the nose dips while eating
    static constexpr float kEatingTime = 5.f;
    static constexpr float kMaxPhase = 10.f;

    void Fields(FieldVisitor& v) override;

    void SetPosition(SceneObject& pivot, SceneObject* eatingPivot);
    void Eat();
    void StopEating();

    bool eating = false;
    float randomTime = 0;
    SceneObject* pivot() const { return m_pivot.get(); }

protected:
    void OnStart() override;
    void AfterFrame() override;

private:
    void Trigger(const char* name);

    Ref<SceneObject> m_pivot;
    Ref<SceneObject> m_transform;
    Ref<SceneObject> m_eatingPivot;
};

class FishTankManager : public Component {
    NUPPI_COMPONENT(FishTankManager, Component)
public:
    // The saved key of the last cleaning (the feeds are counted under SavedKeys::FishFeedCount)
    // and its default day.
    static constexpr const char* kCleanUpKey = "fish_tank_clean_up";
    static constexpr int kDefaultCleanUpDay = 4;
    // Days after a cleaning on which the glass stays clean.
    static constexpr int kCleanDays = 2;
    static constexpr float kRubRay = 100.f;
    static constexpr float kDirtFade = 0.25f;
    static constexpr float kDirtTurn = 45.f;
    static constexpr int kDirtTurns = 8;
    static constexpr float kDirtMinAlpha = 0.2f;
    static constexpr float kDirtMaxAlpha = 0.7f;
    static constexpr float kEatAfter = 2.f;
    static constexpr float kFoodAfter = 1.5f;
    // In the tank the food is dropped a little further in, over this time.
    static constexpr float kTankFoodReach = 0.35f;
    static constexpr float kTankFoodTime = 0.25f;

    void Fields(FieldVisitor& v) override;

    // Counts the owned fish items: the level is the kind of the last bowl or tank, and every item
    // is one fish.
    struct Counters {
        int level = 0;
        int fish = 0;
    };
    static Counters GetCounters();
    static int GetLastCleanUpDay();

    void Setup();
    void SetDirtyFishTank();
    void FeedFish();
    void FishTank_Pressed();
    void FishTank_Released();
    void RubbingFishTank(Vec2 position, Vec2 delta);
    void DropFishFood();
    void FishesEat();

    // The shown view (bowl or tank), or nullptr at level 0.
    FishTankView* ShownView() const;
    const std::vector<Ref<FishView>>& fishes() const { return m_fishes; }
    int fishTankLevel() const { return m_fishTankLevel; }
    bool fishFedToday() const { return m_fishFedToday; }
    int dirtCount() const { return m_dirtCount; }
    bool cleaning() const { return m_cleaning; }

    Event<> OnCleanedTank;

    // Scene settings.
    std::shared_ptr<Template> m_fishTemplate;
    std::shared_ptr<Template> m_fishFoodTemplate;
    std::vector<Ref<FishTankView>> m_fishTanks;
    std::vector<Color> m_fishColors;
    std::shared_ptr<Template> m_dirtTemplate;
    LayerMask dirtLayerMask = 0;
    Ref<AudioSource> m_audioSourceSFX;
    std::shared_ptr<AudioClip> m_cleaningFinishSFX;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void TimeController_DayStarted(int day);
    void ItemAdded(const std::shared_ptr<InventoryItem>& item);
    void FishTankManager_OnCleanedTank();
    void ArrivedAtFishTank(SceneObject& navigator, Vec3 position);
    void CancelFeedFish(SceneObject& navigator, Vec3 destination, bool userInput);
    void ListenToTanks(bool listen);
    void ListenToWalk(bool arrival, bool cancel);
    void ListenToRub(bool listen);
    void ClearFish();

    std::vector<Ref<FishView>> m_fishes;
    // The view the fish were placed in: a change of bowl for tank places them anew.
    Ref<FishTankView> m_fishesView;
    int m_fishTankLevel = 0;
    bool m_fishFedToday = false;
    int m_dirtCount = 0;
    bool m_cleaning = false;
    bool m_listeningToArrival = false;
    bool m_listeningToCancel = false;
};

} // namespace nuppi
