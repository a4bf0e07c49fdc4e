// The vegetable patch's tools and seeds: the trowel that digs an empty slot, the watering can
// that waters a growing plant, the seed bags that give seeds when tapped or slid off, and the
// seed that flies into a dug slot or back into its bag.
#pragma once

#include "engine/scene/ref.h"
#include "play/gardening/garden_model.h"
#include "world/drag/draggable_object.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class AudioSource;
class ParticleSystem;
class Recipient;
class Template;

class Trowel : public DraggableObject {
    NUPPI_COMPONENT(Trowel, DraggableObject)
public:
    // Only an empty slot that is not dug.
    bool FitOnRecipient(Recipient& recipient) override;
};

class WateringCan : public DraggableObject {
    NUPPI_COMPONENT(WateringCan, DraggableObject)
public:
    // The can tips for at least this long.
    static constexpr float kMinWatering = 1.f;

    void Fields(FieldVisitor& v) override;
    // Only a growing plant not watered today.
    bool FitOnRecipient(Recipient& recipient) override;
    void PlayWatering(float duration);
    void StartParticles();
    void StopParticles();
    void PlayIdle();

    Ref<Animator> m_animator;
    Ref<AudioSource> m_audioSource;
    Ref<ParticleSystem> m_waterParticles;
};

class SeedView : public DraggableObject {
    NUPPI_COMPONENT(SeedView, DraggableObject)
public:
    // A seed let go anywhere that does not take it flies back this fast and vanishes.
    static constexpr float kFlyBack = 0.5f;

    void Fields(FieldVisitor& v) override;
    // Remembers where it was made and flies back there when let go.
    void Setup();
    // A dug slot with no plant yet, or Nuppi.
    bool FitOnRecipient(Recipient& recipient) override;
    void DestroySeed();
    // The plant this seed grows into: a copy of the template's record, its own.
    std::shared_ptr<GardenPlant> Plant();

    GardenPlant plant;

private:
    void FlyBack();

    std::shared_ptr<GardenPlant> m_plant;
    Vec3 m_spawnPoint{0};
};

class SeedBag : public PressableObject {
    NUPPI_COMPONENT(SeedBag, PressableObject)
public:
    using SeedCollectionHandler = Event<SeedView&>;
    // A new seed appears this far above the bag.
    static constexpr float kSeedRise = 0.1f;

    void Fields(FieldVisitor& v) override;
    // Starts the slide-out when the finger leaves the pressed bag.
    void CollectSeed();
    // A new seed from one of the bag's templates, over the bag.
    SeedView* GetSeed();
    void SetSpecifiedRecipients(std::shared_ptr<std::vector<Ref<Recipient>>> recipients);
    void PuffClose();

    std::vector<std::shared_ptr<Template>> seedViewPrefab;
    SeedCollectionHandler OnCollectedSeed;
    Ref<Animator> animator;

protected:
    void OnStart() override;

private:
    Routine SlideOut();

    bool m_pressed = false;
    // A slide-out is under way (one seed per slide).
    bool m_sliding = false;
    std::shared_ptr<std::vector<Ref<Recipient>>> m_specifiedRecipients =
        std::make_shared<std::vector<Ref<Recipient>>>();
};

} // namespace nuppi
