/*
 * Decides where the gardening tools and seeds may be dropped, and runs the watering effects and
 * the life of a seed. Each fit test asks the base class first and then reads the garden slot
 * behind the recipient. A seed bag makes a seed when the pressed finger slides off it: CollectSeed
 * starts SlideOut, which gets a copy from GetSeed, gives it the bag's recipients and passes the
 * press on to it. The seed remembers where it was made, and when released flies back there and is
 * destroyed.
 */
#include "play/gardening/gardening_tools.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/particles.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/tweens/tweens.h"
#include "play/gardening/garden_views.h"
#include "world/character/character_behaviour.h"
#include "world/drag/recipient.h"
#include "world/interaction/input_handler.h"
#include "world/interaction/world_interaction_manager.h"

#include <algorithm>

namespace nuppi {
namespace {

// Null covers both a recipient that is no garden slot and a slot view that has no model yet, so
// callers need a single check before they read the slot.
GardenSlot* SlotOf(Recipient& recipient) {
    auto* view = recipient.object().GetComponent<GardenSlotView>();
    return view && view->ModelPtr() ? &view->Model() : nullptr;
}

} // namespace

bool Trowel::FitOnRecipient(Recipient& recipient) {
    if (!DraggableObject::FitOnRecipient(recipient)) {
        return false;
    }
    GardenSlot* slot = SlotOf(recipient);
    return slot && !slot->Plant && !slot->Dug;
}

void WateringCan::Fields(FieldVisitor& v) {
    DraggableObject::Fields(v);
    v("m_animator", m_animator);
    v("m_audioSource", m_audioSource);
    v("m_waterParticles", m_waterParticles);
}

bool WateringCan::FitOnRecipient(Recipient& recipient) {
    if (!DraggableObject::FitOnRecipient(recipient)) {
        return false;
    }
    GardenSlot* slot = SlotOf(recipient);
    return slot && slot->Plant && !slot->Watered && !slot->Plant->Ripe();
}

// The idle call is timed here, so the caller needs no second call to end the tipping. A duration
// of 0.4 is raised to 1 second, while 3 stays 3.
void WateringCan::PlayWatering(float duration) {
    if (Animator* a = m_animator.get()) {
        a->SetTrigger("Watering");
    }
    if (AudioSource* source = m_audioSource.get()) {
        if (AudioManager* audio = AudioManager::GetInstance()) {
            audio->PlaySound(source, source->clip, true);
        }
    }
    CallLater("PlayIdle", std::max(duration, kMinWatering), &WateringCan::PlayIdle);
}

void WateringCan::StartParticles() {
    if (ParticleSystem* p = m_waterParticles.get()) {
        p->Play();
    }
    if (AudioSource* source = m_audioSource.get()) {
        if (AudioManager* audio = AudioManager::GetInstance()) {
            audio->PlaySound(source, source->clip, true);
        }
    }
}

void WateringCan::StopParticles() {
    if (ParticleSystem* p = m_waterParticles.get()) {
        p->Stop();
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->StopSound(m_audioSource.get());
    }
}

// Ends the animation and the sound but leaves the particles alone; those run until StopParticles.
void WateringCan::PlayIdle() {
    if (Animator* a = m_animator.get()) {
        a->SetTrigger("Idle");
    }
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->StopSound(m_audioSource.get());
    }
}

// --- Seeds ---

void SeedView::Fields(FieldVisitor& v) {
    DraggableObject::Fields(v);
    v("plant", plant);
}

// The copy is made on the first call and shared by later ones, so each caller works on the same
// plant. Changes to the template record after that first call no longer reach it.
std::shared_ptr<GardenPlant> SeedView::Plant() {
    if (!m_plant) {
        m_plant = std::make_shared<GardenPlant>(plant);
    }
    return m_plant;
}

// Call this after the seed has been placed, because the position at this moment is the one it
// flies back to.
void SeedView::Setup() {
    m_spawnPoint = object().position();
    OnReleased.Attach(this, &SeedView::FlyBack);
}

void SeedView::FlyBack() {
    SceneObject& target = Target();
    // A tween still running on the target would pull against the flight back.
    Tweens::StopTweens(target);
    // The seed can be destroyed by other code during the flight, so the callback holds a Ref and
    // checks it instead of keeping a bare pointer.
    Ref<SeedView> self(*this);
    Tweens::PlayTweenPosition(target, m_spawnPoint, 0.f, kFlyBack, Tweens::EasingMode::outQuad,
                              Tweens::EasingMode::inQuad, Tweens::EasingMode::outQuad, [self] {
                                  if (SeedView* s = self.get()) {
                                      s->DestroySeed();
                                  }
                              });
}

bool SeedView::FitOnRecipient(Recipient& recipient) {
    if (!DraggableObject::FitOnRecipient(recipient)) {
        return false;
    }
    // For a slot the slot's own state decides; the character test below is reached only by
    // recipients without one.
    if (GardenSlot* slot = SlotOf(recipient)) {
        // A slot sown from the bag stays dug until harvested: only an empty one takes a seed.
        return slot->Dug && !slot->Plant;
    }
    return recipient.object().GetComponent<CharacterBehaviour>() != nullptr;
}

void SeedView::DestroySeed() {
    world().Destroy(object());
}

void SeedBag::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("seedViewPrefab", seedViewPrefab);
    v("animator", animator);
}

void SeedBag::OnStart() {
    OnHoverExit.Attach(this, &SeedBag::CollectSeed);
    OnPressed.Attach(this, [this] { m_pressed = true; });
    OnReleased.Attach(this, [this] { m_pressed = false; });
    // The press router keeps a hover while the finger moves onto bare lawn, so the bag also
    // watches the finger itself: once it is off the bag, the seed comes out.
    if (InputHandler* input = InputHandler::GetInstance()) {
        input->OnDragged.Attach(this, [this](Vec2 position, Vec2) {
            WorldInteractionManager* router = WorldInteractionManager::GetInstance();
            // Any result other than this bag counts as off the bag, including no candidate at all.
            if (m_pressed && router && router->FindPressCandidate(position) != this) {
                CollectSeed();
            }
        });
    }
}

// A null list is ignored, so the member stays non-null and SlideOut can walk it unchecked. The
// list is shared with the caller, not copied: entries added later reach the next seed.
void SeedBag::SetSpecifiedRecipients(std::shared_ptr<std::vector<Ref<Recipient>>> recipients) {
    if (recipients) {
        m_specifiedRecipients = std::move(recipients);
    }
}

void SeedBag::CollectSeed() {
    if (m_pressed && !m_sliding) {
        // Set before the routine starts, because a hover exit and a drag can both arrive in one
        // frame and must give one seed between them.
        m_sliding = true;
        StartRoutine(SlideOut());
    }
}

void SeedBag::PuffClose() {
    if (Animator* a = animator.get()) {
        a->SetTrigger("PuffClose");
    }
}

SeedView* SeedBag::GetSeed() {
    if (seedViewPrefab.empty()) {
        return nullptr;
    }
    const int n = static_cast<int>(seedViewPrefab.size());
    // A single template is taken without drawing a random number.
    const int pick = n > 1 ? world().random().Range(0, n) : 0;
    const auto& prefab = seedViewPrefab[static_cast<size_t>(pick)];
    SceneObject* copy = prefab ? prefab->Instantiate(world()) : nullptr;
    auto* seed = copy ? copy->GetComponent<SeedView>() : nullptr;
    if (seed == nullptr) {
        log::Error("SeedBag::GetSeed - The seed template holds no seed.");
        // The copy is already in the world at this point, so it has to be removed when it turns
        // out to hold no seed.
        if (copy != nullptr) {
            world().Destroy(*copy);
        }
        return nullptr;
    }
    // Must come before Setup, which records this position as the place to return to.
    copy->SetPosition(object().position() + Vec3(0, kSeedRise, 0));
    seed->Setup();
    return seed;
}

Routine SeedBag::SlideOut() {
    // The one-frame wait lets a release cancel the slide: if the finger lifts meanwhile, m_pressed
    // is false and no seed is made.
    co_await NextFrame();
    m_sliding = false;
    if (!m_pressed) {
        co_return;
    }
    SeedView* seed = GetSeed();
    if (seed == nullptr) {
        co_return;
    }
    // The recipients are handed over before the seed is pressed, so it knows its targets when the
    // drag begins. Refs whose object is gone are skipped.
    for (const Ref<Recipient>& r : *m_specifiedRecipients) {
        if (Recipient* recipient = r.get()) {
            seed->AddSpecifiedRecipient(*recipient);
        }
    }
    // The finger went down on the bag and not on the seed, so the press has to be passed on by
    // code.
    seed->Pressed();
    if (WorldInteractionManager* router = WorldInteractionManager::GetInstance()) {
        router->ManualPress(*seed);
    }
    OnCollectedSeed(*seed);
    log::Info("Colledted Seed {}", seed->object().name());
    // Moving the same finger further gives no second seed; the bag must be pressed again first.
    m_pressed = false;
    PuffClose();
}

} // namespace nuppi
