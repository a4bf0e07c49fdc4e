// What the child sees of the garden's data: the soil of each slot (bare, dug, or under a plant),
// the plant that shows one graphic per growth level and, pulled out, becomes a carriable item, and
// the vases that show one harvested flower each and remember it.
#pragma once

#include "engine/scene/ref.h"
#include "play/gardening/garden_model.h"
#include "world/actions/activity_objects.h"
#include "world/drag/carriable_item_view.h"
#include "world/drag/recipient.h"

#include <memory>
#include <string>

namespace nuppi {

class AudioClip;
class AudioSource;
class ParticleSystem;
class Template;

class GardenPlantView : public CarriableViewBase, public IGardenPlantView {
    NUPPI_COMPONENT(GardenPlantView, DraggableObject)
public:
    using HarvestingHandler = Event<>;
    // The graphic grows by this much, this long after a watering, over this time.
    static constexpr float kGrowBump = 1.1f;
    static constexpr float kGrowDelay = 2.f;
    static constexpr float kGrowTime = 1.f;
    // Where the level graphics are found.
    static constexpr const char* kPlantsFolder = "Items/Plants/";

    void Fields(FieldVisitor& v) override;

    // Refuses a plant whose id is the empty text; otherwise follows its level and waterings.
    void SetModel(std::shared_ptr<GardenPlant> model);
    const std::shared_ptr<GardenPlant>& GetModel() const { return m_model; }
    const GardenPlant& Model() const { return *m_model; }
    // Shows the graphic of the plant's level (unless harvested) and straightens the graphic.
    void UpdateView();
    void Sow();
    // The watering feedback: a bump, then the growth sound and sparkles.
    void Grow();
    // Becomes the harvested item (once; OnHarvested then), or straightens it again.
    void UpdateViewHarvested() override;
    bool Harvested() const { return m_harvested; }
    SceneObject* Graphic() const { return m_viewGraphics.get(); }

    // For Nuppi's harvest.
    int HarvestAnimation() const override;
    std::string ItemCategory() const override;
    std::string ItemID() const override;
    void EnableDragging() override;

    HarvestingHandler OnHarvested;
    Ref<ParticleSystem> growFeedbackParticles;
    Ref<AudioSource> m_feedbackAudioSource;
    std::shared_ptr<AudioClip> m_growFeedbackAudioClip;
    std::shared_ptr<AudioClip> m_sowFeedbackAudioClip;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(int level, int changeAmount);
    void PlaySfxClip(const std::shared_ptr<AudioClip>& clip, float delay);
    void Unsubscribe();

    std::shared_ptr<GardenPlant> m_model;
    Ref<SceneObject> m_viewGraphics;
    bool m_harvested = false;
};

class GardenSlotView : public Recipient {
    NUPPI_COMPONENT(GardenSlotView, Recipient)
public:
    // The dug soil shows this long after the dig, once the earth has been turned.
    static constexpr float kDugSoilDelay = 1.7f;

    void Fields(FieldVisitor& v) override;

    void SetModel(std::shared_ptr<GardenSlot> model);
    GardenSlot& Model() const { return *m_model; }
    const std::shared_ptr<GardenSlot>& ModelPtr() const { return m_model; }
    // Refuses a plant without an id; otherwise makes the plant view when there is none.
    void SetPlant(std::shared_ptr<GardenPlant> plant);
    void UpdateView();
    // Handlers of the slot's dig and sowing (the bag's tap also sows straight here).
    void Dig();
    void Sow(GardenPlant& seed);
    void Sow(std::shared_ptr<GardenPlant> seed);
    GardenPlantView* PlantView() const { return m_gardenPlantView.get(); }
    SceneObject* SoilGraphic() const { return m_viewGraphics.get(); }

    // Tools and seeds land on the pivot; anything else is refused.
    Vec3 GetPivotPosition(DraggableObject& draggable) override;

    std::shared_ptr<Template> m_gardenPlantViewPrefab;
    std::shared_ptr<Template> m_emptySlotPrefab;
    std::shared_ptr<Template> m_digSoilPrefab;

protected:
    void OnDestroy() override;

private:
    void RemovePlant();

    std::shared_ptr<GardenSlot> m_model;
    Ref<SceneObject> m_viewGraphics;
    Ref<GardenPlantView> m_gardenPlantView;
};

class Vase : public Recipient {
    NUPPI_COMPONENT(Vase, Recipient)
public:
    void Fields(FieldVisitor& v) override;

    bool HasPlant() const { return m_plant != nullptr; }
    const std::shared_ptr<GardenPlant>& Plant() const { return m_plant; }
    GardenPlantView* PlantView() const { return m_plantView.get(); }
    const std::string& Id() const { return m_vaseID; }
    // A delivered flower: a new view of it stands in the vase and is remembered.
    void SetPlant(std::shared_ptr<GardenPlant> plant);
    // A flower dropped on the vase takes the place of the one shown; anything else is ignored.
    void SetPlant(GardenPlantView* plantView);
    void SetupPlantView();

    std::string m_vaseID = "vase_";
    std::shared_ptr<Template> m_plantViewPrefab;

protected:
    void OnStart() override;

private:
    void LoadPlant();
    void SavePlant();
    void OnDropped(DraggableObject* draggable);
    GardenPlantView* NewView();

    std::shared_ptr<GardenPlant> m_plant;
    Ref<GardenPlantView> m_plantView;
};

// A plant record that the views can show: an id, a level inside its limit and a graphic for it.
bool PlantShowable(const GardenPlant& plant);

} // namespace nuppi
