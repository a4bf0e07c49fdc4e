// The toy chest: a tap opens its lid, sends Nuppi in front of it and springs the living room's
// owned toys out one after another to their places; a second tap puts them back one after
// another and shuts the lid. A toy received while it is open comes out a second later.
#pragma once

#include "state/items/item_types.h"
#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;

class ToyChest : public PressableObject {
    NUPPI_COMPONENT(ToyChest, PressableObject)
public:
    static constexpr float kLidOpenDegrees = 130.f;
    static constexpr float kLidOpen = 1.f;
    static constexpr float kLidClose = 0.5f;
    static constexpr float kHidden = 10.f; // below the chest's mouth
    static constexpr Vec3 kInFront{0, 0, 2.5f};
    static constexpr Vec3 kArc{0, 2.f, 0.5f};
    static constexpr float kArcUp = 0.3f;
    static constexpr float kArcDown = 0.3f;
    static constexpr float kGrow = 0.6f;
    static constexpr float kStartScale = 0.5f;
    static constexpr float kBeforeToys = 0.5f;
    static constexpr float kBetweenToys = 0.3f;
    static constexpr float kBackBefore = 0.3f;
    static constexpr float kBackSound = 0.1f;
    static constexpr float kBetweenBack = 0.1f;
    static constexpr float kBeforeLid = 0.5f;
    static constexpr float kReceivedAfter = 1.f;

    void Fields(FieldVisitor& v) override;
    void Clicked() override;
    bool IsOpen() const { return m_open; }
    void OpenChest(bool animated);
    void CloseChest();
    void PlaySound(const std::shared_ptr<AudioClip>& clip);

    bool canInteract = true;

    // Scene settings.
    Ref<SceneObject> lidPivot;
    Ref<SceneObject> toyPivot;
    std::vector<Ref<SceneObject>> toys;
    std::vector<Ref<AudioSource>> audioSource;
    std::shared_ptr<AudioClip> openAudio;
    std::vector<std::shared_ptr<AudioClip>> toyEmergeAudio;
    std::shared_ptr<AudioClip> toyReceed;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine HideToysAfterAFrame();
    Routine BringToysOut();
    Routine PutToysBack();
    Routine Refresh(float delay);
    void ItemAdded(const InventoryItemPtr& item);
    void HideAll();
    void SuspendWorldInput(bool suspend);

    std::vector<bool> m_toysOut;
    std::vector<Vec3> m_toyPositions;
    std::vector<Vec3> m_toyScales;
    bool m_open = false;
    int audioSourceIndex = 0;
};

} // namespace nuppi
