/*
 * Takes Nuppi from a tap on the kitchen cake into a bake and back. The tap asks for a screen
 * cover, whose action starts the coroutine that loads the baking scene, moves to its room and
 * hands out EndActivity as the way back. That end asks for a second cover, whose action restores
 * the house and unloads the scene. Flags and game-time deadlines keep a start or return from
 * running twice while a cover is under way. Mum follows the room transitions instead, and the
 * spoons share no state with the bake.
 */
#include "routine/baking/pressable_cook_activity.h"

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/util/list_extensions.h"
#include "routine/activity/activity_ui.h"
#include "routine/baking/baking_activity_manager.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

namespace {

using Colors = ScreenTransitionManager::TransitionColors;

// Returned by value, so a cue read straight from the result, as in
// PlayNextMusic(MusicCues().Baking), lives until that call ends.
AudioConfiguration MusicCues() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    const auto& audio = config.Audio();
    return audio ? *audio : GameConfigurationManager::FallbackAudio();
}

void PlayNextMusic(const MusicCue& cue) {
    AudioManager* audio = AudioManager::GetInstance();
    if (!audio || cue.empty()) {
        return;
    }
    // Reached only with a cue that has entries, so Next is not asked to choose from an empty list.
    const std::string& track = ListExtensions::Next(cue);
    if (!track.empty()) {
        audio->PlayBackgroundSound(track, 0.f, 2.f, 1.8f, 2.f);
    }
}

} // namespace

void PressableCookActivity::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_backgroundSound", m_backgroundSound);
    v("m_environmentManager", m_environmentManager);
    v("m_mumsPosition", m_mumsPosition);
    v("m_kitchenEnvironment", m_kitchenEnvironment);
    v("m_mumAudioClips", m_mumAudioClips);
}

void PressableCookActivity::OnFrame() {
    if (Input::GetKeyDown(Key::Digit0)) {
        Pressed();
    }
}

// Without an environment manager no handler is attached and Mum does not appear. Baking still
// works, since the start and the return check for the manager themselves.
void PressableCookActivity::OnStart() {
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        rooms->BeginTransition.Attach(this, &PressableCookActivity::OnBeginTransition);
        rooms->EndTransition.Attach(this, &PressableCookActivity::OnEndTransition);
    }
}

// --- Mum in the house's kitchen ---

void PressableCookActivity::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    // The null test comes first: with m_kitchenEnvironment unset, a null room would otherwise
    // compare equal to it and bring Mum in. The last test keeps her single when the kitchen is
    // entered again while she is still there.
    if (args.Environment == nullptr || args.Environment != m_kitchenEnvironment.get() || m_mum) {
        return;
    }
    auto prefab = Resources::TryLoad<Template>(kMumTemplate);
    SceneObject* mum = prefab ? prefab->Instantiate(world()) : nullptr;
    if (!mum) {
        log::Warning("PressableCookActivity - No template at {}", kMumTemplate);
        return;
    }
    m_mum = mum;
    if (SceneObject* place = m_mumsPosition.get()) {
        mum->SetPositionAndRotation(place->position(), place->rotation());
    }
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    LookAtOverride* head = mum->GetComponentInChildren<LookAtOverride>();
    if (head && nuppi && nuppi->HeadLookAt) {
        head->LookAt(nuppi->HeadLookAt->object());
    }
    CallLater("MummyIdle", kMummyIdleDelay, &PressableCookActivity::MummyIdle);
}

// Mum goes only when the move has finished, so she stays in view while Nuppi walks out. The test
// is on the room reached, so a move that began towards the kitchen but ended elsewhere removes her
// too.
void PressableCookActivity::OnEndTransition() {
    EnvironmentManager* rooms = m_environmentManager.get();
    if (!m_mum || !rooms) {
        return;
    }
    if (rooms->CurrentEnvirontment() != m_kitchenEnvironment.get()) {
        world().DestroyImmediate(*m_mum);
    }
}

void PressableCookActivity::MummyIdle() {
    // Looked up again because she may have been destroyed in the delay since OnBeginTransition
    // scheduled this call.
    SceneObject* mum = m_mum.get();
    if (!mum || m_mumAudioClips.empty()) {
        return;
    }
    // She greets on about half of the visits: a draw of 7.2 starts the greeting, while 3 or
    // exactly 5 leaves her quiet.
    if (world().random().Range(0.f, 10.f) > 5.f) {
        StartRoutine(MummyGreetsWhenQuiet(ListExtensions::Pick(m_mumAudioClips)));
    }
}

Routine PressableCookActivity::MummyGreetsWhenQuiet(std::shared_ptr<AudioClip> clip) {
    // A greeting asked for at 20 s waits until 26 s at the latest, then plays even if somebody is
    // still speaking.
    const double giveUp = world().time().time + kMummyIdleLongestWait;
    for (;;) {
        const AudioManager* audio = AudioManager::GetInstance();
        if (!audio || !audio->Speaking() || world().time().time >= giveUp) {
            break;
        }
        co_await NextFrame();
    }
    // She may have gone meanwhile (Nuppi left the kitchen).
    SceneObject* mum = m_mum.get();
    if (auto* voice = mum ? mum->GetComponent<AudioSource>() : nullptr) {
        voice->clip = std::move(clip);
        voice->Play();
    }
}

// --- Entering ---

void PressableCookActivity::Clicked() {
    log::Info("PressableCookActivity::Clicked - Tapped cake to start baking activity");
    PressableObject::Clicked();
    // A second tap while the cover comes down would start a second bake. The guard holds only as
    // long as the start can still come: a later fade that replaces this one drops the start, and
    // the cake must then answer again.
    const double now = world().time().time;
    // m_startPendingUntil guards the time between the tap and the cover's action, and m_baking
    // takes over once StartActivity runs.
    if (m_baking || now < m_startPendingUntil) {
        return;
    }
    ScreenTransitionManager* fade = ScreenTransitionManager::Instance();
    // Without a transition manager no bake starts and no deadline is set. The way out differs:
    // EndActivity then returns to the house at once.
    if (!fade) {
        return;
    }
    // A tap at 10.0 s sets 11.1. A tap at 10.5 is refused. If the start was dropped, m_baking is
    // still false and a tap at 11.2 asks for a new cover.
    m_startPendingUntil = now + kPendingFade;
    fade->Transition(
        0.f, 1.f, [this, fade] { StartRoutine(StartActivity(fade)); }, Colors::Red,
        "TransitionBaking");
}

Routine PressableCookActivity::StartActivity(ScreenTransitionManager* /*transition*/) {
    log::Info("PressableCookActivity::StartActivity - Started coroutine to load baking activity");
    m_baking = true;
    m_leaving = false;
    // Any game time is past -1, so from here on m_baking alone refuses further taps.
    m_startPendingUntil = -1;
    if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
        nuppi->SuppressYawn = true;
    }
    PlayNextMusic(MusicCues().Baking);
    world().LoadScene(kBakingScene, LoadMode::Additive);
    // The short wait lets the scene's objects come into being before the manager is searched for.
    co_await Seconds(kSceneSettle);
    auto* manager = world().FindObjectOfType<BakingActivityManager>();
    if (!manager) {
        log::Error("PressableCookActivity::StartActivity - The baking scene has no manager");
        // Cleared so that the cake answers the next tap; otherwise Clicked would refuse every one
        // after a failed load.
        m_baking = false;
        co_return;
    }
    manager->OnBakingComplete.Attach(this, &PressableCookActivity::InvokeEndActivity);
    EnvironmentManager* rooms = m_environmentManager.get();
    if (rooms) {
        // The room must be noted before the move, after which the current room is the baking one.
        // The lock comes after the move, and ReturnToHouse unlocks before moving back, so neither
        // move is asked for under this lock.
        m_previousEnv = rooms->CurrentEnvirontment();
        rooms->MoveToEnvironment(manager->object().GetComponent<Environment>());
        rooms->LockEnvironment(true);
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowUI([this] { EndActivity(); });
    }
}

void PressableCookActivity::InvokeEndActivity() {
    CallLater("EndActivity", kEndAfterLastSlice, &PressableCookActivity::EndActivity);
}

// --- Leaving ---

void PressableCookActivity::EndActivity() {
    // Drops the end that InvokeEndActivity scheduled, so an exit pressed during those five seconds
    // is not followed by a second one. A MummyIdle still waiting is dropped as well.
    CancelAllCalls();
    // Once the cover is on its way down, a second end (the exit pressed as the scheduled end
    // comes) must not run the return again; if another fade drops the return, the next end may.
    const double now = world().time().time;
    // An end at 50.0 s sets the deadline to 51.1, so another at 50.4 is refused. At 51.2 it passes
    // only if the return was lost, because ReturnToHouse clears m_baking.
    if (!m_baking || (m_leaving && now < m_returnPendingUntil)) {
        return;
    }
    m_leaving = true;
    m_returnPendingUntil = now + kPendingFade;
    auto* manager = world().FindObjectOfType<BakingActivityManager>();
    Ref<BakingActivityManager> bake = manager;
    if (manager) {
        // Detached before the cover comes down, so a bake that completes meanwhile cannot schedule
        // another end.
        manager->OnBakingComplete.Detach(this, &PressableCookActivity::InvokeEndActivity);
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowButtonCancel(false);
        ui->ShowButtonNext(false);
    }
    ScreenTransitionManager* fade = ScreenTransitionManager::Instance();
    if (!fade) {
        ReturnToHouse();
        return;
    }
    fade->Transition(0.f, 1.f, [this] { ReturnToHouse(); }, Colors::Red, "TransitionHouse");
}

// Undoes StartActivity behind the cover. The order matters: the bake's manager ends its work
// before its object is destroyed, the rooms are unlocked before the move back, and the scene is
// unloaded only after Nuppi has left it.
void PressableCookActivity::ReturnToHouse() {
    m_baking = false;
    CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance();
    auto* manager = world().FindObjectOfType<BakingActivityManager>();
    PlayNextMusic(MusicCues().Environment);
    TutorialManager* tutorial = TutorialManager::Instance();
    NarratorManager* narrator = NarratorManager::GetInstance();
    // The exit line is spoken from tutorial day 2 on, and only when the narrator and Nuppi's clips
    // are both there.
    if (tutorial && tutorial->CurrentTutorialDay() >= 2 && narrator && nuppi &&
        nuppi->AudioClips()) {
        narrator->StartDialog(
            kExitLineDelay, ListExtensions::Pick(nuppi->AudioClips()->Kitchen.BakingExitActivity));
    }
    if (manager) {
        manager->EndActivity();
        world().DestroyImmediate(manager->object());
    }
    if (nuppi) {
        nuppi->Idle();
    }
    if (CameraManager* cameras = CameraManager::GetInstance()) {
        cameras->ReturnToMainCamera();
    }
    EnvironmentManager* rooms = m_environmentManager.get();
    if (rooms) {
        rooms->LockEnvironment(false);
    }
    if (nuppi) {
        nuppi->AllowMovement(true);
        if (Collider* body = nuppi->object().GetComponent<Collider>()) {
            body->SetEnabled(true);
        }
    }
    if (rooms) {
        rooms->MoveToEnvironment(m_previousEnv.get());
    }
    world().UnloadScene(kBakingScene);
    CallLater("DefaultController", kDefaultControllerDelay,
              &PressableCookActivity::DefaultController);
}

// Runs shortly after the scene is unloaded, so the sweep for unused resources can take what only
// the bake held. Input that is still suspended by now is given back, since nothing else in the
// return does so.
void PressableCookActivity::DefaultController() {
    log::Info("DefaultController");
    if (CharacterBehaviour* nuppi = CharacterBehaviour::GetInstance()) {
        nuppi->SetAnimator(CharacterBehaviour::AnimatorType::General);
        nuppi->Idle();
    }
    Resources::UnloadUnused();
    WorldInteractionManager* router = WorldInteractionManager::GetInstance();
    if (router && router->SuspendInput()) {
        log::Info("Interrupted baking in a weird moment. Input is suspended. Unsuspending it.");
        AllowInput();
    }
    m_leaving = false;
}

void PressableCookActivity::AllowInput() {
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
}

// --- The spoons ---

void KitchenSpoons::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_audioSource", m_audioSource);
    v("m_audioClips", m_audioClips);
    v("m_index", m_index);
}

void KitchenSpoons::Clicked() {
    const double now = world().time().time;
    // The emptiness test also protects the remainders below from a division by zero.
    if (now > m_intervalTimer && !m_audioClips.empty()) {
        // m_index is a visited field and may arrive out of range, so it is wrapped before use.
        // With three clips, 7 becomes 1, and -1 becomes -1, then 2, then 2. A single remainder
        // would leave -1, which turns into a huge index when cast to size_t.
        m_index = ((m_index % static_cast<int>(m_audioClips.size())) +
                   static_cast<int>(m_audioClips.size())) %
                  static_cast<int>(m_audioClips.size());
        if (AudioManager* audio = AudioManager::GetInstance()) {
            audio->PlaySound(m_audioSource.get(), m_audioClips[static_cast<size_t>(m_index)],
                             false);
        }
        // The next clip is chosen even if no audio manager was there to play this one.
        m_index = (m_index + 1) % static_cast<int>(m_audioClips.size());
        m_intervalTimer = now + kClinkInterval;
    }
    // The base class hears of each tap, including those too early to clink.
    PressableObject::Clicked();
}

} // namespace nuppi
