/*
 * Holds the door's open state and lets several triggers change it through Open and Close. A tap
 * hands the door's scene object to CharacterInteractions, or works the door directly when there is
 * none; linked pressables, the tutorial flag and Reset call Open or Close themselves. Both methods
 * check `open` first, so a repeated request plays no second animation or sound.
 */
#include "world/rooms/door_view.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/audio_manager.h"
#include "state/tutorial/tutorial_manager.h"
#include "world/actions/character_interactions.h"
#include "world/rooms/environment.h"
#include "world/rooms/environment_manager.h"

namespace nuppi {

void DoorView::Fields(FieldVisitor& v) {
    PressableObjectRequireEnvironment::Fields(v);
    v("openPivot", openPivot);
    v("closePivot", closePivot);
    v("animator", animator);
    v("open", open);
    v("openDoorPressables", openDoorPressables);
    v("closeDoorPressables", closeDoorPressables);
    v("openDoorAudio", openDoorAudio);
    v("closeDoorAudio", closeDoorAudio);
    v("audioSource", audioSource);
    v("m_tutorialManager", m_tutorialManager);
}

void DoorView::OnStart() {
    PressableObjectRequireEnvironment::OnStart();
    // The trigger is sent directly because Close() returns at once while `open` is false; the
    // animator gets its closing trigger and no sound is played.
    Trigger("Close");
    for (const Ref<PressableObject>& p : openDoorPressables) {
        if (PressableObject* other = p.get()) {
            other->OnClicked.Attach(this, [this] { Open(); });
        }
    }
    for (const Ref<PressableObject>& p : closeDoorPressables) {
        if (PressableObject* other = p.get()) {
            other->OnClicked.Attach(this, [this] { Close(); });
        }
    }
    if (!m_tutorialManager) {
        m_tutorialManager = Ref<TutorialManager>(TutorialManager::Instance());
    }
    if (TutorialManager* tutorial = m_tutorialManager.get()) {
        tutorial->ValueSet.Attach(this, &DoorView::OnFlagSet);
    }
}

void DoorView::OnFlagSet(const std::string& key, bool value) {
    // Other flags are ignored, and this one turning false does not shut the door.
    if (key == kUnlockFlag && value) {
        Open();
    }
}

void DoorView::Clicked() {
    if (!IsValidState()) {
        return;
    }
    // Nuppi walks over and works the door herself; the door raises no click of its own. A scene
    // without her interactions works the door at once.
    CharacterInteractions* nuppi = CharacterInteractions::GetInstance();
    // This method does not change `open` when Nuppi does the work, so a second tap before the door
    // has moved asks her for the same action again.
    if (open) {
        if (nuppi) {
            nuppi->CloseDoor(object());
        } else {
            Close();
        }
    } else if (nuppi) {
        nuppi->OpenDoor(object());
    } else {
        Open();
    }
}

void DoorView::Reset() {
    Close();
    PressableObjectRequireEnvironment::Reset();
}

void DoorView::Open() {
    if (open) {
        return;
    }
    open = true;
    Trigger("Open");
    PlayClip(openDoorAudio);
}

void DoorView::Close() {
    if (!open) {
        return;
    }
    open = false;
    Trigger("Close");
    // The animation runs wherever Nuppi is, but the closing sound needs her current room to be the
    // hall; with no manager or no current room the door shuts silently. Open has no such
    // condition.
    EnvironmentManager* rooms = EnvironmentManager::GetInstance();
    Environment* room = rooms ? rooms->CurrentEnvirontment() : nullptr;
    if (room && room->RoomName() == EnvironmentManager::kHall) {
        PlayClip(closeDoorAudio);
    }
}

void DoorView::Trigger(const char* name) {
    if (Animator* a = animator.get()) {
        a->SetTrigger(name);
    }
}

void DoorView::PlayClip(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = audioSource.get();
    if (!source || !clip) {
        return;
    }
    // Without an audio manager the source plays the clip itself, which replaces the clip it held.
    if (AudioManager* audio = AudioManager::GetInstance()) {
        audio->PlaySound(source, clip, false);
    } else {
        source->clip = clip;
        source->Play();
    }
}

} // namespace nuppi
