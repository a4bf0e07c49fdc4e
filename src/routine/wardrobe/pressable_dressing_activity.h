// The wardrobe in Nuppi's room. A tap on it sends her to stand in front of it, blends to the
// wardrobe's camera and lays out what she owns to wear in its two carousels; two seconds later
// its doors swing open and the overlay's Exit is shown. Exit closes the wardrobe, reports the
// outfit, charges the day clock if anything was put on, and gives the room back.
//
// The component sits on the wardrobe's tap object, which is switched off while the wardrobe is
// open, so that only Exit ends the dressing.
#pragma once

#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "world/clothes/cosmetic_equipment.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class AudioSource;
class Camera;
class ClothingItem;
class DressingManager;
class EnvironmentManager;
class SceneObject;

class PressableDressingActivity : public PressableObject {
    NUPPI_COMPONENT(PressableDressingActivity, PressableObject)
public:
    // Seconds.
    static constexpr float kOpenDoorAfter = 2.f;
    static constexpr float kCloseDoorAfter = 0.25f;
    static constexpr float kClearCarrouselsAfter = 2.f;

    // The analytics name of a body slot; "Unknown" past the last one.
    static std::string GetSlotName(CosmeticEquipment::Slot slot);

    void Fields(FieldVisitor& v) override;

    // Opens the wardrobe when it is shut, closes it when it is open.
    void Clicked() override;
    void OpenDoor();
    void CloseDoor();
    void ArrivedAtWardrobe(SceneObject& navigator, Vec3 position);
    void BackToMainCamera();
    void UpdateAnalytics();

    bool initialized() const { return m_initialized; }
    const std::vector<std::shared_ptr<ClothingItem>>& model() const { return m_model; }

    Event<> ActivityStarted;
    Event<> ActivityEnded;

    // Scene settings.
    Ref<SceneObject> m_characterActivitySpot;
    Ref<SceneObject> m_characterActivityExitSpot;
    Ref<Camera> m_activityCamera;
    Ref<EnvironmentManager> m_environmentManager;
    Ref<SceneObject> m_farReference;
    Ref<SceneObject> m_nearReference;
    Ref<DressingManager> m_dressingManager;
    Ref<Animator> m_wardrobeAnimator;
    Ref<AudioSource> m_openAudio;
    Ref<AudioSource> m_closeAudio;

private:
    void StartActivity();
    void EndActivity();

    bool m_initialized = false;
    std::vector<std::shared_ptr<ClothingItem>> m_model;
};

} // namespace nuppi
