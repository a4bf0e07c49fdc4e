/*
 * Moves a fixed list of toys between their places in the room and a spot hidden below the chest's
 * mouth. OnCreate records each toy's place and scale, and the routines bring the toys back to
 * those values. m_open says which way the next tap goes, while canInteract drops at a tap and
 * returns when the routine it started has ended. Toys that are not active in the scene are passed
 * over when the chest opens, closes or refreshes.
 */
#include "routine/livingroom/toy_chest.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweens/tweens.h"
#include "state/items/inventory_manager.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/world_interaction_manager.h"

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;

} // namespace

void ToyChest::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("lidPivot", lidPivot);
    v("toyPivot", toyPivot);
    v("toys", toys);
    v("canInteract", canInteract);
    v("audioSource", audioSource);
    v("openAudio", openAudio);
    v("toyEmergeAudio", toyEmergeAudio);
    v("toyReceed", toyReceed);
}

void ToyChest::OnCreate() {
    PressableObject::OnCreate();
    // These three lists run parallel to toys and share its indices. Places and scales must be read
    // here, before HideAll moves the toys away.
    m_toysOut.assign(toys.size(), false);
    m_toyPositions.assign(toys.size(), Vec3(0));
    m_toyScales.assign(toys.size(), Vec3(1));
    for (size_t i = 0; i < toys.size(); ++i) {
        if (SceneObject* toy = toys[i].get()) {
            m_toyPositions[i] = toy->position();
            m_toyScales[i] = toy->localScale();
        }
    }
}

void ToyChest::OnStart() {
    PressableObject::StartRoutine(HideToysAfterAFrame());
}

void ToyChest::OnDestroy() {
    if (InventoryManager::Exists()) {
        InventoryManager::Instance().ItemAdded.Detach(this, &ToyChest::ItemAdded);
    }
}

// One frame first, so that a scene context that opens the chest comes before the toys go in.
Routine ToyChest::HideToysAfterAFrame() {
    co_await NextFrame();
    // A chest opened during that frame keeps its toys where OpenChest put them.
    if (!m_open) {
        HideAll();
    }
    if (InventoryManager::Exists()) {
        InventoryManager::Instance().ItemAdded.Attach(this, &ToyChest::ItemAdded);
    }
}

// Hides the toys by moving them, not by switching them off: with the mouth at height 1 they go to
// -9. Their active state stays untouched, because the other methods read it to decide which toys
// take part.
void ToyChest::HideAll() {
    SceneObject* mouth = toyPivot.get();
    if (!mouth) {
        return;
    }
    for (const auto& r : toys) {
        if (SceneObject* toy = r.get()) {
            toy->SetPosition(mouth->position() - Vec3(0, kHidden, 0));
        }
    }
}

void ToyChest::SuspendWorldInput(bool suspend) {
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->SetSuspendInput(suspend);
    }
}

void ToyChest::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (audioSource.empty() || !clip) {
        return;
    }
    // The sources take turns, so a sound can start while the one before it still plays on another
    // source. With three sources the order is 0, 1, 2, 0; this remainder keeps the index valid if
    // the list has become shorter.
    audioSourceIndex %= static_cast<int>(audioSource.size());
    if (AudioSource* source = audioSource[static_cast<size_t>(audioSourceIndex)].get()) {
        source->loop = false;
        source->clip = clip;
        source->Play();
    }
    audioSourceIndex = (audioSourceIndex + 1) % static_cast<int>(audioSource.size());
}

void ToyChest::Clicked() {
    if (!canInteract) {
        return;
    }
    // Shut until the routine started below has finished, so a tap halfway cannot start the
    // opposite movement.
    canInteract = false;
    PressableObject::Clicked();
    if (!m_open) {
        OpenChest(true);
    } else {
        // Cleared before the toys go in, so a toy received meanwhile does not start a Refresh.
        m_open = false;
        PressableObject::StartRoutine(PutToysBack());
    }
}

// Animated, the lid swings and BringToysOut does the rest over time. Otherwise lid and toys are
// put in their final state at once, with no sound, walk or input lock.
void ToyChest::OpenChest(bool animated) {
    m_open = true;
    const Vec3 open(kLidOpenDegrees, 0, 0);
    if (animated) {
        if (SceneObject* lid = lidPivot.get()) {
            Tweens::PlayTweenLocalRotation(*lid, open, kLidOpen, Ease::outQuad);
        }
        PressableObject::StartRoutine(BringToysOut());
        return;
    }
    if (SceneObject* lid = lidPivot.get()) {
        lid->SetLocalEulerAngles(open);
    }
    for (size_t i = 0; i < toys.size(); ++i) {
        if (SceneObject* toy = toys[i].get(); toy && toy->activeInHierarchy()) {
            toy->SetLocalScale(m_toyScales[i]);
            toy->SetPosition(m_toyPositions[i]);
            m_toysOut[i] = true;
        }
    }
}

// Shuts the chest as a second tap does, but without asking canInteract and without the base
// class's click handling.
void ToyChest::CloseChest() {
    m_open = false;
    canInteract = false;
    PressableObject::StartRoutine(PutToysBack());
}

Routine ToyChest::BringToysOut() {
    SuspendWorldInput(true);
    PlaySound(openAudio);
    SceneObject* mouth = toyPivot.get();
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance(); c && mouth) {
        c->Move(mouth->position() + kInFront, true);
    }
    co_await Seconds(kBeforeToys);
    // Each active toy takes 0.3 seconds, so three of them give the input back 0.5 + 3 * 0.3 = 1.4
    // seconds after the start.
    for (size_t i = 0; i < toys.size(); ++i) {
        SceneObject* toy = toys[i].get();
        if (!toy || !toy->activeInHierarchy() || !mouth) {
            continue;
        }
        const Vec3 from = mouth->position();
        const Vec3 place = m_toyPositions[i];
        toy->SetPosition(from);
        toy->SetLocalScale(Vec3(kStartScale));
        // Growing takes 0.6 seconds, the same as the rise and fall together, so a toy reaches its
        // full size as it lands.
        Tweens::PlayTweenLocalScale(*toy, m_toyScales[i], kGrow, Ease::inQuad);
        // Up to the top of the arc, and down from there as soon as it is reached: the fall is
        // started with the rise, delayed by the rise's length.
        Tweens::PlayTweenPosition(*toy, from + kArc, 0.f, kArcUp, Ease::outQuad);
        Tweens::PlayTweenPosition(*toy, place, kArcUp, kArcDown, Ease::inQuad);
        m_toysOut[i] = true;
        // The sounds go by the toy's index; a toy beyond the end of the list comes out silently.
        if (i < toyEmergeAudio.size()) {
            PlaySound(toyEmergeAudio[i]);
        }
        co_await Seconds(kBetweenToys);
    }
    SuspendWorldInput(false);
    canInteract = true;
    log::Info("ToyChest::BringToysOut - The toys are out.");
}

Routine ToyChest::PutToysBack() {
    SuspendWorldInput(true);
    co_await Seconds(kBackBefore);
    PlaySound(toyReceed);
    co_await Seconds(kBackSound);
    SceneObject* mouth = toyPivot.get();
    // Counts down from the last toy to the first. The test runs before the decrement, so the
    // unsigned index stops after 0, and an empty list skips the loop.
    for (size_t n = toys.size(); n-- > 0;) {
        SceneObject* toy = toys[n].get();
        if (!toy || !toy->activeInHierarchy() || !mouth) {
            continue;
        }
        const Vec3 to = mouth->position();
        Tweens::PlayTweenLocalScale(*toy, m_toyScales[n] * 0.5f, kGrow, Ease::inQuad);
        Tweens::PlayTweenPosition(*toy, to + kArc, 0.f, kArcUp, Ease::outQuad);
        Tweens::PlayTweenPosition(*toy, to, kArcUp, kArcDown, Ease::inQuad);
        m_toysOut[n] = true;
        co_await Seconds(kBetweenBack);
    }
    HideAll();
    // The world takes input again here, but the chest itself stays deaf for another second, 0.5
    // before the lid moves and 0.5 while it closes.
    SuspendWorldInput(false);
    co_await Seconds(kBeforeLid);
    if (SceneObject* lid = lidPivot.get()) {
        Tweens::PlayTweenLocalRotation(*lid, Vec3(0), kLidClose, Ease::outQuad);
    }
    co_await Seconds(kLidClose);
    PlaySound(openAudio);
    canInteract = true;
    log::Info("ToyChest::PutToysBack - The chest is shut.");
}

void ToyChest::ItemAdded(const InventoryItemPtr& item) {
    if (item && item->itemType == ItemType::Toy && m_open) {
        PressableObject::StartRoutine(Refresh(kReceivedAfter));
    }
}

// Places toys that have become active since the chest was opened. m_toysOut keeps those already
// out from being set again, and the new ones appear in place without the arc.
Routine ToyChest::Refresh(float delay) {
    if (!m_open) {
        co_return;
    }
    co_await Seconds(delay);
    for (size_t i = 0; i < toys.size(); ++i) {
        if (SceneObject* toy = toys[i].get(); toy && toy->activeInHierarchy() && !m_toysOut[i]) {
            toy->SetLocalScale(m_toyScales[i]);
            toy->SetPosition(m_toyPositions[i]);
            m_toysOut[i] = true;
        }
    }
}

} // namespace nuppi
