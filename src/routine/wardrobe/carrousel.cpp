/*
 * Fills, lays out and empties a queue of garments, and reacts when one of them is dragged and let
 * go. A fill runs BeginUpdateModel, UpdateModel once per resource path, then EndUpdateModel, which
 * takes one garment from each pool and schedules a layout. Slot i of ViewObjects belongs to pool
 * i, and m_index names the slot at the front. Releases and Next change only slots and index;
 * UpdatePositions then places, shows and hides the garments. Hidden garments keep their slots and
 * are skipped by name, so hiding one shifts no index.
 */
#include "routine/wardrobe/carrousel.h"

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/object_pool.h"
#include "world/clothes/cosmetic_equipment.h"
#include "world/drag/draggable_object.h"

#include <algorithm>

namespace nuppi {

namespace {

constexpr std::string_view kClone = "(Clone)";
constexpr std::string_view kCloneClone = "(Clone)(Clone)";
constexpr const char* kGarmentLayer = "Interactive";

void EnableCollider(SceneObject& object, bool enabled) {
    if (Collider* collider = object.GetComponent<Collider>()) {
        collider->SetEnabled(enabled);
    }
}

} // namespace

// Searches again after each replacement, so longer runs fold too: "Hat(Clone)(Clone)(Clone)"
// becomes "Hat(Clone)(Clone)", then "Hat(Clone)". Each pass shortens the name by one "(Clone)", so
// the loop ends.
std::string Carrousel::FoldCloneName(const std::string& name) {
    std::string folded = name;
    for (size_t at = folded.find(kCloneClone); at != std::string::npos;
         at = folded.find(kCloneClone)) {
        folded.replace(at, kCloneClone.size(), kClone);
    }
    return folded;
}

// The first part with a non-empty mesh decides. Its bounds are in the mesh's own space, so the
// centre goes through the skin object's transform, and the result depends on the garment's current
// position and rotation. Without such a part the origin serves as the middle.
Vec3 Carrousel::DisplayMiddle(const SceneObject& garment) {
    auto* cosmetic = garment.GetComponent<CosmeticEquipment>();
    if (cosmetic) {
        for (CosmeticEquipmentizer* part : cosmetic->GetEquipmentizers()) {
            SkinnedMeshRenderer* skin = part ? part->Mesh() : nullptr;
            if (skin && skin->mesh && !skin->mesh->bounds().empty) {
                return skin->object().TransformPoint(skin->mesh->bounds().center());
            }
        }
    }
    return garment.position();
}

// The garment goes to the point first so that its middle can be measured from there, then it is
// shifted back by the difference. With the point at y = 1 and the middle measured at y = 2.5, the
// origin ends at 1 + (1 - 2.5) = -0.5 and the middle at 1.
void Carrousel::HangAt(SceneObject& garment, Vec3 point) {
    garment.SetPosition(point);
    garment.SetPosition(point + (point - DisplayMiddle(garment)));
}

void Carrousel::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_selectionDisplayPosition", m_selectionDisplayPosition);
    v("m_queueInitialPosition", m_queueInitialPosition);
    v("m_queueEndPosition", m_queueEndPosition);
    v("m_maxNextVisibleItems", m_maxNextVisibleItems);
}

// --- The view model ---

void Carrousel::ViewModel::Add(const std::string& resourcePath) {
    auto prefab = Resources::TryLoad<Template>(resourcePath);
    Carrousel* owner = m_owner;
    SceneObject* source =
        prefab && owner ? prefab->Instantiate(owner->world(), &owner->object()) : nullptr;
    if (!source) {
        log::Error("Carrousel::ViewModel::Add - An error occured loading '{}' from Resources - "
                   "Ignoring!",
                   resourcePath);
        return;
    }
    // The loaded object stands for its template: it stays hidden under the carousel, and the
    // garments on show are copies of it, "Name(Clone)".
    std::string name = source->name();
    // The size test leaves a name that is nothing but "(Clone)" as it is, so the template never
    // ends up with an empty name.
    if (name.size() > kClone.size() && name.ends_with(kClone)) {
        name.resize(name.size() - kClone.size());
    }
    source->SetName(name);
    source->SetActive(false);
    source->SetLayer(Layers::NameToLayer(kGarmentLayer));
    // PrepareViewObject listens on this component of each copy, so the template must have it
    // before the pool makes copies.
    if (!source->GetComponent<DraggableObject>()) {
        source->AddComponent<DraggableObject>();
    }
    auto pool = std::make_shared<ObjectPool>(source);
    // Taken before the push, so Index equals the pool's own slot. A path that failed to load has
    // returned already and leaves no gap: if the second of three fails, the third gets Index 1.
    pool->Index = static_cast<int>(ViewObjectPools.size());
    // The pool stores the callback, so a shared pointer captured in it would make the pool keep
    // itself alive. The weak one lets the pool go when the view model drops it.
    std::weak_ptr<ObjectPool> weak = pool;
    pool->CreationCallback = [owner, weak](SceneObject& garment) {
        owner->PrepareViewObject(garment, weak);
    };
    ViewObjectPools.push_back(std::move(pool));
}

// Going in pool order is what ties ViewObjects[i] to ViewObjectPools[i]; GarmentReleased relies on
// it when it uses a pool's Index as a slot. Garments are appended, so this runs once per fill.
void Carrousel::ViewModel::Commit() {
    for (const auto& pool : ViewObjectPools) {
        ViewObjects.emplace_back(pool->Acquire());
    }
}

// --- Filling and clearing ---

void Carrousel::BeginUpdateModel() {
    m_index = 0;
    m_viewModel = std::make_unique<ViewModel>();
    m_viewModel->m_owner = this;
    m_viewModel->m_initialPosition = m_queueInitialPosition;
}

// Paths given before the first BeginUpdateModel are ignored, as there is no view model to take
// them.
void Carrousel::UpdateModel(const std::string& resourcePath) {
    if (m_viewModel) {
        m_viewModel->Add(resourcePath);
    }
}

void Carrousel::EndUpdateModel() {
    if (!m_viewModel) {
        return;
    }
    m_viewModel->Commit();
    ScheduleLayout();
}

void Carrousel::ScheduleLayout() {
    CallLater("UpdatePositions", kLayoutDelay, &Carrousel::UpdatePositions);
}

void Carrousel::Clear(float delay) {
    if (!m_viewModel) {
        return;
    }
    // Done before the wait, so that the front garment can't be picked up while the delay runs.
    // UpdatePositions has already turned off the colliders of the garments behind it.
    DisableColliders();
    StartRoutine(ClearRoutine(delay));
}

Routine Carrousel::ClearRoutine(float delay) {
    // The children are noted before the wait, so one added during the delay is not in this list.
    // They are held as Refs because some may be gone by the time the delay ends, and those are
    // skipped below.
    std::vector<Ref<SceneObject>> dangling;
    for (SceneObject* child : FindDangling()) {
        dangling.emplace_back(*child);
    }
    co_await Seconds(delay);
    ViewModel* model = m_viewModel.get();
    if (!model) {
        co_return;
    }
    for (size_t i = 0; i < model->ViewObjects.size(); ++i) {
        if (SceneObject* garment = model->ViewObjects[i].get()) {
            world().Destroy(*garment);
        }
        if (i < model->ViewObjectPools.size()) {
            model->ViewObjectPools[i]->DestroyAll(0);
        }
    }
    std::vector<SceneObject*> left;
    for (const auto& ref : dangling) {
        if (SceneObject* o = ref.get()) {
            left.push_back(o);
        }
    }
    // Takes care of children that no slot refers to, such as the hidden templates and a garment
    // still in flight.
    DestroyDanglingObjects(left);
    // Only the lists are emptied. The view model and its hidden names stay until BeginUpdateModel
    // replaces them, and the queue methods treat the empty list as nothing to do.
    model->ViewObjectPools.clear();
    model->ViewObjects.clear();
}

void Carrousel::DisableColliders() {
    if (SceneObject* front = FrontObject()) {
        EnableCollider(*front, false);
    }
}

std::vector<SceneObject*> Carrousel::FindDangling() const {
    std::vector<SceneObject*> found;
    for (const auto& child : object().children()) {
        SceneObject* c = child.get();
        if (c == m_selectionDisplayPosition.get() || c == m_queueInitialPosition.get() ||
            c == m_queueEndPosition.get()) {
            continue;
        }
        found.push_back(c);
    }
    return found;
}

void Carrousel::DestroyDanglingObjects(const std::vector<SceneObject*>& list) {
    for (SceneObject* o : list) {
        if (o) {
            world().Destroy(*o);
        }
    }
}

// --- The garments' reactions ---

void Carrousel::PrepareViewObject(SceneObject& garment, const std::weak_ptr<ObjectPool>& pool) {
    garment.SetParent(&object(), true);
    auto* handle = garment.GetComponent<DraggableObject>();
    if (!handle) {
        return;
    }
    Ref<SceneObject> ref(garment);
    // Both captures are weak, so the handler keeps neither garment nor pool alive; GarmentReleased
    // checks both again when it runs.
    handle->OnReleased.Attach(this, [this, ref, pool] { GarmentReleased(ref, pool); });
}

void Carrousel::GarmentReleased(const Ref<SceneObject>& ref,
                                const std::weak_ptr<ObjectPool>& weak) {
    SceneObject* garment = ref.get();
    auto* handle = garment ? garment->GetComponent<DraggableObject>() : nullptr;
    if (!handle) {
        return;
    }
    Vec3 moved = handle->GetDragAmount();
    std::shared_ptr<ObjectPool> pool = weak.lock();
    // Depth is ignored: a drag of (0.3, 0.3) measures about 0.42 and pulls the garment out, while
    // (0.3, 0.2) measures about 0.36 and does not. If the pool or view model is gone, even a long
    // drag falls through to the slide back.
    if (glm::length(Vec2(moved.x, moved.y)) > kPullDistance && pool && m_viewModel) {
        // Pulled out: a fresh copy takes its place and the queue moves on, while it flies off.
        auto slot = static_cast<size_t>(pool->Index);
        if (slot < m_viewModel->ViewObjects.size()) {
            // The slot must be refilled before Next and the throw. UpdatePositions stops the
            // tweens of every garment in a slot, so a thrown garment still listed there would be
            // halted by the layout that follows 0.01 seconds later.
            m_viewModel->ViewObjects[slot] = Ref<SceneObject>(pool->Acquire());
        }
        Next();
        EnableCollider(*garment, false);
        // With a last drag movement of (0.02, 0, 0) the garment lands 50 * 0.02 = 1 unit along x
        // and 2 units along z from where it was let go.
        Vec3 to = garment->position() + kThrowFactor * handle->GetDelta() + kThrowOffset;
        using E = Tweens::EasingMode;
        Tweens::PlayTweenPositionWithGravity(*garment, to, kThrowTime, E::outQuad, E::outQuad,
                                             E::outQuad, [ref, weak] {
                                                 // The flight lasts a second, in which the carousel
                                                 // may be cleared. The callback therefore uses no
                                                 // carousel pointer and looks both references up
                                                 // again; if the pool is gone, the garment is only
                                                 // switched off.
                                                 SceneObject* flown = ref.get();
                                                 std::shared_ptr<ObjectPool> home = weak.lock();
                                                 if (!flown) {
                                                     return;
                                                 }
                                                 flown->SetActive(false);
                                                 if (home) {
                                                     home->Release(*flown);
                                                 }
                                             });
        return;
    }
    if (SceneObject* front = m_queueInitialPosition.get()) {
        // Distance from the middle to the origin. Adding it to the marker's position brings the
        // middle back onto the marker, as HangAt does, rather than the origin.
        const Vec3 middleOffset = garment->position() - DisplayMiddle(*garment);
        Tweens::PlayTweenPosition(*garment, front->position() + middleOffset, 0.f, kSlideBackTime,
                                  Tweens::EasingMode::outQuad);
    }
}

// --- The queue ---

void Carrousel::Next() {
    if (!m_viewModel || m_viewModel->ViewObjects.empty()) {
        return;
    }
    const int count = static_cast<int>(m_viewModel->ViewObjects.size());
    // Tries each slot once and the current one last: with three garments and m_index 1 it looks at
    // 2, 0, 1. A lone garment can thus follow itself, and when nothing is offered m_index ends
    // where it began and no layout is scheduled.
    for (int step = 0; step < count; ++step) {
        m_index = (m_index + 1) % count;
        SceneObject* garment = m_viewModel->ViewObjects[static_cast<size_t>(m_index)].get();
        if (garment && !ShouldHideObject(*garment)) {
            ScheduleLayout();
            return;
        }
    }
}

void Carrousel::UpdatePositions() {
    if (!m_viewModel || m_viewModel->ViewObjects.empty()) {
        return;
    }
    auto& objects = m_viewModel->ViewObjects;
    const int count = static_cast<int>(objects.size());
    m_index = std::clamp(m_index, 0, count - 1);
    SceneObject* front = objects[static_cast<size_t>(m_index)].get();
    // Next moves m_index at once, so the loop below already starts from the new front. The further
    // layout it schedules finds a valid front and doesn't repeat this.
    if (!front || ShouldHideObject(*front)) {
        Next();
    }
    SceneObject* start = m_queueInitialPosition.get();
    SceneObject* end = m_queueEndPosition.get();
    const Vec3 from = start ? start->position() : object().position();
    const Vec3 to = end ? end->position() : from;
    const int n = m_maxNextVisibleItems;
    int placed = 0;
    for (int step = 0; step < count; ++step) {
        SceneObject* garment = objects[static_cast<size_t>((m_index + step) % count)].get();
        if (!garment) {
            continue;
        }
        // A slide back still running would otherwise go on moving the garment after it has been
        // placed.
        Tweens::StopTweens(*garment);
        const bool hidden = ShouldHideObject(*garment);
        // With n = 2, places 0 to 3 are shown, at t = 0, 1/3, 2/3 and 1, so the last one hangs on
        // the end marker. Later garments are switched off.
        if (hidden || placed > n + 1) {
            garment->SetActive(false);
        } else {
            garment->SetActive(true);
            float t = static_cast<float>(placed) / static_cast<float>(n + 1);
            // The rotation is reset before HangAt, because the measured middle turns with the
            // garment.
            garment->SetLocalRotation(Quat(1, 0, 0, 0));
            HangAt(*garment, Lerp(from, to, t));
            EnableCollider(*garment, placed == 0);
        }
        // A hidden garment uses up no place, so those behind it close the gap and the first one
        // offered gets place 0 and the collider.
        if (!hidden) {
            ++placed;
        }
    }
}

// Looks only at the slot m_index names and doesn't search on, so it gives nullptr when that
// garment is hidden or switched off, even if others are offered.
SceneObject* Carrousel::FrontObject() const {
    if (!m_viewModel || m_viewModel->ViewObjects.empty()) {
        return nullptr;
    }
    auto at = static_cast<size_t>(m_index) % m_viewModel->ViewObjects.size();
    SceneObject* garment = m_viewModel->ViewObjects[at].get();
    return garment && !ShouldHideObject(*garment) && garment->activeSelf() ? garment : nullptr;
}

// --- Hiding worn garments ---

void Carrousel::HideViewObject(const std::string& name) {
    if (!m_viewModel) {
        return;
    }
    auto& hidden = m_viewModel->HiddenViewObjects;
    if (std::find(hidden.begin(), hidden.end(), name) != hidden.end()) {
        return;
    }
    for (const auto& ref : m_viewModel->ViewObjects) {
        if (ref && ref->name() == name) {
            hidden.push_back(name);
            return;
        }
    }
}

void Carrousel::UnhideViewObject(SceneObject& viewObject) {
    // The object itself is renamed, even without a view model, so that its name matches the entry
    // in the hidden list.
    viewObject.SetName(FoldCloneName(viewObject.name()));
    if (!m_viewModel) {
        return;
    }
    auto& hidden = m_viewModel->HiddenViewObjects;
    auto found = std::find(hidden.begin(), hidden.end(), viewObject.name());
    // Erasing one entry is enough, since HideViewObject doesn't add a name twice.
    if (found != hidden.end()) {
        hidden.erase(found);
    }
}

bool Carrousel::ShouldHideObject(const SceneObject& obj) const {
    if (!m_viewModel) {
        return false;
    }
    const auto& hidden = m_viewModel->HiddenViewObjects;
    return std::find(hidden.begin(), hidden.end(), obj.name()) != hidden.end();
}

std::vector<SceneObject*> Carrousel::GetValidObjects() const {
    std::vector<SceneObject*> valid;
    if (!m_viewModel) {
        return valid;
    }
    for (const auto& ref : m_viewModel->ViewObjects) {
        if (SceneObject* garment = ref.get(); garment && !ShouldHideObject(*garment)) {
            valid.push_back(garment);
        }
    }
    return valid;
}

// --- The group ---

void CarrouselGroup::Fields(FieldVisitor& v) {
    v("m_carrousels", m_carrousels);
    v("m_carrouselOnFocus", m_carrouselOnFocus);
}

void CarrouselGroup::OnStart() {
    for (const auto& ref : m_carrousels) {
        if (Carrousel* carrousel = ref.get()) {
            // Listens to the carousel's own release, which is separate from the releases of its
            // garments. Only carousels listed when the group starts are heard.
            carrousel->OnReleased.Attach(this, [this, ref] {
                if (Carrousel* released = ref.get()) {
                    CarrouselReleased(*released);
                }
            });
        }
    }
}

void CarrouselGroup::CarrouselReleased(Carrousel& carrousel) {
    // The focus is compared at the time of release, so m_carrouselOnFocus can change without
    // attaching the handlers again. With no focus set, nothing matches.
    if (&carrousel == m_carrouselOnFocus.get()) {
        Next();
    }
}

void CarrouselGroup::Next() {
    if (Carrousel* focused = m_carrouselOnFocus.get()) {
        focused->Next();
    }
}

} // namespace nuppi
