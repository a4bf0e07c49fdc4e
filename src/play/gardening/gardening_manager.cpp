// Gardening: set-up, saving and growth, and what happens as Nuppi enters and leaves the garden's
// rooms.
#include "play/gardening/gardening_manager.h"

#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/config/game_configuration_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "play/gardening/garden_views.h"
#include "play/gardening/gardening_tools.h"
#include "state/time/time_controller.h"
#include "world/character/character_behaviour.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <fmt/format.h>

namespace nuppi {
namespace {

// Gives the held tool a readable name for the log line in OnBeginTransition; None and values
// without a case of their own both come out as "None".
const char* ToolName(GardeningManager::CharacterTool tool) {
    switch (tool) {
    case GardeningManager::CharacterTool::Trowel:
        return "Trowel";
    case GardeningManager::CharacterTool::WateringCan:
        return "WateringCan";
    case GardeningManager::CharacterTool::Seed:
        return "Seed";
    default:
        return "None";
    }
}

// Leaves the music that is playing untouched when there is no audio manager, when the cue has no
// entries, or when the entry picked is an empty text. Callers pass a member of the temporary that
// Music() returns; it lives until this call is over, so the list must not be kept for later.
void CrossFadeTo(const MusicCue& list) {
    AudioManager* audio = AudioManager::GetInstance();
    if (audio == nullptr || list.empty()) {
        return;
    }
    const std::string& track = ListExtensions::Next(list);
    if (!track.empty()) {
        audio->PlayBackgroundSound(track, GardeningManager::kMusicDelayOut,
                                   GardeningManager::kMusicFadeOut, GardeningManager::kMusicDelayIn,
                                   GardeningManager::kMusicFadeIn);
    }
}

// Returns a copy, so the caller never holds a reference into the configuration. Initialize comes
// before Audio() is read, and the fallback stands in when Audio() gives nothing.
AudioConfiguration Music() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    return config.Audio() ? *config.Audio() : GameConfigurationManager::FallbackAudio();
}

// The value handed to TimeController::EndActivity when the patch is left. Like Music(), it
// initializes the configuration first and falls back to the built-in gameplay values when none are
// loaded.
float GardeningMinutes() {
    GameConfigurationManager& config = GameConfigurationManager::Instance();
    config.Initialize();
    return config.Gameplay()
               ? config.Gameplay()->GardeningActivityModifier
               : GameConfigurationManager::FallbackGameplay().GardeningActivityModifier;
}

} // namespace

// The base class lists its fields first. What is missing here is run-time state, such as the
// tools' home poses, the character references and the room flags, which OnStart sets up afresh.
void GardeningManager::Fields(FieldVisitor& v) {
    ActivityManager::Fields(v);
    v("m_gardenSlotViewPrefab", m_gardenSlotViewPrefab);
    v("m_gardenSlotsPositions", m_gardenSlotsPositions);
    v("m_toolShovel", m_toolShovel);
    v("m_wateringCan", m_wateringCan);
    v("m_seeds", m_seeds);
    v("m_activityCamera", m_activityCamera);
    v("m_activityEnvironment", m_activityEnvironment);
    v("m_digEffect", m_digEffect);
    v("m_seedBagTap", m_seedBagTap);
    v("m_harvestAudioClip", m_harvestAudioClip);
    v("m_audioSourceSFX", m_audioSourceSFX);
}

// Collects the scene's singletons, loads the garden and then wires the handlers. Each partner may
// be absent, in which case its part is skipped and the rest still works.
void GardeningManager::OnStart() {
    m_actionsPerformed = 0;
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        m_rooms = Ref<EnvironmentManager>(*rooms);
    }
    TimeController& clock = TimeController::Instance();
    // These two clock handlers are the ones OnDestroy detaches; a handler added to the clock here
    // needs its match there.
    clock.OnDayEnd.Attach(this, &GardeningManager::DayEnded);
    clock.OnDayStarted.Attach(this, &GardeningManager::DayStarted);
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        m_character = Ref<CharacterBehaviour>(*c);
        if (auto* r = c->object().GetComponent<Recipient>()) {
            m_characterRecipient = Ref<Recipient>(*r);
        }
        if (auto* h = c->object().GetComponent<Holder>()) {
            m_characterHolder = Ref<Holder>(*h);
        }
    }
    LoadGarden();

    if (DraggableObject* trowel = m_toolShovel.get()) {
        // The handlers look the tool up through its Ref each time they run instead of keeping the
        // raw pointer, so a tool that has gone in the meantime is skipped. The last argument tells
        // the tools apart: false for the trowel, true for the watering can.
        trowel->OnDroppedOnRecipient.Attach(this, [this](Recipient* r) {
            if (DraggableObject* t = m_toolShovel.get()) {
                ToolDroppedOnRecipient(*t, r, false);
            }
        });
        trowel->OnPressed.Attach(this, [this] {
            if (DraggableObject* t = m_toolShovel.get()) {
                t->Target().SetEulerAngles(Vec3(90, 90, 90));
                draggingTool = true;
            }
        });
        trowel->OnClicked.Attach(this, [this] {
            // A tap is ignored while a tool is in use or the trowel is already in hand, so one dig
            // cannot start on top of another.
            if (usingTool || m_characterTool == CharacterTool::Trowel) {
                return;
            }
            // A tap digs the first slot that is neither dug nor planted. With slot 0 planted, slot
            // 1 dug and slot 2 bare, the loop passes the first two and digs slot 2; with no bare
            // slot the tap does nothing.
            for (const Ref<GardenSlotView>& v : m_gardenSlotViews) {
                GardenSlotView* view = v.get();
                if (view && !view->Model().Dug && !view->Model().Plant) {
                    UseShovel(*view);
                    return;
                }
            }
        });
        // The home pose is read once, before the trowel has been moved by play, and ToolHome later
        // brings the trowel back to it. It is taken from Target(), the same object that ToolHome
        // moves.
        m_shovelPosition = trowel->Target().position();
        m_shovelEulers = trowel->Target().eulerAngles();
        trowel->OnReleased.Attach(this, &GardeningManager::ReleasedShovel);
    }
    if (DraggableObject* can = m_wateringCan.get()) {
        can->OnDroppedOnRecipient.Attach(this, [this](Recipient* r) {
            if (DraggableObject* c = m_wateringCan.get()) {
                ToolDroppedOnRecipient(*c, r, true);
            }
        });
        can->OnClicked.Attach(this, [this] {
            if (usingTool || m_characterTool == CharacterTool::WateringCan) {
                return;
            }
            // Waters the first slot whose plant is neither watered nor ripe. If slot 0 was watered
            // today, slot 1 is ripe and slot 2 is growing and dry, slot 2 gets the water. Empty
            // slots are passed over because Plant is tested before Ripe() is called on it.
            for (const Ref<GardenSlotView>& v : m_gardenSlotViews) {
                GardenSlotView* view = v.get();
                if (view == nullptr) {
                    continue;
                }
                const GardenSlot& slot = view->Model();
                if (slot.Plant && !slot.Watered && !slot.Plant->Ripe()) {
                    WaterPlant(*view);
                    return;
                }
            }
        });
        can->OnPressed.Attach(this, [this] {
            if (DraggableObject* c = m_wateringCan.get()) {
                // A can picked up again may still be on its way home from ToolHome; without
                // stopping that tween it would go on pulling the can away from the finger.
                Tweens::StopTweens(c->Target());
                c->Target().SetRotation(Quat(1, 0, 0, 0));
                draggingTool = true;
            }
        });
        m_wateringCanPosition = can->Target().position();
        m_wateringCanEulers = can->Target().eulerAngles();
        can->OnReleased.Attach(this, &GardeningManager::ReleasedWateringCan);
    }
    for (const Ref<SeedBag>& b : m_seeds) {
        if (SeedBag* bag = b.get()) {
            bag->OnCollectedSeed.Attach(this, &GardeningManager::SeedTaken);
            // The handler takes its own copy of the Ref, since the loop's variables are gone by
            // the time the bag is tapped.
            Ref<SeedBag> bagRef(*bag);
            bag->OnClicked.Attach(this, [this, bagRef] {
                if (SeedBag* tapped = bagRef.get()) {
                    BagTapped(*tapped);
                }
            });
        }
    }
    if (Holder* holder = m_characterHolder.get()) {
        holder->OnHoldObject.Attach(this, &GardeningManager::OnHeld);
        holder->OnDroppedObject.Attach(this, &GardeningManager::OnDroppedByHolder);
    }
    // The pose set in the scene is kept before the room handlers are attached below, because
    // entering the patch moves this camera to the active camera's pose and then tweens it back to
    // the pose kept here.
    if (Camera* camera = m_activityCamera.get()) {
        m_cameraHomePosition = camera->object().position();
        m_cameraHomeEulers = camera->object().eulerAngles();
    }
    m_inputSuspended = false;
    m_inGardenArea = false;
    m_patchEntered = false;
    if (EnvironmentManager* rooms = m_rooms.get()) {
        rooms->BeginTransition.Attach(this, &GardeningManager::OnBeginTransition);
        rooms->EndTransition.Attach(this, &GardeningManager::OnEndTransition);
    }
    // One list is shared by all seed bags and is filled from the slot views present now, so it has
    // to be built after LoadGarden. A view created later is not in it unless it is added to
    // m_slotRecipients too.
    m_slotRecipients = std::make_shared<std::vector<Ref<Recipient>>>();
    for (const Ref<GardenSlotView>& v : m_gardenSlotViews) {
        if (GardenSlotView* view = v.get()) {
            m_slotRecipients->push_back(Ref<Recipient>(*view));
        }
    }
    for (const Ref<SeedBag>& b : m_seeds) {
        if (SeedBag* bag = b.get()) {
            bag->SetSpecifiedRecipients(m_slotRecipients);
        }
    }
}

void GardeningManager::OnDestroy() {
    // The clock may be gone before this object when the program closes, so Exists() is asked
    // before Instance() is used.
    if (TimeController::Exists()) {
        TimeController& clock = TimeController::Instance();
        clock.OnDayEnd.Detach(this, &GardeningManager::DayEnded);
        clock.OnDayStarted.Detach(this, &GardeningManager::DayStarted);
    }
    // The house scene goes for the dream, for painting (which brings it back the same day) or at
    // the end: the day's garden is kept in each case.
    SaveGarden();
}

// Saves at quitting as well; if OnDestroy follows, it writes the same keys again from the same
// slots.
void GardeningManager::OnQuit() {
    SaveGarden();
}

// --- Saving and growth ---

void GardeningManager::LoadGarden() {
    SettingsStore& store = SettingsStore::Current();
    // There is one slot for each position placed in the scene, whatever the store holds. A key
    // without text gives a new slot, and text that cannot be read gives one too, with a warning,
    // so one bad record does not cost the other slots.
    for (size_t n = 0; n < m_gardenSlotsPositions.size(); ++n) {
        const std::string key = fmt::format("{}{}", kSlotKey, n);
        const std::string text = store.GetString(key);
        auto slot = std::make_shared<GardenSlot>();
        slot->index = static_cast<int>(n);
        if (!text.empty()) {
            if (std::optional<GardenSlot> read = garden_json::ReadSlot(text)) {
                *slot = std::move(*read);
            } else {
                log::Warning("GardeningManager::LoadGarden - '{}' cannot be read; the slot starts "
                             "empty.",
                             key);
            }
        }
        SetupGardenSlot(std::move(slot));
    }
    log::Info("GardeningManager::LoadGarden - '{}' slots.", m_gardenSlots.size());
}

void GardeningManager::SaveGarden() {
    // With no slots set up there is nothing to keep, and the stored garden stays as it was.
    if (m_gardenSlots.empty()) {
        return;
    }
    SettingsStore& store = SettingsStore::Current();
    // The key ends in the slot's place in m_gardenSlots, counted from 0, and LoadGarden counts
    // m_gardenSlotsPositions the same way. The two orders must agree, and reordering the positions
    // would move saved plants to other places.
    for (size_t n = 0; n < m_gardenSlots.size(); ++n) {
        store.SetString(fmt::format("{}{}", kSlotKey, n),
                        garden_json::WriteSlot(*m_gardenSlots[n]));
    }
    store.Save();
}

// Each planted slot is asked to go up one level, whether or not it was watered. Clearing Watered
// lets a tap on the can choose the slot again today; slots without a plant are left as they are.
void GardeningManager::DayStarted(int /*day*/) {
    for (const auto& slot : m_gardenSlots) {
        if (slot->Plant) {
            slot->Plant->ChangeLevel(1);
            slot->Watered = false;
        }
    }
    if (DraggableObject* trowel = m_toolShovel.get()) {
        trowel->object().SetActive(true);
    }
    if (DraggableObject* can = m_wateringCan.get()) {
        can->object().SetActive(true);
    }
}

// What is written here holds the levels of the day that ends, before the next DayStarted raises
// them.
void GardeningManager::DayEnded(int /*day*/) {
    SaveGarden();
}

// --- Rooms ---

bool GardeningManager::InPatch() const {
    // The patch is tested for being set as well: without that, an unset patch and no current room
    // would both be null and would compare equal.
    EnvironmentManager* rooms = m_rooms.get();
    return rooms && m_activityEnvironment &&
           rooms->CurrentEnvirontment() == m_activityEnvironment.get();
}

// Runs as a room change starts, in three steps: analytics and music by the target's name, then the
// set-up for entering the patch, which returns early, and last the clearing up for leaving it. A
// change between two other rooms ends after the first step.
void GardeningManager::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    Environment* target = args.Environment;
    if (target == nullptr) {
        return;
    }
    const std::string& name = target->object().name();
    if (name == kOrchard) {
        AnalyticsManager::Instance().GardenStartFruitActivity();
        // Going from the orchard to the patch and back leaves m_inGardenArea true, so the garden
        // track plays on instead of starting anew. It is cleared only by a room that is neither of
        // the two.
        if (!m_inGardenArea) {
            CrossFadeTo(Music().Garden);
        }
        m_inGardenArea = true;
        if (Holder* holder = m_characterHolder.get()) {
            holder->Drop();
        }
    } else if (name == kPatch) {
        AnalyticsManager::Instance().GardenStartPlantActivity();
    } else {
        if (m_inGardenArea) {
            CrossFadeTo(Music().Environment);
        }
        m_inGardenArea = false;
    }

    CharacterBehaviour* c = m_character.get();
    Camera* camera = m_activityCamera.get();
    CameraManager* cameras = CameraManager::GetInstance();
    if (target == m_activityEnvironment.get()) {
        m_patchEntered = true;
        if (c) {
            c->SuppressYawn = true;
            // Attached only while in the patch; the leaving branch below detaches it, so walking
            // elsewhere does not reach CheckLeavingGarden.
            c->OnMoveToPosition.Attach(this, &GardeningManager::CheckLeavingGarden);
        }
        if (camera && cameras) {
            // The activity camera first takes the pose of the camera now showing, and only then
            // becomes the active one. The view therefore does not jump, and glides to the home
            // pose in the time the room change takes.
            if (Camera* active = cameras->GetActiveCamera()) {
                camera->object().SetPositionAndRotation(active->object().position(),
                                                        active->object().rotation());
            }
            cameras->SetCamera(*camera);
            Tweens::PlayTweenPosition(camera->object(), m_cameraHomePosition, 0.f,
                                      args.TransitionTime, Tweens::EasingMode::outQuad);
            Tweens::PlayTweenRotation(camera->object(), m_cameraHomeEulers, 0.f,
                                      args.TransitionTime, Tweens::EasingMode::outQuad);
        }
        return;
    }
    // The room left is the patch. A timed change begins while the patch is still current; a jump
    // (a room asked for by name) has made the new room current already, so the patch's own
    // mark of having been entered tells it.
    EnvironmentManager* rooms = m_rooms.get();
    const bool leavingPatch =
        m_patchEntered || (rooms && rooms->CurrentEnvirontment() == m_activityEnvironment.get());
    // Also stops here when no patch is set, since the comparison above can then be true with null
    // on both sides.
    if (!leavingPatch || !m_activityEnvironment) {
        return;
    }
    // Cleared at once, so that the next change between other rooms is not taken for leaving the
    // patch again.
    m_patchEntered = false;
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(true);
        // Remembers that the input was suspended from here; OnEndTransition resumes it only when
        // this is set, and so does not lift a suspension made elsewhere.
        m_inputSuspended = true;
    }
    if (c) {
        c->OnMoveToPosition.Detach(this, &GardeningManager::CheckLeavingGarden);
    }
    if (camera && cameras) {
        if (Camera* main = cameras->GetMainCamera()) {
            // The activity camera travels to the main camera and the switch comes only when it has
            // arrived, so the change is not seen. The callback looks the camera manager up again
            // because it runs later, when the manager may no longer exist.
            Tweens::PlayTweenPosition(camera->object(), main->object(), 0.f, args.TransitionTime,
                                      Tweens::EasingMode::outQuad, [] {
                                          if (CameraManager* m = CameraManager::GetInstance()) {
                                              m->ReturnToMainCamera();
                                          }
                                      });
            Tweens::PlayTweenRotation(camera->object(), main->object().eulerAngles(), 0.f,
                                      args.TransitionTime, Tweens::EasingMode::outQuad);
        }
    }
    log::Info("{}", ToolName(m_characterTool));
    // The tools go home after a delay, and this does not depend on m_characterTool, which is reset
    // just below.
    CallLater("ReturnToolsToPlace", kReturnToolsDelay, &GardeningManager::ReturnToolsToPlace);
    if (m_characterTool != CharacterTool::None) {
        if (Holder* holder = m_characterHolder.get()) {
            holder->Drop();
        }
        if (SeedView* seed = SelectedSeed()) {
            seed->Released();
        }
        m_characterTool = CharacterTool::None;
    }
    // While the count is still 0, EndActivity is not called, so merely walking through the patch
    // before doing any gardening takes no gardening time from the day.
    if (m_actionsPerformed > 0) {
        TimeController::Instance().EndActivity(this, GardeningMinutes());
    }
    if (c) {
        c->SuppressYawn = false;
    }
}

// Arriving in the patch needs nothing here. For any other room it clears a tool that is still
// marked as held and gives the input back; when neither applies, both steps do nothing.
void GardeningManager::OnEndTransition() {
    if (InPatch()) {
        return;
    }
    ClearHeldTool();
    if (m_inputSuspended) {
        if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
            router->SetSuspendInput(false);
        }
        m_inputSuspended = false;
    }
}

// Catches a tool still marked as held once the change is over; after the usual clearing in
// OnBeginTransition the tool is already None and this returns at once.
void GardeningManager::ClearHeldTool() {
    if (m_characterTool == CharacterTool::None) {
        return;
    }
    Holder* holder = m_characterHolder.get();
    if (m_characterTool == CharacterTool::WateringCan) {
        // The character lets go before ToolHome starts the tween, so the tool sets off from a free
        // hand. A seed has no home pose and is let go through Released() further down.
        if (holder) {
            holder->Drop();
        }
        if (DraggableObject* can = m_wateringCan.get()) {
            ToolHome(*can, m_wateringCanPosition, m_wateringCanEulers);
        }
    } else if (m_characterTool == CharacterTool::Trowel) {
        if (holder) {
            holder->Drop();
        }
        if (DraggableObject* trowel = m_toolShovel.get()) {
            ToolHome(*trowel, m_shovelPosition, m_shovelEulers);
        }
    }
    if (SeedView* seed = SelectedSeed()) {
        seed->Released();
    }
    m_characterTool = CharacterTool::None;
    // Serves the seed case, which neither branch above drops.
    if (holder) {
        holder->Drop();
    }
}

void GardeningManager::CheckLeavingGarden(SceneObject& /*navigator*/, Vec3 position,
                                          bool userInput) {
    Environment* patch = m_activityEnvironment.get();
    EnvironmentManager* rooms = m_rooms.get();
    // Moves that do not come from the child's input are passed over, so a walk started by the game
    // itself does not change the room.
    if (userInput && patch && rooms && position.x < patch->BorderLimitRight().x) {
        rooms->Transition(Vec2(1, 0));
    }
}

// Moves the tool's Target() back to a pose recorded in OnStart, with position and rotation taking
// the same time so that both end together.
void GardeningManager::ToolHome(DraggableObject& tool, const Vec3& position, const Vec3& euler) {
    SceneObject& target = tool.Target();
    Tweens::PlayTweenPosition(target, position, 0.f, kToolHomeTime, Tweens::EasingMode::outQuad,
                              Tweens::EasingMode::inQuad, Tweens::EasingMode::outQuad, nullptr);
    Tweens::PlayTweenRotation(target, euler, 0.f, kToolHomeTime, Tweens::EasingMode::outQuad);
}

// Sends both tools home, whichever was used, and skips one that no longer exists. A tool already
// in its place is tweened to where it is and so does not visibly move.
void GardeningManager::ReturnToolsToPlace() {
    if (DraggableObject* can = m_wateringCan.get()) {
        ToolHome(*can, m_wateringCanPosition, m_wateringCanEulers);
    }
    if (DraggableObject* trowel = m_toolShovel.get()) {
        ToolHome(*trowel, m_shovelPosition, m_shovelEulers);
    }
}

// Asks for the pose only while the can is the current tool, so a call that comes after
// ClearHeldTool has reset it leaves the character alone.
void GardeningManager::HoldWateringCan() {
    if (m_characterTool == CharacterTool::WateringCan) {
        if (CharacterBehaviour* c = m_character.get()) {
            c->HoldWateringCan();
        }
    }
}

} // namespace nuppi
