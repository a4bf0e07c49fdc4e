/*
 * Shows the garden's plants, slots and vases in the scene and keeps them in step with their
 * models. A slot view creates a plant view for its model's plant and listens for its harvest. The
 * first carry swaps the growing graphic for the harvested item and raises OnHarvested, on which
 * the slot lets go of the plant. A vase takes over a dropped flower's view, or builds one from the
 * settings store, and saves the plant record when a new one is set. Models are held by shared
 * pointers and can outlive views, so views detach when destroyed.
 */
#include "play/gardening/garden_views.h"

#include "engine/animation/animator.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/settings_store.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "play/gardening/gardening_tools.h"
#include "world/drag/draggable_gravity.h"

namespace nuppi {
namespace {

SceneObject* Copy(World& world, const std::shared_ptr<Template>& prefab, SceneObject* parent) {
    return prefab ? prefab->Instantiate(world, parent) : nullptr;
}

void Straighten(SceneObject& graphic) {
    graphic.SetLocalPosition(Vec3(0));
    graphic.SetLocalRotation(Quat(1, 0, 0, 0));
}

// Reaches only the colliders on the root itself, not those on its children.
void EnableColliders(SceneObject& root, bool enabled) {
    for (Collider* c : root.GetComponents<Collider>()) {
        c->SetEnabled(enabled);
    }
}

} // namespace

// Makes Level a valid index into PrefabName for UpdateView. With LevelLimit 4 and two names, level
// 1 can be shown but level 2 cannot, although it is below the limit.
bool PlantShowable(const GardenPlant& plant) {
    return plant.HasId() && plant.LevelLimit >= 1 && plant.Level >= 0 &&
           plant.Level < plant.LevelLimit &&
           plant.Level < static_cast<int>(plant.PrefabName.size());
}

// --- The plant ---

void GardenPlantView::Fields(FieldVisitor& v) {
    CarriableViewBase::Fields(v);
    v("growFeedbackParticles", growFeedbackParticles);
    v("m_feedbackAudioSource", m_feedbackAudioSource);
    v("m_growFeedbackAudioClip", m_growFeedbackAudioClip);
    v("m_sowFeedbackAudioClip", m_sowFeedbackAudioClip);
}

void GardenPlantView::OnStart() {
    DraggableObject::OnStart();
    // The first carry is what harvests the plant; after that, both handlers normally just put the
    // graphic back at the view's origin.
    OnCarried.Attach(this, [this] { UpdateViewHarvested(); });
    OnDropped.Attach(this, [this] { UpdateView(); });
}

void GardenPlantView::OnDestroy() {
    Unsubscribe();
}

// The slot or vase may hold the same model longer than this view lives, and its events would then
// call a destroyed view.
void GardenPlantView::Unsubscribe() {
    if (m_model) {
        m_model->OnLevelChanged.Detach(this);
        m_model->OnWatered.Detach(this);
    }
}

void GardenPlantView::SetModel(std::shared_ptr<GardenPlant> model) {
    if (!model || !model->HasId()) {
        log::Error("Invalid Plant Model.");
        return;
    }
    // Done before the swap, while m_model is still the old plant. It also keeps a model that is
    // set twice from being attached twice. A refused model leaves the old one and its
    // subscriptions in place.
    Unsubscribe();
    m_model = std::move(model);
    m_modelId = m_model->ItemID;
    m_model->OnLevelChanged.Attach(this, &GardenPlantView::OnLevelChanged);
    m_model->OnWatered.Attach(this, &GardenPlantView::Grow);
    UpdateView();
}

void GardenPlantView::OnLevelChanged(int /*level*/, int /*changeAmount*/) {
    UpdateView();
}

// Draws the graphic for the current level, so level 1 loads the template named by PrefabName[1].
// Once harvested, the view keeps its item graphic whatever the model's level does, and the call
// only straightens it.
void GardenPlantView::UpdateView() {
    if (m_model && !m_harvested && PlantShowable(*m_model)) {
        const std::string path = kPlantsFolder + m_model->PrefabName[m_model->Level];
        auto prefab = Resources::TryLoad<Template>(path);
        SceneObject* copy = prefab ? prefab->Instantiate(world(), &object()) : nullptr;
        if (copy == nullptr) {
            log::Error("GardenPlantView::UpdateView - No plant graphic '{}'.", path);
        } else {
            // The old graphic goes only after the new one exists, so a template that fails to load
            // leaves the plant visible as it was.
            if (SceneObject* old = m_viewGraphics.get()) {
                world().Destroy(*old);
            }
            m_viewGraphics = Ref<SceneObject>(*copy);
            Straighten(*copy);
            // A growing plant cannot be grabbed through its graphic; presses reach the view.
            if (auto* draggable = copy->GetComponent<DraggableObject>()) {
                draggable->AddChild(*this);
                draggable->SetTarget(&object());
                draggable->SetEnabled(false);
                EnableColliders(*copy, false);
            }
        }
    }
    if (SceneObject* graphic = m_viewGraphics.get()) {
        Straighten(*graphic);
    }
}

void GardenPlantView::Sow() {
    PlaySfxClip(m_sowFeedbackAudioClip, 0.f);
}

// Gives the feedback for watering only: the level stays as it is, and a ripe plant shows nothing.
// The animation is started in this call, while sound and particles wait for the tween's callback.
void GardenPlantView::Grow() {
    if (!m_model || m_model->Ripe()) {
        return;
    }
    SceneObject* graphic = m_viewGraphics.get();
    if (graphic == nullptr) {
        return;
    }
    // The tween may end after the view has been destroyed, so the callback looks the view up
    // through a Ref instead of using `this`.
    Ref<GardenPlantView> self(*this);
    Tweens::PlayTweenLocalScale(*graphic, graphic->localScale() * kGrowBump, kGrowDelay, kGrowTime,
                                Tweens::EasingMode::inQuad, [self] {
                                    if (GardenPlantView* v = self.get()) {
                                        v->PlaySfxClip(v->m_growFeedbackAudioClip, 0.f);
                                        if (ParticleSystem* p = v->growFeedbackParticles.get()) {
                                            p->Play();
                                        }
                                    }
                                });
    if (auto* animator = graphic->GetComponentInChildren<Animator>()) {
        animator->Play("Grow");
    }
}

// Swaps the growing graphic for the item at ItemPrefabPath and reports the harvest once. If the
// path is empty or the template cannot be made, it falls back to the growing graphic and returns
// early: m_harvested stays false, OnHarvested is not raised, the slot keeps its plant, and the
// next carry tries again.
void GardenPlantView::UpdateViewHarvested() {
    // A harvested view still gets through if its graphic is gone, so the item can be rebuilt
    // without a second OnHarvested.
    if (m_model && (!m_harvested || !m_viewGraphics)) {
        log::Info("Harvested");
        if (m_model->ItemPrefabPath.empty()) {
            UpdateView();
            return;
        }
        auto prefab = Resources::TryLoad<Template>(m_model->ItemPrefabPath);
        SceneObject* copy = prefab ? prefab->Instantiate(world(), &object()) : nullptr;
        if (copy == nullptr) {
            log::Error("GardenPlantView::UpdateViewHarvested - No harvested item '{}'.",
                       m_model->ItemPrefabPath);
            UpdateView();
            return;
        }
        if (SceneObject* old = m_viewGraphics.get()) {
            world().Destroy(*old);
        }
        m_viewGraphics = Ref<SceneObject>(*copy);
        if (auto* draggable = copy->GetComponent<DraggableObject>()) {
            log::Info("GardenPlantView::UpdateViewHarvested - Draggable '{}'.", copy->name());
            draggable->AddChild(*this);
            // Dragging the item moves the whole view, so the plant and its model travel together.
            // Unlike the growing graphic, this one is left enabled and with its colliders on.
            draggable->SetTarget(&object());
            draggable->SetEnabled(true);
            EnableColliders(*copy, true);
            auto* gravity = copy->GetComponent<DraggableGravity>();
            auto* own = object().GetComponent<DraggableGravity>();
            if (gravity && own) {
                log::Info("Gravity ({}, {}, {}) ({}, {}, {})", gravity->rotationOffset.x,
                          gravity->rotationOffset.y, gravity->rotationOffset.z,
                          own->rotationOffset.x, own->rotationOffset.y, own->rotationOffset.z);
                // The view is what gets dragged, so its own gravity has to take on the rotation
                // offset meant for this item.
                own->rotationOffset = gravity->rotationOffset;
            }
        }
    }
    if (SceneObject* graphic = m_viewGraphics.get()) {
        Straighten(*graphic);
    }
    if (m_model && !m_harvested && m_viewGraphics) {
        // Set before the event, so a handler that calls back into this method cannot raise it a
        // second time.
        m_harvested = true;
        OnHarvested();
    }
}

int GardenPlantView::HarvestAnimation() const {
    return m_model ? m_model->HarvestAnimation : 0;
}
std::string GardenPlantView::ItemCategory() const {
    return m_model ? m_model->ItemCategory : std::string();
}
std::string GardenPlantView::ItemID() const {
    return m_model ? m_model->ItemID : std::string();
}
void GardenPlantView::EnableDragging() {
    SetEnabled(true);
}

void GardenPlantView::PlaySfxClip(const std::shared_ptr<AudioClip>& clip, float delay) {
    AudioSource* source = m_feedbackAudioSource.get();
    if (source == nullptr || !clip) {
        return;
    }
    // Sowing and growing share one source, so the later clip replaces the earlier one.
    source->clip = clip;
    source->PlayDelayed(delay);
}

// --- The slot ---

void GardenSlotView::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("m_gardenPlantViewPrefab", m_gardenPlantViewPrefab);
    v("m_emptySlotPrefab", m_emptySlotPrefab);
    v("m_digSoilPrefab", m_digSoilPrefab);
}

void GardenSlotView::OnDestroy() {
    if (m_model) {
        m_model->OnDug.Detach(this);
        m_model->OnSowed.Detach(this);
    }
}

void GardenSlotView::SetModel(std::shared_ptr<GardenSlot> model) {
    if (!model) {
        return;
    }
    m_model = std::move(model);
    m_model->OnDug.Attach(this, &GardenSlotView::Dig);
    // The event passes only a reference; the shared pointer is taken from the slot, which already
    // holds the plant when OnSowed is raised.
    m_model->OnSowed.Attach(this, [this](GardenPlant&) { Sow(m_model->Plant); });
    if (m_model->Plant) {
        SetPlant(m_model->Plant);
    }
    UpdateView();
}

// Needs m_model to be set, which the callers here make sure of. A plant view is created only when
// there is none; RemovePlant clears the reference, so the next seed gets a view of its own. If the
// view cannot be created, the slot's record is left as it was.
void GardenSlotView::SetPlant(std::shared_ptr<GardenPlant> plant) {
    if (!plant || !plant->HasId()) {
        log::Error("Invalid Plant Model");
        return;
    }
    if (!m_gardenPlantView) {
        SceneObject* copy = Copy(world(), m_gardenPlantViewPrefab, &object());
        auto* view = copy ? copy->GetComponent<GardenPlantView>() : nullptr;
        if (view == nullptr) {
            log::Error("GardenSlotView::SetPlant - The plant view template holds no plant view.");
            return;
        }
        copy->SetLocalPosition(Vec3(0));
        view->SetModel(plant);
        view->OnHarvested.Attach(this, &GardenSlotView::RemovePlant);
        m_gardenPlantView = Ref<GardenPlantView>(*view);
    }
    m_model->Plant = std::move(plant);
}

// Rebuilds the soil from the model's present state. A planted slot uses the empty-slot soil
// whatever Dug says, and the dug soil appears only while a dug slot waits for its seed. Without a
// model the soil is just removed.
void GardenSlotView::UpdateView() {
    if (SceneObject* old = m_viewGraphics.get()) {
        world().Destroy(*old);
        m_viewGraphics = {};
    }
    if (!m_model) {
        return;
    }
    SceneObject* soil = nullptr;
    if (m_model->Plant) {
        soil = Copy(world(), m_emptySlotPrefab, &object());
        if (GardenPlantView* view = m_gardenPlantView.get()) {
            view->UpdateView();
        } else {
            // Reached when the model has a plant but no view shows it, for instance after an
            // earlier attempt to create one failed.
            SetPlant(m_model->Plant);
        }
    } else {
        soil = Copy(world(), m_model->Dug ? m_digSoilPrefab : m_emptySlotPrefab, &object());
    }
    if (soil != nullptr) {
        soil->SetLocalPosition(Vec3(0));
        m_viewGraphics = Ref<SceneObject>(*soil);
    }
}

void GardenSlotView::Dig() {
    // UpdateView reads the model when it runs, so a seed sown during the delay leads to planted
    // soil and not to dug soil.
    CallLater("UpdateView", kDugSoilDelay, &GardenSlotView::UpdateView);
}

void GardenSlotView::Sow(GardenPlant& /*seed*/) {
    Sow(m_model ? m_model->Plant : nullptr);
}

// Runs inside GardenSlot::Sow, before that clears Dug. This does no harm to the drawing, because
// UpdateView does not look at Dug once there is a plant.
void GardenSlotView::Sow(std::shared_ptr<GardenPlant> seed) {
    if (!m_model || !seed) {
        return;
    }
    m_model->Watered = false;
    // Must precede the sound below, which is played by the plant view that this call may have just
    // created.
    SetPlant(seed);
    if (GardenPlantView* view = m_gardenPlantView.get()) {
        view->Sow();
    }
    UpdateView();
}

// Runs when the plant view reports its harvest. The view is not destroyed: it holds its own share
// of the plant and goes on as the carried item, while the slot is ready to be dug again. The soil
// needs no redraw, as a planted slot and an undug empty one use the same template.
void GardenSlotView::RemovePlant() {
    if (GardenPlantView* view = m_gardenPlantView.get()) {
        view->OnHarvested.Detach(this, &GardenSlotView::RemovePlant);
    }
    m_gardenPlantView = {};
    if (m_model) {
        m_model->Plant = nullptr;
        m_model->Watered = false;
        m_model->Dug = false;
    }
}

// Only tools and seeds get a real pivot; anything else, such as a harvested plant, gets the zero
// vector. The components are looked for on the draggable's own object, not on its children or
// Target.
Vec3 GardenSlotView::GetPivotPosition(DraggableObject& draggable) {
    SceneObject& o = draggable.object();
    if (o.GetComponent<WateringCan>() || o.GetComponent<Trowel>() || o.GetComponent<SeedView>()) {
        return Recipient::GetPivotPosition(draggable);
    }
    return Vec3(0);
}

// --- The vase ---

void Vase::Fields(FieldVisitor& v) {
    Recipient::Fields(v);
    v("m_vaseID", m_vaseID);
    v("m_plantViewPrefab", m_plantViewPrefab);
}

void Vase::OnStart() {
    LoadPlant();
    OnDroppedObject.Attach(this, &Vase::OnDropped);
}

void Vase::OnDropped(DraggableObject* draggable) {
    GardenPlantView* view =
        draggable ? draggable->Target().GetComponent<GardenPlantView>() : nullptr;
    SetPlant(view);
}

GardenPlantView* Vase::NewView() {
    SceneObject* copy = Copy(world(), m_plantViewPrefab, &object());
    auto* view = copy ? copy->GetComponent<GardenPlantView>() : nullptr;
    // A copy without a plant view would stay under the vase with nothing referring to it, so it is
    // destroyed at once.
    if (copy != nullptr && view == nullptr) {
        log::Error("Vase::NewView - The plant view template holds no plant view.");
        world().Destroy(*copy);
    }
    return view;
}

// An unreadable record is reported but not overwritten; the stored text stays until a flower is
// set.
void Vase::LoadPlant() {
    const std::string text = SettingsStore::Current().GetString(m_vaseID);
    if (text.empty()) {
        return;
    }
    std::shared_ptr<GardenPlant> record = garden_json::ReadPlant(text);
    if (!record || !record->HasId()) {
        log::Warning("Vase::LoadPlant - The flower stored under '{}' cannot be read; the vase "
                     "starts empty.",
                     m_vaseID);
        return;
    }
    // The record is kept, so that a full vase counts as full.
    m_plant = record;
    GardenPlantView* view = NewView();
    if (view == nullptr) {
        return;
    }
    // Set before SetupPlantView, which would otherwise create a second view.
    m_plantView = Ref<GardenPlantView>(*view);
    view->SetModel(record);
    SetupPlantView();
}

// Builds a new view for a plant given as a record. Unlike the overload for a dropped view, it does
// not check the category. The record is saved even when no view can be created.
void Vase::SetPlant(std::shared_ptr<GardenPlant> plant) {
    if (!plant) {
        return;
    }
    log::Info("SetPlant : {}", plant->ItemID);
    log::Info("{}", m_vaseID);
    if (GardenPlantView* old = m_plantView.get()) {
        world().Destroy(old->object());
        m_plantView = {};
    }
    m_plant = plant;
    if (GardenPlantView* view = NewView()) {
        m_plantView = Ref<GardenPlantView>(*view);
        view->SetModel(plant);
    }
    SetupPlantView();
    SavePlant();
}

// Takes over the dropped view itself instead of making a copy. Anything without a model or outside
// the "Flowers" category is refused before the old flower is touched, so a dropped vegetable
// changes nothing.
void Vase::SetPlant(GardenPlantView* plantView) {
    if (plantView == nullptr || !plantView->GetModel() ||
        plantView->GetModel()->ItemCategory != "Flowers") {
        return;
    }
    // The same flower can be dropped on its vase again, and destroying the old view would then
    // destroy the one being set.
    if (GardenPlantView* old = m_plantView.get(); old != nullptr && old != plantView) {
        world().Destroy(old->object());
    }
    m_plantView = Ref<GardenPlantView>(*plantView);
    // The vase takes its own share here, before the harvest below can make the slot give up the
    // plant.
    m_plant = plantView->GetModel();
    SavePlant();
    SetupPlantView();
}

void Vase::SetupPlantView() {
    if (!m_plantView) {
        if (GardenPlantView* view = NewView()) {
            m_plantView = Ref<GardenPlantView>(*view);
        }
    }
    GardenPlantView* view = m_plantView.get();
    if (view == nullptr) {
        return;
    }
    SceneObject& o = view->object();
    o.SetParent(&object(), true);
    o.SetLocalRotation(Quat(1, 0, 0, 0));
    // Placed after the parent is set, because a world position set earlier could be changed by the
    // new parent.
    o.SetPosition(GetPivotPosition(*view));
    if (auto* gravity = o.GetComponentInChildren<DraggableGravity>(true)) {
        gravity->SetEnabled(false);
    }
    // A view made from a record still shows its growing graphic and gets its item here. A flower
    // that was carried in is already harvested and is only straightened.
    view->UpdateViewHarvested();
    // A tween still running on the view could pull the flower away from the pivot.
    Tweens::StopTweens(view->Target());
    // Has to follow UpdateViewHarvested, which turns the new item's colliders on. Children are
    // included, so the item graphic under the view can no longer be grabbed through its colliders.
    for (Collider* c : o.GetComponentsInChildren<Collider>(true)) {
        c->SetEnabled(false);
    }
}

// The vase's id is the key, so each vase needs an id of its own; two with the same id would
// overwrite each other's flower. Only the plant record is stored, and LoadPlant builds the view
// anew.
void Vase::SavePlant() {
    SettingsStore::Current().SetString(m_vaseID,
                                       m_plant ? garden_json::WritePlant(m_plant.get()) : "");
}

} // namespace nuppi
