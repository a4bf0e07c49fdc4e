// The fifth phase of a bake: the cake is iced by tapping a piping bag, by tapping the cake (a bag
// at random), by giving a bag to Nuppi, or by piping by hand while a bag is dragged over the
// cake. Every icing paints the whole cake and the slices, and offers the toppings.
#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "foundation/util/mathematiks.h"
#include "routine/baking/baking_activity_manager.h"
#include "world/actions/character_recipient.h"
#include "world/actions/character_verbs.h"
#include "world/character/character_behaviour.h"
#include "world/drag/drag_manager.h"
#include "world/drag/draggable_object.h"
#include "world/drag/eating.h"
#include "world/drag/holder.h"
#include "world/drag/recipient.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/interaction/pressable_object.h"
#include "world/narrator/narrator_manager.h"

#include <string>

namespace nuppi {

namespace {
using E = Tweens::EasingMode;
} // namespace

// Fills m_icingPositions and m_icingHomes with one entry for each bag slot, empty slots included,
// so that the same index i fits m_icings and both lists. The places are read at the moment of the
// call, so it has to run while the bags still stand at their home spots. The callbacks capture the
// index rather than the pointer and look the bag up again when they fire.
void BakingActivityManager::WireIcingBags() {
    m_icingPositions.clear();
    m_icingHomes.clear();
    for (size_t i = 0; i < m_icings.size(); ++i) {
        DraggableObject* bag = m_icings[i].get();
        // Kept in the parent's space, not in world space: PrepareIcing slides the tray later, and
        // a world position taken here would then point at the old spot.
        m_icingPositions.push_back(bag ? bag->object().localPosition() : Vec3(0));
        m_icingHomes.emplace_back(bag ? bag->object().parent() : nullptr);
        if (!bag) {
            continue;
        }
        bag->LerpToZOffset = true;
        bag->OnPressed.Attach(
            this, [this, i] { NuppiLooksAt(m_icings[i] ? &m_icings[i]->object() : nullptr); });
        bag->OnReleased.Attach(this, [this, i] { IcingBagReleased(i); });
        bag->OnClicked.Attach(this, [this, i] { CheckIcing(m_icings[i].get(), false); });
    }
    if (Recipient* cake = m_cakeRecipient.get()) {
        cake->OnDroppedObject.Attach(this, &BakingActivityManager::CakeDropped);
        cake->OnHoverEnter.Attach(this, &BakingActivityManager::CakeHoverEnter);
    }
    if (CharacterBehaviour* nuppi = CharacterOrNull()) {
        if (auto* target = nuppi->object().GetComponentInChildren<CharacterRecipient>()) {
            target->OnDroppedObject.Attach(this, &BakingActivityManager::CheckIcingCharacter);
        }
    }
}

// Tweens the bag back to its remembered local position after a delay of 0.1 seconds. The position
// only makes sense while the bag hangs under the parent it had in WireIcingBags.
void BakingActivityManager::IcingBagReleased(size_t i) {
    if (DraggableObject* bag = m_icings[i].get(); bag && i < m_icingPositions.size()) {
        Tweens::PlayTweenLocalPosition(bag->object(), m_icingPositions[i], 0.1f, 0.5f, E::outQuad,
                                       E::inQuad, E::outQuad, {});
    }
    NuppiStopsLooking();
}

// While UserIceCake runs, m_icingCake is set, so letting go of the bag over the cake does not
// start a second icing through CheckIcing.
void BakingActivityManager::CakeDropped(DraggableObject* draggable) {
    CheckIcing(draggable, false);
}

// Hand piping begins as soon as a held bag comes over the cake, without waiting for a drop.
// Draggables that are not in m_icings fall through the loop and do nothing.
void BakingActivityManager::CakeHoverEnter(DraggableObject* draggable) {
    if (m_icingCake || !draggable) {
        return;
    }
    for (size_t i = 0; i < m_icings.size(); ++i) {
        if (m_icings[i].get() == draggable) {
            StartRoutine(UserIceCake(static_cast<int>(i)));
            return;
        }
    }
}

// Brings the icing tray to where the decoration group stands. The phase opens in the tween's
// callback, so m_state, the interaction mask and the tap on the cake change only once the tray has
// arrived.
void BakingActivityManager::PrepareIcing() {
    SceneObject* tray = m_icingGroup.get();
    if (!tray || !m_decorationGroup) {
        return;
    }
    Tweens::PlayTweenPosition(
        *tray, m_decorationGroup->position(), 0.5f, 1.f, E::inQuad, E::outQuad, E::inQuad, [this] {
            PlayEffect(m_itemsAppearAudio);
            m_state = BakingState::Icing;
            if (auto* masks = LayerMasksDefinitions::GetInstance()) {
                masks->interactionType =
                    LayerMasksDefinitions::InteractionMask::CharacterAndObjects;
            }
            if (m_cakeWhole) {
                // The cast picks the IceCake without parameters, since the name is shared with the
                // routine that takes a bag index and a flag.
                if (auto* p = m_cakeWhole->GetComponent<PressableObject>()) {
                    p->OnClicked.Attach(this, static_cast<void (BakingActivityManager::*)()>(
                                                  &BakingActivityManager::IceCake));
                }
            }
        });
}

// A tap on the cake picks a random index into m_icingColors. The routine uses the same number as a
// bag index, so colours and bags must be listed in the same order; an index with no bag behind it
// ends the routine at once.
void BakingActivityManager::IceCake() {
    if (m_icingCake || m_icingColors.empty()) {
        return;
    }
    const int index = world().random().Range(0, static_cast<int>(m_icingColors.size()));
    StartRoutine(IceCake(index, false));
}

// Finds which bag was used and starts the timed icing for it. With character set the bag goes into
// Nuppi's hand, otherwise it moves to the cake by itself.
void BakingActivityManager::CheckIcing(DraggableObject* draggable, bool character) {
    if (m_icingCake || !draggable) {
        return;
    }
    for (size_t i = 0; i < m_icings.size(); ++i) {
        if (m_icings[i].get() == draggable) {
            // A return tween from IcingBagReleased may still be running; left alive, it would pull
            // the bag to the tray while the icing routine moves it to the cake.
            Tweens::StopTweens(draggable->object());
            StartRoutine(IceCake(static_cast<int>(i), character));
            return;
        }
    }
}

// Shared by both icing routines. It colours the whole cake and the slices together, and m_icedCake
// counts the icings so that each new coat goes on the other layer.
void BakingActivityManager::ApplyIcingColor(const Color& c) {
    if (!m_wholeCakeIcingRenderers.empty()) {
        // The first modulo alternates between layers 0 and 1, the second keeps the index inside
        // the list when it holds a single renderer.
        if (Renderer* layer = m_wholeCakeIcingRenderers[static_cast<size_t>(m_icedCake % 2) %
                                                        m_wholeCakeIcingRenderers.size()]
                                  .get()) {
            layer->material()->color = c;
        }
    }
    for (auto& r : m_icingRenderers) {
        if (r) {
            r->material()->color = c;
        }
    }
    // The state name must be built before m_icedCake is raised. The first coat plays CakeIcing;
    // with m_icedCake at 1 the name is (1 + 1) % 2 + 1 = 1, so CakeReIcing1, and at 2 it is (2 +
    // 1) % 2 + 1 = 2, so CakeReIcing2. From then on the two take turns, in step with the layers
    // above.
    if (Animator* cake = m_cakeWholeAnimator.get()) {
        if (m_icedCake == 0) {
            cake->Play("CakeIcing", 0, 0.f);
        } else {
            cake->Play("CakeReIcing" + std::to_string((m_icedCake + 1) % 2 + 1), 0, 0.f);
        }
    }
    ++m_icedCake;
    for (auto& r : m_sliceRenderers) {
        if (!r) {
            continue;
        }
        // Slot 0 of a slice is its icing. SetChocolateCake paints slot 1 and UpdateFillPieces slot
        // 2, so the order of the materials on the slice matters.
        if (!r->materials().empty()) {
            r->materials()[0]->color = c;
        }
        if (auto* edible = r->object().GetComponent<EdibleObject>()) {
            edible->detailColor = c;
        }
    }
    PlaySound(m_icingBagAudio, 2, true);
}

// Runs one timed icing from start to finish: bag to the cake or to Nuppi, colour, wait, then bag
// back to the tray. An index out of range or an empty slot ends it before m_icingCake is touched.
Routine BakingActivityManager::IceCake(int icing, bool character) {
    DraggableObject* bagPtr = icing >= 0 && icing < static_cast<int>(m_icings.size())
                                  ? m_icings[static_cast<size_t>(icing)].get()
                                  : nullptr;
    if (!bagPtr) {
        co_return;
    }
    // The bag can be destroyed during the waits, so it is held by Ref and looked up again before
    // it is sent home.
    Ref<DraggableObject> bag = bagPtr;
    // Read before the hand or the animator gets hold of the bag, because the last tween turns it
    // back to exactly this rotation.
    const Vec3 startEuler = bagPtr->object().localEulerAngles();
    // If another icing is already running, the whole block is skipped and the bag is only sent
    // back to its place.
    if (!m_icingCake) {
        m_icingCake = true;
        const Color c = static_cast<size_t>(icing) < m_icingColors.size()
                            ? m_icingColors[static_cast<size_t>(icing)]
                            : Color::White();
        CharacterBehaviour* nuppi = CharacterOrNull();
        Holder* hand = nuppi ? nuppi->object().GetComponentInChildren<Holder>() : nullptr;
        Ref<Holder> holder = hand;
        if (character && nuppi) {
            SwitchOffCollidersForIcing(*nuppi);
            if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
                verbs->BakingIcing();
            }
            if (hand) {
                hand->Hold(bagPtr->object());
            }
            SlidePlate(true);
            co_await Seconds(kIcingByNuppiWait);
        } else {
            if (CharacterVerbs* verbs = CharacterVerbs::GetInstance()) {
                verbs->BakingGiggle();
            }
            if (Recipient* cake = m_cakeRecipient.get()) {
                Tweens::PlayTweenPosition(bagPtr->object(), cake->GetPivotPosition(*bagPtr),
                                          kPourTween, E::outQuad);
            }
            if (Animator* a = bagPtr->object().GetComponentInChildren<Animator>()) {
                a->SetTrigger("Play");
            }
        }
        ApplyIcingColor(c);
        auto* clips = nuppi ? nuppi->AudioClips() : nullptr;
        if (clips) {
            SayNuppi(ListExtensions::Pick(clips->Kitchen.BakingIcing));
        }
        co_await Seconds(kIcingTime);
        if (clips) {
            SayNuppi(ListExtensions::Pick(clips->Kitchen.BakingIcingComplete));
        }
        // Tests only character, so it also runs if Nuppi was absent and the other branch was
        // taken. The collider list is empty then, and the plate is just sent to its own place.
        if (character) {
            if (Holder* h = holder.get()) {
                h->Drop();
            }
            RestoreCollidersAfterIcing();
            SlidePlate(false);
        }
        // Cleared before the bag's half-second way home, so another bag can already be used while
        // this one is still returning.
        m_icingCake = false;
        if (m_audioSources.size() > 2 && m_audioSources[2]) {
            m_audioSources[2]->Stop();
        }
        co_await NextFrame();
    }
    if (DraggableObject* b = bag.get()) {
        const size_t i = static_cast<size_t>(icing);
        if (i < m_icingPositions.size()) {
            Tweens::PlayTweenLocalPosition(b->object(), m_icingPositions[i], 0.5f, E::outQuad,
                                           E::inQuad, E::outQuad, {});
        }
        Tweens::PlayTweenLocalRotation(b->object(), startEuler, 0.5f, E::outQuad);
    }
    FinishCakeButton();
}

// The plate goes to meet Nuppi's paws while she ices from her chair, level along the table, and
// comes back to its place afterwards.
void BakingActivityManager::SlidePlate(bool towardsNuppi) {
    SceneObject* plate = m_plateTransform.get();
    SceneObject* place = m_platePosition.get();
    CharacterBehaviour* nuppi = CharacterOrNull();
    if (!plate || !place) {
        return;
    }
    // The target is worked out from the fixed place, not from where the plate is now, so repeated
    // calls do not add up.
    Vec3 to = place->position();
    if (towardsNuppi && nuppi) {
        Vec3 way = nuppi->object().position() - to;
        way.y = 0;
        // The plate moves by exactly kPlateSlideToNuppi, and only if Nuppi is farther off than
        // that along the table; nearer, it stays at its place. The test also keeps a zero vector
        // away from normalize.
        if (glm::length(way) > kPlateSlideToNuppi) {
            to += glm::normalize(way) * kPlateSlideToNuppi;
        }
    }
    Tweens::PlayTweenPosition(*plate, to, kPlateSlideTime, E::outQuad);
}

// Only the colliders that were on are switched off, and only those come back on: a collider that
// was off before (the bath's wash areas, say) stays off.
void BakingActivityManager::SwitchOffCollidersForIcing(CharacterBehaviour& nuppi) {
    for (Collider* col : nuppi.object().GetComponentsInChildren<Collider>()) {
        if (col->enabled()) {
            col->SetEnabled(false);
            m_collidersOffForIcing.emplace_back(*col);
        }
    }
}

void BakingActivityManager::RestoreCollidersAfterIcing() {
    // Refs, because a collider may be destroyed while the icing runs; those are passed over.
    // Clearing the list afterwards lets the next icing start with an empty one.
    for (Ref<Collider>& col : m_collidersOffForIcing) {
        if (Collider* c = col.get()) {
            c->SetEnabled(true);
        }
    }
    m_collidersOffForIcing.clear();
}

void BakingActivityManager::UpdatePointer(Vec2 position, Vec2 /*delta*/) {
    pointerPosition = position;
}

void BakingActivityManager::Released(Vec2 /*position*/) {
    draggingIcingBag = false;
}

// Lets the player guide the bag until kHandIcingTime is over, the finger lifts, or the bag, plate
// or camera is gone. Each of these ends leads to the same clean-up below the loop, where the bag
// is hung up again and the input handlers are detached.
Routine BakingActivityManager::UserIceCake(int index) {
    log::Info("User Ice Cake");
    m_icingCake = true;
    DraggableObject* bagPtr = m_icings[static_cast<size_t>(index)].get();
    if (!bagPtr) {
        m_icingCake = false;
        co_return;
    }
    Ref<DraggableObject> bag = bagPtr;
    const Quat startRotation = bagPtr->object().rotation();
    draggingIcingBag = true;
    // The bag leaves its present parent so that the loop alone places it. After the loop it must
    // be hung under the drag pivot or its tray again.
    bagPtr->Target().SetParent(&object(), true);
    InputHandler* input = m_inputHandler.get();
    if (input) {
        input->OnDragged.Attach(this, &BakingActivityManager::UpdatePointer);
        input->OnReleased.Attach(this, &BakingActivityManager::Released);
        if (Camera* cam = CameraManager::GetInstance()
                              ? CameraManager::GetInstance()->GetActiveCamera()
                              : nullptr) {
            // UpdatePointer writes only when a drag event arrives. Without this start value the
            // first frames would use the pointer position left over from an earlier piping.
            pointerPosition = Vec2(cam->WorldToScreenPoint(bagPtr->object().position()));
        }
    }
    const double start = world().time().time;
    double lastDrip = start;
    Animator* bagAnimator = bagPtr->object().GetComponentInChildren<Animator>();
    Ref<Animator> bagAnim = bagAnimator;
    if (bagAnimator) {
        bagAnimator->SetEnabled(false);
    }
    const Color c = static_cast<size_t>(index) < m_icingColors.size()
                        ? m_icingColors[static_cast<size_t>(index)]
                        : Color::White();
    ApplyIcingColor(c);
    while (world().time().time - start < kHandIcingTime && draggingIcingBag) {
        DraggableObject* b = bag.get();
        SceneObject* plate = m_plateTransform.get();
        CameraManager* cameras = CameraManager::GetInstance();
        Camera* cam = cameras ? cameras->GetActiveCamera() : nullptr;
        if (!b || !plate || !cam) {
            break;
        }
        const Vec3 p = plate->position();
        const float depth = p.z - cam->object().position().z;
        const Vec3 f = Mathematiks::FindPointInScreenBasedOnDepth(depth, pointerPosition);
        const float h = p.y + kPipingHeight;
        // The pointer's height is turned into depth: how far it lies below or above the piping
        // height, at most kPipingReach either way, is added to z, while the bag itself stays near
        // height h.
        const float z = f.z + std::clamp(h - f.y, -kPipingReach, kPipingReach) + 0.1f;
        const float x = std::clamp(f.x, p.x - kPipingReach, p.x + kPipingReach);
        const float d1 = glm::distance(Vec3(p.x, h, z), p);
        const float d2 = glm::distance(Vec3(x, h, z), p);
        // Sinks the bag a little as it moves sideways from the plate's middle. If h is 3 above the
        // plate, z is level with it and x is 4 to the side, d1 is 3, d2 is 5 and the bag drops by
        // 0.5 * (5 / 3 - 1), about 0.33. In the middle d1 equals d2 and nothing is taken off.
        const float y = d1 > 0.f ? h - 0.5f * (d2 / d1 - 1.f) : h;
        const Vec3 at(x, y, z);
        SceneObject& bagObject = b->Target();
        bagObject.SetPosition(at);
        const Vec3 from = m_platePosition ? m_platePosition->position() : p;
        if (glm::length(at - from) > 0.f) {
            // Points the bag's up axis away from the plate's place, so its lower end, where the
            // drips appear, leans towards the cake. Equal points give no direction and leave the
            // rotation alone.
            bagObject.SetRotation(FromToRotation(kUp, glm::normalize(at - from)));
        }
        if (world().time().time - lastDrip > kDripInterval && m_icingEffectPrefab) {
            const Vec3 drip = at - kDripBelowBag * bagObject.up();
            SceneObject* effect = m_icingEffectPrefab->Instantiate(world());
            if (effect) {
                effect->SetPosition(drip);
                Vec3 flat = drip - at;
                flat.y = 0.f;
                // A bag held upright drips straight down, which leaves no horizontal direction to
                // look along, so the effect then keeps the rotation it was created with.
                if (glm::length(flat) > 1e-4f) {
                    effect->SetRotation(glm::quatLookAtLH(glm::normalize(flat), kUp));
                }
                if (auto* eat = effect->GetComponent<EatEffect>()) {
                    eat->SetColors(c, c);
                }
            }
            lastDrip = world().time().time;
        }
        co_await NextFrame();
    }
    // Fetched again rather than reusing input, since the handler may have gone during the frames
    // waited above.
    InputHandler* in = m_inputHandler.get();
    DragManager* drag = DragManager::GetInstance();
    if (DraggableObject* b = bag.get()) {
        // Still held when the time is up: it hangs under the finger again. The touch that lifted
        // is still counted in the frame of its release, so the flag tells, not the count.
        if (draggingIcingBag && drag && drag->DragPivot()) {
            b->Target().SetParent(drag->DragPivot(), true);
            Tweens::PlayTweenLocalPosition(b->Target(), Vec3(0), 0.2f, E::outQuad);
        } else if (const size_t i = static_cast<size_t>(index);
                   i < m_icingHomes.size() && m_icingHomes[i]) {
            // Back to its place on the tray, in whose space its remembered position is.
            b->Target().SetParent(m_icingHomes[i].get(), true);
            if (i < m_icingPositions.size()) {
                Tweens::PlayTweenLocalPosition(b->Target(), m_icingPositions[i], 0.5f, E::outQuad,
                                               E::inQuad, E::outQuad, {});
            }
        }
    }
    if (in) {
        in->OnDragged.Detach(this, &BakingActivityManager::UpdatePointer);
        in->OnReleased.Detach(this, &BakingActivityManager::Released);
    }
    if (m_audioSources.size() > 2 && m_audioSources[2]) {
        m_audioSources[2]->Stop();
    }
    FinishCakeButton();
    if (DraggableObject* b = bag.get()) {
        Tweens::PlayTweenRotation(b->Target(), ToEuler(startRotation), 0.3f, E::outQuad);
    }
    // Half a second outlasts the 0.3 second rotation tween, so the animator comes back only when
    // the bag is upright again. m_icingCake stays set for one second more, and taps, drops and
    // hovers start no icing until then.
    co_await Seconds(0.5f);
    if (Animator* a = bagAnim.get()) {
        a->SetEnabled(true);
    }
    co_await Seconds(1.f);
    m_icingCake = false;
}

} // namespace nuppi
