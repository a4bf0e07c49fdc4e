/*
 * Keeps the fish bowl or tank in step with the inventory, lets the fish swim, and runs feeding and
 * cleaning. The manager counts the owned items, shows the container for that level and fills it
 * with fish copies, which then move themselves after each frame. Dirt appears at the start of a
 * day and is rubbed off by dragging; the last spot raises OnCleanedTank, whose handler stores the
 * day for later comparison. A click sends the character to the feeding place, and the arrival
 * event starts the timed calls for eating and food. Walking and rubbing are listened to just while
 * needed.
 */
#include "play/fish/fish_tank.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/camera/camera_manager.h"
#include "foundation/core/saved_keys.h"
#include "foundation/tweens/tweens.h"
#include "state/items/inventory_manager.h"
#include "state/items/item_types.h"
#include "state/time/time_controller.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/input_handler.h"
#include "world/narrator/narrator_manager.h"

#include <algorithm>
#include <cmath>

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;

// Masks are written in scene files as plain numbers, as the cameras' culling masks are.
void VisitMask(FieldVisitor& v, const char* name, LayerMask& mask) {
    // The copy goes in and comes back out, so one function serves both directions: a visitor that
    // writes leaves bits alone, and one that reads changes them.
    int bits = static_cast<int>(mask);
    v(name, bits);
    mask = static_cast<LayerMask>(bits);
}

void SetFirstRendererColor(SceneObject& o, const Color& color) {
    if (auto* r = o.GetComponentInChildren<Renderer>(true)) {
        if (auto m = r->material()) {
            m->color = color;
        }
    }
}

} // namespace

// --- The bowl or tank ---

void FishTankView::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("fishPivots", fishPivots);
    v("fishEatingPivot", fishEatingPivot);
    v("characterFeedingPivot", characterFeedingPivot);
    v("dirtySpots", dirtySpots);
    v("particleSystem", particleSystem);
}

// --- One fish ---

void FishView::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("eating", eating);
}

void FishView::OnStart() {
    randomTime = world().random().Range(0.f, kMaxPhase);
}

// Until this is called the references are empty and AfterFrame leaves the fish alone. The fish is
// put on its pivot at once, so that it does not glide there from wherever the copy was made.
// Without an eatingPivot it still plays its eating animation but stays where it is.
void FishView::SetPosition(SceneObject& pivot, SceneObject* eatingPivot) {
    m_pivot = Ref<SceneObject>(pivot);
    m_eatingPivot = eatingPivot ? Ref<SceneObject>(*eatingPivot) : Ref<SceneObject>();
    m_transform = Ref<SceneObject>(object());
    object().SetPosition(pivot.position());
}

void FishView::Trigger(const char* name) {
    if (auto* a = object().GetComponentInChildren<Animator>()) {
        a->SetTrigger(name);
    }
}

// A second meal during the first restarts the time. Without the cancel, the older StopEating would
// end the new meal too early.
void FishView::Eat() {
    if (eating) {
        CancelCall("StopEating");
    }
    Trigger("Eating");
    eating = true;
    CallLater("StopEating", kEatingTime, &FishView::StopEating);
}

void FishView::StopEating() {
    eating = false;
    Trigger("Idle");
}

// Moves the fish a share of the way to a swaying target each frame, so a change of target, such as
// the start of a meal, becomes a glide and not a jump. While eating it takes the food's height and
// tilts; otherwise it bobs round its pivot, with randomTime shifting its rhythm against the
// others.
void FishView::AfterFrame() {
    SceneObject* pivot = m_pivot.get();
    SceneObject* self = m_transform.get();
    if (pivot == nullptr || self == nullptr) {
        return;
    }
    const float t = static_cast<float>(world().time().time);
    const float f = world().time().deltaTime * kFollowRate;
    const Vec3 at = pivot->position();
    const float sway = at.x + kDrift * std::sin(kSwayRate * t + randomTime);
    SceneObject* food = m_eatingPivot.get();
    if (eating && food) {
        const Vec3 target{sway, food->position().y, at.z};
        self->SetPosition(Lerp(self->position(), target, f));
        const Vec3 nose = pivot->eulerAngles() - Vec3(kEatingTilt, 0, 0);
        self->SetRotation(Nlerp(self->rotation(), FromEuler(nose), f));
    } else if (!eating) {
        const Vec3 target{sway, at.y + kDrift * std::sin(t + randomTime), at.z};
        self->SetPosition(Lerp(self->position(), target, f));
        self->SetRotation(Nlerp(self->rotation(), pivot->rotation(), f));
    }
}

// --- The manager ---

void FishTankManager::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("m_fishTemplate", m_fishTemplate);
    v("m_fishFoodTemplate", m_fishFoodTemplate);
    v("m_fishTanks", m_fishTanks);
    v("m_fishColors", m_fishColors);
    v("m_dirtTemplate", m_dirtTemplate);
    VisitMask(v, "dirtLayerMask", dirtLayerMask);
    v("m_audioSourceSFX", m_audioSourceSFX);
    v("m_cleaningFinishSFX", m_cleaningFinishSFX);
}

void FishTankManager::OnStart() {
    Setup();
    TimeController::Instance().OnDayStarted.Attach(this,
                                                   &FishTankManager::TimeController_DayStarted);
    ListenToTanks(true);
    InventoryManager::Instance().ItemAdded.Attach(this, &FishTankManager::ItemAdded);
    OnCleanedTank.Attach(this, &FishTankManager::FishTankManager_OnCleanedTank);
}

void FishTankManager::OnDestroy() {
    if (TimeController::Exists()) {
        TimeController::Instance().OnDayStarted.Detach(this,
                                                       &FishTankManager::TimeController_DayStarted);
    }
    if (InventoryManager::Exists()) {
        InventoryManager::Instance().ItemAdded.Detach(this, &FishTankManager::ItemAdded);
    }
    ListenToTanks(false);
    ListenToWalk(false, false);
    ListenToRub(false);
    OnCleanedTank.Detach(this, &FishTankManager::FishTankManager_OnCleanedTank);
}

// Hidden containers are listened to as well, so changing from bowl to tank needs no new attaching;
// the handlers work on ShownView, whichever container called.
void FishTankManager::ListenToTanks(bool listen) {
    for (const Ref<FishTankView>& ref : m_fishTanks) {
        FishTankView* view = ref.get();
        if (view == nullptr) {
            continue;
        }
        if (listen) {
            view->OnClicked.Attach(this, &FishTankManager::FeedFish);
            view->OnPressed.Attach(this, &FishTankManager::FishTank_Pressed);
            view->OnReleased.Attach(this, &FishTankManager::FishTank_Released);
        } else {
            view->OnClicked.Detach(this, &FishTankManager::FeedFish);
            view->OnPressed.Detach(this, &FishTankManager::FishTank_Pressed);
            view->OnReleased.Detach(this, &FishTankManager::FishTank_Released);
        }
    }
}

// A bowl or a tank counts as one fish besides setting the level, so a bowl and two fish items give
// 3 fish. Without an inventory the counters keep their defaults.
FishTankManager::Counters FishTankManager::GetCounters() {
    Counters c;
    if (!InventoryManager::Exists()) {
        return c;
    }
    for (const auto& item : InventoryManager::Instance().All<FishActivityItem>()) {
        switch (item->FishItemType) {
        case FishItemType::Bowl:
        case FishItemType::Tank:
            c.level = static_cast<int>(item->FishItemType);
            ++c.fish;
            break;
        case FishItemType::Fish:
            ++c.fish;
            break;
        }
    }
    return c;
}

int FishTankManager::GetLastCleanUpDay() {
    return SettingsStore::Current().GetInt(kCleanUpKey, kDefaultCleanUpDay);
}

// Level 1 is entry 0 of m_fishTanks. For level 0 the index wraps to a huge number, which the test
// below turns away before anything is read. Null means that nothing is owned or that the scene has
// no container for the level, so callers have to test for it.
FishTankView* FishTankManager::ShownView() const {
    const size_t index = static_cast<size_t>(m_fishTankLevel - 1);
    if (m_fishTankLevel <= 0 || index >= m_fishTanks.size()) {
        return nullptr;
    }
    return m_fishTanks[index].get();
}

void FishTankManager::ClearFish() {
    for (const Ref<FishView>& fish : m_fishes) {
        if (FishView* f = fish.get()) {
            world().Destroy(f->object());
        }
    }
    m_fishes.clear();
    // Forgetting the view as well makes the comparison in Setup fail, so the next call builds the
    // fish afresh.
    m_fishesView = {};
}

// Can be called repeatedly: it runs at the start, on each new day and when a fish item arrives,
// and leaves the fish alone when their number and container already match.
void FishTankManager::Setup() {
    const Counters counters = GetCounters();
    m_fishTankLevel = counters.level;
    FishTankView* bowl = m_fishTanks.size() > 0 ? m_fishTanks[0].get() : nullptr;
    FishTankView* tank = m_fishTanks.size() > 1 ? m_fishTanks[1].get() : nullptr;
    if (bowl) {
        bowl->object().SetActive(m_fishTankLevel == 1);
    }
    if (tank) {
        tank->object().SetActive(m_fishTankLevel == 2);
    }
    FishTankView* view = ShownView();
    if (view == nullptr) {
        return;
    }
    // A fish needs a place and a colour of its own: more fish than either are not shown.
    const int shown = std::min({counters.fish, static_cast<int>(view->fishPivots.size()),
                                static_cast<int>(m_fishColors.size())});
    // With 5 fish owned, 4 pivots and 6 colours, 4 are shown; if 4 already swim in this view
    // nothing needs doing, and they keep their places and rhythm.
    if (shown == static_cast<int>(m_fishes.size()) && m_fishesView.get() == view) {
        return;
    }
    if (shown < counters.fish) {
        log::Info("FishTankManager::Setup - {} fish owned, {} fit in the {}.", counters.fish, shown,
                  view->object().name());
    }
    ClearFish();
    m_fishesView = Ref<FishTankView>(*view);
    if (!m_fishTemplate) {
        return;
    }
    for (int i = 0; i < shown; ++i) {
        SceneObject* pivot = view->fishPivots[static_cast<size_t>(i)].get();
        if (pivot == nullptr) {
            continue;
        }
        SceneObject* copy = m_fishTemplate->Instantiate(world(), &view->object());
        if (copy == nullptr) {
            continue;
        }
        auto* fish = copy->GetComponent<FishView>();
        if (fish == nullptr) {
            world().Destroy(*copy);
            continue;
        }
        fish->SetPosition(*pivot, view->fishEatingPivot.get());
        // Pivot and colour share the index, so a fish has the same place and colour after a
        // rebuild in the same container.
        SetFirstRendererColor(*copy, m_fishColors[static_cast<size_t>(i)]);
        m_fishes.emplace_back(*fish);
    }
    log::Info("FishTankManager - The fish are ready: {} in the {}.", m_fishes.size(),
              view->object().name());
}

void FishTankManager::ItemAdded(const std::shared_ptr<InventoryItem>& item) {
    if (item && item->itemType == ItemType::Fish) {
        Setup();
    }
}

void FishTankManager::TimeController_DayStarted(int) {
    m_fishFedToday = false;
    Setup();
    const int day = TimeController::Instance().Day();
    // The glass stays clean up to and including kCleanDays after the last cleaning. The count test
    // keeps a second layer from being laid over spots not yet rubbed off.
    if (day - GetLastCleanUpDay() > kCleanDays && m_dirtCount == 0) {
        SetDirtyFishTank();
    }
    if (m_fishTankLevel > 0) {
        log::Info("FishTankManager - Day {}: the glass is {} (last cleaned on day {}).", day,
                  m_dirtCount > 0 ? "dirty" : "clean", GetLastCleanUpDay());
    }
}

// --- Dirt and cleaning ---

void FishTankManager::SetDirtyFishTank() {
    FishTankView* view = ShownView();
    if (view == nullptr || !m_dirtTemplate) {
        return;
    }
    for (const Ref<SceneObject>& ref : view->dirtySpots) {
        SceneObject* spot = ref.get();
        if (spot == nullptr) {
            continue;
        }
        SceneObject* dirt = m_dirtTemplate->Instantiate(world(), &view->object());
        if (dirt == nullptr) {
            continue;
        }
        // Each spot gets a random whole multiple of kDirtTurn about its own z axis, and a random
        // alpha below, so that copies of one template look different.
        const float turn = kDirtTurn * static_cast<float>(world().random().Range(0, kDirtTurns));
        dirt->SetPositionAndRotation(spot->position(),
                                     spot->rotation() * AngleAxis(turn, Vec3(0, 0, 1)));
        SetFirstRendererColor(*dirt,
                              Color{1, 1, 1, world().random().Range(kDirtMinAlpha, kDirtMaxAlpha)});
        // Counts only spots really made. One counted for an empty reference or a failed copy could
        // not be rubbed off, and the count would never come down to zero.
        ++m_dirtCount;
    }
    log::Info("FishTankManager::SetDirtyFishTank - {} spots on the {}.", m_dirtCount,
              view->object().name());
}

void FishTankManager::ListenToRub(bool listen) {
    InputHandler* input = InputHandler::GetInstance();
    if (input == nullptr) {
        return;
    }
    // Detaching first keeps the handler from being attached twice, which would handle each drag
    // two times.
    input->OnDragged.Detach(this, &FishTankManager::RubbingFishTank);
    if (listen) {
        input->OnDragged.Attach(this, &FishTankManager::RubbingFishTank);
    }
}

void FishTankManager::FishTank_Pressed() {
    if (m_dirtCount <= 0 || m_cleaning) {
        return;
    }
    m_cleaning = true;
    ListenToRub(true);
}

void FishTankManager::FishTank_Released() {
    if (!m_cleaning) {
        return;
    }
    m_cleaning = false;
    ListenToRub(false);
}

// Casts a ray from the finger against dirtLayerMask, so at most one spot goes for each drag event.
// The count falls at once while the spot is still fading, so the last spot finishes the cleaning
// without waiting for its fade.
void FishTankManager::RubbingFishTank(Vec2 position, Vec2) {
    CameraManager* cameras = CameraManager::GetInstance();
    Camera* camera = cameras ? cameras->GetActiveCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    RaycastHit hit;
    if (!PhysicsWorld::Of(world()).Raycast(camera->ScreenPointToRay(position), hit, kRubRay,
                                           dirtLayerMask)) {
        return;
    }
    Collider* collider = hit.collider.get();
    if (collider == nullptr) {
        return;
    }
    // The spot counts once: its collider goes, and the spot with it when it has faded.
    collider->SetEnabled(false);
    SceneObject& spot = hit.object();
    // The spot may be gone before the fade ends, for example when the scene is closed, so the
    // callback holds a Ref and tests it instead of keeping a plain pointer.
    Ref<SceneObject> gone(spot);
    if (auto* r = spot.GetComponentInChildren<Renderer>(true)) {
        Tweens::PlayTweenColor(*r, Color{1, 1, 1, 0}, 0.f, kDirtFade, Ease::outQuad, [gone] {
            if (SceneObject* o = gone.get()) {
                o->world().Destroy(*o);
            }
        });
    } else {
        world().Destroy(spot);
    }
    --m_dirtCount;
    if (m_dirtCount > 0) {
        return;
    }
    m_dirtCount = 0;
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    NarratorManager* narrator = NarratorManager::GetInstance();
    if (c && c->AudioClips() && narrator && !c->AudioClips()->LivingRoom.CleanFish.empty()) {
        narrator->StartDialog(NextLine(c->AudioClips()->LivingRoom.CleanFish));
    }
    OnCleanedTank.Raise();
}

void FishTankManager::FishTankManager_OnCleanedTank() {
    log::Info("Cleaned Tank");
    if (AudioSource* source = m_audioSourceSFX.get(); source && m_cleaningFinishSFX) {
        if (AudioManager* audio = AudioManager::GetInstance()) {
            audio->PlaySound(source, m_cleaningFinishSFX, false);
        }
    }
    // From this day on the gap in TimeController_DayStarted is counted afresh; without it the
    // glass would be dirty again on the next day.
    SettingsStore::Current().SetInt(kCleanUpKey, TimeController::Instance().Day());
    if (FishTankView* view = ShownView()) {
        if (ParticleSystem* sparkle = view->particleSystem.get()) {
            sparkle->Play();
        }
    }
}

// --- Feeding ---

void FishTankManager::ListenToWalk(bool arrival, bool cancel) {
    // The two arguments are the wanted state, not a change. The flags remember what is attached,
    // so repeated calls with the same values attach nothing twice; without a character neither
    // flags nor listeners change.
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    if (c == nullptr) {
        return;
    }
    if (arrival != m_listeningToArrival) {
        m_listeningToArrival = arrival;
        if (arrival) {
            c->OnArrivedAtPosition.Attach(this, &FishTankManager::ArrivedAtFishTank);
        } else {
            c->OnArrivedAtPosition.Detach(this, &FishTankManager::ArrivedAtFishTank);
        }
    }
    if (cancel != m_listeningToCancel) {
        m_listeningToCancel = cancel;
        if (cancel) {
            c->OnMoveToPosition.Attach(this, &FishTankManager::CancelFeedFish);
            c->OnChangedPath.Attach(this, &FishTankManager::CancelFeedFish);
            c->OnCanceledMovement.Attach(this, &FishTankManager::CancelFeedFish);
        } else {
            c->OnMoveToPosition.Detach(this, &FishTankManager::CancelFeedFish);
            c->OnChangedPath.Detach(this, &FishTankManager::CancelFeedFish);
            c->OnCanceledMovement.Detach(this, &FishTankManager::CancelFeedFish);
        }
    }
}

void FishTankManager::FeedFish() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    FishTankView* view = ShownView();
    SceneObject* spot = view ? view->characterFeedingPivot.get() : nullptr;
    if (c == nullptr || spot == nullptr) {
        return;
    }
    c->Stop();
    ListenToWalk(false, false);
    // The arrival is listened to before Move, in case the character is already there. Cancelling
    // is listened to only after it, so that events raised by this very Move do not cancel the
    // feeding.
    ListenToWalk(true, false);
    c->Move(spot->position(), false);
    ListenToWalk(true, true);
}

// A new walk, a changed path and a cancelled one all end here. Without it a later arrival at some
// other place would feed the fish.
void FishTankManager::CancelFeedFish(SceneObject&, Vec3, bool) {
    ListenToWalk(false, false);
}

void FishTankManager::ArrivedAtFishTank(SceneObject&, Vec3) {
    // The listeners go before anything else, so the next walk, to whatever place, does not feed
    // the fish again.
    ListenToWalk(false, false);
    FishTankView* view = ShownView();
    SceneObject* spot = view ? view->characterFeedingPivot.get() : nullptr;
    CharacterInteractions* nuppi = CharacterInteractions::GetInstance();
    if (spot == nullptr || nuppi == nullptr) {
        return;
    }
    log::Info("FishTankManager::ArrivedAtFishTank - Nuppi feeds the fish.");
    nuppi->FeedFish(*spot);
    CallLater("Eat", kEatAfter, &FishTankManager::FishesEat);
    CallLater("DropFishFood", kFoodAfter, &FishTankManager::DropFishFood);
    // Feeding again on the same day plays out in full but adds nothing to the saved count until
    // TimeController_DayStarted clears the flag.
    if (!m_fishFedToday) {
        SettingsStore& store = SettingsStore::Current();
        store.SetInt(SavedKeys::FishFeedCount, store.GetInt(SavedKeys::FishFeedCount, 0) + 1);
        m_fishFedToday = true;
        log::Info("FishTankManager - The fish are fed today.");
    }
}

void FishTankManager::FishesEat() {
    for (const Ref<FishView>& fish : m_fishes) {
        if (FishView* f = fish.get()) {
            f->Eat();
        }
    }
}

void FishTankManager::DropFishFood() {
    CharacterBehaviour* c = CharacterBehaviour::GetInstance();
    SceneObject* hand = c ? c->HandPivotRight.get() : nullptr;
    if (hand == nullptr || !m_fishFoodTemplate) {
        return;
    }
    SceneObject* food = m_fishFoodTemplate->Instantiate(world());
    if (food == nullptr) {
        return;
    }
    food->SetPositionAndRotation(hand->position(), LookRotation(Vec3(-1, 0, 0)));
    // Only at level 2 does the food glide on, along negative x, the way it already faces; at level
    // 1 it is not moved here.
    if (m_fishTankLevel == 2) {
        Tweens::PlayTweenPosition(*food, food->position() + Vec3(-kTankFoodReach, 0, 0),
                                  kTankFoodTime, Ease::outQuad);
    }
}

} // namespace nuppi
