// The tutorial's memory: 22 named flags of what has happened in the first days (rooms opened,
// parcels opened, prompts heard), saved under "TutorialFlags" and announced on every write. A
// component of the main scene, reached through TutorialManager::Instance().
//
// Flags that were lost (a saved text that cannot be read, or none after days were played) would
// keep the kitchen, the front door and the garden shut for good, since only the parcels of days
// one to three open them. So the gates of every day that has already ended are opened again.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nuppi {

class TutorialManager : public Component {
    NUPPI_COMPONENT(TutorialManager, Component)
public:
    static constexpr const char* kUnreadableKey = "TutorialFlagsUnreadable";
    // The flags, in the order a first start writes them.
    static const std::array<const char*, 22>& FlagNames();

    static TutorialManager* Instance();

    bool GetValue(std::string_view name) const;
    void SetValue(std::string_view name, bool value);
    void Serialize();
    bool TutorialActive() const { return true; }
    int CurrentTutorialDay() const;
    bool dirty() const { return m_dirty; }

#define NUPPI_TUTORIAL_FLAG(Name)                                                                  \
    bool Name() const { return GetValue(#Name); }                                                  \
    void Set##Name(bool value) { SetValue(#Name, value); }
    NUPPI_TUTORIAL_FLAG(GardenUnlocked)
    NUPPI_TUTORIAL_FLAG(KitchenUnlocked)
    NUPPI_TUTORIAL_FLAG(FrontDoorUnlocked)
    NUPPI_TUTORIAL_FLAG(LivingRoomUnlocked)
    NUPPI_TUTORIAL_FLAG(UncleWimbleIntroduced)
    NUPPI_TUTORIAL_FLAG(DayOneBoxOpened)
    NUPPI_TUTORIAL_FLAG(DayOneBrushTeethEncouragement)
    NUPPI_TUTORIAL_FLAG(DayOneAcknowledgeBakingIngredient)
    NUPPI_TUTORIAL_FLAG(DayOneCakeComplete)
    NUPPI_TUTORIAL_FLAG(DayOneLivingRoomIntroduced)
    NUPPI_TUTORIAL_FLAG(DayOneKitchenLockedIntroduced)
    NUPPI_TUTORIAL_FLAG(DayOneKitchenUnlockedIntroduced)
    NUPPI_TUTORIAL_FLAG(DayOnePromptGotoBed)
    NUPPI_TUTORIAL_FLAG(DayOnePromptBathBeforeBed)
    NUPPI_TUTORIAL_FLAG(DayTwoBoxOpened)
    NUPPI_TUTORIAL_FLAG(DayTwoLivingRoomIntroduced)
    NUPPI_TUTORIAL_FLAG(DayTwoOrchardIntroduced)
    NUPPI_TUTORIAL_FLAG(DayTwoItemDropBasket)
    NUPPI_TUTORIAL_FLAG(DayTwoGardenLocked)
    NUPPI_TUTORIAL_FLAG(DayTwoTofferIntroduced)
    NUPPI_TUTORIAL_FLAG(DayTwoFirstTofferPlay)
    NUPPI_TUTORIAL_FLAG(DayThreeBoxOpened)
#undef NUPPI_TUTORIAL_FLAG

    Event<const std::string&, bool> ValueSet;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    void DayStarted(int day);
    void DayEnded(int day);
    void ReadSaved();
    // Opens the gates of the days that have ended, for flags that were lost.
    void RestoreGates();

    bool m_dirty = false;
    std::unordered_map<std::string, bool> m_flags;
};

} // namespace nuppi
