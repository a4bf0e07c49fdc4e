// The fetch game: entering the lawn, the toys, leaving, and the play counter.
#include "play/fetch/ball_activity_manager.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/core/saved_keys.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "play/fetch/dog_behaviour.h"
#include "routine/activity/activity_ui.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/actions/character_interactions.h"
#include "world/actions/character_verbs.h"
#include "world/cameras/camera_bounds_colliders.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_object.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/movement/character_movement_manager.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {
namespace {

// Returns a copy, so callers get a complete configuration whether the loaded one exists or the
// fallback has to stand in. Initialize runs first on each call, so nothing here depends on another
// system having set up the configuration earlier.
AudioConfiguration Music() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    return config.Audio() ? *config.Audio() : GameConfigurationManager::FallbackAudio();
}

// The amount EndActivity hands to the TimeController after a visit with at least one throw. It
// falls back in the same way as Music when no gameplay configuration is loaded.
float TofferMinutes() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    return config.Gameplay() ? config.Gameplay()->TofferActivityModifier
                             : GameConfigurationManager::FallbackGameplay().TofferActivityModifier;
}

// Starts the next track of a cue with the manager's fade timings. Both callers pass a member of
// the temporary that Music returns; it lives until this call ends, so neither the list nor a
// reference into it may be kept for later.
void CrossFadeTo(const MusicCue& list) {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio == nullptr || list.empty()) {
        return;
    }
    const std::string& track = ListExtensions::Next(list);
    // An empty track name leaves the current music playing instead of fading to nothing.
    if (!track.empty()) {
        audio->PlayBackgroundSound(
            track, BallActivityManager::kMusicDelayOut, BallActivityManager::kMusicFadeOut,
            BallActivityManager::kMusicDelayIn, BallActivityManager::kMusicFadeIn);
    }
}

// A node without a Model counts as an ordinary toy, so NextToy would keep it in rotation rather
// than drop it.
bool IsTreat(const BallActivityManager::CompositionNode& node) {
    return node.Model && node.Model->TofferToyType() == TofferToyType::Treat;
}

} // namespace

// Passes on just the name of the object that was hit. SetupToy connects this event to the manager,
// so the toy itself needs no knowledge of the game's rules.
void TofferToyCollider::OnCollisionEnter(const Collision& collision) {
    if (collision.collider) {
        ToyCollision(collision.collider->object().name());
    }
}

// Each string spells its member exactly, including the three delays that have no m_ prefix. Change
// a member and its string together, since the visitor knows a field by that string.
void BallActivityManager::Fields(FieldVisitor& v) {
    v("m_ballTemplate", m_ballTemplate);
    v("m_boneTemplate", m_boneTemplate);
    v("m_stickTemplate", m_stickTemplate);
    v("m_treatTemplate", m_treatTemplate);
    v("m_ballSpot", m_ballSpot);
    v("m_userBallSpot", m_userBallSpot);
    v("m_switchToySpot", m_switchToySpot);
    v("m_worldInteractionManager", m_worldInteractionManager);
    v("m_activityEnvironment", m_activityEnvironment);
    v("m_environmentManager", m_environmentManager);
    v("m_pressableActivityEnder", m_pressableActivityEnder);
    v("m_character", m_character);
    v("m_activityCamera", m_activityCamera);
    v("m_cameraBoundsColliders", m_cameraBoundsColliders);
    v("m_tofferSleepTransform", m_tofferSleepTransform);
    v("m_tofferAwakeTransform", m_tofferAwakeTransform);
    v("m_dragThreshold", m_dragThreshold);
    v("m_switchToyProbability", m_switchToyProbability);
    v("nuppiFirstThrowDelay", nuppiFirstThrowDelay);
    v("nuppiThrowDelay", nuppiThrowDelay);
    v("halfSecondDelay", halfSecondDelay);
}

// Remembers the pose the activity camera was placed in. StartActivity later moves that camera onto
// the current view and glides it back here, so the pose has to be read before the first visit.
void BallActivityManager::OnCreate() {
    if (Camera* camera = m_activityCamera.get()) {
        m_camPosition = camera->object().position();
        m_camRotation = camera->object().rotation();
    }
}

// Fills in references that were left unset from the running instances, then subscribes. The
// lookups come first because a manager that is still null at the subscription step is skipped.
void BallActivityManager::OnStart() {
    if (!m_environmentManager) {
        if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
            m_environmentManager = Ref<EnvironmentManager>(*rooms);
        }
    }
    if (!m_character) {
        if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
            m_character = Ref<CharacterBehaviour>(*c);
        }
    }
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        rooms->BeginTransition.Attach(this, &BallActivityManager::BeginTransition);
    }
    if (PressableObject* ender = m_pressableActivityEnder.get()) {
        ender->OnReleased.Attach(this, &BallActivityManager::EndActivity);
        // The way out stays hidden until StartActivity shows it, and MusicBack hides it again on
        // leaving.
        ender->object().SetActive(false);
    }
    TimeController::Instance().OnDayStarted.Attach(this, &BallActivityManager::DayStarted);
    // The press router is made before this; subscribe now if enabling came first.
    OnEnable();
}

// Can run twice in a row, once on enabling and once more from OnStart, so it has to give the same
// result when repeated.
void BallActivityManager::OnEnable() {
    if (!m_worldInteractionManager) {
        if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
            m_worldInteractionManager = Ref<WorldInteractionManager>(*router);
        }
    }
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        // Detaching before attaching leaves one subscription for each handler however often this
        // runs; otherwise a single press could pick the ball twice.
        router->OnPressedObject.Detach(this, &BallActivityManager::PickBall);
        router->OnReleasedObject.Detach(this, &BallActivityManager::ThrowBall);
        router->OnPressedObject.Attach(this, &BallActivityManager::PickBall);
        router->OnReleasedObject.Attach(this, &BallActivityManager::ThrowBall);
    }
}

void BallActivityManager::OnDisable() {
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        router->OnPressedObject.Detach(this, &BallActivityManager::PickBall);
        router->OnReleasedObject.Detach(this, &BallActivityManager::ThrowBall);
    }
}

void BallActivityManager::OnDestroy() {
    // Asks Exists first, so that teardown does not call Instance when the controller is already
    // gone.
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this, &BallActivityManager::DayStarted);
    }
}

void BallActivityManager::DayStarted(int /*day*/) {
    // Lets UpdatePersistenceCounter count once more on the new day.
    m_counterSetThisInstance = false;
}

void BallActivityManager::OnFrame() {
    // The room Nuppi came from may hand the view back to the room camera as its own close-up
    // closes; during a visit the view stays on the game's camera.
    if (!m_visiting) {
        return;
    }
    Camera* camera = m_activityCamera.get();
    CameraManager* cameras = CameraManager::GetInstance();
    if (camera && cameras && cameras->GetActiveCamera() != camera) {
        cameras->SetCamera(*camera);
    }
}

// --- Entering ---

void BallActivityManager::BeginTransition(const EnvironmentTransitionEventArgs& args) {
    // The null test matters on its own: with no activity environment set, two null pointers would
    // compare equal and start a visit. The m_visiting test stops a repeated transition event from
    // setting up a second dog and a second set of toys.
    if (args.Environment == nullptr || args.Environment != m_activityEnvironment.get() ||
        m_visiting) {
        return;
    }
    // Whatever Nuppi carries is dropped before the visit is set up, so the hands are free for the
    // toys.
    if (CharacterBehaviour* c = m_character.get()) {
        if (auto* holder = c->object().GetComponent<Holder>()) {
            holder->Drop();
        }
    }
    StartActivity(false);
}

// Sets up a visit in one go, then leaves the rest to callbacks: the camera glide ends in
// CameraArrived, which sends Nuppi walking, and the end of that walk calls NuppiArrived, where the
// game begins. By day the toys are laid out here; at night Toffer is only placed at the sleeping
// spot, unless ignoreNightTime is set.
void BallActivityManager::StartActivity(bool ignoreNightTime) {
    CharacterBehaviour* c = m_character.get();
    if (c == nullptr) {
        log::Warning("BallActivityManager::StartActivity - There is no Nuppi to play with.");
        return;
    }
    // Set before anything else is changed, because OnFrame, CameraArrived and EndActivity all do
    // nothing while it is false. The return above it leaves no half-started visit behind when
    // there is no Nuppi.
    m_visiting = true;
    if (CharacterInteractions* actions = CharacterInteractions::GetInstance()) {
        actions->JumpOffScooter();
    }
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        // Input stays suspended through the glide and the walk, until NuppiArrived gives it back.
        router->SetSuspendInput(true);
    }
    if (PressableObject* ender = m_pressableActivityEnder.get()) {
        ender->object().SetActive(true);
    }
    if (DragManager* drag = DragManager::GetInstance()) {
        drag->Release();
    }
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        // Keeps the player from changing rooms during the visit; ViewAndRoomBack has to unlock it
        // before it can ask for the transition out.
        rooms->LockEnvironment(true);
    }
    if (Animator* animator = c->animator()) {
        animator->Play("Idle");
    }
    c->Stop();

    // The dog for this visit.
    auto prefab = Resources::TryLoad<Template>(kDogTemplate);
    SceneObject* dog = prefab ? prefab->Instantiate(world(), &object()) : nullptr;
    if (dog == nullptr) {
        log::Error("BallActivityManager::StartActivity - No dog at '{}'", kDogTemplate);
    }
    // Stays null when the template or its component is missing. The visit still goes on without a
    // dog, which is why each later use checks this reference first.
    m_dogBehaviour = Ref<DogBehaviour>(dog ? dog->GetComponent<DogBehaviour>() : nullptr);
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        toffer->waitingSpot = m_tofferAwakeTransform;
        toffer->master = Ref<SceneObject>(c->object());
        toffer->userBallSpot = m_userBallSpot;
        toffer->Idle();
    }

    // The period is read once and kept for the whole visit. CameraArrived, NuppiArrived and
    // EndActivity branch on this value, so a visit begun by day also ends by the day rules, even
    // if the clock has moved into night meanwhile.
    m_periodOnEntry = TimeController::Instance().CurrentTimePeriod();
    const bool night = m_periodOnEntry == TimeController::TimePeriod::Night;
    if (!night || ignoreNightTime) {
        if (SceneObject* spot = m_tofferAwakeTransform.get()) {
            SetStartPosition(*spot);
        }
        // Turned off again in the day branch of EndActivity.
        c->SuppressYawn = true;
        SetupActiveToys();
        if (DogBehaviour* toffer = m_dogBehaviour.get()) {
            // These subscriptions belong to this visit's dog, and a new dog is made for each
            // visit, so they are not detached by hand when leaving.
            toffer->OnEatenTreat.Attach(this, &BallActivityManager::Toffer_OnEatenTreat);
            toffer->OnDroppedBall.Attach(this, &BallActivityManager::Toffer_OnDroppedBall);
            toffer->OnPickedBall.Attach(this, &BallActivityManager::Toffer_OnPickedBall);
            toffer->OnPettingStart.Attach(this, &BallActivityManager::Toffer_OnPettingStart);
            toffer->OnPettingEnd.Attach(this, &BallActivityManager::Toffer_OnPettingEnd);
        }
        OnBallPicked.Attach(this, &BallActivityManager::Self_OnBallPicked);
        // The order counts: the toy is first put at its spot, then handed to Toffer without delay,
        // and last lowered to the floor, because RestOnFloor casts its ray from wherever the toy
        // is at that moment.
        if (CompositionNode* toy = CurrentToy()) {
            if (SceneObject* instance = toy->Instance.get(); instance && m_ballSpot) {
                instance->SetPosition(m_ballSpot->position());
            }
            StartToy(*toy, 0);
            RestOnFloor(*toy);
        }
        StartCharacterTurn();
    } else if (SceneObject* spot = m_tofferSleepTransform.get()) {
        SetStartPosition(*spot);
    }
    // Nuppi may not wander off while the camera glides. CameraArrived lifts this briefly to send
    // the walk to the spawn point.
    c->AllowMovement(false);

    CameraManager* cameras = CameraManager::GetInstance();
    if (Camera* camera = m_activityCamera.get(); camera && cameras) {
        // The activity camera first takes over the pose of the view now on screen, so switching to
        // it shows no jump, and then glides to the pose saved in OnCreate.
        if (Camera* active = cameras->GetActiveCamera()) {
            camera->object().SetPositionAndRotation(active->object().position(),
                                                    active->object().rotation());
        }
        cameras->SetCamera(*camera);
        // Only the position tween carries the callback. Both tweens share one duration, and a
        // second callback would run the arrival step twice.
        Tweens::PlayTweenPosition(camera->object(), m_camPosition, 0.f, kCameraGlide,
                                  Tweens::EasingMode::outQuad, [this] { CameraArrived(); });
        Tweens::PlayTweenRotation(camera->object(), ToEuler(m_camRotation), 0.f, kCameraGlide,
                                  Tweens::EasingMode::outQuad);
    } else {
        // Without a camera there is no glide to wait for, so the next step is run directly;
        // otherwise the visit would stay stuck with input suspended.
        CameraArrived();
    }
    CharacterIdle();
    if (CameraBoundsColliders* walls = m_cameraBoundsColliders.get()) {
        walls->SetupColliders();
    }
    CrossFadeTo(Music().Toffer);
    HeadToCamera();
    if (Environment* room = m_activityEnvironment.get()) {
        if (DragManager* drag = DragManager::GetInstance()) {
            // Dragged objects now take their depth references from the lawn instead of the room
            // Nuppi came from.
            drag->SetReferences(room->Midground(), room->Foreground());
        }
    }
}

void BallActivityManager::SetStartPosition(SceneObject& spot) {
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        toffer->object().SetPositionAndRotation(spot.position(), spot.rotation());
    }
}

void BallActivityManager::CameraArrived() {
    // A night visit may be ended while the camera is still gliding, since EndActivity does not
    // wait for the game to begin at night. The late callback must then not send Nuppi walking
    // again.
    if (!m_visiting) {
        return;
    }
    CameraManager* cameras = CameraManager::GetInstance();
    // The main camera follows to the lawn in position only; its rotation is left as it was.
    if (Camera* main = cameras ? cameras->GetMainCamera() : nullptr) {
        if (Camera* camera = m_activityCamera.get()) {
            main->object().SetPosition(camera->object().position());
        }
    }
    CharacterBehaviour* c = m_character.get();
    Environment* room = m_activityEnvironment.get();
    if (c && room) {
        c->Stop();
        // Movement is opened just long enough to request the walk and closed again straight after,
        // so that the player cannot redirect Nuppi on the way.
        c->AllowMovement(true);
        SceneObject* spawn = room->SpawnPoint();
        auto* movement = world().FindObjectOfType<CharacterMovementManager>();
        if (movement && spawn) {
            movement->MoveToEnvironment(spawn->position(), *c, 1.f);
        }
        c->AllowMovement(false);
        c->OnArrivedAtPosition.Attach(this, &BallActivityManager::NuppiArrived);
        // NuppiArrived can be reached from the event and from the direct call below. This flag
        // lets the first one through and turns the second away, so the greeting and the start
        // happen once.
        m_listeningForArrival = true;
        // Already standing on the spot: no walk, so no arrival to wait for.
        if (!c->Moving()) {
            NuppiArrived(c->object(), c->object().position());
        }
    }
    if (m_periodOnEntry == TimeController::TimePeriod::Night) {
        HeadLookAt(m_tofferSleepTransform.get());
        // The delayed looks here and in the day branch are dropped by CancelAllCalls when the
        // visit ends early.
        CallLater("LookAtCamera", kNightLookAtCameraAfter, &BallActivityManager::LookAtCamera);
    } else {
        LookAtDog();
        CallLater("LookAtBall", kLookAtBallAfter, &BallActivityManager::LookAtBall);
        CallLater("LookAtCamera", kLookAtCameraAfter, &BallActivityManager::LookAtCamera);
    }
}

// The last step of entering. By day it starts the game; at night it only puts Toffer to sleep. In
// both cases the player gets input and the cancel button back, so a night visit can be left as
// well.
void BallActivityManager::NuppiArrived(SceneObject& /*navigator*/, Vec3 /*position*/) {
    if (!m_listeningForArrival) {
        return;
    }
    StopListeningForArrival();
    GreetingsVoice();
    DogBehaviour* toffer = m_dogBehaviour.get();
    if (m_periodOnEntry == TimeController::TimePeriod::Night) {
        if (toffer) {
            toffer->SetSleeping(true);
        }
    } else {
        log::Info("BallActivityManager::NuppiArrived - Nuppi is on the lawn; the game begins.");
        AnalyticsManager::Instance().TofferBeginActivity();
        if (toffer) {
            toffer->SetSleeping(false);
        }
        // From here on EndActivity accepts a day visit as begun. At night it stays false, and
        // EndActivity does not ask for it there.
        m_startedActivity = true;
        Pose(PoseIdle);
        SetExpression(0, CharacterExpressions::Expressions::Smiling, 2.f,
                      CharacterExpressions::Expressions::PokerFace);
        if (toffer) {
            toffer->StartActivity();
        }
    }
    if (WorldInteractionManager* router = m_worldInteractionManager.get()) {
        router->SetSuspendInput(false);
    }
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowUI([this] { EndActivity(); });
        ui->ShowButtonCancel(true);
    }
}

// Clears the flag as well as the subscription, so an arrival that still comes through is ignored.
// EndActivity calls this too, for a night visit left before Nuppi reached the spot.
void BallActivityManager::StopListeningForArrival() {
    m_listeningForArrival = false;
    if (CharacterBehaviour* c = m_character.get()) {
        c->OnArrivedAtPosition.Detach(this, &BallActivityManager::NuppiArrived);
    }
}

void BallActivityManager::GreetingsVoice() {
    NarratorManager* narrator = NarratorManager::GetInstance();
    CharacterBehaviour* c = m_character.get();
    CharacterBehaviourAudioClips* clips = c ? c->AudioClips() : nullptr;
    if (narrator == nullptr || clips == nullptr) {
        return;
    }
    const auto& sets = clips->Toffer;
    // Returning here leaves the tutorial flag untouched, so a first visit at night does not use up
    // the tutorial greeting; it is still spoken on the first visit by day.
    if (m_periodOnEntry == TimeController::TimePeriod::Night) {
        narrator->StartDialog(LineAt(sets.TofferSleeping, 0), LineAt(sets.TofferSleeping, 1));
        return;
    }
    TutorialManager* tutorial = TutorialManager::Instance();
    // The flag being true means the tutorial greeting has already been given. With no tutorial
    // manager the ordinary greeting is used as well, picked from the ActivityStart lines.
    if (tutorial == nullptr || tutorial->DayTwoFirstTofferPlay()) {
        narrator->StartDialog(ListExtensions::Pick(sets.ActivityStart));
    } else {
        narrator->StartDialog(LineAt(sets.TutorialActivityStart, 0),
                              LineAt(sets.TutorialActivityStart, 1));
        tutorial->SetDayTwoFirstTofferPlay(true);
    }
}

void BallActivityManager::CharacterIdle() {
    if (m_periodOnEntry != TimeController::TimePeriod::Night) {
        Pose(PoseIdle);
    }
}

// Nuppi's throwing poses go through this one place; without a CharacterVerbs instance nothing
// happens.
void BallActivityManager::Pose(int step) {
    if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
        verbs->PlayingThrowBall(step);
    }
}

// --- The toys ---

bool BallActivityManager::AwardDefaultToy() {
    if (!InventoryManager::Exists()) {
        return false;
    }
    InventoryManager& inventory = InventoryManager::Instance();
    // Treats are left out of the count because they are eaten and never come back. An inventory
    // with three treats and nothing else therefore still gets a ball, while one with a single
    // stick gets nothing.
    const auto toys = inventory.All<TofferToyItem>(
        [](const TofferToyItem& t) { return t.TofferToyType() != TofferToyType::Treat; });
    if (!toys.empty()) {
        return false;
    }
    auto ball = std::make_shared<TofferToyItem>();
    ball->SetTofferToyType(TofferToyType::Ball);
    ball->TofferToyMaterial = kDefaultToyMaterial;
    inventory.Add(ball);
    log::Info("BallActivityManager::AwardDefaultToy - Toffer had nothing to fetch; a ball is "
              "added.");
    return true;
}

// Builds the scene object for one inventory item as a child of this manager. Returns null when the
// type has no template, and SetupActiveToys then leaves that item out of the game.
SceneObject* BallActivityManager::MakeToy(const TofferToyItem& item) {
    std::shared_ptr<Template> prefab;
    switch (item.TofferToyType()) {
    case TofferToyType::Ball:
        prefab = m_ballTemplate;
        break;
    case TofferToyType::Bone:
        prefab = m_boneTemplate;
        break;
    case TofferToyType::Stick:
        prefab = m_stickTemplate;
        break;
    case TofferToyType::Treat:
        prefab = m_treatTemplate;
        break;
    }
    SceneObject* toy = prefab ? prefab->Instantiate(world(), &object()) : nullptr;
    if (toy == nullptr) {
        log::Warning("BallActivityManager::SetupActiveToys - No template for a {}.",
                     item_names::ToString(item.TofferToyType()));
        return nullptr;
    }
    const std::string material = item.TofferToyMaterial.value_or("");
    // Only balls are recoloured. An empty material or the word NONE keeps the look of the
    // template, and a material that cannot be loaded is logged but does not cost the player the
    // toy.
    if (item.TofferToyType() == TofferToyType::Ball && !material.empty() && material != "NONE") {
        auto found = Resources::TryLoad<Material>(material);
        MeshRenderer* renderer = toy->GetComponentInChildren<MeshRenderer>(true);
        if (found == nullptr) {
            log::Warning("BallActivityManager::SetupActiveToys - The material '{}' is missing.",
                         material);
        } else if (renderer != nullptr) {
            renderer->SetSharedMaterial(found);
        }
    }
    return toy;
}

// Splits the inventory over two stacks whose back is the toy in play. Each throwable toy waits in
// pending until the next item shows up and then goes to B; the one left over goes to A. With ball,
// bone, treat, stick, and a template for each, B becomes ball, bone and A becomes stick, treat, so
// the treat is played first and the stick after it.
void BallActivityManager::SetupActiveToys() {
    m_firstItemIsConsumable = false;
    // Play starts with buffer A, which is why the leftover toy and the treat are put there.
    m_currentToyBuffer = 0;
    // Only a treat, or nothing, to play with: the game needs a toy to throw.
    AwardDefaultToy();
    std::optional<CompositionNode> pending;
    std::optional<CompositionNode> treat;
    auto nodeOf = [](SceneObject* toy, std::shared_ptr<TofferToyItem> item) {
        CompositionNode node;
        node.Instance = Ref<SceneObject>(toy);
        node.Model = std::move(item);
        node.RigidBody = Ref<Rigidbody>(toy ? toy->GetComponent<Rigidbody>() : nullptr);
        return node;
    };
    if (InventoryManager::Exists()) {
        for (const auto& item : InventoryManager::Instance().All<TofferToyItem>()) {
            if (pending) {
                SetupToy(std::move(*pending), m_toyBufferB);
                pending.reset();
            }
            switch (item->TofferToyType()) {
            case TofferToyType::Ball:
            case TofferToyType::Bone:
            case TofferToyType::Stick:
                if (SceneObject* toy = MakeToy(*item)) {
                    pending = nodeOf(toy, item);
                }
                break;
            case TofferToyType::Treat:
                // One treat at most is laid out per visit; further treats stay in the inventory.
                if (!treat) {
                    if (SceneObject* toy = MakeToy(*item)) {
                        treat = nodeOf(toy, item);
                    }
                }
                break;
            }
        }
    }
    if (pending) {
        SetupToy(std::move(*pending), m_toyBufferA);
    }
    if (treat) {
        // Has to be pushed after the pending toy, because CurrentToy reads the back of the buffer
        // and the treat is meant to come up first.
        SetupToy(std::move(*treat), m_toyBufferA);
        m_firstItemIsConsumable = true;
    }
    log::Info("BallActivityManager::SetupActiveToys - {} toys laid out{}.",
              m_toyBufferA.size() + m_toyBufferB.size(),
              m_firstItemIsConsumable ? ", a treat first" : "");
}

// Stores the node and parks its toy out of play; StartToy brings it in when its turn comes. After
// the move the parameter is empty, so the rest works on buffer.back().
void BallActivityManager::SetupToy(CompositionNode node, std::vector<CompositionNode>& buffer) {
    buffer.push_back(std::move(node));
    StopToy(buffer.back());
    SceneObject* toy = buffer.back().Instance.get();
    if (toy == nullptr) {
        return;
    }
    if (auto* draggable = toy->GetComponent<DraggableObject>()) {
        draggable->OnDroppedOnRecipient.Attach(this, &BallActivityManager::ToyDroppedOnRecipient);
    }
    if (auto* bumps = toy->GetComponent<TofferToyCollider>()) {
        bumps->ToyCollision.Attach(this, &BallActivityManager::ToyCollision);
    }
}

// Switches every collider on the body's own object; those on child objects are not touched.
void BallActivityManager::SetColliders(Rigidbody& body, bool on) {
    for (Collider* collider : body.object().GetComponents<Collider>()) {
        collider->SetEnabled(on);
    }
}

// Takes a toy out of play. With colliders off and the body kinematic it can neither be hit nor
// fall while it waits, and clearing both velocities keeps an old throw from carrying over into its
// next turn.
void BallActivityManager::StopToy(CompositionNode& node) {
    Rigidbody* body = node.RigidBody.get();
    SceneObject* toy = node.Instance.get();
    if (body) {
        SetColliders(*body, false);
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
        body->isKinematic = true;
    }
    if (toy) {
        // Brings the toy back under this manager from whatever it was last attached to, before it
        // is moved to the parking spot.
        toy->SetParent(&object());
        if (SceneObject* park = m_switchToySpot.get()) {
            toy->SetPosition(park->position());
        }
        toy->SetRotation(Quat(1, 0, 0, 0));
    }
}

// Puts a toy in play by turning its colliders back on and telling Toffer about it. The body stays
// kinematic, so the toy keeps its place instead of dropping by physics. The delay is passed on to
// SetBall and does not hold back the colliders.
void BallActivityManager::StartToy(CompositionNode& node, float delay) {
    if (Rigidbody* body = node.RigidBody.get()) {
        SetColliders(*body, true);
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
        body->isKinematic = true;
    }
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        toffer->SetBall(node.Instance.get(), IsTreat(node), delay);
    }
}

void BallActivityManager::RestOnFloor(CompositionNode& node) {
    SceneObject* toy = node.Instance.get();
    BoxCollider* box = toy ? toy->GetComponent<BoxCollider>() : nullptr;
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    if (box == nullptr || masks == nullptr) {
        return;
    }
    RaycastHit hit;
    // If no floor lies within kFloorRay below the toy, it stays where it was placed.
    if (Physics::Raycast(Ray{toy->position(), -kUp}, hit, kFloorRay, masks->floorLayerMask)) {
        const Bounds bounds = box->bounds();
        Vec3 p = toy->position();
        // Lifts the origin so that the underside of the box meets the floor. With the floor at 0,
        // a box centre 0.1 above the origin and a height of 0.4, the underside lies 0.1 below the
        // origin, so y becomes 0 - (0.1 - 0.2) = 0.1.
        p.y = hit.point.y - (box->center.y - bounds.size().y / 2.f);
        toy->SetPosition(p);
    }
}

// The pointer leads into the vector, so it must not be used after a toy has been added to or
// removed from that buffer, which NextToy does.
BallActivityManager::CompositionNode* BallActivityManager::CurrentToy() {
    std::vector<CompositionNode>& buffer = m_currentToyBuffer == 0 ? m_toyBufferA : m_toyBufferB;
    return buffer.empty() ? nullptr : &buffer.back();
}

// Moves the toy in play to the other stack and returns the next one. When the current stack runs
// out, the stacks swap roles and the new one is shuffled. With A holding the stick and B the ball
// and bone, the stick joins B, B is shuffled and its back comes into play, so the stick itself may
// come up again at once.
BallActivityManager::CompositionNode* BallActivityManager::NextToy() {
    std::vector<CompositionNode>& current = m_currentToyBuffer == 0 ? m_toyBufferA : m_toyBufferB;
    std::vector<CompositionNode>& other = m_currentToyBuffer == 0 ? m_toyBufferB : m_toyBufferA;
    if (!current.empty()) {
        StopToy(current.back());
        // A copy is needed because pop_back destroys the element that back refers to.
        CompositionNode node = current.back();
        current.pop_back();
        // An eaten treat is not passed on, so it leaves the rotation for good.
        if (!IsTreat(node)) {
            other.push_back(node);
        }
    }
    if (current.empty()) {
        m_currentToyBuffer = (m_currentToyBuffer + 1) % 2;
        // Works on the index that has just been switched, so it is the stack about to be played
        // that gets shuffled.
        ListExtensions::Shuffle(m_currentToyBuffer == 0 ? m_toyBufferA : m_toyBufferB);
    }
    return CurrentToy();
}

void BallActivityManager::Toffer_OnEatenTreat() {
    if (!m_firstItemIsConsumable) {
        return;
    }
    // Cleared before any work is done, so a second report about the same treat finds nothing left
    // to do.
    m_firstItemIsConsumable = false;
    CompositionNode* treat = CurrentToy();
    if (treat == nullptr) {
        return;
    }
    StopToy(*treat);
    // Held separately because NextToy removes the node that treat points to.
    SceneObject* instance = treat->Instance.get();
    if (instance) {
        instance->SetActive(false);
    }
    // The inventory is written out only when the treat was really removed from it; if it was not
    // there, the error is logged and the game goes on with the next toy.
    if (InventoryManager::Exists() && InventoryManager::Instance().Remove(treat->Model)) {
        InventoryManager::Instance().Serialize();
        log::Info("BallActivityManager::Toffer_OnEatenTreat - The treat is eaten and gone from the "
                  "toy box.");
    } else {
        log::Error("{}", kNoTreatLog);
    }
    if (instance) {
        // The object is already hidden and goes a little later. The delay also keeps it alive for
        // NextToy, which parks the toy once more before dropping its node.
        world().Destroy(*instance, kTreatGoneAfter);
    }
    if (CompositionNode* next = NextToy()) {
        StartToy(*next, kNextToyAfterTreat);
    }
}

// Raises the saved play count at most once between two day starts. With 4 stored, the first call
// writes 5, and further calls that day return early until DayStarted clears the flag.
void BallActivityManager::UpdatePersistenceCounter() {
    if (m_counterSetThisInstance) {
        return;
    }
    SettingsStore& store = SettingsStore::Current();
    const int count = store.GetInt(SavedKeys::TofferPlayCount, 0) + 1;
    store.SetInt(SavedKeys::TofferPlayCount, count);
    // The format text comes from a constant, and fmt::runtime has it checked when the line runs
    // rather than at compile time.
    log::Info(fmt::runtime(kCounterLog), count);
    m_counterSetThisInstance = true;
}

// --- Leaving ---

void BallActivityManager::MusicBack() {
    CrossFadeTo(Music().Environment);
    if (PressableObject* ender = m_pressableActivityEnder.get()) {
        ender->object().SetActive(false);
    }
}

// Undoes what entering and playing did to Nuppi: hands emptied, animation back to Idle and
// movement allowed again. Toffer is stopped but not removed, since EndActivity destroys the dog a
// little later.
void BallActivityManager::ReleaseNuppiAndDog() {
    if (CharacterBehaviour* c = m_character.get()) {
        if (auto* holder = c->object().GetComponent<Holder>()) {
            holder->Drop();
        }
        if (Animator* animator = c->animator()) {
            animator->Play("Idle");
        }
        c->AllowMovement(true);
        c->Stop();
        c->Idle();
    }
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        toffer->Stop();
    }
}

void BallActivityManager::ViewAndRoomBack() {
    // Must be false before the camera is handed back, as OnFrame would otherwise return the view
    // to the activity camera on its next run.
    m_visiting = false;
    if (CameraManager* cameras = CameraManager::GetInstance()) {
        Camera* main = cameras->GetMainCamera();
        Camera* active = cameras->GetActiveCamera();
        if (main && active) {
            // The main camera is moved to where the view is now, so that the return starts from
            // the lawn.
            main->object().SetPosition(active->object().position());
        }
        cameras->ReturnToMainCamera();
    }
    if (CharacterBehaviour* c = m_character.get(); c && c->HeadLookAt) {
        c->HeadLookAt->Stop();
    }
    if (EnvironmentManager* rooms = m_environmentManager.get()) {
        // The lock set in StartActivity is lifted before the transition is requested.
        rooms->LockEnvironment(false);
        rooms->Transition(Vec2(-1, 0));
    }
    m_startedActivity = false;
    // Ends everything still pending for the visit. Callers must start their own cleanup routines
    // after this point, or they would be stopped along with the rest.
    StopAllRoutines();
    CancelAllCalls();
}

// Leaves the lawn, whether called by the cancel button or by the pressable. The m_visiting test
// makes a second call harmless once the first has run. A night visit skips the counters, the
// farewell, the passing of time and the toy cleanup, because no game was played.
void BallActivityManager::EndActivity() {
    if (!m_visiting) {
        return;
    }
    const bool night = m_periodOnEntry == TimeController::TimePeriod::Night;
    if (!night && !m_startedActivity) {
        // Still walking in: the game has not begun, so there is nothing to end yet.
        if (ActivityUI* ui = ActivityUI::GetInstance()) {
            ui->ShowButtonCancel(false);
        }
        return;
    }
    log::Info("BallActivityManager::EndActivity - Nuppi leaves Toffer's lawn.");
    if (night) {
        MusicBack();
        ReleaseNuppiAndDog();
        ViewAndRoomBack();
        StopListeningForArrival();
    } else {
        if (m_userThrowCount > 0 || m_nuppiThrowCount > 0) {
            AnalyticsManager::Instance().TofferUpdateCounters(m_userThrowCount, m_nuppiThrowCount);
            AnalyticsManager::Instance().ExitActivity();
        }
        CharacterBehaviour* c = m_character.get();
        if (c) {
            c->SuppressYawn = false;
        }
        if (NarratorManager* narrator = NarratorManager::GetInstance(); narrator && c) {
            if (CharacterBehaviourAudioClips* clips = c->AudioClips()) {
                narrator->StartDialog(ListExtensions::Pick(clips->Toffer.ActivityEnd));
            }
        }
        MusicBack();
        // Drops every subscriber, including the one StartActivity added, so the next visit by day
        // starts from an empty list.
        OnBallPicked.Clear();
        OnBallThrown.Clear();
        ReleaseNuppiAndDog();
        ViewAndRoomBack();
        // Looking in without a single throw takes no time from the day.
        if (m_userThrowCount + m_nuppiThrowCount > 0) {
            TimeController::Instance().EndActivity(this, TofferMinutes());
        }
        StopListeningForArrival();
        // Comes after ViewAndRoomBack on purpose, because StopAllRoutines in there would end these
        // delayed cleanups before they did anything.
        DestroyToys(m_toyBufferA, kClearAfter);
        DestroyToys(m_toyBufferB, kClearAfter);
    }
    if (DogBehaviour* toffer = m_dogBehaviour.get()) {
        world().Destroy(toffer->object(), kClearAfter);
    }
    // The dog object lives on until its delay is over, but the manager lets go of it now, so a
    // quick next visit works with its own dog.
    m_dogBehaviour.reset();
    if (ActivityUI* ui = ActivityUI::GetInstance()) {
        ui->ShowButtonCancel(false);
    }
}

// Turns the buffer into an index by comparing addresses, so it may only be given one of the two
// member buffers; any other vector would be taken for B.
void BallActivityManager::DestroyToys(std::vector<CompositionNode>& buffer, float delay) {
    StartRoutine(DestroyToysRoutine(&buffer == &m_toyBufferA ? 0 : 1, delay));
}

Routine BallActivityManager::DestroyToysRoutine(int which, float delay) {
    // The toys of this visit, so that a quick next visit keeps its own.
    std::vector<CompositionNode> nodes = which == 0 ? m_toyBufferA : m_toyBufferB;
    co_await Seconds(delay);
    log::Info("{}", kDestroyToysLog);
    // The buffer is looked up again after the wait, since a new visit may have added toys to it or
    // emptied it in the meantime.
    std::vector<CompositionNode>& buffer = which == 0 ? m_toyBufferA : m_toyBufferB;
    for (CompositionNode& node : nodes) {
        SceneObject* toy = node.Instance.get();
        // Removes by object and not by position, so toys added since the copy was made stay in
        // place. When toy is null, the entries that also have no object are cleared out, and the
        // destroy step is skipped.
        std::erase_if(buffer, [toy](const CompositionNode& n) { return n.Instance.get() == toy; });
        if (toy) {
            toy->SetParent(&object());
            world().Destroy(*toy);
        }
    }
}

} // namespace nuppi
