/*
 * Shows the crate on mornings when the unlock queue holds something and hands over one reward per
 * opening. A tap locks the house and starts Presentation; TakeReward then moves the reward into
 * the inventory and saves before anything is shown. The close-up runs under a screen fade and
 * reports back to PresentationFinished, which clears it away, unlocks the house and has the
 * character step forward and nod. Both the path that finds nothing to show and the one without a
 * close-up also release the lock.
 */
#include "routine/parcel/delivery_crate.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/util/list_extensions.h"
#include "routine/parcel/parcel_rewards.h"
#include "routine/parcel/parcel_screen.h"
#include "state/items/inventory_manager.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "state/unlocks/unlock_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {
namespace {

constexpr const char* kOpenTrigger = "Open";
constexpr const char* kClosedState = "Closed";
constexpr const char* kUnblockCall = "UnblockCharacter";

// Empty references are passed over, so a crate without one of its boxes still works.
void Show(const Ref<SceneObject>& object, bool show) {
    if (SceneObject* o = object.get()) {
        o->SetActive(show);
    }
}

} // namespace

void DeliveryCrate::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_environmentManager", m_environmentManager);
    v("m_narrator", m_narrator);
    v("m_character", m_character);
    v("m_tutorialManager", m_tutorialManager);
    v("m_parcelAnimator", m_parcelAnimator);
    v("m_closedBox", m_closedBox);
    v("m_openBox", m_openBox);
    v("m_closedBoxRenderers", m_closedBoxRenderers);
    v("m_openBoxRenderers", m_openBoxRenderers);
    v("m_colorPrimary", m_colorPrimary);
    v("m_parcelScreenTemplate", m_parcelScreenTemplate);
    v("m_genericVoiceOverResponses", m_genericVoiceOverResponses);
    v("m_tutorialResponses", m_tutorialResponses);
}

void DeliveryCrate::OnCreate() {
    PressableObject::OnCreate();
    // A scene shown without the game's start-up (a preview of the room) has no day and no
    // queue: the crate stays as it is drawn there.
    if (TimeController::Exists()) {
        TimeController& clock = TimeController::Instance();
        clock.OnDayStarted.Attach(this, &DeliveryCrate::CheckForDelivery);
        clock.OnDayEnd.Attach(this, &DeliveryCrate::DayEnd);
    }
    // Hides the crate early when the queue is known to be empty. A queue that is not yet
    // initialized says nothing, so the decision is then left to the start of the day.
    if (UnlockManager::Exists() && UnlockManager::Instance().IsInitialized() &&
        UnlockManager::Instance().CacheCount() <= 0) {
        Hide();
    }
}

void DeliveryCrate::OnDestroy() {
    if (TimeController::Exists()) {
        TimeController& clock = TimeController::Instance();
        clock.OnDayStarted.Detach(this, &DeliveryCrate::CheckForDelivery);
        clock.OnDayEnd.Detach(this, &DeliveryCrate::DayEnd);
    }
    PressableObject::OnDestroy();
}

// Switches off the crate's own object and leaves the boxes set to open. CheckForDelivery sets both
// boxes again when it next shows the crate.
void DeliveryCrate::Hide() {
    object().SetActive(false);
    Show(m_closedBox, false);
    Show(m_openBox, true);
}

void DeliveryCrate::CheckForDelivery(int /*day*/) {
    // An opening whose close-up never ended (the game was stopped there) gave its reward and its
    // day's flags but not the door that the second day's close-up opens: open it now.
    if (TutorialManager* tutorial = Tutorial()) {
        // This comes before the check for an empty queue, because the interrupted opening may have
        // taken the last reward and the return below would skip the door.
        if (tutorial->DayTwoBoxOpened() && !tutorial->FrontDoorUnlocked()) {
            tutorial->SetFrontDoorUnlocked(true);
            tutorial->Serialize();
        }
    }
    if (UnlockManager::Instance().CacheCount() <= 0) {
        Hide();
        return;
    }
    object().SetActive(true);
    // The index is kept in a member so that Presentation can give the close-up's box the same
    // colour as the crate in the room.
    randomColorIndex = m_colorPrimary.empty()
                           ? 0
                           : world().random().Range(0, static_cast<int>(m_colorPrimary.size()));
    if (!m_colorPrimary.empty()) {
        const Color& color = m_colorPrimary[static_cast<size_t>(randomColorIndex)];
        parcel_rewards::Tint(m_closedBoxRenderers, color);
        parcel_rewards::Tint(m_openBoxRenderers, color);
    }
    Show(m_closedBox, true);
    Show(m_openBox, false);
}

void DeliveryCrate::DayEnd(int /*day*/) {
    // A crate that was put away (nothing left to deliver) is already shut: only a shown one is
    // closed, the next morning's check shows it shut either way.
    if (Animator* animator = m_parcelAnimator.get(); animator && animator->isActiveAndEnabled()) {
        animator->Play(kClosedState);
    }
    Reset();
}

void DeliveryCrate::Clicked() {
    log::Info("DeliveryCrate - Clicked");
    if (UnlockManager::Instance().CacheCount() <= 0) {
        log::Info("VO: Narrator - Perhaps you should wait to see if Uncle Wimble brings you more "
                  "gifts tomorrow.");
    } else {
        AnalyticsManager::Instance().EnvironmentOpenDelivery();
        // Locked before the routine starts, so world input is already suspended while the reward
        // is taken and the screen fades. Presentation or PresentationFinished lifts the lock.
        SetEnvironment(true, 0);
        StartRoutine(Presentation());
    }
    // The opening animation is triggered in both cases, with or without a reward waiting.
    if (Animator* animator = m_parcelAnimator.get()) {
        animator->SetTrigger(kOpenTrigger);
    }
    PressableObject::Clicked();
}

// Locks or frees her walking, the rooms and world input together, so each call with true needs a
// later one with false. The delay applies to her ambient audio alone; the rest changes at once.
void DeliveryCrate::SetEnvironment(bool locked, float delay) {
    log::Info("Delivery Crate: Locked {}", locked ? "True" : "False");
    if (CharacterBehaviour* character = Character()) {
        character->SuppressAmbientAudio(locked, delay);
        character->AllowMovement(!locked);
    }
    EnvironmentManager* rooms =
        m_environmentManager.get() ? m_environmentManager.get() : EnvironmentManager::GetInstance();
    if (rooms != nullptr) {
        rooms->LockEnvironment(locked);
    }
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(locked);
    }
}

Routine DeliveryCrate::Presentation() {
    PlayMusic(true);
    itemsToPresent.clear();
    VoiceOverItemReference voiceOver;
    // The reward is taken and saved before the fade, so a null result can still be undone here by
    // unlocking the house and bringing the music back.
    SceneObject* model = TakeReward(voiceOver);
    if (model == nullptr) {
        SetEnvironment(false, 0);
        PlayMusic(false);
        co_return;
    }
    if (ScreenTransitionManager* cover = ScreenTransitionManager::Instance()) {
        cover->ScreenFadeOut(kFadeDuration, "");
    }
    // Waits out the whole fade, so the close-up is created while the screen is covered.
    co_await Seconds(kFadeDuration);

    SceneObject* screenObject =
        m_parcelScreenTemplate ? m_parcelScreenTemplate->Instantiate(world()) : nullptr;
    ParcelScreen* screen = screenObject ? screenObject->GetComponent<ParcelScreen>() : nullptr;
    if (screen == nullptr) {
        // The reward is already in the inventory; without a close-up there is only the house to
        // go back to.
        log::Warning("DeliveryCrate - The parcel screen's template holds no parcel screen.");
        if (screenObject != nullptr) {
            world().Destroy(*screenObject);
        }
        // Called directly, as no screen exists to report the end. With parcelScreenGO still empty
        // it just destroys the model and runs the usual ending.
        PresentationFinished();
        co_return;
    }
    parcelScreenGO = Ref<SceneObject>(screenObject);
    // The screen gets its own copy of the list; the crate's stays filled, because
    // PresentationFinished destroys the models through it.
    screen->itemsToPresent = itemsToPresent;
    screen->VoiceOver = voiceOver;
    if (!m_colorPrimary.empty()) {
        screen->SetBoxColor(m_colorPrimary[static_cast<size_t>(randomColorIndex)]);
    }
    screen->onPresentationFinished.Attach(this, &DeliveryCrate::PresentationFinished);
}

// Returns null when the queue is empty or when its reward cannot be shown. Otherwise the reward
// has been stored and saved on return, and the caller gets its model, still switched off. The
// voice line is left as it came in when the reward names none and there are no generic ones.
SceneObject* DeliveryCrate::TakeReward(VoiceOverItemReference& voiceOver) {
    UnlockManager& unlocks = UnlockManager::Instance();
    UnlockItemPtr reward;
    if (!unlocks.TryGetItem(reward) || reward == nullptr) {
        return nullptr;
    }
    InventoryItemPtr item = parcel_rewards::BuildItem(*reward);
    SceneObject* model = nullptr;
    if (item == nullptr) {
        log::Warning("DeliveryCrate::PresentItems - UnlockItemExpression '{}' has no Presentation "
                     "Logic defined.",
                     reward->ToString());
    } else {
        model = parcel_rewards::CreateModel(world(), reward->Resource.value_or(""));
        if (model == nullptr) {
            log::Warning("DeliveryCrate::PresentItems - The model '{}' of '{}' cannot be loaded.",
                         reward->Resource.value_or(""), reward->ToString());
        }
    }
    // Both failures above end here, before the inventory or the day's flags are touched.
    if (model == nullptr) {
        // Nothing can be shown for it: it leaves the queue for good, so it never blocks another
        // morning.
        log::Warning("DeliveryCrate::PresentItems - '{}' is dropped.", reward->ToString());
        unlocks.SerializeCache();
        SettingsStore::Current().Save();
        return nullptr;
    }
    parcel_rewards::DressModel(*reward, *model);
    // The factor multiplies the scale the model came with: a model at 2 with a factor of 0.5 ends
    // at 1.
    model->SetLocalScale(model->localScale() * reward->ScaleFactor);
    // Off from the start, since the room is still in view until the fade has run.
    model->SetActive(false);
    itemsToPresent.emplace_back(model);

    InventoryManager& inventory = InventoryManager::Instance();
    inventory.Add(item);
    inventory.Serialize();
    unlocks.SerializeCache();
    SetDayFlags();
    // The item, the shorter queue and the flags reach the disk together: a stop at any moment
    // after this keeps the reward given once, a stop before it keeps it waiting in the crate.
    SettingsStore::Current().Save();

    // The reward's own line wins; a generic one is drawn at random just when the reward names
    // none.
    const std::string key = reward->VoiceOver.value_or("");
    if (!key.empty()) {
        voiceOver = VoiceOverItemReference{key};
    } else if (!m_genericVoiceOverResponses.empty()) {
        voiceOver = m_genericVoiceOverResponses[static_cast<size_t>(
            world().random().Range(0, static_cast<int>(m_genericVoiceOverResponses.size())))];
    }
    return model;
}

// Runs inside TakeReward ahead of its save, so the flags are stored with the reward. On day 2 the
// front door is left out here: TutorialResponse opens it after the close-up, and CheckForDelivery
// makes up for a close-up that never ended.
void DeliveryCrate::SetDayFlags() {
    TutorialManager* tutorial = Tutorial();
    if (tutorial == nullptr) {
        return;
    }
    switch (TimeController::Instance().Day()) {
    case 1:
        tutorial->SetKitchenUnlocked(true);
        tutorial->SetDayOneBoxOpened(true);
        break;
    case 2:
        tutorial->SetDayTwoBoxOpened(true);
        break;
    case 3:
        tutorial->SetDayThreeBoxOpened(true);
        tutorial->SetGardenUnlocked(true);
        break;
    default:
        // Other days change no flag, so there is nothing to serialize.
        return;
    }
    tutorial->Serialize();
}

// Ends an opening, with or without a close-up. Screen and models go first, then the crate is
// hidden, and then the house is given back.
void DeliveryCrate::PresentationFinished() {
    if (SceneObject* screenObject = parcelScreenGO.get()) {
        if (auto* screen = screenObject->GetComponent<ParcelScreen>()) {
            // Detached before the screen is destroyed, so the crate is no longer called by it.
            screen->onPresentationFinished.Detach(this, &DeliveryCrate::PresentationFinished);
        }
        world().Destroy(*screenObject);
    }
    parcelScreenGO = {};
    for (const Ref<SceneObject>& model : itemsToPresent) {
        if (SceneObject* m = model.get()) {
            world().Destroy(*m);
        }
    }
    itemsToPresent.clear();

    // Both boxes go, even if more rewards wait in the queue: the crate comes back at the next
    // CheckForDelivery.
    Show(m_closedBox, false);
    Show(m_openBox, false);
    object().SetActive(false);
    if (ScreenTransitionManager* cover = ScreenTransitionManager::Instance()) {
        cover->ScreenFadeIn(kFadeDuration);
    }
    // The argument is worked out first, so the tutorial lines start before the house is unlocked.
    // The delay it returns holds back her ambient audio.
    SetEnvironment(false, TutorialResponse());
    PlayMusic(false);

    CharacterBehaviour* character = Character();
    if (character == nullptr) {
        return;
    }
    // Attached before Move, so an arrival raised during that call is not missed. The step itself
    // comes after SetEnvironment, which has just allowed her to walk again.
    character->OnArrivedAtPosition.Attach(this, &DeliveryCrate::OnArrived);
    character->Move(character->object().position() + kForward * kStepForward, false);
    // Keeps her from being interacted with during the step and the nod; OnArrived schedules the
    // release.
    character->BlockInteractions(true);
    if (!character->Moving()) {
        // She cannot walk just now: nod where she stands rather than wait for an arrival.
        OnArrived(character->object(), character->object().position());
    }
}

// Plays the day's tutorial lines and returns how long her ambient audio should wait, or 0 outside
// the tutorial days. On day 2 it also opens the front door, whether or not there is a narrator to
// speak.
float DeliveryCrate::TutorialResponse() {
    const int day = TimeController::Instance().Day();
    if (day < 1 || day > kTutorialDays) {
        return 0;
    }
    if (day == 2) {
        if (TutorialManager* tutorial = Tutorial()) {
            tutorial->SetFrontDoorUnlocked(true);
            tutorial->Serialize();
        }
    }
    // Each day owns two neighbouring lines: day 1 has 0 and 1, day 2 has 2 and 3. Both must exist,
    // so day 2 needs a list of at least four, or nothing is said.
    const size_t first = static_cast<size_t>(day - 1) * 2;
    NarratorManager* narrator =
        m_narrator.get() ? m_narrator.get() : NarratorManager::GetInstance();
    if (narrator != nullptr && first + 1 < m_tutorialResponses.size()) {
        narrator->StartDialog(m_tutorialResponses[first], m_tutorialResponses[first + 1]);
    }
    return kResponseDelay;
}

void DeliveryCrate::OnArrived(SceneObject& /*navigator*/, Vec3 /*destination*/) {
    CharacterBehaviour* character = Character();
    if (character == nullptr) {
        return;
    }
    // Detached at once, so her later walks do not make her nod again.
    character->OnArrivedAtPosition.Detach(this, &DeliveryCrate::OnArrived);
    if (CharacterVerbs* verbs = character->object().GetComponent<CharacterVerbs>()) {
        verbs->NodPositive();
    }
    // The block on her interactions outlasts the start of the nod by kUnblockDelay.
    CallLater(kUnblockCall, kUnblockDelay, &DeliveryCrate::UnblockCharacter);
}

void DeliveryCrate::UnblockCharacter() {
    if (CharacterBehaviour* character = Character()) {
        character->BlockInteractions(false);
    }
}

// Cross-fades to the parcel music or back to that of the house. Without an audio manager, or when
// the chosen cue is empty, whatever plays now goes on.
void DeliveryCrate::PlayMusic(bool parcel) {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio == nullptr) {
        return;
    }
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    const auto& settings = config.Audio();
    // A local copy, from the loaded settings or the fallback. The cue below is a reference into
    // it, so the copy must live as long as the cue is used.
    const AudioConfiguration music =
        settings ? *settings : GameConfigurationManager::FallbackAudio();
    const MusicCue& cue = parcel ? music.Parcel : music.Environment;
    const std::string track = cue.empty() ? std::string() : ListExtensions::Next(cue);
    if (!track.empty()) {
        audio->PlayBackgroundSound(track, kMusicCrossFade);
    }
}

// The reference set in the scene wins over the global instance. The result is looked up at each
// call and can be null, so callers check it.
CharacterBehaviour* DeliveryCrate::Character() const {
    return m_character.get() ? m_character.get() : CharacterBehaviour::GetInstance();
}

TutorialManager* DeliveryCrate::Tutorial() const {
    return m_tutorialManager.get() ? m_tutorialManager.get() : TutorialManager::Instance();
}

} // namespace nuppi
