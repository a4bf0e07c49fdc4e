/*
 * Takes Nuppi from asleep to awake and back to bed, with m_sleepingState deciding which taps
 * count. WakingTap counts presses until WakeUp queues a timed run of tweens, duvet triggers and
 * state changes, which ends in Idle with the bed locked. OnFrame runs that lock down; after it
 * BedTap walks her to the bed and ArrivedBesideBed queues the way into it. In bed one click makes
 * her yawn and the next runs FallAsleep, while a tap on nothing gets her out again. FallAsleep
 * covers the screen, and NightFallen ends the day and queues the dream.
 */
#include "routine/waking/waking_up_manager.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/startup/scene_transition.h"
#include "foundation/tweens/tweens.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/util/list_extensions.h"
#include "routine/waking/wake_up_scene_context.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/character/character_expressions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/pressable_with_state.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace nuppi {
namespace {

using Easing = Tweens::EasingMode;
using Expr = CharacterExpressions::Expressions;
constexpr float kSecondsPerMinute = 60.f;

// The handle lives inside a function so that it is built on first use and does not depend on the
// order in which statics are set up.
Ref<WakingUpManager>& Cached() {
    static Ref<WakingUpManager> cached;
    return cached;
}

// Scene data may hold fewer lines than the code asks for: with two lines, index 2 gives the empty
// reference instead of reading past the end. That fallback is static because the caller gets a
// reference, which must stay valid after the return.
const VoiceOverItemReference& At(const std::vector<VoiceOverItemReference>& lines, size_t i) {
    static const VoiceOverItemReference none;
    return i < lines.size() ? lines[i] : none;
}

// A wall-clock time in the long time form ("14:05:09").
std::string LongTime(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would hand out a shared one. The
    // text needs eight characters and a terminator, which fit the 16 below.
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// BedTap, JumpOutOfBed and FallAsleep suspend the input; WalkToBedCancelled, ReadyToSleep and
// AllowMovement lift it. A new path that suspends it must lead to one of these, or world taps stay
// off. After FallAsleep nothing here lifts it, as the dream is loaded next.
void SuspendWorldInput(bool suspend) {
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

// Within this flow the lock goes on when the walk to the bed starts and holds while she is in bed.
// A cancelled walk or getting up again takes it off.
void LockRooms(bool lock) {
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->LockEnvironment(lock);
    }
}

AudioConfiguration Music() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    const auto& audio = config.Audio();
    return audio ? *audio : GameConfigurationManager::FallbackAudio();
}

} // namespace

// The world is searched only while the cached handle is empty. A miss is not remembered: without a
// world or a manager the result is null, and the next call looks again.
WakingUpManager* WakingUpManager::GetInstance() {
    Ref<WakingUpManager>& cached = Cached();
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<WakingUpManager>(w ? w->FindObjectOfType<WakingUpManager>() : nullptr);
    }
    return cached.get();
}

void WakingUpManager::Fields(FieldVisitor& v) {
    v("m_pressableObjects", m_pressableObjects);
    v("m_pressableSleepingObjects", m_pressableSleepingObjects);
    v("m_character", m_character);
    v("m_wakeUpPivots", m_wakeUpPivots);
    v("m_goToBedPivots", m_goToBedPivots);
    v("m_duvetAnimator", m_duvetAnimator);
    v("m_pressesNeededToWakeUp", m_pressesNeededToWakeUp);
    v("m_pressableGoToBed", m_pressableGoToBed);
    v("m_frontBedFloorCollider", m_frontBedFloorCollider);
    v("m_tutorialLetsWakeNuppi", m_tutorialLetsWakeNuppi);
    v("m_tutorialFirstClick", m_tutorialFirstClick);
    v("m_tutorialSecondClick", m_tutorialSecondClick);
    v("m_tutorialGreeting", m_tutorialGreeting);
    v("m_tutorialUncleWimblePending", m_tutorialUncleWimblePending);
    v("m_bedroomEnvironment", m_bedroomEnvironment);
}

// --- Helpers ---

CharacterBehaviour* WakingUpManager::Character() const {
    return m_character ? m_character.get() : CharacterBehaviour::GetInstance();
}

TutorialManager* WakingUpManager::Tutorial() const {
    return TutorialManager::Instance();
}

// The tutorial's own day count goes before the calendar's. Without a tutorial manager the calendar
// day is used, and 0 means that there is neither.
int WakingUpManager::TutorialDay() const {
    if (TutorialManager* tutorial = Tutorial()) {
        return tutorial->CurrentTutorialDay();
    }
    return TimeController::Exists() ? TimeController::Instance().Day() : 0;
}

Collider* WakingUpManager::BedCollider() const {
    PressableObject* bed = m_pressableGoToBed.get();
    return bed ? bed->object().GetComponent<Collider>() : nullptr;
}

// The bed takes taps, or the floor before it does, never both.
void WakingUpManager::SetBedTappable(bool tappable) {
    if (Collider* bed = BedCollider()) {
        bed->SetEnabled(tappable);
    }
    if (Collider* floor = m_frontBedFloorCollider.get()) {
        floor->SetEnabled(!tappable);
    }
}

void WakingUpManager::Narrate(float delay, const VoiceOverItemReference& a) {
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        narrator->StartDialog(delay, a);
    }
}

void WakingUpManager::Narrate(float delay, const VoiceOverItemReference& a,
                              const VoiceOverItemReference& b) {
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        narrator->StartDialog(delay, a, b);
    }
}

// Her yawn is her own voice, so it plays on its channel without breaking off the narrator.
void WakingUpManager::SayYawnLater() {
    CharacterBehaviour* nuppi = Character();
    if (!nuppi || !nuppi->AudioClips()) {
        return;
    }
    // The line is drawn now and copied into the delayed call, so that call has no need to go back
    // to Nuppi or her clip lists. The audio manager is looked up only when it is time to speak.
    const VoiceOverItemReference line = ListExtensions::Pick(nuppi->AudioClips()->VoiceYawns);
    CallLater("PlayYawnVoice", kYawnVoiceDelay, [line] {
        if (AudioManager* audio = AudioManager::GetInstance(); audio && !line.IsNone()) {
            audio->PlayVoice(line);
        }
    });
}

void WakingUpManager::TriggerDuvet(const char* trigger) {
    if (Animator* duvet = m_duvetAnimator.get()) {
        duvet->SetTrigger(trigger);
    }
}

SceneObject* WakingUpManager::WakePivot(size_t i) const {
    return i < m_wakeUpPivots.size() ? m_wakeUpPivots[i].get() : nullptr;
}

SceneObject* WakingUpManager::BedPivot(size_t i) const {
    return i < m_goToBedPivots.size() ? m_goToBedPivots[i].get() : nullptr;
}

void WakingUpManager::TweenTo(SceneObject* pivot, float positionSeconds, float rotationSeconds) {
    CharacterBehaviour* nuppi = Character();
    if (!pivot || !nuppi) {
        return;
    }
    Tweens::PlayTweenPosition(nuppi->object(), pivot->position(), positionSeconds, Easing::outQuad);
    Tweens::PlayTweenRotation(nuppi->object(), pivot->eulerAngles(), rotationSeconds,
                              Easing::outQuad);
}

// The hop down from the bed's edge: out and forward at once, down late, as a fall does.
void WakingUpManager::TweenToHop(SceneObject* pivot, float seconds) {
    CharacterBehaviour* nuppi = Character();
    if (!pivot || !nuppi) {
        return;
    }
    // Halfway through the hop the outQuad axes have covered 75 percent of their way and the inQuad
    // one only 25 percent, so she is well clear of the bed before she drops.
    Tweens::PlayTweenPosition(nuppi->object(), pivot->position(), 0.f, seconds, Easing::outQuad,
                              Easing::inQuad, Easing::outQuad, {});
    Tweens::PlayTweenRotation(nuppi->object(), pivot->eulerAngles(), seconds, Easing::outQuad);
}

void WakingUpManager::PlayMusic(bool bedtime) {
    AudioManager* audio = AudioManager::GetInstance();
    if (!audio) {
        return;
    }
    // The configuration is held by value for the whole method because cue below refers into it.
    const AudioConfiguration music = Music();
    const MusicCue& cue = bedtime ? music.Bed : music.Environment;
    // An empty cue, like an empty track name further down, changes nothing: whatever is playing
    // goes on.
    if (cue.empty()) {
        return;
    }
    const std::string track = ListExtensions::Next(cue);
    if (!track.empty()) {
        audio->PlayBackgroundSound(track, bedtime ? kBedMusicCrossFade : kHouseMusicCrossFade);
    }
}

// --- Start ---

void WakingUpManager::OnStart() {
    log::Info("WakingUpManager::PrepareWakeUp");
    // A press on any of these things counts as a waking tap, and they share the one count in
    // m_pressesWakingUp.
    for (const auto& pressable : m_pressableObjects) {
        if (PressableObject* p = pressable.get()) {
            p->OnPressed.Attach(this, &WakingUpManager::WakingTap);
        }
    }
    if (PressableObject* bed = m_pressableGoToBed.get()) {
        bed->OnPressed.Attach(this, &WakingUpManager::BedTap);
    }
    PutInBed();
    // Just the floor is switched off here, not the pair: she is still lying in bed. WakeUp later
    // hands the taps over to the floor.
    if (Collider* floor = m_frontBedFloorCollider.get()) {
        floor->SetEnabled(false);
    }
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &WakingUpManager::RoomChangeBegins);
    }
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Attach(this, &WakingUpManager::DayStarted);
    }
}

// She lies on the first pivot. Asleep, she is made to sleep there again, over whatever the
// scene's start did to her since the context was applied (the room manager places her at the
// room's spawn point when it announces the starting room, and her body starts idling).
void WakingUpManager::PutInBed() {
    CharacterBehaviour* nuppi = Character();
    SceneObject* lying = WakePivot(0);
    if (!lying || !nuppi) {
        return;
    }
    // In any other state she is only placed on the pivot and not made to sleep, so the wake-up
    // context has to have set Sleeping before this runs.
    if (m_sleepingState == SleepingState::Sleeping) {
        nuppi->Stop();
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->Sleep();
        }
    }
    nuppi->object().SetPosition(lying->position());
    nuppi->object().SetRotation(lying->rotation());
}

void WakingUpManager::OnDestroy() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this, &WakingUpManager::DayStarted);
    }
}

void WakingUpManager::RoomChangeBegins(const EnvironmentTransitionEventArgs& args) {
    // The first is the room manager announcing the room the scene starts in.
    if (!m_firstRoomChangeSeen) {
        m_firstRoomChangeSeen = true;
        return;
    }
    if (!TimeController::Exists() || args.Environment == nullptr ||
        args.Environment != m_bedroomEnvironment.get()) {
        return;
    }
    // Coming into the bedroom in the evening or at night puts the listed things into state 1, and
    // ResetInteractiveElementsForNightTime puts them back to 0 after she has gone to sleep. At
    // other times of day they are left as they are.
    const auto period = TimeController::Instance().CurrentTimePeriod();
    if (period != TimeController::TimePeriod::Evening &&
        period != TimeController::TimePeriod::Night) {
        return;
    }
    for (const auto& entry : m_pressableSleepingObjects) {
        if (PressableWithState* thing = entry.get()) {
            thing->SetState(1);
            if (auto* collider = thing->object().GetComponent<Collider>()) {
                collider->SetEnabled(true);
            }
        }
    }
}

// The number handed in with the event is not used; TutorialDay decides, so the line follows the
// tutorial's count where there is one.
void WakingUpManager::DayStarted(int) {
    if (TutorialDay() == 1) {
        Narrate(kLetsWakeNuppiDelay, At(m_tutorialLetsWakeNuppi, 0));
    }
}

// --- Waking up ---

void WakingUpManager::WakingTap() {
    if (m_sleepingState != SleepingState::Sleeping) {
        return;
    }
    // The line is chosen by the count before this tap is added: the first tap finds 0, the second
    // 1, and later taps bring no line.
    if (m_pressesWakingUp == 0) {
        Narrate(0.f, At(m_tutorialFirstClick, 1));
    } else if (m_pressesWakingUp == 1) {
        Narrate(0.f, At(m_tutorialSecondClick, 0), At(m_tutorialSecondClick, 1));
    }
    ++m_pressesWakingUp;
    // With three presses needed, the first two call WakingUp(1) and WakingUp(2) and the third
    // calls WakeUp. A count past the needed number takes neither branch until the night's reset.
    // m_pressesNeededToWakeUp must be at least 1, since with 0 the first tap already makes the
    // count 1 and neither test holds.
    if (m_pressesWakingUp == m_pressesNeededToWakeUp) {
        WakeUp();
    } else if (m_pressesWakingUp < m_pressesNeededToWakeUp) {
        if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
            verbs->WakingUp(m_pressesWakingUp);
        }
    }
}

void WakingUpManager::WakeUp() {
    // The bed takes no taps from here until OnFrame finds the bed lock run down, so she cannot be
    // sent back while she is getting up.
    SetBedTappable(false);
    // This state turns away further waking taps and also tells DuvetSit which of its two parts to
    // play.
    m_sleepingState = SleepingState::WakingUp;
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->WakeUp();
    }
    // The delays all count from this moment and not from one another, so changing one constant
    // does not shift the steps after it. The tweens have to keep their order, since each starts
    // from where the one before has left her.
    CallLater("SetWakingExpression", kWakingExpressionAt, &WakingUpManager::SetWakingExpression);
    CallLater("DuvetSit", kDuvetSitAt, &WakingUpManager::DuvetSit);
    CallLater("WakeTween01", kWakeTween01At, &WakingUpManager::WakeTween01);
    CallLater("SetIdleExpression", kIdleExpressionAt, &WakingUpManager::SetIdleExpression);
    CallLater("WakeTween02", kWakeTween02At, &WakingUpManager::WakeTween02);
    CallLater("DuvetUnfold", kWakeTween02At, &WakingUpManager::DuvetUnfold);
    CallLater("WakeTween03", kWakeTween03At, &WakingUpManager::WakeTween03);
    CallLater("WakeTween04", kWakeTween04At, &WakingUpManager::WakeTween04);
    CallLater("AllowMovement", kAllowMovementAt, &WakingUpManager::AllowMovement);
    CallLater("DuvetFold", kDuvetFoldAt, &WakingUpManager::DuvetFold);
    CallLater("Idle", kIdleAt, &WakingUpManager::Idle);
}

void WakingUpManager::SetWakingExpression() {
    if (CharacterBehaviour* nuppi = Character(); nuppi && nuppi->Expressions) {
        nuppi->Expressions->SetExpression(0.f, Expr::Waking, kWakingExpressionFor, Expr::Sleeping);
    }
}

void WakingUpManager::SetIdleExpression() {
    if (CharacterBehaviour* nuppi = Character(); nuppi && nuppi->Expressions) {
        nuppi->Expressions->SetExpression(0.f, Expr::PokerFace, kIdleExpressionFor,
                                          Expr::PokerFace);
    }
}

// Shared by getting up and going to bed, with the state telling which it is. On the way into bed
// it must therefore fire before ReadyToSleep changes the state, or the bed music does not start.
void WakingUpManager::DuvetSit() {
    TriggerDuvet("Sit");
    if (m_sleepingState == SleepingState::WakingUp) {
        SayYawnLater();
        CharacterBehaviour* nuppi = Character();
        // The greeting comes when the draw lies above kGreetingChance: if that were 0.7, a draw of
        // 0.8 would greet and 0.5 would stay silent. Raising the constant makes the greeting
        // rarer.
        if (TutorialDay() >= kFirstGreetingDay && world().random().Value() > kGreetingChance &&
            nuppi && nuppi->AudioClips()) {
            const auto& bed = nuppi->AudioClips()->Bed;
            Narrate(kGreetingDelay, ListExtensions::Pick(bed.NarratorGreeting),
                    ListExtensions::Pick(bed.NuppiGreeting));
        }
    } else if (m_sleepingState == SleepingState::PreparingToSleep) {
        PlayMusic(true);
    }
}

void WakingUpManager::DuvetUnfold() {
    TriggerDuvet("Unfold");
}

void WakingUpManager::DuvetFold() {
    TriggerDuvet("Fold");
}

// Pivot 0 is the place where she lies, so the way out of bed runs over pivots 1 to 4.
void WakingUpManager::WakeTween01() {
    TweenTo(WakePivot(1), 1.f, 1.f);
}

void WakingUpManager::WakeTween02() {
    TweenTo(WakePivot(2), 0.6f, 0.5f);
}

void WakingUpManager::WakeTween03() {
    TweenToHop(WakePivot(3), 0.35f);
}

void WakingUpManager::WakeTween04() {
    TweenTo(WakePivot(4), 0.6f, 0.6f);
}

// Both the wake-up and the jump out of bed come through here to give control back. Awake is the
// state that BedTap asks for and in which OnFrame lets the bed lock run.
void WakingUpManager::AllowMovement() {
    log::Info("Allow Movement");
    LockRooms(false);
    if (CharacterBehaviour* nuppi = Character()) {
        nuppi->BlockInteractions(false);
        nuppi->ChangeState(1);
    }
    m_sleepingState = SleepingState::Awake;
    SuspendWorldInput(false);
}

// The wake-up run ends here, and the jump out of bed does not, so the bed is locked after a
// night's sleep but not after she has merely got out again.
void WakingUpManager::Idle() {
    float minutes = GameConfigurationManager::FallbackGameplay().BedUnlockTimer;
    if (const auto& gameplay = GameConfigurationManager::Instance().Gameplay()) {
        minutes = gameplay->BedUnlockTimer;
    }
    m_bedLocked = true;
    // The configuration gives minutes and the timer counts seconds: a BedUnlockTimer of 2 becomes
    // 120.
    m_bedLockedElapsedTimer = minutes * kSecondsPerMinute;
    // This clock time is worked out for the log alone. The lock itself is counted down by
    // deltaTime in OnFrame, so it can open later than the time logged.
    const auto until =
        world().time().Now() + std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::duration<double>(m_bedLockedElapsedTimer));
    log::Info("Bed is locked until: {}", LongTime(until));

    // One draw serves whichever branch runs. On tutorial days it picks the second line of the
    // greeting. Later it decides whether the day's line is spoken at all: if kStartDayChance were
    // 0.3, a draw of 0.2 would speak and 0.5 would not.
    const float draw = world().random().Value();
    if (TutorialDay() <= kLastTutorialGreetingDay) {
        Narrate(kTutorialGreetingDelay, At(m_tutorialGreeting, 0),
                At(m_tutorialGreeting, draw > kGreetingChance ? 1 : 2));
    } else if (draw < kStartDayChance) {
        CharacterBehaviour* nuppi = Character();
        if (nuppi && nuppi->AudioClips()) {
            Narrate(0.f, LineAt(nuppi->AudioClips()->Bed.StartDay, 0));
        }
    }
    BackOnHerFeet();
}

// The bed lock runs down in game time while she is up and about, and only then.
void WakingUpManager::OnFrame() {
    // Done once more on the first frame, because what ran after OnStart may have moved her or set
    // her idling. The flag keeps later frames from pulling her back into bed.
    if (!m_settledInBed) {
        m_settledInBed = true;
        PutInBed();
    }
    if (m_sleepingState != SleepingState::Awake || !m_bedLocked) {
        return;
    }
    m_bedLockedElapsedTimer -= world().time().deltaTime;
    if (m_bedLockedElapsedTimer <= 0.f) {
        // The collider and the flag change in the same frame, so the first tap that reaches the
        // bed is not turned away by the lock test in BedTap.
        SetBedTappable(true);
        m_bedLockedElapsedTimer = 0.f;
        m_bedLocked = false;
        log::Info("Bed Unlocked at: {}", LongTime(world().time().Now()));
    }
}

// --- Going to bed ---

void WakingUpManager::BedTap() {
    if (m_bedLocked) {
        log::Info("VO: It's too early to go to bed, Nuppi. Why don't to go outside and play or "
                  "help your mom in the Kitchen?");
        return;
    }
    // A second tap during the walk ends here, since the state is PreparingToSleep by then.
    if (m_sleepingState != SleepingState::Awake) {
        return;
    }
    // Steps still queued from getting up would otherwise break into the walk: a late BackOnHerFeet
    // would unlock the rooms and set the state to Awake while she is on her way to bed.
    CancelAllCalls();
    TutorialManager* tutorial = Tutorial();
    const bool dayOne = TimeController::Exists() && TimeController::Instance().Day() == 1;
    // On day one she may not go to bed before the day's box has been opened. Without a tutorial
    // manager nothing holds her back.
    if (dayOne && tutorial && !tutorial->DayOneBoxOpened()) {
        const double now = world().time().time;
        // The timer holds back the spoken reminder, not the refusal. If the gap were 10 seconds, a
        // tap at second 100 would speak, one at 105 would be refused in silence, and one at 111
        // would speak again.
        if (now > m_tutorialBlockingVOTimer) {
            if (tutorial->UncleWimbleIntroduced()) {
                log::Info("VO: (Tutorial) I should see what Uncle Wimble brought before I go to "
                          "bed (Post Introduction).");
                Narrate(0.f, At(m_tutorialUncleWimblePending, 2),
                        At(m_tutorialUncleWimblePending, 3));
                m_tutorialBlockingVOTimer = now + kReminderGapAfterIntroduction;
            } else {
                log::Info("VO: (Tutorial) I should see what Uncle Wimble brings (Pre "
                          "Introduction).");
                Narrate(0.f, At(m_tutorialUncleWimblePending, 0));
                m_tutorialBlockingVOTimer = now + kReminderGapBeforeIntroduction;
            }
        }
        return;
    }
    CharacterBehaviour* nuppi = Character();
    SceneObject* beside = BedPivot(0);
    // Where she cannot walk now (busy, or held by an activity), the tap is not taken: nothing
    // may lock the rooms or hold world input for a walk that never starts.
    if (!nuppi || !beside || !nuppi->CanMove()) {
        return;
    }
    nuppi->OnArrivedAtPosition.Attach(this, &WakingUpManager::ArrivedBesideBed);
    nuppi->OnCanceledMovement.Attach(this, &WakingUpManager::WalkToBedCancelled);
    nuppi->Move(beside->position(), false);
    // If she is not walking after the call, the listeners come off again. Nothing has been locked
    // or suspended up to this point, so there is nothing else to give back.
    if (!nuppi->Moving()) {
        StopWalkListening();
        return;
    }
    nuppi->BlockInteractions(false);
    // From here on the walk has to end in ArrivedBesideBed or WalkToBedCancelled. The second gives
    // input and rooms back at once; after the first, input returns in ReadyToSleep and the rooms
    // stay locked until she is up again.
    SuspendWorldInput(true);
    m_sleepingState = SleepingState::PreparingToSleep;
    LockRooms(true);
}

// Both listeners go, whichever way the walk ended. Left attached, they would answer to her next
// ordinary walk, and arriving anywhere would put her to bed.
void WakingUpManager::StopWalkListening() {
    if (CharacterBehaviour* nuppi = Character()) {
        nuppi->OnArrivedAtPosition.Detach(this, &WakingUpManager::ArrivedBesideBed);
        nuppi->OnCanceledMovement.Detach(this, &WakingUpManager::WalkToBedCancelled);
    }
}

// A walk to the bed that something stopped gives everything back: she is up and free again.
void WakingUpManager::WalkToBedCancelled(SceneObject&, Vec3, bool) {
    StopWalkListening();
    // Only a walk that got as far as PreparingToSleep has locked anything, so in other states the
    // locks are not touched.
    if (m_sleepingState != SleepingState::PreparingToSleep) {
        return;
    }
    m_sleepingState = SleepingState::Awake;
    LockRooms(false);
    SuspendWorldInput(false);
}

void WakingUpManager::ArrivedBesideBed(SceneObject&, Vec3) {
    StopWalkListening();
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->PrepareToSleep();
    }
    // The first step starts at once: she already stands near bed pivot 0, and the tween brings her
    // onto it exactly and turns her. The steps below are timed from her arrival.
    GoSleepTween01();
    CallLater("DuvetUnfold", kGoDuvetUnfoldAt, &WakingUpManager::DuvetUnfold);
    CallLater("GoSleepTween02", kGoSleepTween02At, &WakingUpManager::GoSleepTween02);
    CallLater("DuvetSit", kGoDuvetSitAt, &WakingUpManager::DuvetSit);
    CallLater("GoSleepTween03", kGoSleepTween03At, &WakingUpManager::GoSleepTween03);
    CallLater("ReadyToSleep", kReadyToSleepAt, &WakingUpManager::ReadyToSleep);
}

void WakingUpManager::GoSleepTween01() {
    TweenTo(BedPivot(0), kGoSleepTween01For, kGoSleepTween01For);
}

void WakingUpManager::GoSleepTween02() {
    TweenTo(BedPivot(1), 0.5f, 0.5f);
}

void WakingUpManager::GoSleepTween03() {
    TweenTo(BedPivot(2), 1.f, 1.f);
}

// A click on her or on the bed she lies in runs the handler (once, however often it is asked).
void WakingUpManager::ListenToClicks(void (WakingUpManager::*handler)(), bool on) {
    CharacterBehaviour* nuppi = Character();
    // Her body need not carry a pressable, and the bed may not be set; whichever is missing is
    // passed over and the other still listens.
    PressableObject* her = nuppi ? nuppi->object().GetComponent<PressableObject>() : nullptr;
    for (PressableObject* p : {her, m_pressableGoToBed.get()}) {
        if (!p) {
            continue;
        }
        p->OnClicked.Detach(this, handler);
        if (on) {
            p->OnClicked.Attach(this, handler);
        }
    }
}

void WakingUpManager::ListenForYawn(bool on) {
    ListenToClicks(&WakingUpManager::Yawn, on);
}

void WakingUpManager::ListenForSleep(bool on) {
    ListenToClicks(&WakingUpManager::FallAsleep, on);
}

void WakingUpManager::ListenForJumpOut(bool on) {
    WorldInteractionManager* router = WorldInteractionManager::GetInstance();
    if (!router) {
        return;
    }
    // Detaching first keeps a repeated switch-on from attaching twice, which would run the jump
    // twice for one tap.
    router->OnPressedNothing.Detach(this, &WakingUpManager::JumpOutOfBed);
    if (on) {
        router->OnPressedNothing.Attach(this, &WakingUpManager::JumpOutOfBed);
    }
}

// Input has been suspended since BedTap. The listeners are attached before it is lifted, so the
// first tap let through already finds its handler.
void WakingUpManager::ReadyToSleep() {
    m_sleepingState = SleepingState::ReadyToSleep;
    ListenForYawn(true);
    ListenForJumpOut(true);
    SuspendWorldInput(false);
}

// The jump is switched off as well while she yawns. Were she to leave the bed now, the queued
// CharacterYawnFinish would still attach the sleep handler, and a click on her would send her to
// sleep out of bed.
void WakingUpManager::Yawn() {
    ListenForJumpOut(false);
    ListenForYawn(false);
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->PrepareToSleepYawn();
    }
    SayYawnLater();
    CallLater("CharacterYawnFinish", kYawnFinishAt, &WakingUpManager::CharacterYawnFinish);
}

// The yawn listener is not put back, so the next click runs FallAsleep. She yawns once each time
// she gets into bed.
void WakingUpManager::CharacterYawnFinish() {
    ListenForJumpOut(true);
    ListenForSleep(true);
}

void WakingUpManager::JumpOutOfBed(Vec2) {
    if (m_sleepingState != SleepingState::ReadyToSleep) {
        return;
    }
    PlayMusic(false);
    // The state stays ReadyToSleep until AllowMovement, so it is taking off the listeners, not the
    // state test above, that keeps a second tap from starting the jump again.
    ListenForJumpOut(false);
    ListenForSleep(false);
    ListenForYawn(false);
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->JumpOutOfBed();
    }
    SuspendWorldInput(true);
    // Uses the steps of the wake-up from pivot 2 on, at times of its own. Idle is not among them,
    // so the bed lock is not renewed and she can be sent to bed again as soon as she is up.
    CallLater("WakeTween02", kJumpWakeTween02At, &WakingUpManager::WakeTween02);
    CallLater("DuvetUnfold", kJumpWakeTween02At, &WakingUpManager::DuvetUnfold);
    CallLater("WakeTween03", kJumpWakeTween03At, &WakingUpManager::WakeTween03);
    CallLater("WakeTween04", kJumpWakeTween04At, &WakingUpManager::WakeTween04);
    CallLater("AllowMovement", kJumpAllowMovementAt, &WakingUpManager::AllowMovement);
    CallLater("DuvetFold", kJumpDuvetFoldAt, &WakingUpManager::DuvetFold);
    CallLater("FinishJumpOutOfBed", kFinishJumpOutOfBedAt, &WakingUpManager::FinishJumpOutOfBed);
}

// Up and free: the rooms open, she idles with her everyday face and may walk where a finger taps.
void WakingUpManager::BackOnHerFeet() {
    // World input is not lifted here, so a timetable that ends in this method also needs
    // AllowMovement.
    LockRooms(false);
    if (CharacterBehaviour* nuppi = Character()) {
        nuppi->Idle();
        nuppi->AllowMovement(true);
        if (nuppi->Expressions) {
            nuppi->Expressions->SetDefaultExpression(Expr::PokerFace);
        }
    }
    m_sleepingState = SleepingState::Awake;
}

void WakingUpManager::FinishJumpOutOfBed() {
    BackOnHerFeet();
}

// --- Falling asleep ---

void WakingUpManager::FallAsleep() {
    CharacterBehaviour* nuppi = Character();
    if (nuppi && nuppi->AudioClips()) {
        const auto& bed = nuppi->AudioClips()->Bed;
        // A draw below kBedTimeNarratorChance takes the line from the narrator's list, any other
        // from Nuppi's own.
        const bool narrator = world().random().Value() < kBedTimeNarratorChance;
        Narrate(0.f, ListExtensions::Pick(narrator ? bed.NarratorBedTime : bed.NuppiBedTime));
    }
    ListenForJumpOut(false);
    SuspendWorldInput(true);
    ListenForSleep(false);
    if (nuppi) {
        nuppi->BlockInteractions(true);
    }
    // This is the pivot that PutInBed uses, so she falls asleep in the place where the next waking
    // finds her.
    TweenTo(WakePivot(0), kPutInBedFor, kPutInBedFor);
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->Sleep();
    }
    TriggerDuvet("Sleep");
    // WakingTap accepts this state again, but the press count still stands where the last waking
    // left it. Until the reset queued below has run, a tap cannot start WakeUp.
    m_sleepingState = SleepingState::Sleeping;
    CallLater("ResetInteractiveElementsForNightTime", kResetForNightAt,
              &WakingUpManager::ResetInteractiveElementsForNightTime);
    // While one of the three boxes is still unopened, the introduction is taken back for the
    // night. Once they have all been opened the flag keeps its value.
    if (TutorialManager* tutorial = Tutorial();
        tutorial && (!tutorial->DayOneBoxOpened() || !tutorial->DayTwoBoxOpened() ||
                     !tutorial->DayThreeBoxOpened())) {
        tutorial->SetUncleWimbleIntroduced(false);
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->DuckBackgroundAudio(kMusicDuckFor, kMusicDuckDelay);
    }
    // Odd days get the alternative picture: day 1 and day 3 show it, day 2 does not. Without a
    // time controller the day is 0, which counts as even.
    const int day = TimeController::Exists() ? TimeController::Instance().Day() : 0;
    const char* content = day % 2 == 1 ? "TransitionNight_Alt" : "TransitionNight";
    if (ScreenTransitionManager* screen = ScreenTransitionManager::Instance()) {
        // The callback runs later, when this manager may be gone. It holds a handle instead of a
        // bare pointer and does nothing if the handle has become empty.
        Ref<WakingUpManager> self(*this);
        screen->Transition(
            kNightFadeDelayIn, kNightFadeDelayOut,
            [self] {
                if (WakingUpManager* manager = self.get()) {
                    manager->NightFallen();
                }
            },
            ScreenTransitionManager::TransitionColors::DarkBlue, content);
    } else {
        // Without a screen cover the night still falls when the cover would have closed.
        CallLater("NightFallen", kNightFadeDelayIn + 1.f, &WakingUpManager::NightFallen);
    }
}

void WakingUpManager::ResetInteractiveElementsForNightTime() {
    for (const auto& entry : m_pressableSleepingObjects) {
        if (PressableWithState* thing = entry.get()) {
            thing->SetState(0);
            if (auto* collider = thing->object().GetComponent<Collider>()) {
                collider->SetEnabled(true);
            }
        }
    }
    // With the count back at 0 the next waking begins with the first tap and its line again.
    m_pressesWakingUp = 0;
}

// Runs behind the closed screen cover, or after a matching delay where there is none. The day is
// ended before the dream is queued, while the house is still loaded.
void WakingUpManager::NightFallen() {
    if (TimeController::Exists()) {
        TimeController::Instance().EndDay();
    }
    CallLater("StartDream", kStartDreamAfterNight, &WakingUpManager::StartDream);
    // The house is gone by then, and this manager with it: the scene flow, which outlives every
    // scene, runs the clean-up once the dream has replaced the house.
    if (Component* flow =
            SceneTransitionManager::Exists() ? &SceneTransitionManager::Instance() : nullptr) {
        // UnloadAssets is static, so it can run without a manager. Its delay counts from
        // nightfall, as StartDream's does, and has to be the longer of the two for the house to be
        // gone when the clean-up comes.
        world().ScheduleCall(*flow, "UnloadAssets", kUnloadAssetsAfterNight, 0.f,
                             &WakingUpManager::UnloadAssets);
    } else {
        CallLater("UnloadAssets", kUnloadAssetsAfterNight, std::function<void()>(UnloadAssets));
    }
}

void WakingUpManager::StartDream() {
    // The context is handed over before the load, which takes this manager away. It is what makes
    // the next arrival in the house begin with her asleep and a new day.
    SceneTransitionManager::Instance().SetContext(std::make_shared<WakeUpSceneContext>());
    world().LoadScene(kDreamScene, LoadMode::Single);
}

void WakingUpManager::UnloadAssets() {
    log::Info("WakingUpManager::UnloadAssets");
    Resources::UnloadUnused();
}

} // namespace nuppi
