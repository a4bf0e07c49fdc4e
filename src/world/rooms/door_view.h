// A door that the child opens and closes by tapping it: Nuppi walks to the door's pivot, turns and
// opens or closes it, with the door's animation and sound. Other pressables can open or close it
// at once, and the front door swings open by itself when the tutorial unlocks it. It answers only
// while Nuppi is in one of its rooms.
#pragma once

#include "world/interaction/pressable_gates.h"

#include <memory>
#include <string>
#include <vector>

namespace nuppi {

class Animator;
class AudioClip;
class AudioSource;
class TutorialManager;

class DoorView : public PressableObjectRequireEnvironment {
    NUPPI_COMPONENT(DoorView, PressableObjectRequireEnvironment)
public:
    // The tutorial flag that opens the door by itself.
    static constexpr const char* kUnlockFlag = "FrontDoorUnlocked";

    void Fields(FieldVisitor& v) override;

    void Clicked() override;
    void Reset() override;
    void Open();
    void Close();
    bool isOpen() const { return open; }

    Ref<SceneObject> openPivot;
    Ref<SceneObject> closePivot;
    Ref<Animator> animator;
    bool open = false;
    std::vector<Ref<PressableObject>> openDoorPressables;
    std::vector<Ref<PressableObject>> closeDoorPressables;
    std::shared_ptr<AudioClip> openDoorAudio;
    std::shared_ptr<AudioClip> closeDoorAudio;
    Ref<AudioSource> audioSource;
    Ref<TutorialManager> m_tutorialManager;

protected:
    void OnStart() override;

private:
    void OnFlagSet(const std::string& key, bool value);
    void Trigger(const char* name);
    void PlayClip(const std::shared_ptr<AudioClip>& clip);
};

} // namespace nuppi
