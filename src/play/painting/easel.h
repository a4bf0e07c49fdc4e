// The easel in the living room: a tap sends Nuppi to it and takes the child to the painting
// screen behind a blue cover; the way back puts the house as it was (Nuppi in the living room,
// the toy chest open if it was, the room's music) and the easel's canvas shows the last picture.
#pragma once

#include "foundation/startup/scene_transition.h"
#include "world/interaction/pressable_object.h"

#include <filesystem>

namespace nuppi {

class MeshRenderer;
class Texture;

class PressablePaintingActivity : public PressableObject {
    NUPPI_COMPONENT(PressablePaintingActivity, PressableObject)
public:
    static constexpr const char* kPaintingScene = "PaintingActivity";
    // Where Nuppi stands: in front of the easel by this many units.
    static constexpr float kStandOff = 2.f;
    // Seconds.
    static constexpr float kMusicFade = 2.f;
    static constexpr float kCoverDelay = 2.f;
    static constexpr float kUncoverDelay = 0.25f;

    void Clicked() override;
    void StartActivity();
    void EndActivity() { activityStarted = false; }

    bool activityStarted = false;
};

class EaselSceneTransitionContext : public SceneTransitionContext {
public:
    static constexpr const char* kLivingRoomPath = "Environments/FirstFloor/NuppiLivingRoom";
    static constexpr float kMusicCrossFade = 2.f;

    // Remembers whether the toy chest stands open now.
    EaselSceneTransitionContext();
    void Apply() override;

    bool chestOpen = false;
};

class CanvasPreviewController : public Component {
    NUPPI_COMPONENT(CanvasPreviewController, Component)
public:
    static constexpr const char* kPreviewFile = "CanvasPreviewImage.jpg";
    // The last painting's picture, in the persistent data folder.
    static std::filesystem::path PreviewImageFileName();

    void Fields(FieldVisitor& v) override;

    Ref<MeshRenderer> mesh;

protected:
    void OnStart() override;
};

} // namespace nuppi
