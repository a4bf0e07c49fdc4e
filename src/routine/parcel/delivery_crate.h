// Uncle Wimble's parcel crate at the foot of the stairs. It stands there on every morning on
// which the reward queue holds something. A tap takes the first reward out of the queue, adds the
// item it gives to the inventory, saves the inventory, the queue and the day's tutorial flags in
// one go, covers the screen and hands the reward's model to the parcel close-up; when that has
// finished the crate goes for the day, the screen clears, the day's tutorial response plays and
// Nuppi steps forward and nods. One tap hands over one reward.
//
// The world stays locked (no presses, no walking, no room changes) from the tap to the end of
// the close-up. A reward that cannot be shown (a kind without a case, a model that cannot be
// loaded) is logged and dropped, the queue saved and the world released, so nothing is left
// waiting on it.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "foundation/localisation/voice_overs.h"
#include "state/unlocks/unlock_rewards.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class CharacterBehaviour;
class EnvironmentManager;
class NarratorManager;
class ParcelScreen;
class Renderer;
class Template;
class TutorialManager;

class DeliveryCrate : public PressableObject {
    NUPPI_COMPONENT(DeliveryCrate, PressableObject)
public:
    // Seconds the screen takes to cover and to clear around the close-up.
    static constexpr float kFadeDuration = 0.67f;
    // The music's cross-fade into the parcel tune and back to the house's.
    static constexpr float kMusicCrossFade = 2.f;
    // Nuppi's idle life comes back this long after a tutorial response starts.
    static constexpr float kResponseDelay = 4.f;
    // After the close-up she steps this far towards the camera, nods, and is free again this long
    // after the nod.
    static constexpr float kStepForward = 1.f;
    static constexpr float kUnblockDelay = 0.5f;
    // The response lines of days 1 to 3, two a day.
    static constexpr int kTutorialDays = 3;

    void Fields(FieldVisitor& v) override;

    void Clicked() override;

    // Day handlers of the day clock.
    void CheckForDelivery(int day);
    void DayEnd(int day);
    // The parcel close-up has finished.
    void PresentationFinished();
    // Locks the world around the parcel, or releases it; Nuppi's idle lines come back `delay`
    // seconds after a release.
    void SetEnvironment(bool locked, float delay);

    // Scene data.
    Ref<EnvironmentManager> m_environmentManager;
    Ref<NarratorManager> m_narrator;
    Ref<CharacterBehaviour> m_character;
    Ref<TutorialManager> m_tutorialManager;
    Ref<Animator> m_parcelAnimator;
    Ref<SceneObject> m_closedBox;
    Ref<SceneObject> m_openBox;
    std::vector<Ref<Renderer>> m_closedBoxRenderers;
    std::vector<Ref<Renderer>> m_openBoxRenderers;
    std::vector<Color> m_colorPrimary;
    std::shared_ptr<Template> m_parcelScreenTemplate;
    std::vector<VoiceOverItemReference> m_genericVoiceOverResponses;
    std::vector<VoiceOverItemReference> m_tutorialResponses;

    // State of the day and of the opening.
    int randomColorIndex = 0;
    Ref<SceneObject> parcelScreenGO;
    std::vector<Ref<SceneObject>> itemsToPresent;

    // Whether the close-up is up (from the covered screen to its end).
    bool Presenting() const { return parcelScreenGO.get() != nullptr; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine Presentation();
    // Takes the first reward out of the queue, saves what the opening changed and returns its
    // model (deactivated); nullptr when there was none or it could not be shown.
    SceneObject* TakeReward(VoiceOverItemReference& voiceOver);
    void SetDayFlags();
    void Hide();
    void PlayMusic(bool parcel);
    // Plays the day's response lines; the seconds before Nuppi's idle lines may come back.
    float TutorialResponse();
    void OnArrived(SceneObject& navigator, Vec3 destination);
    void UnblockCharacter();
    CharacterBehaviour* Character() const;
    TutorialManager* Tutorial() const;
};

} // namespace nuppi
