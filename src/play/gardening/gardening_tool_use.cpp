// Gardening: the trowel and the can at work over a slot, their release, what Nuppi's hand holds,
// and the seeds from the bags.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/components/lock_position.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "play/gardening/garden_views.h"
#include "play/gardening/gardening_manager.h"
#include "play/gardening/gardening_tools.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {
namespace {

// Nuppi's arms take the can's pose this long after it is in her hand.
constexpr float kArmsAfterTake = 0.1f;
// She stops walking this long after a seed lands on a slot.
constexpr float kStopAfterSeedDrop = 0.01f;

// Gliding to the parent's origin instead of a fixed world point lets the tool still end up under a
// finger that moves during the 0.2 s.
void BackUnderFinger(SceneObject& target, SceneObject* parent) {
    target.SetParent(parent, true);
    Tweens::PlayTweenLocalPosition(target, Vec3(0), GardeningManager::kBackToFinger,
                                   Tweens::EasingMode::outQuad);
}

} // namespace

// All garden sounds share one source, so a later call takes over the clip and loop setting of an
// earlier one.
void GardeningManager::PlaySfxClip(const std::shared_ptr<AudioClip>& clip, float delay, bool loop) {
    AudioSource* source = m_audioSourceSFX.get();
    if (source == nullptr || !clip) {
        return;
    }
    source->clip = clip;
    source->loop = loop;
    source->PlayDelayed(delay);
}

// The trowel digs by itself, after a tap or when dragged over a slot. usingTool is the lock shared
// by the trowel, the can and the seed bags: while it is up, a call returns without changing
// anything, and FinishedDigging takes it down.
void GardeningManager::UseShovel(GardenSlotView& view) {
    DraggableObject* trowel = m_toolShovel.get();
    if (usingTool || trowel == nullptr) {
        return;
    }
    SceneObject& target = trowel->Target();
    // Remembered before the trowel is detached for the pin, so that FinishedDigging can hang it
    // back there if the child is still dragging it.
    m_shovelParent = target.parent() ? Ref<SceneObject>(*target.parent()) : Ref<SceneObject>();
    target.SetParent(nullptr, true);
    usingTool = true;
    // The pin holds the trowel one unit above the slot and reports back through its callback. The
    // fallback timer runs 2 x 0.8 = 1.6 s, the time at which a pinned tool is let go.
    if (auto* lock = trowel->object().GetComponent<LockPosition>()) {
        lock->Lock(view.object().position() + Vec3(0, kDigLift, 0), target.rotation(), kDigLock,
                   [this] { FinishedDigging(); });
    } else {
        // Without a pin the trowel digs where it is; its work must still end, or no tool would
        // answer again.
        CallLater("FinishedDigging", kDigLock * kLockLetGo, &GardeningManager::FinishedDigging);
    }
    if (auto* animator = target.GetComponentInChildren<Animator>()) {
        animator->SetTrigger("Dig");
    }
    if (CharacterBehaviour* c = m_character.get()) {
        if (CharacterBehaviourAudioClips* clips = c->AudioClips();
            clips && !clips->DigClips.empty()) {
            PlaySfxClip(ListExtensions::Pick(clips->DigClips), kDigSoundDelay, false);
        }
    }
    // Marked as dug when the work starts, not when it ends, so a hover or tap handled later
    // already sees the hole.
    view.Model().Dig();
    CountAction();
    // With a chance of 0.2 the draw must exceed 0.8: 0.85 brings a spoken line, 0.5 does not.
    if (world().random().Value() > 1.f - kHoleLineChance) {
        CharacterBehaviour* c = m_character.get();
        NarratorManager* narrator = NarratorManager::GetInstance();
        if (c && narrator && c->AudioClips()) {
            const VoiceSet& lines = c->AudioClips()->Garden.HoleDug;
            narrator->StartDialog(kHoleLineDelay, LineAt(lines, 0), LineAt(lines, 1));
        }
    }
}

// Gives the trowel back: under the finger if it is still being dragged, otherwise through
// ReleasedShovel, which sends it home unless Nuppi holds it.
void GardeningManager::FinishedDigging() {
    DraggableObject* t = m_toolShovel.get();
    if (t && draggingTool) {
        BackUnderFinger(t->Target(), m_shovelParent.get());
    } else {
        ReleasedShovel();
    }
    // Must be cleared before the hover is replayed, because OnHoverGardenSlotView only takes note
    // of the slot while a tool is busy.
    usingTool = false;
    // A slot reached during the dig gets its turn now. If the finger moves from slot A to slot B
    // while A is being dug, B is dug next; if it stayed over A, the hole already there prevents a
    // second dig.
    if (GardenSlotView* hovered = m_hoveredSlot.get(); hovered && t) {
        OnHoverGardenSlotView(t, *hovered);
    }
}

void GardeningManager::FinishedWatering() {
    if (DraggableObject* d = m_wateringCan.get()) {
        if (auto* w = d->object().GetComponent<WateringCan>()) {
            w->StopParticles();
        }
    }
    usingTool = false;
    // Has to drop before ReleasedWateringCan is called below, which leaves the can where it is
    // while this flag is up.
    wateringPlant = false;
    DraggableObject* c = m_wateringCan.get();
    if (c && draggingTool) {
        DragManager* drag = DragManager::GetInstance();
        // Unlike the trowel, the can goes back under the drag pivot itself, so no parent is
        // remembered when it is pinned.
        BackUnderFinger(c->Target(), drag ? drag->DragPivot() : nullptr);
    } else {
        ReleasedWateringCan();
    }
    // As with the trowel, a slot noted during the pouring is handled now that the can is free.
    if (GardenSlotView* hovered = m_hoveredSlot.get(); hovered && c) {
        OnHoverGardenSlotView(c, *hovered);
    }
}

// The can's counterpart of UseShovel, under the same lock. wateringPlant is raised as well, so
// that a release during the pouring does not pull the can away from the plant.
void GardeningManager::WaterPlant(GardenSlotView& view) {
    DraggableObject* d = m_wateringCan.get();
    if (usingTool || d == nullptr) {
        return;
    }
    wateringPlant = true;
    SceneObject& target = d->Target();
    // A can still gliding home from its last use would otherwise be moved by both the tween and
    // the pin.
    Tweens::StopTweens(target);
    usingTool = true;
    target.SetParent(nullptr, true);
    auto* can = d->object().GetComponent<WateringCan>();
    if (auto* lock = d->object().GetComponent<LockPosition>()) {
        // Over the slot, tipped so that the rose points down at the soil while it pours.
        lock->Lock(view.object().position() + kPourOffset,
                   target.rotation() * glm::angleAxis(glm::radians(kPourTip), Vec3(0, 0, 1)),
                   kWaterLock, [this] { FinishedWatering(); });
    } else {
        // Without a pin the end comes after 2.5 x 0.8 = 2 s, which is also how long the can pours.
        CallLater("FinishedWatering", kWaterLock * kLockLetGo, &GardeningManager::FinishedWatering);
    }
    if (can) {
        can->PlayWatering(kWaterPour);
        can->StartParticles();
    }
    // The slot counts as watered from the start of the pouring, so a later tap on it sends Nuppi
    // to tend the plant instead of watering again.
    view.Model().Water();
    CountAction();
}

// Runs repeatedly while something is held over a slot. During work it only remembers the slot, for
// the Finished methods to pick up; otherwise it clears that memory and acts directly, so one slot
// is not handled twice.
void GardeningManager::OnHoverGardenSlotView(DraggableObject* draggable, GardenSlotView& view) {
    if (usingTool) {
        m_hoveredSlot = Ref<GardenSlotView>(view);
        return;
    }
    m_hoveredSlot = {};
    const GardenSlot& slot = view.Model();
    // The null test matters, because a missing can is null too and would otherwise match a missing
    // draggable.
    if (draggable != nullptr && draggable == m_wateringCan.get() && slot.Plant &&
        !slot.Plant->Ripe()) {
        WaterPlant(view);
        return;
    }
    if (draggable != nullptr && draggable == m_toolShovel.get() && !slot.Dug) {
        UseShovel(view);
    }
}

// The trowel flies home only if it is not in her hand. The drag flag is cleared in both cases, and
// FinishedDigging reads it to choose between finger and bench.
void GardeningManager::ReleasedShovel() {
    if (m_characterTool != CharacterTool::Trowel) {
        if (DraggableObject* trowel = m_toolShovel.get()) {
            ToolHome(*trowel, m_shovelPosition, m_shovelEulers);
        }
    }
    draggingTool = false;
}

// Called while the can is pouring, this only clears the drag flag. FinishedWatering then finds the
// flag down and calls again with wateringPlant cleared, and that second call sends the can home.
void GardeningManager::ReleasedWateringCan() {
    if (!wateringPlant) {
        if (DraggableObject* can = m_wateringCan.get()) {
            if (m_characterTool != CharacterTool::WateringCan) {
                ToolHome(*can, m_wateringCanPosition, m_wateringCanEulers);
            } else {
                // In her hand the can keeps its place and only has the tip of the pouring turned
                // back out.
                Tweens::PlayTweenRotation(can->Target(), m_wateringCanEulers, kToolHomeTime,
                                          Tweens::EasingMode::outQuad);
            }
        }
    }
    draggingTool = false;
}

void GardeningManager::FinishedUsingTool() {
    usingTool = false;
}

// Reacts only to a drop on Nuppi; drops on a slot are ignored here, since tools work there by
// hovering. The tool kind is not set here but in OnHeld.
void GardeningManager::ToolDroppedOnRecipient(DraggableObject& tool, Recipient* recipient,
                                              bool can) {
    if (recipient == nullptr || recipient != m_characterRecipient.get()) {
        return;
    }
    CharacterBehaviour* c = m_character.get();
    if (c) {
        c->Stop();
    }
    // Any glide still running is stopped before she takes the tool, or it would go on moving it
    // out of her hand.
    Tweens::StopTweens(tool.Target());
    if (Holder* holder = m_characterHolder.get()) {
        holder->Hold(tool.Target());
    }
    if (can && c) {
        Ref<CharacterBehaviour> her(*c);
        CallLater("UpdateArmsPosition", kArmsAfterTake, [her] {
            if (CharacterBehaviour* h = her.get()) {
                h->UpdateArmsPosition();
            }
        });
    }
}

void GardeningManager::OnHeld(SceneObject* held) {
    if (held == nullptr) {
        return;
    }
    // Compared with the drag target, because that is the object handed to the holder. A seed
    // matches neither tool and leaves the kind unchanged; SeedTaken's drop handler sets it.
    if (DraggableObject* t = m_toolShovel.get(); t && held == &t->Target()) {
        m_characterTool = CharacterTool::Trowel;
    } else if (DraggableObject* w = m_wateringCan.get(); w && held == &w->Target()) {
        m_characterTool = CharacterTool::WateringCan;
    }
}

void GardeningManager::OnDroppedByHolder(SceneObject* dropped) {
    // Reset whatever was dropped, a seed included, so the next tap on a slot follows the
    // empty-hand rule. Only the two tools have a place to return to.
    m_characterTool = CharacterTool::None;
    // A tool that leaves her paw for something else goes back to the bench rather than hang in
    // the air (a finger that takes it from her picks it up straight away, which stops the glide).
    if (DraggableObject* trowel = m_toolShovel.get(); trowel && dropped == &trowel->Target()) {
        ToolHome(*trowel, m_shovelPosition, m_shovelEulers);
    } else if (DraggableObject* can = m_wateringCan.get(); can && dropped == &can->Target()) {
        ToolHome(*can, m_wateringCanPosition, m_wateringCanEulers);
    }
}

// --- Seeds ---

void GardeningManager::SeedTaken(SeedView& seed) {
    // Only the latest seed is remembered; taking another replaces it as the one Nuppi would sow.
    m_selectedSeed = Ref<SeedView>(seed);
    for (const Ref<GardenSlotView>& v : m_gardenSlotViews) {
        if (GardenSlotView* view = v.get()) {
            seed.AddSpecifiedRecipient(*view);
        }
    }
    if (Recipient* her = m_characterRecipient.get()) {
        seed.AddSpecifiedRecipient(*her);
    }
    Ref<SeedView> seedRef(seed);
    // Handles the seed being given to Nuppi. A drop on a slot goes through SeedDroppedOnSlot
    // instead, which the slot's own event calls.
    seed.OnDroppedOnRecipient.Attach(this, [this, seedRef](Recipient* recipient) {
        SeedView* s = seedRef.get();
        if (s == nullptr || recipient == nullptr || recipient != m_characterRecipient.get()) {
            return;
        }
        if (CharacterBehaviour* c = m_character.get()) {
            c->Stop();
        }
        Tweens::StopTweens(s->Target());
        if (Holder* holder = m_characterHolder.get()) {
            holder->Hold(s->Target());
        }
        // Set after Hold, so that if the holder first lets go of something else, the reset to None
        // in OnDroppedByHolder does not wipe it out.
        m_characterTool = CharacterTool::Seed;
    });
}

// Sows a seed the child has dragged to a slot by hand. Dropped objects that are not seeds are
// ignored, and on a slot that is undug or already planted the seed is not used up.
void GardeningManager::SeedDroppedOnSlot(DraggableObject* dropped, GardenSlotView& view) {
    auto* seed = dropped ? dropped->object().GetComponent<SeedView>() : nullptr;
    if (seed == nullptr) {
        return;
    }
    GardenSlot& slot = view.Model();
    if (slot.Dug && !slot.Plant) {
        slot.Sow(seed->Plant());
        // Tweens on the seed's target are ended before the seed is destroyed, so none is left
        // working on an object that is going away.
        Tweens::StopTweens(seed->Target());
        seed->DestroySeed();
        CountAction();
    }
    Ref<CharacterBehaviour> her = m_character;
    CallLater("Stop", kStopAfterSeedDrop, [her] {
        if (CharacterBehaviour* h = her.get()) {
            h->Stop();
        }
    });
}

// Fills the first open hole in slot order, so tapping bags one after another plants the row from
// its start. With no open hole there is neither sound nor seed.
void GardeningManager::BagTapped(SeedBag& bag) {
    if (usingTool) {
        return;
    }
    for (const Ref<GardenSlotView>& v : m_gardenSlotViews) {
        GardenSlotView* view = v.get();
        if (view && view->Model().Dug && !view->Model().Plant) {
            PlaySfxClip(m_seedBagTap, 0.f, false);
            PlantSeed(bag, *view);
            return;
        }
    }
}

void GardeningManager::PlantSeed(SeedBag& bag, GardenSlotView& view) {
    if (usingTool || !view.Model().Dug || view.Model().Plant) {
        return;
    }
    // Taken before the seed is fetched and given back if the bag yields none; otherwise the tools
    // and bags would stay locked.
    usingTool = true;
    SeedView* seed = bag.GetSeed();
    if (seed == nullptr) {
        usingTool = false;
        return;
    }
    // With its colliders off, the flying seed cannot be caught by a finger or bump into things on
    // its way.
    for (Collider* c : seed->object().GetComponents<Collider>()) {
        c->SetEnabled(false);
    }
    const Vec3 slotAt = view.object().position();
    Ref<SeedView> seedRef(*seed);
    Ref<GardenSlotView> viewRef(view);
    SceneObject& target = seed->Target();
    // Two tweens joined by their delays: up from 0 to 0.3 s, then down until 0.5 s. For a slot at
    // height 0.2 the seed rises to 1.2 and comes back to 0.2.
    Tweens::PlayTweenPosition(target, slotAt + Vec3(0, kSeedRise, 0), 0.f, kSeedUp,
                              Tweens::EasingMode::inQuad, Tweens::EasingMode::outQuad,
                              Tweens::EasingMode::inQuad, nullptr);
    Tweens::PlayTweenPosition(target, slotAt, kSeedUp, kSeedDown, Tweens::EasingMode::outQuad,
                              Tweens::EasingMode::inQuad, Tweens::EasingMode::outQuad,
                              [seedRef, viewRef] {
                                  SeedView* s = seedRef.get();
                                  if (s == nullptr) {
                                      return;
                                  }
                                  // The shared pointer is taken before the seed is destroyed, so
                                  // the plant lives on in the slot. If the slot's view has gone,
                                  // the seed is still removed but nothing is sown.
                                  std::shared_ptr<GardenPlant> plant = s->Plant();
                                  AnalyticsManager::Instance().GardenPlantSeed(plant->ItemID);
                                  if (GardenSlotView* v = viewRef.get()) {
                                      v->Sow(plant);
                                  }
                                  s->DestroySeed();
                              });
    bag.PuffClose();
    // The lock lasts 0.5 s, exactly the 0.3 + 0.2 s of the flight. The slot stays empty in the
    // data until the seed lands, so a shorter lock would let a second seed set off for the same
    // hole.
    CallLater("FinishedUsingTool", kBagBusy, &GardeningManager::FinishedUsingTool);
    // A chance of 0.25 means the draw must exceed 0.75. The list of lines is checked for being
    // empty before one is picked.
    if (world().random().Value() > 1.f - kSeedLineChance) {
        CharacterBehaviour* c = m_character.get();
        NarratorManager* narrator = NarratorManager::GetInstance();
        if (c && narrator && c->AudioClips() && !c->AudioClips()->Garden.SeedPlanted.empty()) {
            narrator->StartDialog(kSeedLineDelay,
                                  ListExtensions::Pick(c->AudioClips()->Garden.SeedPlanted));
        }
    }
}

} // namespace nuppi
