/*
 * Turns room transitions, refused doors and day starts into narrator prompts, sounds and music
 * changes. BeginTransition remembers the destination and EndTransition picks the prompt for it,
 * since the second event carries no room. First-time prompts are played, then marked in
 * TutorialManager and saved, while the bool members here hold what lasts for a day or a stay.
 * Spoken lines pass through Speak, which starts the dialog at once or leaves it to a routine that
 * waits for quiet. The living room's introduction is merely armed on arrival and spoken from
 * OnFrame.
 */
#include "routine/tutorial/environment_triggers.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/util/list_extensions.h"
#include "state/time/time_controller.h"
#include "state/tutorial/tutorial_manager.h"
#include "state/unlocks/unlock_manager.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <glm/geometric.hpp>

namespace nuppi {
namespace {

// Gives an empty line for an index past the end, so a list with fewer than two entries can still
// be played. The fallback is static because the function returns a reference.
const VoiceOverItemReference& At(const EnvironmentTriggers::Lines& lines, size_t i) {
    static const VoiceOverItemReference none;
    return i < lines.size() ? lines[i] : none;
}

} // namespace

void EnvironmentTriggers::Fields(FieldVisitor& v) {
    v("m_tutorialExploreBathroom", m_tutorialExploreBathroom);
    v("m_tutorialUncleWimbleIntroduction", m_tutorialUncleWimbleIntroduction);
    v("m_tutorialLivingRoomLockedPrimary", m_tutorialLivingRoomLockedPrimary);
    v("m_tutorialLivingRoomLockedRepetitive", m_tutorialLivingRoomLockedRepetitive);
    v("m_tutorialLivingRoomUnlocked", m_tutorialLivingRoomUnlocked);
    v("m_tutorialKitchenBlocked", m_tutorialKitchenBlocked);
    v("m_tutorialKitchenUnblocked", m_tutorialKitchenUnblocked);
    v("m_tutorialPromptBathBeforeBed", m_tutorialPromptBathBeforeBed);
    v("m_tutorialPromptGotoBed", m_tutorialPromptGotoBed);
    v("m_tutorialOrchardIntroduced", m_tutorialOrchardIntroduced);
    v("m_tutorialGardenLockedDayThree", m_tutorialGardenLockedDayThree);
    v("m_introduceLivingRoomTrigger", m_introduceLivingRoomTrigger);
    v("m_uncleWimbleSfxAudio", m_uncleWimbleSfxAudio);
    v("m_uncleWimbleSfxClips", m_uncleWimbleSfxClips);
}

void EnvironmentTriggers::OnStart() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Attach(this, &EnvironmentTriggers::DayStarted);
        // Remembers that the attach really took place, so OnDestroy does not detach a handler from
        // a clock that appeared later.
        m_hookedClock = true;
    }
    m_tutorialManager = Ref<TutorialManager>(TutorialManager::Instance());
    m_narratorManager = Ref<NarratorManager>(NarratorManager::GetInstance());
    m_character = Ref<CharacterBehaviour>(CharacterBehaviour::GetInstance());
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        m_environmentManager = Ref<EnvironmentManager>(rooms);
        rooms->BeginTransition.Attach(this, &EnvironmentTriggers::BeginTransition);
        rooms->EndTransition.Attach(this, &EnvironmentTriggers::EndTransition);
        rooms->EnvironmentLockedTutorial.Attach(this, &EnvironmentTriggers::EnvironmentLocked);
    }
}

void EnvironmentTriggers::OnDestroy() {
    if (m_hookedClock && TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this, &EnvironmentTriggers::DayStarted);
    }
}

TutorialManager* EnvironmentTriggers::Tutorial() {
    if (!m_tutorialManager) {
        m_tutorialManager = Ref<TutorialManager>(TutorialManager::Instance());
    }
    return m_tutorialManager.get();
}

bool EnvironmentTriggers::QueueWaiting() const {
    return UnlockManager::Exists() && UnlockManager::Instance().CacheCount() > 0;
}

void EnvironmentTriggers::Play(const Lines& lines) {
    Speak(0, At(lines, 0), At(lines, 1));
}

void EnvironmentTriggers::Say(float delay, const Line& line) {
    Speak(delay, line, {});
}

// The prompt is logged before the narrator and the speaker are checked, so a log entry shows that
// a prompt was requested, not that it was heard. Callers set their saved flags without waiting for
// a deferred line.
void EnvironmentTriggers::Speak(float delay, const Line& first, const Line& second) {
    log::Info("{}{}", kPromptLog, first.Reference);
    NarratorManager* narrator = m_narratorManager.get();
    if (!narrator) {
        return;
    }
    if (delay <= 0 && !SomeoneSpeaking()) {
        narrator->StartDialog(first, second);
        return;
    }
    StartRoutine(SpeakWhenQuiet(delay, first, second));
}

// Takes the lines by value because the routine outlives the call: Say passes a temporary empty
// second line, and a reference to it would dangle after the first co_await.
Routine EnvironmentTriggers::SpeakWhenQuiet(float delay, Line first, Line second) {
    if (delay > 0) {
        co_await Seconds(delay);
    }
    // The limit is counted from the end of the delay, so Mum's greeting after 0.65 seconds can
    // start about 8.65 seconds after it was asked for. When the limit passes, the line starts even
    // if someone is still speaking.
    const double giveUp = world().time().time + kLongestWaitForSpeaker;
    while (SomeoneSpeaking() && world().time().time < giveUp) {
        co_await NextFrame();
    }
    if (NarratorManager* narrator = m_narratorManager.get()) {
        narrator->StartDialog(first, second);
    }
}

bool EnvironmentTriggers::SomeoneSpeaking() {
    const AudioManager* audio = AudioManager::GetInstance();
    return audio && audio->Speaking();
}

// A prompt's flag is saved as soon as it is set: a game stopped right after the prompt, with no
// pause to save on, must not play it again.
void EnvironmentTriggers::Saved(TutorialManager& tutorial) {
    tutorial.Serialize();
}

void EnvironmentTriggers::DayStarted(int) {
    m_uncleWimbleSfx = true;
}

void EnvironmentTriggers::BeginTransition(const EnvironmentTransitionEventArgs& args) {
    // A new transition ends the stay, so the next refusal at the living room may be spoken again.
    m_tutorialLivingRoomTransitionTrapped = false;
    m_nextEnvironment = Ref<Environment>(args.Environment);
    // The arrival flag is not cleared here, because EnteredDownstairs still needs it for the
    // spoken acknowledgement when this same transition ends. The null check on the room has to
    // come before its name is read.
    if (!m_uncleWimbleSfx || !QueueWaiting() || !args.Environment ||
        args.Environment->RoomName() != kDownstairs) {
        return;
    }
    AudioSource* source = m_uncleWimbleSfxAudio.get();
    std::shared_ptr<AudioClip> clip = ListExtensions::Pick(m_uncleWimbleSfxClips);
    if (!source || !clip) {
        return;
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->PlaySound(source, clip, false);
    } else {
        source->clip = clip;
        source->Play();
    }
}

void EnvironmentTriggers::EndTransition() {
    // Leaving without reaching the trigger cancels the pending introduction. Its saved flag is
    // still unset, so the next arrival in the living room arms it again.
    m_introduceLivingRoom = false;
    TutorialManager* tutorial = Tutorial();
    Environment* room = m_nextEnvironment.get();
    if (!tutorial || !room) {
        return;
    }
    const std::string& name = room->RoomName();
    const int day = tutorial->CurrentTutorialDay();
    if (name == kHall) {
        if (day == 1 && tutorial->DayOneCakeComplete() && !tutorial->DayOnePromptGotoBed()) {
            if (CharacterBehaviour* nuppi = m_character.get()) {
                nuppi->Yawn(false);
            }
            Play(m_tutorialPromptGotoBed);
            tutorial->SetDayOnePromptGotoBed(true);
            Saved(*tutorial);
        }
    } else if (name == kBakingRoom) {
        m_wasBaking = true;
    } else if (name == kVegetablePatch) {
        // No flag is set for this line, so it comes back on each arrival on day 3 until the box is
        // opened.
        if (day == 3 && !tutorial->DayThreeBoxOpened()) {
            Play(m_tutorialGardenLockedDayThree);
        }
    } else if (name == kLivingRoom) {
        EnteredLivingRoom(*tutorial);
    } else if (name == kOrchard) {
        if (!tutorial->DayTwoOrchardIntroduced()) {
            Play(m_tutorialOrchardIntroduced);
            tutorial->SetDayTwoOrchardIntroduced(true);
            Saved(*tutorial);
        }
    } else if (name == kKitchen) {
        EnteredKitchen(*tutorial);
    } else if (name == kUpstairs) {
        EnteredUpstairs(*tutorial);
    } else if (name == kDownstairs) {
        EnteredDownstairs(*tutorial);
    }
}

void EnvironmentTriggers::EnteredLivingRoom(TutorialManager& tutorial) {
    // m_inLivingRoom stays true until EnteredDownstairs switches the music back, so going from
    // here to another room and returning does not restart the toys' tune.
    if (!m_inLivingRoom) {
        PlayMusic(true);
    }
    if (!tutorial.DayTwoLivingRoomIntroduced()) {
        m_introduceLivingRoom = true;
    }
}

void EnvironmentTriggers::EnteredKitchen(TutorialManager& tutorial) {
    if (!tutorial.DayOneKitchenUnlockedIntroduced()) {
        Play(m_tutorialKitchenUnblocked);
        tutorial.SetDayOneKitchenUnlockedIntroduced(true);
        Saved(tutorial);
    } else if (!m_wasBaking) {
        CharacterBehaviour* nuppi = m_character.get();
        if (CharacterBehaviourAudioClips* clips = nuppi ? nuppi->AudioClips() : nullptr) {
            const VoiceOverItemReference line = NextLine(clips->Kitchen.GreetMum);
            if (!line.IsNone()) {
                Say(kGreetMumDelay, line);
            }
        }
    }
    // Cleared on any kitchen arrival, whichever branch ran, so a visit to the baking room silences
    // one greeting at most.
    m_wasBaking = false;
}

// The two prompts share one chain of conditions, so a single arrival plays one at most and the
// teeth come first. The bath prompt also needs an earlier visit downstairs, which is remembered in
// this component and not in the saved game.
void EnvironmentTriggers::EnteredUpstairs(TutorialManager& tutorial) {
    if (!tutorial.DayOneBrushTeethEncouragement()) {
        Play(m_tutorialExploreBathroom);
        tutorial.SetDayOneBrushTeethEncouragement(true);
        Saved(tutorial);
    } else if (tutorial.CurrentTutorialDay() == 1 && tutorial.DayOneCakeComplete() &&
               !tutorial.DayOnePromptBathBeforeBed() && m_hasBeenDownstairs) {
        Play(m_tutorialPromptBathBeforeBed);
        tutorial.SetDayOnePromptBathBeforeBed(true);
        Saved(tutorial);
    }
}

void EnvironmentTriggers::EnteredDownstairs(TutorialManager& tutorial) {
    m_hasBeenDownstairs = true;
    if (!tutorial.UncleWimbleIntroduced()) {
        if (QueueWaiting()) {
            log::Info("{}{}", kUncleIntroductionLog, tutorial.CurrentTutorialDay());
            Play(m_tutorialUncleWimbleIntroduction);
        }
        tutorial.SetUncleWimbleIntroduced(true);
        Saved(tutorial);
    } else if (m_uncleWimbleSfx && QueueWaiting()) {
        // The introduction and this line exclude each other within one visit, and since the flag
        // below is cleared after either, a later visit on the same day stays quiet too.
        log::Info("{}", kUncleAcknowledgementLog);
        Say(kUncleAcknowledgementDelay, At(m_tutorialUncleWimbleIntroduction, 1));
    }
    // The arrival sound and the acknowledgement come once a day.
    m_uncleWimbleSfx = false;
    if (m_inLivingRoom) {
        PlayMusic(false);
    }
}

void EnvironmentTriggers::PlayMusic(bool toys) {
    AudioManager* audio = AudioManager::GetInstance();
    if (!audio) {
        return;
    }
    const auto& settings = GameConfigurationManager::Instance().Audio();
    // The local copy must live as long as cue, which refers into it.
    const AudioConfiguration music =
        settings ? *settings : GameConfigurationManager::FallbackAudio();
    const MusicCue& cue = toys ? music.Toys : music.Environment;
    // Leaving before m_inLivingRoom is updated keeps the flag in step with the music last started,
    // so the next arrival tries again.
    if (cue.empty()) {
        return;
    }
    // A copy of the configuration hands out the same turn as the manager's own.
    const std::string track = ListExtensions::Next(cue);
    log::Info("EnvironmentTriggers - Music of the {} '{}'", toys ? "toys" : "house", track);
    audio->PlayBackgroundSound(track, kMusicCrossFade);
    m_inLivingRoom = toys;
}

void EnvironmentTriggers::OnFrame() {
    if (!m_introduceLivingRoom) {
        return;
    }
    CharacterBehaviour* nuppi = m_character.get();
    SceneObject* trigger = m_introduceLivingRoomTrigger.get();
    TutorialManager* tutorial = Tutorial();
    if (!nuppi || !trigger || !tutorial) {
        return;
    }
    const float distance = glm::distance(nuppi->object().position(), trigger->position());
    if (distance < kLivingRoomTriggerDistance) {
        Say(0, m_tutorialLivingRoomUnlocked);
        tutorial->SetDayTwoLivingRoomIntroduced(true);
        Saved(*tutorial);
        // Without this the line would be requested again on the next frame, because OnFrame does
        // not look at the saved flag.
        m_introduceLivingRoom = false;
    }
}

// The first refusal at the living room plays the primary prompt and sets the trapped flag, so a
// second try in the same stay is silent. Once BeginTransition has cleared the flag, a refusal gets
// the repeated line, again one time per stay. The kitchen has just its first prompt, and later
// refusals there are silent.
void EnvironmentTriggers::EnvironmentLocked(const std::string& room) {
    TutorialManager* tutorial = Tutorial();
    if (!tutorial) {
        return;
    }
    if (room == kLivingRoom) {
        if (!tutorial->DayOneLivingRoomIntroduced()) {
            Play(m_tutorialLivingRoomLockedPrimary);
            tutorial->SetDayOneLivingRoomIntroduced(true);
            Saved(*tutorial);
        } else if (!m_tutorialLivingRoomTransitionTrapped) {
            Say(0, m_tutorialLivingRoomLockedRepetitive);
        }
        m_tutorialLivingRoomTransitionTrapped = true;
    } else if (room == kKitchen && !tutorial->DayOneKitchenLockedIntroduced()) {
        Play(m_tutorialKitchenBlocked);
        tutorial->SetDayOneKitchenLockedIntroduced(true);
        Saved(*tutorial);
    }
}

} // namespace nuppi
