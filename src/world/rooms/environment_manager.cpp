/*
 * Moves Nuppi, the camera target and the ambient light from room to room and announces each change
 * through BeginTransition and EndTransition. A swipe becomes a direction, the direction picks a
 * link, and ValidateTransition decides whether the link may be used. A link with a time runs
 * TransitionRoutine; timeless links, direct moves and the start of the scene go through
 * JumpToEnvironmentPosition, which reads m_currentEnvironment, so that must be set first.
 * m_transitioning refuses a second link during a timed walk, and m_canDrag is off between the
 * begin and the end of a change.
 */
#include "world/rooms/environment_manager.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/startup/game_settings.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/cameras/camera_behaviour.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/selectable_object.h"
#include "world/interaction/selection_manager.h"
#include "world/movement/character_movement_manager.h"

namespace nuppi {
namespace {

// One reference shared by GetInstance, which fills it, and OnDestroy, which empties it.
Ref<EnvironmentManager>& Cached() {
    static Ref<EnvironmentManager> instance;
    return instance;
}

} // namespace

EnvironmentManager* EnvironmentManager::GetInstance() {
    Ref<EnvironmentManager>& cached = Cached();
    // A search that finds nothing leaves the reference empty, so the next call searches again;
    // this lets callers ask before the scene has its manager.
    if (!cached) {
        World* w = World::CurrentOrNull();
        cached = Ref<EnvironmentManager>(w ? w->FindObjectOfType<EnvironmentManager>() : nullptr);
    }
    return cached.get();
}

void EnvironmentManager::Fields(FieldVisitor& v) {
    v("m_currentEnvironment", m_currentEnvironment);
    v("m_movementManager", m_movementManager);
    v("m_cameraTarget", m_cameraTarget);
    v("m_cameraBehaviour", m_cameraBehaviour);
    v("m_inputHandler", m_inputHandler);
    v("m_selectionManager", m_selectionManager);
    v("m_dragManager", m_dragManager);
    v("m_character", m_character);
}

void EnvironmentManager::OnCreate() {
    m_reportNullParameterTime = world().time().Now();
    m_tutorialManager = Ref<TutorialManager>(TutorialManager::Instance());
}

void EnvironmentManager::OnDestroy() {
    // Only the cached manager clears the cache; destroying another one must not make callers lose
    // the one in use.
    if (Cached().get() == this) {
        Cached().reset();
    }
}

SceneObject* EnvironmentManager::CurrentEnvironmentObject() const {
    Environment* room = m_currentEnvironment.get();
    return room ? &room->object() : nullptr;
}

// Only the four exact unit directions count; a zero or diagonal vector returns false without a
// message. With no current room, or no link on that side, the link is null and ValidateTransition
// turns it down.
bool EnvironmentManager::Transition(const Vec2& direction) {
    Environment* room = m_currentEnvironment.get();
    EnvironmentTransition* link = nullptr;
    if (direction == Vec2(-1, 0)) {
        link = room ? room->LeftEnvironmentTransition.get() : nullptr;
    } else if (direction == Vec2(1, 0)) {
        link = room ? room->RightEnvironmentTransition.get() : nullptr;
    } else if (direction == Vec2(0, 1)) {
        link = room ? room->UpEnvironmentTransition.get() : nullptr;
    } else if (direction == Vec2(0, -1)) {
        link = room ? room->DownEnvironmentTransition.get() : nullptr;
    } else {
        return false;
    }
    return Transition(link);
}

// The order of the checks matters: the lock comes before everything, and the null check must come
// before the link is read. Returning false leaves the room, the character and the events
// untouched.
bool EnvironmentManager::ValidateTransition(EnvironmentTransition* link) {
    if (m_lockEnvironment) {
        log::Info("{}", kLockedMessage);
        return false;
    }
    if (link == nullptr) {
        const auto now = world().time().Now();
        // A missing link is reported at most once per kNullReportInterval, so repeated swipes at a
        // wall do not fill the log. The interval is in fractional seconds and has to be cast to
        // the clock's own duration before it can be added.
        if (now > m_reportNullParameterTime) {
            log::Info("{}", kNullMessage);
            m_reportNullParameterTime =
                now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(kNullReportInterval));
        }
        return false;
    }
    if (m_transitioning) {
        log::Info("{}", kBusyMessage);
        return false;
    }
    Environment* target = link->Environment.get();
    // A link back to the current room is refused without a message. The null test keeps a link
    // without a room out of this case when there is no current room either, so that it still
    // reaches the message below.
    if (target != nullptr && target == m_currentEnvironment.get()) {
        return false;
    }
    if (target == nullptr) {
        log::Info("{}", kNoRoomMessage);
        return false;
    }
    // The scooter rule looks at the room being entered, not the one being left, and without a
    // character it does not apply.
    if (m_character && m_character->UsingScooter() && !target->CanScooter) {
        log::Info("{}", kScooterMessage);
        return false;
    }
    if (target->RoomName() == kKitchen) {
        // The tutorial manager may not have existed in OnCreate, so it is looked up again here. If
        // there is still none, the kitchen counts as locked.
        TutorialManager* tutorial = m_tutorialManager.get();
        if (!tutorial) {
            tutorial = TutorialManager::Instance();
            m_tutorialManager = Ref<TutorialManager>(tutorial);
        }
        if (!tutorial || !tutorial->KitchenUnlocked()) {
            EnvironmentLockedTutorial(target->RoomName());
            return false;
        }
    }
    return true;
}

bool EnvironmentManager::Transition(EnvironmentTransition* link) {
    if (!ValidateTransition(link)) {
        return false;
    }
    // True means that the change was accepted, not that it is over: with the default time of 2.25
    // the walk is still to come when this returns, while with 0 the jump is already done.
    if (link->TransitionTime > 0) {
        StartRoutine(TransitionRoutine(Ref<EnvironmentTransition>(*link)));
        m_currentEnvironment = link->Environment;
    } else {
        m_currentEnvironment = link->Environment;
        JumpToEnvironmentPosition(true);
    }
    return true;
}

Routine EnvironmentManager::TransitionRoutine(Ref<EnvironmentTransition> link) {
    m_transitioning = true;
    // Target, time and offset are copied before the wait, so the link is not read again after it.
    const EnvironmentTransitionEventArgs args = EnvironmentTransitionEventArgs::FromLink(*link);
    const float time = link->TransitionTime;
    const float xOffset = link->SpawnTargetXOffset;
    BeginTransition(args);
    MoveCharacterToEnvironment(args, xOffset);
    co_await Seconds(time);
    MoveCharacterToEnvironment(args, xOffset);
    // The current room is read after the wait, so the light fades to the colours of whichever room
    // is current by then.
    if (Environment* room = m_currentEnvironment.get()) {
        SetAmbientColor(*room, true);
    }
    OnEndTransition();
    EndTransition();
    // Cleared only after EndTransition, so a listener that asks for another link from inside that
    // event is still refused as busy.
    m_transitioning = false;
}

void EnvironmentManager::MoveCharacterToEnvironment(const EnvironmentTransitionEventArgs& args,
                                                    float xOffset) {
    CharacterMovementManager* movement = m_movementManager.get();
    CharacterBehaviour* nuppi = m_character.get();
    if (movement && nuppi) {
        movement->MoveToEnvironment(args.NuppiTarget, *nuppi, xOffset);
    }
}

void EnvironmentManager::PlaceCharacter(const Vec3& position, const Quat& rotation,
                                        const Vec3& walkTo) {
    CharacterBehaviour* nuppi = m_character.get();
    if (nuppi == nullptr) {
        return;
    }
    // The jump wins over any tween still moving her: a second tap on the stairs while she
    // climbs starts another step onto the stairs pivot, which would otherwise carry her back to
    // the room she left, out of sight of this room's camera.
    Tweens::StopTweens(nuppi->object());
    nuppi->object().SetPositionAndRotation(position, rotation);
    nuppi->Move(walkTo, false);
}

void EnvironmentManager::MoveToEnvironment(SceneObject& room) {
    // An object without an Environment gives null here, which the other overload ignores.
    MoveToEnvironment(room.GetComponent<Environment>());
}

void EnvironmentManager::MoveToEnvironment(Environment* room) {
    // The lock is the only rule shared with ValidateTransition; the scooter, kitchen and busy
    // checks are not made for a direct move.
    if (m_lockEnvironment || room == nullptr) {
        return;
    }
    Environment* current = m_currentEnvironment.get();
    // Already there: a second jump (each tap on the stairs while she climbs asks for one) would
    // announce the room again and put her back at its spawn point.
    if (room == current) {
        return;
    }
    // Counted only when she comes into the hall from the house exterior; reaching the hall from
    // any other room is not reported.
    if (current && current->RoomName() == kHouseExterior && room->RoomName() == kHall) {
        AnalyticsManager::Instance().EnvironmentHall();
    }
    m_currentEnvironment = Ref<Environment>(*room);
    JumpToEnvironmentPosition(true);
}

// Unlike MoveToEnvironment, this does not look at the lock, so the room can be set while the
// child's own room changes are blocked. It sends no analytics either.
void EnvironmentManager::SetCurrentEnvironment(Environment* room) {
    if (room == nullptr || room == m_currentEnvironment.get()) {
        return;
    }
    m_currentEnvironment = Ref<Environment>(*room);
    JumpToEnvironmentPosition(true);
}

void EnvironmentManager::JumpToEnvironmentPosition(bool changedEnvironment) {
    Environment* room = m_currentEnvironment.get();
    if (room == nullptr) {
        return;
    }
    SceneObject* spawn = room->SpawnPoint();
    // SpawnPoint is null only when both the spawn and midground markers are unset; Midground()
    // then gives the room's own position.
    const Vec3 spawnPosition = spawn ? spawn->position() : room->Midground();
    if (SceneObject* target = m_cameraTarget.get()) {
        target->SetPosition(spawnPosition);
    }
    // With false, only the camera target and the camera are put in place; nothing is announced,
    // and Nuppi and the light stay as they are.
    if (changedEnvironment) {
        const EnvironmentTransitionEventArgs args = EnvironmentTransitionEventArgs::FromRoom(*room);
        // A jump raises both events in a row with a time of 0, so listeners need no separate case
        // for it. They run before Nuppi is placed and must take her destination from the
        // arguments, not from her position.
        BeginTransition(args);
        OnEndTransition();
        EndTransition();
        const Quat spawnRotation = spawn ? spawn->rotation() : Quat(1, 0, 0, 0);
        PlaceCharacter(spawnPosition, spawnRotation, room->Midground());
        SetAmbientColor(*room, false);
        if (CameraManager* cameras = CameraManager::GetInstance()) {
            cameras->ReturnToMainCamera();
        }
    }
    if (CameraBehaviour* camera = m_cameraBehaviour.get()) {
        // Comes last, after the camera target has been moved to the new room.
        camera->FixPosition();
    }
}

void EnvironmentManager::SetAmbientColor(Environment& room, bool smooth) {
    if (smooth) {
        // The timed walk blends the light over kAmbientFadeTime; a jump writes the three colours
        // at once, as there is no walk to cover the change.
        Tweens::PlayTweenAmbientColor(room.SkyColor, room.EquatorColor, room.GroundColor,
                                      kAmbientFadeTime, Tweens::EasingMode::outQuad, {});
        return;
    }
    Lighting& light = Lighting::Current();
    light.ambientSky = room.SkyColor;
    light.ambientEquator = room.EquatorColor;
    light.ambientGround = room.GroundColor;
}

void EnvironmentManager::OnStart() {
    if (!m_dragManager) {
        m_dragManager = Ref<DragManager>(DragManager::GetInstance());
    }
    if (DragManager* drag = m_dragManager.get()) {
        drag->OnDraggedObject.Attach(this, &EnvironmentManager::OnDraggedObject);
    }
    if (InputHandler* input = m_inputHandler.get()) {
        input->OnReleased.Attach(this, &EnvironmentManager::OnReleased);
    }
    if (SceneObject* target = m_cameraTarget.get()) {
        if (Environment* room = m_currentEnvironment.get()) {
            target->SetPosition(room->Midground());
        }
    }
    if (!m_cameraBehaviour) {
        m_cameraBehaviour = Ref<CameraBehaviour>(world().FindObjectOfType<CameraBehaviour>());
    }
    // Attached before the jump at the end of this method, so the manager's own handler also hears
    // the starting room announced.
    BeginTransition.Attach(this, &EnvironmentManager::OnBeginTransition);
    // The room is replaced before that jump, so the scene opens in it directly; if the object or
    // its Environment is not found, the configured room stays.
    if (GameModeSelection::TOFFER_ACTIVITY) {
        if (SceneObject* toffer = world().Find(kTofferRoom)) {
            if (auto* room = toffer->GetComponent<Environment>()) {
                m_currentEnvironment = Ref<Environment>(*room);
            }
        }
        log::Info("Toffer!");
    }
    StartHouseMusic();
    // Passing true treats the starting room as a change: it is announced, Nuppi is put at its
    // spawn point and its light is set. Without a current room nothing happens.
    JumpToEnvironmentPosition(true);
}

void EnvironmentManager::StartHouseMusic() {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio == nullptr) {
        return;
    }
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    // Initialize comes before Audio() is read; if there are still no audio settings, the fallback
    // configuration is used.
    config.Initialize();
    const auto& settings = config.Audio();
    const AudioConfiguration music =
        settings ? *settings : GameConfigurationManager::FallbackAudio();
    // The configuration's cue list keeps its place in turn for the whole run.
    const std::string track =
        music.Environment.empty() ? std::string() : ListExtensions::Next(music.Environment);
    if (track.empty()) {
        log::Warning(
            "EnvironmentManager::StartHouseMusic - The configuration names no house music.");
        return;
    }
    audio->PlayBackgroundSound(track, kMusicCrossFade);
}

void EnvironmentManager::OnBeginTransition(const EnvironmentTransitionEventArgs&) {
    m_canDrag = false;
}

// Called directly just before EndTransition is raised, so listeners of that event find dragging
// allowed again and the echo already set for the new room.
void EnvironmentManager::OnEndTransition() {
    m_canDrag = true;
    // The voice's echo belongs to the room Nuppi is now in.
    if (AudioManager* audio = AudioManager::GetInstance()) {
        if (Environment* room = m_currentEnvironment.get()) {
            audio->SetVoiceReverb(room->ReverbAudio);
        }
    }
}

void EnvironmentManager::OnDraggedObject(DraggableObject*) {
    m_draggingItem = true;
}

void EnvironmentManager::OnReleased(Vec2) {
    m_draggingItem = false;
}

// True only outside a room change and while Nuppi is in one of three states. Swipes use it too, so
// a swipe during a timed walk is dropped before it can stop her.
bool EnvironmentManager::CanDrag() const {
    CharacterBehaviour* nuppi = m_character.get();
    if (!m_canDrag || nuppi == nullptr) {
        return false;
    }
    const int state = nuppi->GetState();
    return state == kIdleState || state == kWalkingState || state == kUnusedWalkingState;
}

void EnvironmentManager::SwipeEnvironmentInteraction(const Vec2& startPosition,
                                                     const Vec2& endPosition) {
    if (m_lockEnvironment) {
        return;
    }
    if (SelectionManager* selection = m_selectionManager.get()) {
        // A swipe that began on a selectable object belongs to that object and must not also
        // change the room.
        if (SelectableObject* pressed = selection->LastPressSelectionObject()) {
            log::Info("Can't transition, presed> {}", pressed->object().name());
            return;
        }
    }
    // A swipe made while an item is dragged only clears the flag; the next one can change the
    // room.
    if (m_draggingItem) {
        m_draggingItem = false;
        return;
    }
    if (CanDrag()) {
        if (CharacterBehaviour* nuppi = m_character.get()) {
            nuppi->Stop();
        }
        // The room moves against the finger: a swipe snapped to (-1, 0) becomes (1, 0) and takes
        // the right link, and one snapped to (0, 1) becomes (0, -1) and takes the down link. The
        // other component may turn into -0, which still compares equal to 0 in Transition.
        Transition(-InputHandler::SnappedDirection(startPosition, endPosition));
    }
}

} // namespace nuppi
