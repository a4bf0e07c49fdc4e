// Gardening: each slot's wiring, the tap rule, the player's pull-out harvest, and Nuppi's walk to a
// slot and her work there with whatever is in her hand.
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/tweens/tweens.h"
#include "play/gardening/garden_views.h"
#include "play/gardening/gardening_manager.h"
#include "play/gardening/gardening_tools.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/drag/holder.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {
namespace {

// How long input stays blocked, the head keeps looking and the arms wait, per kind of work.
struct WorkTimes {
    // Seconds from her arrival until UnblockInteractions runs. Each row sets a value above 0,
    // because the walk may have left her and the input router blocked and this timer is what frees
    // them afterwards.
    float unblock;
    float lookStop; // 0: the look is not stopped by name
    float arms;     // 0: no arm pose by name
};
// Read as a timeline from arrival: the child can act again after 4 s, her head stops following the
// plant at 4.5 s, and no arm timer is set.
constexpr WorkTimes kTend{4.f, 4.5f, 0.f};
constexpr WorkTimes kHarvest{2.f, 0.f, 0.f};
constexpr WorkTimes kNothingToDo{1.f, 0.f, 0.f};
constexpr WorkTimes kTrowelShrug{1.f, 2.f, 0.75f};
constexpr WorkTimes kTrowelDig{4.5f, 5.f, 4.5f};
constexpr WorkTimes kWater{4.f, 7.f, 4.f};
constexpr WorkTimes kSow{4.5f, 5.f, 0.f};
constexpr WorkTimes kSeedShrug{1.5f, 1.f, 0.f};
// Where she stands for a slot: in front of it, farther with the can.
constexpr Vec3 kStandOff{0, 0, 1};
// Both stand-offs are subtracted from the slot's position along the world axes, so for a slot at z
// = 5 she stops at z = 4, or at z = 3 with the can.
constexpr Vec3 kStandOffWithCan{0, 0, 2};
// The watering turn and when her hands let go of the can's pose.
constexpr Vec3 kWateringFacing{0, 30, 0};
// Used twice on purpose: as the length of the turn and as the delay before her hands let go, so
// the two end together.
constexpr float kWateringTurn = 0.4f;
constexpr float kWaterParticlesStart = 1.f;
// Counted from arrival, like the start, so the water runs for 4 - 1 = 3 seconds and stops just as
// input comes back.
constexpr float kWaterParticlesStop = 4.f;
constexpr float kIdleAfterTend = 4.f, kIdleAfterDig = 4.5f, kIdleAfterWork = 4.f;
// The taken seed drops into the slot as her hand comes down.
constexpr float kSeedIntoSlotDelay = 1.4f;
// Together with the delay the seed lands 1.4 + 0.25 = 1.65 s after she arrives, well inside the
// 4.5 s in which input is blocked.
constexpr float kSeedIntoSlotTime = 0.25f;

} // namespace

// Cleans one loaded slot, then builds and wires its view. The number of slots set up so far picks
// the anchor, so call order decides where a slot lies, and the anchor list needs an entry for each
// slot. The tool references must be set beforehand, since the tools learn of the new view here.
void GardeningManager::SetupGardenSlot(std::shared_ptr<GardenSlot> slot) {
    // A plant without an id counts as no plant. Turning it into null here lets the rest of the
    // garden code test the pointer alone.
    if (slot->Plant && !slot->Plant->HasId()) {
        slot->Plant = nullptr;
    }
    // The slot is not in the list yet, so the list's size is its zero-based number in the log. The
    // watered mark goes with the plant, or bare soil would start the day wet.
    if (slot->Plant && !PlantShowable(*slot->Plant)) {
        log::Warning("GardeningManager::SetupGardenSlot - The plant '{}' of slot {} is at level "
                     "{} of {}; the slot starts empty.",
                     slot->Plant->ItemID, m_gardenSlots.size(), slot->Plant->Level,
                     slot->Plant->LevelLimit);
        slot->Plant = nullptr;
        slot->Watered = false;
    }
    // A hole without a seed does not outlive a load: whatever was stored, the slot starts undug,
    // and a bare one has to be dug again before sowing.
    slot->Dug = false;
    m_gardenSlots.push_back(slot);
    SceneObject* anchor = m_gardenSlotsPositions[m_gardenSlots.size() - 1].get();
    SceneObject* copy =
        m_gardenSlotViewPrefab ? m_gardenSlotViewPrefab->Instantiate(world(), anchor) : nullptr;
    auto* view = copy ? copy->GetComponent<GardenSlotView>() : nullptr;
    if (view == nullptr) {
        log::Error(
            "GardeningManager::SetupGardenSlot - The slot view template holds no slot view.");
        // The slot itself stays in m_gardenSlots without a view, so from here on the two lists
        // need not line up. Find a view by its model, not by its index.
        return;
    }
    if (anchor != nullptr) {
        copy->SetPositionAndRotation(anchor->position(), anchor->rotation());
    }
    view->SetModel(slot);
    // The handlers below keep this reference instead of a bare pointer and resolve it on each
    // call, so an event that comes after the view is gone does nothing.
    Ref<GardenSlotView> ref(*view);
    view->OnHoverStay.Attach(this, [this, ref](DraggableObject* d) {
        if (GardenSlotView* v = ref.get()) {
            OnHoverGardenSlotView(d, *v);
        }
    });
    // Forgetting the slot as the tool leaves it keeps FinishedDigging and FinishedWatering from
    // starting work on a slot that is no longer under the finger.
    view->OnHoverExit.Attach(this, [this](DraggableObject*) { m_hoveredSlot = {}; });
    view->OnDroppedObject.Attach(this, [this, ref](DraggableObject* d) {
        if (GardenSlotView* v = ref.get()) {
            SeedDroppedOnSlot(d, *v);
        }
    });
    if (DraggableObject* can = m_wateringCan.get()) {
        can->AddSpecifiedRecipient(*view);
    }
    if (DraggableObject* trowel = m_toolShovel.get()) {
        trowel->AddSpecifiedRecipient(*view);
    }
    // The slot's collider sits on its own object with a pressable that hands every tap on.
    PressableObject* pressable = view->object().GetComponent<PressableObject>();
    // A slot template without its own pressable still answers taps, because one is added here.
    if (pressable == nullptr) {
        pressable = &view->object().AddComponent<PressableObject>();
    }
    // Press, release and click work as a set: the press starts the pull-out wait, the release
    // stops it, and the click applies the tap rule. Each asks InPatch at the moment of the event,
    // since the wiring stays in place when the child is in another room.
    pressable->OnPressed.Attach(this, [this, ref] {
        if (InPatch() && ref) {
            m_userHarvestRoutine = StartRoutine(UserHarvestRoutine(ref));
        }
    });
    pressable->OnReleased.Attach(this, [this] {
        if (InPatch()) {
            StopRoutine(m_userHarvestRoutine);
        }
    });
    pressable->OnClicked.Attach(this, [this, ref] {
        if (GardenSlotView* v = ref.get(); v && InPatch()) {
            SlotClicked(*v);
        }
    });
    m_gardenSlotViews.push_back(ref);
}

// Turns a long press on a ripe plant into a pull. A release within 0.25 s stops the routine during
// the wait, so a short tap never reaches the code below it.
Routine GardeningManager::UserHarvestRoutine(Ref<GardenSlotView> viewRef) {
    co_await Seconds(kPullOutWait);
    // Resolved only after the wait, because the view may have gone in the meantime.
    GardenSlotView* view = viewRef.get();
    if (view == nullptr) {
        co_return;
    }
    const auto slot = view->ModelPtr();
    // Only the last level before the limit can be pulled: with a LevelLimit of 4, a plant at level
    // 3 passes, while levels 2 and 4 end the routine.
    if (!slot->Plant || slot->Plant->LevelLimit != slot->Plant->Level + 1) {
        co_return;
    }
    GardenPlantView* plantView = view->PlantView();
    if (plantView == nullptr) {
        co_return;
    }
    Ref<GardenPlantView> plantRef(*plantView);
    std::shared_ptr<GardenSlot> slotRef = slot;
    // Nothing in the slot changes yet. The harvest is recorded only when the plant view runs this
    // action, so the slot keeps its plant until then. The captured slot pointer keeps the model
    // alive for that moment.
    plantView->SetUnrootAction([this, plantRef, slotRef] {
        GardenPlantView* p = plantRef.get();
        if (p == nullptr) {
            return;
        }
        AnalyticsManager::Instance().GardenHarvest(p->ItemID());
        PlaySfxClip(m_harvestAudioClip, 0.f, false);
        p->Target().SetParent(nullptr, true);
        p->UpdateViewHarvested();
        // From here the slot counts as empty, both for taps and when the garden is saved.
        slotRef->Plant = nullptr;
        // The drag puts what it carried back under the parent it had when the pull began, the
        // slot: a pulled plant belongs to no slot any more.
        p->OnReleased.Attach(p, [plantRef] {
            GardenPlantView* q = plantRef.get();
            // Only a slot as parent is undone; a plant that has been put under anything else stays
            // there.
            if (q && q->Target().parent() && q->Target().parent()->GetComponent<GardenSlotView>()) {
                q->Target().SetParent(nullptr, true);
            }
        });
    });
    // The finger went down on the slot's pressable, not on the plant, so the press is handed over
    // by hand. This has to follow SetUnrootAction, or the pull could begin with no harvest
    // attached.
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->ManualPress(*plantView);
    }
}

// Something in her hand always means a walk, and she decides on arrival. With an empty hand the
// slot's state decides: bare soil is dug, a dry unripe plant is watered, a watered or ripe plant
// sends her over to tend or harvest it, and an open hole gets a seed. Repeated taps thus lead a
// slot from digging through sowing to watering.
void GardeningManager::SlotClicked(GardenSlotView& view) {
    if (m_characterTool != CharacterTool::None) {
        CharacterGoToGardenSlot(view);
        return;
    }
    const GardenSlot& slot = view.Model();
    if (!slot.Plant && !slot.Dug) {
        UseShovel(view);
    } else if (slot.Plant && !slot.Watered && !slot.Plant->Ripe()) {
        WaterPlant(view);
    } else if (slot.Plant) {
        // UseShovel, WaterPlant and PlantSeed refuse by themselves while a tool is busy; the walk
        // does not, so it is checked here.
        if (!usingTool) {
            CharacterGoToGardenSlot(view);
        }
    } else if (SelectedSeed() != nullptr) {
        CharacterGoToGardenSlot(view);
    } else {
        std::vector<SeedBag*> shown;
        for (const Ref<SeedBag>& b : m_seeds) {
            // Bags hidden in the scene are left out, so the random pick falls only on seeds the
            // child can see.
            if (SeedBag* bag = b.get(); bag && bag->object().activeInHierarchy()) {
                shown.push_back(bag);
            }
        }
        if (!shown.empty()) {
            const int pick = world().random().Range(0, static_cast<int>(shown.size()));
            PlantSeed(*shown[static_cast<size_t>(pick)], view);
        }
    }
}

// Starts a walk whose end is reported through events. Handlers of an earlier walk are dropped
// first, so a second tap replaces the target instead of adding another arrival.
void GardeningManager::CharacterGoToGardenSlot(GardenSlotView& view) {
    CharacterBehaviour* c = m_character.get();
    if (c == nullptr) {
        return;
    }
    StopListeningToWalk();
    m_selectedGardenSlot = view.ModelPtr();
    // Raised, and the arrival handler attached, before Move, because she may already stand at the
    // spot and arrive inside that call. The arrival clears the flag, which is how the code after
    // Move can tell.
    m_walkingToSlot = true;
    c->OnArrivedAtPosition.Attach(this, &GardeningManager::CharacterArrivedAtGardenSlot);
    Vec3 destination = view.object().position() - kStandOff;
    if (m_characterTool == CharacterTool::None) {
        if (Holder* holder = m_characterHolder.get()) {
            holder->Drop();
        }
    } else if (m_characterTool == CharacterTool::WateringCan) {
        destination = view.object().position() - kStandOffWithCan;
    }
    c->Move(destination, false);
    if (!m_walkingToSlot) {
        return; // she was there already and has set to work
    }
    if (!c->Moving()) {
        // The walk was refused: nothing waits for her arrival.
        StopListeningToWalk();
        return;
    }
    // Attached only once Move has returned, so nothing it raises while starting this very walk can
    // reach the cancel handler.
    c->OnMoveToPosition.Attach(this, &GardeningManager::CancelMoveToGardenSlot);
    // A walk cut short also frees the child's hands: stopped, or turned elsewhere by a finger
    // (her own way round the raised bed changes her path too, and must not cancel).
    c->OnChangedPath.Attach(this, &GardeningManager::ChangedPathToGardenSlot);
    c->OnCanceledMovement.Attach(this, &GardeningManager::CancelMoveToGardenSlot);
    if (LookAtOverride* look = c->HeadLookAt.get()) {
        look->LookAt(view.object());
    }
    // Both blocks last until UnblockInteractions: at once if the walk is cancelled, or after the
    // work's own delay if she arrives. Any new way to end a walk must lead there too, or the child
    // is left without input.
    c->BlockInteractions(true);
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(true);
    }
}

// Drops all four walk handlers at once. It also runs before the first walk, when none is attached,
// so detaching an absent handler has to stay harmless.
void GardeningManager::StopListeningToWalk() {
    m_walkingToSlot = false;
    if (CharacterBehaviour* c = m_character.get()) {
        c->OnArrivedAtPosition.Detach(this, &GardeningManager::CharacterArrivedAtGardenSlot);
        c->OnMoveToPosition.Detach(this, &GardeningManager::CancelMoveToGardenSlot);
        c->OnChangedPath.Detach(this, &GardeningManager::ChangedPathToGardenSlot);
        c->OnCanceledMovement.Detach(this, &GardeningManager::CancelMoveToGardenSlot);
    }
}

// Ends the wait for her arrival and gives input back immediately. What she holds is left alone, so
// the next tap can send her off with the same tool.
void GardeningManager::CancelMoveToGardenSlot(SceneObject& /*navigator*/, Vec3 /*destination*/,
                                              bool /*userInput*/) {
    StopListeningToWalk();
    log::Info("Cancel");
    UnblockInteractions();
}

void GardeningManager::ChangedPathToGardenSlot(SceneObject& navigator, Vec3 destination,
                                               bool userInput) {
    if (userInput) {
        CancelMoveToGardenSlot(navigator, destination, userInput);
    }
}

// Undoes the two blocks set at the start of a walk. Each object is checked separately, so a
// missing one does not keep the other blocked.
void GardeningManager::UnblockInteractions() {
    if (CharacterBehaviour* c = m_character.get()) {
        c->BlockInteractions(false);
    }
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(false);
    }
}

void GardeningManager::TurnTo(const Vec3& position) {
    CharacterBehaviour* c = m_character.get();
    if (c == nullptr) {
        return;
    }
    // The height is dropped so that she turns about the vertical axis only and does not lean
    // towards a slot lower than herself.
    Vec3 d = position - c->object().position();
    d.y = 0;
    // Directly above or below the target there is no direction to face, and normalizing a zero
    // vector would give an invalid rotation.
    if (glm::length(d) < 1e-4f) {
        return;
    }
    Tweens::PlayTweenRotation(c->object(), ToEuler(LookRotation(glm::normalize(d))), kTurnTime,
                              Tweens::EasingMode::outQuad);
}

// Does the work that fits her hand and the slot, then sets the timers that end it. Each early
// return unblocks input directly, while the normal path leaves that to the timer at the end.
void GardeningManager::CharacterArrivedAtGardenSlot(SceneObject& /*navigator*/,
                                                    Vec3 /*destination*/) {
    StopListeningToWalk();
    CharacterBehaviour* c = m_character.get();
    CharacterVerbs* verbs = CharacterVerbs::GetInstance();
    if (c == nullptr || verbs == nullptr) {
        UnblockInteractions();
        return;
    }
    size_t i = 0;
    for (size_t n = 0; n < m_gardenSlotViews.size(); ++n) {
        GardenSlotView* v = m_gardenSlotViews[n].get();
        // Compared by shared model, which holds even when a slot without a view has shifted the
        // numbering.
        if (v && v->ModelPtr() == m_selectedGardenSlot) {
            i = n;
            break;
        }
    }
    GardenSlotView* view = i < m_gardenSlotViews.size() ? m_gardenSlotViews[i].get() : nullptr;
    if (view == nullptr) {
        UnblockInteractions();
        return;
    }
    GardenSlot& slot = view->Model();
    const Vec3 at = view->object().position();
    Ref<CharacterBehaviour> her(*c);
    WorkTimes times = kNothingToDo;
    switch (m_characterTool) {
    case CharacterTool::None:
        if (slot.Plant && !slot.Plant->Ripe()) {
            verbs->TendPlant();
            c->Idle(kIdleAfterTend);
            TurnTo(at);
            times = kTend;
        } else if (slot.Plant) {
            TurnTo(at);
            if (GardenPlantView* plant = view->PlantView()) {
                plant->rooted = 0;
                verbs->Harvest(plant->object());
            }
            times = kHarvest;
        } else {
            // An empty paw can do nothing with a slot that has no plant, whether it is dug or not.
            c->Shrug();
            times = kNothingToDo;
        }
        break;
    case CharacterTool::Trowel:
        TurnTo(at);
        c->ReleaseHands();
        // She digs only bare, undug soil. The shrug gives input back after 1 s instead of the 4.5
        // s of a real dig.
        if (slot.Dug || slot.Plant) {
            c->Shrug();
            times = kTrowelShrug;
        } else {
            verbs->Dig();
            // The slot counts as dug at once, while the effect follows 1.5 s later, in step with
            // her movement and not with the data.
            slot.Dig();
            CountAction();
            StartRoutine(DigEffect(at));
            c->Idle(kIdleAfterDig);
            times = kTrowelDig;
        }
        break;
    case CharacterTool::WateringCan: {
        CallLater("ReleaseHands", kWateringTurn, [her] {
            if (CharacterBehaviour* h = her.get()) {
                h->ReleaseHands();
            }
        });
        // She turns to a fixed angle, not towards the slot as with the other tools, so TurnTo is
        // not used here.
        Tweens::PlayTweenRotation(c->object(), kWateringFacing, kWateringTurn,
                                  Tweens::EasingMode::outQuad);
        verbs->WaterPlant();
        CountAction();
        if (m_selectedGardenSlot) {
            m_selectedGardenSlot->Water();
        }
        if (DraggableObject* d = m_wateringCan.get()) {
            if (auto* can = d->object().GetComponent<WateringCan>()) {
                Ref<WateringCan> canRef(*can);
                CallLater("StartParticles", kWaterParticlesStart, [canRef] {
                    if (WateringCan* w = canRef.get()) {
                        w->StartParticles();
                    }
                });
                CallLater("StopParticles", kWaterParticlesStop, [canRef] {
                    if (WateringCan* w = canRef.get()) {
                        w->StopParticles();
                    }
                });
            }
        }
        c->Idle(kIdleAfterWork);
        times = kWater;
        break;
    }
    case CharacterTool::Seed:
        if (slot.Dug && !slot.Plant && SelectedSeed() != nullptr) {
            TurnTo(at);
            verbs->Sow();
            SowSelectedSeed(*view);
            CountAction();
            c->Idle(kIdleAfterWork);
            times = kSow;
        } else {
            // The hand is marked as holding a seed, but the seed is gone. Resetting the tool lets
            // the next tap follow the empty-hand rule. If the seed still exists and only the slot
            // is unsuitable, she keeps it.
            if (SelectedSeed() == nullptr) {
                if (Holder* holder = m_characterHolder.get()) {
                    holder->Drop();
                }
                m_characterTool = CharacterTool::None;
            }
            c->Shrug();
            times = kSeedShrug;
        }
        break;
    }
    // The chosen row drives up to three timers. For a dig, input and arms return at 4.5 s and the
    // look stops at 5 s; a 0 in the last two columns means that timer is not set.
    CallLater("UnblockInteractions", times.unblock, &GardeningManager::UnblockInteractions);
    if (times.lookStop > 0) {
        CallLater("StopLook", times.lookStop, [her] {
            if (CharacterBehaviour* h = her.get()) {
                if (LookAtOverride* look = h->HeadLookAt.get()) {
                    look->Stop();
                }
            }
        });
    }
    if (times.arms > 0) {
        CallLater("UpdateArmsPosition", times.arms, [her] {
            if (CharacterBehaviour* h = her.get()) {
                h->UpdateArmsPosition();
            }
        });
    }
}

// Takes a position and not the view, so the effect can still appear if the view goes during the
// wait.
Routine GardeningManager::DigEffect(Vec3 position) {
    co_await Seconds(kDigEffectDelay);
    if (m_digEffect) {
        if (SceneObject* effect = m_digEffect->Instantiate(world())) {
            effect->SetPositionAndRotation(position, Quat(1, 0, 0, 0));
        }
    }
}

void GardeningManager::SowSelectedSeed(GardenSlotView& view) {
    if (SeedView* seed = SelectedSeed()) {
        Ref<SeedView> seedRef(*seed);
        // Held by the tween's callback, because m_selectedGardenSlot may point to another slot by
        // the time the seed lands.
        std::shared_ptr<GardenSlot> slot = m_selectedGardenSlot;
        Tweens::PlayTweenPosition(seed->Target(), view.object().position(), kSeedIntoSlotDelay,
                                  kSeedIntoSlotTime, Tweens::EasingMode::inQuad, [seedRef, slot] {
                                      SeedView* s = seedRef.get();
                                      if (s == nullptr) {
                                          return;
                                      }
                                      if (slot) {
                                          // The plant enters the slot only as the seed lands, and
                                          // it is taken from the seed before the seed is
                                          // destroyed.
                                          slot->Sow(s->Plant());
                                      }
                                      s->DestroySeed();
                                  });
    }
    // Her hand counts as empty straight away, although the seed is still waiting to drop.
    m_characterTool = CharacterTool::None;
}

} // namespace nuppi
