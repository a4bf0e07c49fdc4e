// The open wardrobe's garment queues. A carousel shows the garments it was filled with as a queue:
// the front one at the queue's start marker, the next ones spaced evenly towards its end marker.
// Only the front garment can be picked up. A garment pulled out of the queue is replaced by a fresh
// copy from its own pool and the queue moves on; one that was barely moved slides back to the
// front. Garments Nuppi wears are left out by name. A group holds the carousels of one wardrobe.
//
// Garment objects are named after their template with "(Clone)" appended; a copy made from a copy
// ends in "(Clone)(Clone)", which is folded back to one "(Clone)" wherever names are compared.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class ObjectPool;
class SceneObject;

class Carrousel : public PressableObject {
    NUPPI_COMPONENT(Carrousel, PressableObject)
public:
    // Drag movement (x and y) beyond which a released garment counts as pulled out.
    static constexpr float kPullDistance = 0.4f;
    // Seconds.
    static constexpr float kThrowTime = 1.f;
    static constexpr float kSlideBackTime = 0.3f;
    static constexpr float kLayoutDelay = 0.01f;
    // A thrown garment flies on along its last drag movement, times this, and towards the camera.
    static constexpr float kThrowFactor = 50.f;
    static constexpr Vec3 kThrowOffset{0, 0, 2};

    // The queue's contents: one garment object and one pool per loaded garment, in load order.
    struct ViewModel {
        Carrousel* m_owner = nullptr;
        Ref<SceneObject> m_initialPosition;
        std::vector<Ref<SceneObject>> ViewObjects;
        std::vector<std::shared_ptr<ObjectPool>> ViewObjectPools;
        std::vector<std::string> HiddenViewObjects;

        // Loads the garment template and gives it a pool; a path that loads nothing is logged
        // and left out.
        void Add(const std::string& resourcePath);
        // Takes one garment from every pool, in pool order.
        void Commit();
    };

    // "Name(Clone)(Clone)" folded to "Name(Clone)".
    static std::string FoldCloneName(const std::string& name);
    // The middle of what a garment shows, in the world. A garment's origin is its wearer's feet,
    // so a hat's middle lies far above it and a dress's a little: the queue hangs every garment
    // by its middle on its place.
    static Vec3 DisplayMiddle(const SceneObject& garment);

    void Fields(FieldVisitor& v) override;

    void BeginUpdateModel();
    void UpdateModel(const std::string& resourcePath);
    void EndUpdateModel();
    // Turns the front garment's collider off and, after the delay, destroys every garment.
    void Clear(float delay);
    // Advances to the next garment that is offered; lays out the queue a moment later.
    void Next();
    void UpdatePositions();
    // Lays out the queue a moment later (after the frame's other changes).
    void ScheduleLayout();
    void HideViewObject(const std::string& name);
    void UnhideViewObject(SceneObject& viewObject);
    bool ShouldHideObject(const SceneObject& obj) const;
    // The garment objects that are offered, in queue order from the first loaded.
    std::vector<SceneObject*> GetValidObjects() const;
    // Every child of the carousel but its three markers.
    std::vector<SceneObject*> FindDangling() const;
    void DestroyDanglingObjects(const std::vector<SceneObject*>& list);
    void DisableColliders();

    const ViewModel* viewModel() const { return m_viewModel.get(); }
    int index() const { return m_index; }
    // The garment at the front of the queue, or nullptr when nothing is offered.
    SceneObject* FrontObject() const;

    // Scene settings: markers, children of the carousel.
    Ref<SceneObject> m_selectionDisplayPosition;
    Ref<SceneObject> m_queueInitialPosition;
    Ref<SceneObject> m_queueEndPosition;
    int m_maxNextVisibleItems = 2;

private:
    // Moves the garment so that its middle lies on the point.
    static void HangAt(SceneObject& garment, Vec3 point);
    void PrepareViewObject(SceneObject& garment, const std::weak_ptr<ObjectPool>& pool);
    void GarmentReleased(const Ref<SceneObject>& garment, const std::weak_ptr<ObjectPool>& pool);
    Routine ClearRoutine(float delay);

    int m_index = 0;
    std::unique_ptr<ViewModel> m_viewModel;
};

// The carousels of one wardrobe. A release on the focused carousel advances it.
class CarrouselGroup : public Component {
    NUPPI_COMPONENT(CarrouselGroup, Component)
public:
    void Fields(FieldVisitor& v) override;

    const std::vector<Ref<Carrousel>>& Carrousels() const { return m_carrousels; }
    Carrousel* Get(size_t index) const {
        return index < m_carrousels.size() ? m_carrousels[index].get() : nullptr;
    }
    // Next on the focused carousel, if there is one.
    void Next();

    // Scene settings.
    std::vector<Ref<Carrousel>> m_carrousels;
    Ref<Carrousel> m_carrouselOnFocus;

protected:
    void OnStart() override;

private:
    void CarrouselReleased(Carrousel& carrousel);
};

} // namespace nuppi
