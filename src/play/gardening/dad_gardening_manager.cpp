/*
 * Brings Dad into the garden while a valid room is shown and turns what is handed to him into
 * saved ingredients or flowers in vases. Room transitions load and remove him, and while a valid
 * room is open each arrival of Nuppi can send him to the waiting spot nearest to her. Things reach
 * him by two routes: dropped straight on one of his recipients, or carried over by Nuppi after a
 * drop on her or a tap on him. Both routes end in the same two basket methods, which share one
 * rotating slot index. The view remembered between the start of her walk and her arrival ties a
 * delivery together.
 */
#include "play/gardening/dad_gardening_manager.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/components/look_at_override.h"
#include "foundation/tweens/tweens.h"
#include "play/gardening/garden_views.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/character/character_audio_clips.h"
#include "world/character/character_behaviour.h"
#include "world/character/walker_services.h"
#include "world/drag/basket.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/draggable_gravity.h"
#include "world/drag/holder.h"
#include "world/interaction/layer_masks_definitions.h"
#include "world/narrator/narrator_manager.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

#include <algorithm>
#include <limits>

namespace nuppi {
namespace {

// Where Nuppi stands to hand something to Dad: in front of him, and beside him.
constexpr Vec3 kInFront{0, 0, 1};
constexpr Vec3 kBeside{1, 0, 0};
// How far short of furniture in its way her step back ends: her body's half width and a little.
constexpr float kStepClearance = 0.5f;
// A step back shorter than this is not taken.
constexpr float kShortestStep = 0.2f;
constexpr int kIdleVariationDraws = 10;
constexpr int kIdleVariationBBelow = 5;

} // namespace

void DadGardeningManager::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("m_dadAssetPath", m_dadAssetPath);
    v("m_validEnvironments", m_validEnvironments);
    v("m_unloadOnTransition", m_unloadOnTransition);
    v("m_positions", m_positions);
    v("m_incentiveInterval", m_incentiveInterval);
    v("m_vases", m_vases);
    v("m_collectedItemSFX", m_collectedItemSFX);
    v("m_hummingSFX", m_hummingSFX);
}

void DadGardeningManager::OnStart() {
    if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
        rooms->BeginTransition.Attach(this, &DadGardeningManager::OnBeginTransition);
        rooms->EndTransition.Attach(this, &DadGardeningManager::OnEndTransition);
        // Remembers that the room events were attached, so OnDestroy detaches only what was hooked
        // here.
        m_hooked = true;
    }
    if (CharacterBehaviour* c = CharacterBehaviour::GetInstance()) {
        m_character = Ref<CharacterBehaviour>(*c);
        if (auto* r = c->object().GetComponent<Recipient>()) {
            r->OnDroppedObject.Attach(this, &DadGardeningManager::DropOnCharacter);
        }
    }
}

void DadGardeningManager::OnDestroy() {
    if (m_hooked) {
        // The room manager is looked up again because it may be gone before this component is;
        // then there is nothing to detach from.
        if (EnvironmentManager* rooms = EnvironmentManager::GetInstance()) {
            rooms->BeginTransition.Detach(this);
            rooms->EndTransition.Detach(this);
        }
    }
}

// A null room is never valid, and an empty list makes every room invalid, which keeps Dad out
// altogether.
bool DadGardeningManager::IsValid(const Environment* room) const {
    return room != nullptr &&
           std::any_of(m_validEnvironments.begin(), m_validEnvironments.end(),
                       [room](const Ref<Environment>& e) { return e.get() == room; });
}

// Loading happens as a transition begins and removal only as it ends, so Dad is there before the
// room is entered and stays in place while it is being left.
void DadGardeningManager::OnBeginTransition(const EnvironmentTransitionEventArgs& args) {
    CharacterBehaviour* c = m_character.get();
    if (IsValid(args.Environment)) {
        LoadDad();
        // Going from one valid room to another comes through here again; the flag keeps the
        // arrival listener from being attached twice.
        if (!m_followCamera && c) {
            c->OnArrivedAtPosition.Attach(this, &DadGardeningManager::GetCloserToCharacter);
            m_followCamera = true;
        }
    } else if (m_followCamera) {
        if (c) {
            c->OnArrivedAtPosition.Detach(this, &DadGardeningManager::GetCloserToCharacter);
        }
        m_followCamera = false;
    }
    // The null test matters: without it, a transition that names no room would equal an unset
    // m_unloadOnTransition and unload everything.
    if (args.Environment && args.Environment == m_unloadOnTransition.get()) {
        Unload();
    }
}

void DadGardeningManager::OnEndTransition() {
    EnvironmentManager* rooms = EnvironmentManager::GetInstance();
    if (!rooms || !IsValid(rooms->CurrentEnvirontment())) {
        KillDad();
    }
}

// Does nothing while Dad is loaded, so a move between two valid rooms keeps the same object along
// with its listeners and basket contents.
void DadGardeningManager::LoadDad() {
    if (Loaded()) {
        return;
    }
    auto prefab = Resources::TryLoad<Template>(m_dadAssetPath);
    SceneObject* dad = prefab ? prefab->Instantiate(world()) : nullptr;
    if (dad == nullptr) {
        log::Error("DadGardeningManager::LoadDad - No template '{}'.", m_dadAssetPath);
        return;
    }
    // Dad starts at the first waiting spot. Without one he stays where his template puts him.
    if (!m_positions.empty() && m_positions.front()) {
        dad->SetPosition(m_positions.front().get()->position());
    }
    m_dad = Ref<SceneObject>(*dad);
    // Wraps a component pointer in a Ref and turns null into an empty Ref of the same type. A
    // template lacking one of these parts still loads, because each use tests its Ref first.
    auto ref = [](auto* p) { return p ? decltype(Ref(*p))(*p) : decltype(Ref(*p))(); };
    m_animator = ref(dad->GetComponent<Animator>());
    m_navigator = ref(dad->GetComponent<NavigatorBehaviour>());
    m_headLookAt = ref(dad->GetComponentInChildren<LookAtOverride>(true));
    m_basketHolder = ref(dad->GetComponent<BasketHolder>());
    m_audioSourceSFX = ref(dad->GetComponent<AudioSource>());
    if (NavigatorBehaviour* walker = m_navigator.get()) {
        walker->OnMoveToPosition.Attach(this, &DadGardeningManager::DadWalkStarted);
        // Arrival and cancellation share one handler, so Dad returns to idling however his walk
        // ends.
        walker->OnArrivedAtPosition.Attach(this, [this](SceneObject&, Vec3) { DadWalkEnded(); });
        walker->OnCanceledMovement.Attach(this,
                                          [this](SceneObject&, Vec3, bool) { DadWalkEnded(); });
    }
    m_ingredientsRecipient.clear();
    // Every recipient on Dad takes drops, but only those that are also pressable take taps.
    for (Recipient* r : dad->GetComponentsInChildren<Recipient>(true)) {
        m_ingredientsRecipient.push_back(Ref<Recipient>(*r));
        r->OnDroppedObject.Attach(this, &DadGardeningManager::DropOnDad);
        if (auto* pressable = r->object().GetComponent<PressableObject>()) {
            pressable->OnClicked.Attach(this, &DadGardeningManager::TapOnDad);
        }
    }
}

void DadGardeningManager::KillDad() {
    // IdleVariation schedules itself again each time it runs, so pending calls have to be
    // cancelled or the chain would go on without Dad.
    CancelAllCalls();
    if (SceneObject* dad = m_dad.get()) {
        world().Destroy(*dad);
    }
    m_dad = {};
    m_ingredientsRecipient.clear();
}

void DadGardeningManager::DadWalkStarted(SceneObject& /*navigator*/, Vec3 /*destination*/,
                                         bool /*userInput*/) {
    HummingSfx();
    if (Animator* a = m_animator.get()) {
        // An Idle trigger left unused from the last stop could otherwise pull him out of the walk
        // animation at once.
        a->ResetTrigger("Idle");
        a->SetTrigger("Walk");
    }
    // Breaks the chain of idle variations for the length of the walk; DadWalkEnded starts it
    // again.
    CancelCall("IdleVariation");
    if (LookAtOverride* look = m_headLookAt.get()) {
        look->Stop();
    }
}

// Settles Dad after a walk: he turns to the active camera, the idle chain starts and his head
// follows Nuppi. The turn is skipped when there is no camera.
void DadGardeningManager::DadWalkEnded() {
    SceneObject* dad = m_dad.get();
    if (dad == nullptr) {
        return;
    }
    if (Animator* a = m_animator.get()) {
        a->SetTrigger("Idle");
    }
    CameraManager* cameras = CameraManager::GetInstance();
    if (Camera* active = cameras ? cameras->GetActiveCamera() : nullptr) {
        const Vec3 d = active->object().position() - dad->position();
        // Normalizing a vector of almost no length gives no usable direction, so he keeps his
        // heading when the camera is at his own position.
        if (glm::length(d) > 1e-4f) {
            Vec3 euler = ToEuler(LookRotation(glm::normalize(d)));
            euler.z = 0;
            Tweens::PlayTweenRotation(*dad, euler, kTurnTime, Tweens::EasingMode::outQuad);
        }
    }
    // The first variation after a walk has its own delay range; the later ones use the range in
    // IdleVariation.
    CallLater("IdleVariation", world().random().Range(kFirstIdleMin, kFirstIdleMax),
              &DadGardeningManager::IdleVariation);
    LookAtCharacter();
}

// Finds the waiting spot nearest to where Nuppi arrived. With spots 3 and 5 away from her the
// first wins, and on a tie the earlier entry stays, since only a smaller distance replaces it.
void DadGardeningManager::GetCloserToCharacter(SceneObject& /*navigator*/, Vec3 destination) {
    SceneObject* dad = m_dad.get();
    NavigatorBehaviour* walker = m_navigator.get();
    if (dad == nullptr || walker == nullptr) {
        return;
    }
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& spot : m_positions) {
        if (SceneObject* s = spot.get()) {
            const float d = glm::distance(s->position(), destination);
            if (d < best) {
                best = d;
                nearest = s;
            }
        }
    }
    // This measures Dad's own distance to the chosen spot, not to Nuppi: if he already stands
    // there, he isn't sent on a tiny walk with its humming and turn.
    if (nearest && glm::distance(dad->position(), nearest->position()) > kNearEnough) {
        walker->Move(nearest->position(), false);
    }
}

// Plays one variation and books the next, so a single call keeps Dad lively until a walk or his
// removal cancels it. The head look is stopped for the animation and comes back through the
// delayed LookAtCharacter.
void DadGardeningManager::IdleVariation() {
    if (LookAtOverride* look = m_headLookAt.get()) {
        look->Stop();
    }
    if (Animator* a = m_animator.get()) {
        // The draw decides between the two animations: 4 gives B, 5 gives A.
        const bool b = world().random().Range(0, kIdleVariationDraws) < kIdleVariationBBelow;
        a->SetTrigger(b ? "IdleVariationB" : "IdleVariationA");
    }
    CallLater("IdleVariation", world().random().Range(kIdleMin, kIdleMax),
              &DadGardeningManager::IdleVariation);
    CallLater("LookAtCharacter", kLookBackAfterIdle, &DadGardeningManager::LookAtCharacter);
}

void DadGardeningManager::LookAtCharacter() {
    LookAtOverride* look = m_headLookAt.get();
    CharacterBehaviour* c = m_character.get();
    if (look == nullptr || c == nullptr) {
        return;
    }
    // DropIngredientInBasket disables this component for the thank-you animation, so it must be
    // enabled here or his head would stay still afterwards.
    look->SetEnabled(true);
    if (LookAtOverride* hers = c->HeadLookAt.get()) {
        look->LookAt(hers->object());
    }
}

// --- Bringing things to Dad ---

void DadGardeningManager::DropOnCharacter(DraggableObject* draggable) {
    // A drop on Nuppi counts as a delivery only in a valid room with Dad loaded; otherwise this
    // handler leaves the object alone.
    EnvironmentManager* rooms = EnvironmentManager::GetInstance();
    if (draggable == nullptr || !rooms || !IsValid(rooms->CurrentEnvirontment()) || !Loaded()) {
        return;
    }
    auto* ingredient = draggable->object().GetComponent<IngredientView>();
    if (ingredient == nullptr) {
        return;
    }
    m_characterIngredientView = Ref<IngredientView>(*ingredient);
    // At most one of the two remembered views is set at a time. A plant left from an earlier
    // delivery must not survive next to the new ingredient.
    m_characterPlantView = {};
    CharacterDeliverToBasket(kBeside);
}

void DadGardeningManager::TapOnDad() {
    CharacterBehaviour* c = m_character.get();
    auto* holder = c ? c->object().GetComponent<Holder>() : nullptr;
    SceneObject* held = holder ? holder->HeldObject() : nullptr;
    if (held == nullptr || m_dad.get() == nullptr) {
        return;
    }
    m_characterIngredientView = {};
    m_characterPlantView = {};
    // The ingredient is looked for first because a harvested vegetable has both views; testing for
    // the plant first would send it to a vase as a flower.
    if (auto* ingredient = held->GetComponentInChildren<IngredientView>(true)) {
        m_characterIngredientView = Ref<IngredientView>(*ingredient);
    } else if (auto* plant = held->GetComponentInChildren<GardenPlantView>(true)) {
        m_characterPlantView = Ref<GardenPlantView>(*plant);
    } else {
        return;
    }
    // Stopped on his way, Dad turns to face the camera, so his right hand will be screen left
    // whichever way he was heading.
    NavigatorBehaviour* walker = m_navigator.get();
    CharacterDeliverToBasket(walker && walker->Moving() ? kBeside : m_dad.get()->right());
}

// Sends Nuppi to a point by Dad and listens for how the walk ends. The goal is one unit along z
// from him plus the offset: with Dad at (2, 0, 3) and kBeside it is (3, 0, 4).
void DadGardeningManager::CharacterDeliverToBasket(const Vec3& offset) {
    CharacterBehaviour* c = m_character.get();
    SceneObject* dad = m_dad.get();
    if (c == nullptr || dad == nullptr) {
        return;
    }
    // Clears the listeners of a delivery already under way, so a second tap doesn't attach them
    // twice. The remembered view was set by the caller and must survive this.
    StopDelivery();
    c->OnArrivedAtPosition.Attach(this, &DadGardeningManager::ArrivedAtDad);
    c->Move(dad->position() + kInFront + offset, false);
    // Attached after Move, so that events raised while this walk is being set up don't reach the
    // cancel handler.
    c->OnMoveToPosition.Attach(this, &DadGardeningManager::CancelIngredientDelivery);
    c->OnChangedPath.Attach(this, &DadGardeningManager::CancelIngredientDelivery);
    c->OnCanceledMovement.Attach(this, &DadGardeningManager::CancelIngredientDelivery);
    // The goal was computed from where Dad is now, so he has to stay there until she comes.
    if (NavigatorBehaviour* walker = m_navigator.get()) {
        walker->Stop();
    }
}

// Detaches each handler by name, because GetCloserToCharacter listens to the same arrival event
// for this object and must stay attached. The remembered views are left alone; callers clear them
// when the delivery is over.
void DadGardeningManager::StopDelivery() {
    if (CharacterBehaviour* c = m_character.get()) {
        c->OnArrivedAtPosition.Detach(this, &DadGardeningManager::ArrivedAtDad);
        c->OnMoveToPosition.Detach(this, &DadGardeningManager::CancelIngredientDelivery);
        c->OnChangedPath.Detach(this, &DadGardeningManager::CancelIngredientDelivery);
        c->OnCanceledMovement.Detach(this, &DadGardeningManager::CancelIngredientDelivery);
    }
}

void DadGardeningManager::CancelIngredientDelivery(SceneObject& /*navigator*/, Vec3 /*destination*/,
                                                   bool userInput) {
    // Only the player's own input calls off a delivery. Moves started by code pass through without
    // effect.
    if (!userInput) {
        return;
    }
    StopDelivery();
    m_characterIngredientView = {};
    m_characterPlantView = {};
}

void DadGardeningManager::ArrivedAtDad(SceneObject& /*navigator*/, Vec3 /*destination*/) {
    CharacterBehaviour* c = m_character.get();
    auto* holder = c ? c->object().GetComponent<Holder>() : nullptr;
    if (IngredientView* ingredient = m_characterIngredientView.get()) {
        if (holder) {
            // Her holder lets go before the basket methods give the object a new parent.
            holder->Drop();
        }
        DropIngredientInBasket(ingredient);
    } else if (GardenPlantView* flower = m_characterPlantView.get()) {
        if (holder) {
            holder->Drop();
        }
        DroppedFlowerInBasket(flower);
    }
    // Must come before the step back: with the listener still attached, the arrival of that step
    // would run this method again and send her another step back.
    StopDelivery();
    m_characterIngredientView = {};
    m_characterPlantView = {};
    if (c) {
        const Vec3 at = c->object().position();
        const float step = StepBackLength(at);
        if (step >= kShortestStep) {
            c->Move(at + Vec3(0, 0, step), false);
        }
    }
}

float DadGardeningManager::StepBackLength(const Vec3& from) const {
    // Furniture in the way (the raised bed, when Dad stood behind it) ends the step short of it:
    // walking round it would take her far from Dad, to the lawn's front edge.
    LayerMasksDefinitions* masks = LayerMasksDefinitions::GetInstance();
    if (masks == nullptr) {
        return kStepBack;
    }
    RaycastHit hit;
    const Ray lane{from + Vec3(0, kObstacleRayHeight, 0), Vec3(0, 0, 1)};
    // The ray reaches beyond the full step by the clearance, so furniture just behind its end
    // still shortens it. A hit at 0.6 leaves 0.1, which the caller finds too short to take; a hit
    // at 0.3 gives -0.2, clamped to 0.
    if (Physics::Raycast(lane, hit, kStepBack + kStepClearance, masks->furnitureLayerMask)) {
        return std::clamp(hit.distance - kStepClearance, 0.f, kStepBack);
    }
    return kStepBack;
}

void DadGardeningManager::DropOnDad(DraggableObject* draggable) {
    if (draggable == nullptr) {
        return;
    }
    SceneObject& target = draggable->Target();
    if (auto* ingredient = target.GetComponentInChildren<IngredientView>(true)) {
        DropIngredientInBasket(ingredient);
    } else {
        // The plant may be null here when the object is neither kind; DroppedFlowerInBasket
        // returns early on null.
        DroppedFlowerInBasket(target.GetComponent<GardenPlantView>());
    }
}

// Puts an object in the next basket slot, replacing what lies there. With three slots the fourth
// object lands in slot 0 and the first is destroyed. Without a basket or slots the object itself
// is destroyed, as its effect on inventory or vase is already done.
void DadGardeningManager::IntoBasketSlot(SceneObject& target, const Vec3& offset,
                                         const Vec3& euler) {
    BasketHolder* basket = m_basketHolder.get();
    if (basket == nullptr || basket->basketSlots.empty()) {
        world().Destroy(target);
        return;
    }
    // The index outlives Dad, so it is wrapped first in case a newly loaded basket has fewer
    // slots.
    m_basketIndex %= static_cast<int>(basket->basketSlots.size());
    SceneObject* slot = basket->basketSlots[static_cast<size_t>(m_basketIndex)].get();
    if (slot && slot->childCount() > 0) {
        world().Destroy(slot->child(0));
    }
    // From here on the object is only for show: colliders, tweens and gravity are switched off so
    // nothing can hit it or move it out of its slot.
    for (Collider* c : target.GetComponentsInChildren<Collider>(true)) {
        c->SetEnabled(false);
    }
    Tweens::StopTweens(target);
    target.SetParent(slot, true);
    for (DraggableGravity* g : target.GetComponentsInChildren<DraggableGravity>(true)) {
        g->SetEnabled(false);
    }
    // Local values count from the slot, so they are set after the change of parent.
    target.SetLocalPosition(offset);
    target.SetLocalEulerAngles(euler);
    log::Info("Basket Index {}", m_basketIndex);
    m_basketIndex = (m_basketIndex + 1) % static_cast<int>(basket->basketSlots.size());
}

// Records the ingredient first and only then deals with speech, basket and animation, so the gain
// doesn't depend on any of those being available.
void DadGardeningManager::DropIngredientInBasket(IngredientView* ingredient) {
    log::Info("DadGardeningManager::DropIngredientInBasket - {}",
              ingredient ? ingredient->ModelId() : std::string("none"));
    if (ingredient == nullptr) {
        return;
    }
    const Ingredient& model = ingredient->Model();
    Inventory::SaveIngredient(model);
    AnalyticsManager::Instance().GardenBasketDrop(model.ItemID);
    InventoryManager& inventory = InventoryManager::Instance();
    const std::string id = model.ItemID;
    // The ingredient is saved on each drop, but the edible item is added only when none of that
    // name is in the inventory.
    if (!inventory.First<EdibleItem>([&id](const EdibleItem& e) { return e.Name == id; })) {
        inventory.Add(std::make_shared<EdibleItem>(id));
        inventory.Serialize();
    }
    SceneObject* target = &ingredient->Target();
    if (auto* plantView = target->GetComponent<GardenPlantView>()) {
        // A harvested vegetable: the ingredient goes in, the plant around it goes.
        ingredient->SetTarget(&ingredient->object());
        // The ingredient must leave the plant before the plant is destroyed, or it would be
        // destroyed along with it.
        ingredient->object().SetParent(nullptr, true);
        world().Destroy(plantView->object());
        target = &ingredient->object();
    }
    const float now = static_cast<float>(world().time().time);
    // The tutorial line and the thanks share this interval. With an interval of 30 and the last
    // one at 100, a drop at 130 stays silent and one at 131 may speak.
    if (now - m_lastIncentive > m_incentiveInterval) {
        TutorialManager* tutorial = TutorialManager::Instance();
        NarratorManager* narrator = NarratorManager::GetInstance();
        CharacterBehaviour* c = m_character.get();
        CharacterBehaviourAudioClips* clips = c ? c->AudioClips() : nullptr;
        if (tutorial && !tutorial->DayTwoItemDropBasket()) {
            if (narrator && clips) {
                narrator->StartDialog(LineAt(clips->Garden.TutorialDropInBasket, 0),
                                      LineAt(clips->Garden.TutorialDropInBasket, 1));
            }
            tutorial->SetDayTwoItemDropBasket(true);
        } else if (narrator && clips && !clips->Garden.BasketDropIngredient.empty()) {
            // After the tutorial, a word of thanks now and then, never more than once per interval.
            narrator->StartDialog(NextLine(clips->Garden.BasketDropIngredient));
        }
        m_lastIncentive = now;
    }
    ingredient->SetEnabled(true);
    IntoBasketSlot(*target, ingredient->carriedOffset, ingredient->carriedEulerAngles);
    if (LookAtOverride* look = m_headLookAt.get()) {
        look->Stop();
    }
    NavigatorBehaviour* walker = m_navigator.get();
    // Dad gives thanks only while standing, since the gesture would break into his walk. His head
    // look is disabled for it and returns with the delayed LookAtCharacter.
    if (walker && !walker->Moving()) {
        if (LookAtOverride* look = m_headLookAt.get()) {
            look->SetEnabled(false);
        }
        if (Animator* a = m_animator.get()) {
            a->SetTrigger("Acknowledge");
        }
        CallLater("LookAtCharacter", kLookBackAfterThanks, &DadGardeningManager::LookAtCharacter);
    }
    CollectItemSfx();
}

// Splits the flower in two: its model goes to a vase, while the object the child carried goes in
// the basket for show. Unlike an ingredient, it adds nothing to the inventory here.
void DadGardeningManager::DroppedFlowerInBasket(GardenPlantView* plant) {
    log::Info("DadGardeningManager::DroppedFlowerInBasket - {}",
              plant ? plant->ItemID() : std::string("none"));
    if (plant == nullptr || !plant->GetModel()) {
        return;
    }
    // GetVaseIndex divides by the number of vases, so it may only be called when there is at least
    // one.
    if (!m_vases.empty()) {
        if (Vase* vase = m_vases[static_cast<size_t>(GetVaseIndex())].get()) {
            vase->SetPlant(plant->GetModel());
        }
    }
    IntoBasketSlot(plant->Target(), plant->carriedOffset, plant->carriedEulerAngles);
    log::Info("Flower put in Vase.");
    CollectItemSfx();
}

int DadGardeningManager::GetVaseIndex() {
    const int n = static_cast<int>(m_vases.size());
    for (int i = 0; i < n; ++i) {
        if (Vase* v = m_vases[static_cast<size_t>(i)].get(); v && !v->HasPlant()) {
            m_currentVaseIndex = i;
        }
    }
    // An empty vase found above takes precedence over the running index. Once all are filled they
    // are replaced in turn: with three vases and the index at 2, this returns 2, then 0.
    const int index = m_currentVaseIndex % n;
    m_currentVaseIndex = (index + 1) % n;
    return index;
}

// Humming and collecting share one audio source, so a new clip takes the place of the one set
// before.
void DadGardeningManager::PlaySfxClip(const std::shared_ptr<AudioClip>& clip, float delay,
                                      bool loop) {
    AudioSource* source = m_audioSourceSFX.get();
    if (source == nullptr || !clip) {
        return;
    }
    source->clip = clip;
    source->loop = loop;
    source->PlayDelayed(delay);
}

void DadGardeningManager::HummingSfx() {
    if (m_hummingSFX.empty()) {
        return;
    }
    // Clips play in list order and start over: two clips give 0, 1, 0. The empty list is ruled out
    // above because the remainder needs a size above zero.
    PlaySfxClip(m_hummingSFX[m_hummingSfxIndex % m_hummingSFX.size()], 0.f, false);
    m_hummingSfxIndex = (m_hummingSfxIndex + 1) % m_hummingSFX.size();
}

void DadGardeningManager::CollectItemSfx() {
    if (m_collectedItemSFX.empty()) {
        return;
    }
    PlaySfxClip(m_collectedItemSFX[m_collectedItemSfxIndex % m_collectedItemSFX.size()], 0.f,
                false);
    // Collect sounds keep their own index, so humming in between doesn't disturb their order.
    m_collectedItemSfxIndex = (m_collectedItemSfxIndex + 1) % m_collectedItemSFX.size();
}

} // namespace nuppi
