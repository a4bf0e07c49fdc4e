// The painting screen: a colouring page in the middle of the screen with the child's strokes under
// one of four line drawings, brush buttons, a palette, page thumbnails, the eraser, the save
// button and the way home. The screen's set-up, controls, sounds and dialogs are in
// painting_behaviour.cpp, the strokes and the page's picture in painting_strokes.cpp, and the
// captures (the easel's preview on the way home, a picture saved to the gallery) in
// painting_capture.cpp.
//
// Finished strokes are painted into the page's own picture (`pageTexture`), in the order they were
// made, and the live stroke is drawn over it: so a later stroke always covers an earlier one,
// however many there are and however long they get, and the frame draws three quads and one
// stroke whatever the page holds.
#pragma once

#include "engine/math/math.h"
#include "engine/platform/image.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/pointer_events.h"
#include "foundation/pictures/screenshot_manager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuppi {

class AudioClip;
class AudioSource;
class Camera;
class ExitDialog;
class InformationDialogManager;
class MainMenu;
class MeshRenderer;
class PaintingBrushStroke;
class SceneObject;
class Texture;

namespace ui {
class Graphic;
class RawImage;
class RectTransform;
} // namespace ui

// A screen rectangle in whole pixels, origin bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The pixels of the canvas to read back: from one pixel inside its bottom-left corner, at the
// canvas's size, kept inside the screen. Empty when none of it lies on the screen.
PixelRect CaptureRect(Vec2 bottomLeft, Vec2 topRight, int screenWidth, int screenHeight);

// Copies a rectangle of a screen picture (bottom row first) into a picture (top row first),
// opaque.
Image CopyScreenRect(const Texture& screen, const PixelRect& rect);

// Encodes the picture as JPEG and puts it at `path` whole: it is written beside the path first
// and moved over the old file only once complete, so a failed write leaves the old preview as it
// was. False (with the reason logged) when anything fails.
bool WritePreview(const Image& picture, const std::filesystem::path& path);

// Copies a stamp into a picture's bottom-right corner (both top row first), clipped to it.
void StampBottomRight(Image& picture, const Image& stamp);

// The gallery save's outcome for the child: the information box's text, whether the audio
// pauses and whether the picture counter moves on.
struct SaveOutcome {
    std::string message;
    bool pauseAudio = true;
    bool saved = false;
};
SaveOutcome DescribeSave(const ScreenshotManager::SaveImageResult& result);

class PaintingBehaviour : public Component,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler,
                          public ui::IPointerClickHandler,
                          public ui::IDragHandler {
    NUPPI_COMPONENT(PaintingBehaviour, Component)
public:
    static constexpr float TransitionTime = 0.2f;
    // Brush buttons rise by this much (canvas units) when chosen.
    static constexpr float kBrushLift = 50.f;
    static constexpr double kBrushChangeLock = 0.35;
    static constexpr float kFirstDepth = 250.f;
    static constexpr float kDepthStep = 0.25f;
    // The live stroke never comes nearer than this to the line drawing's plane (z 0), however
    // many strokes went before: the page's picture keeps their order, not their depth.
    static constexpr float kNearestDepth = 0.25f;
    static constexpr float kLineStep = 0.2f;
    // A live stroke's mesh holds at most this many quads; a longer stroke goes on in a fresh mesh
    // once the page has taken in what it had, so a long scribble never rebuilds an ever bigger
    // mesh.
    static constexpr size_t kMaxLiveQuads = 1024;
    // The page's picture, in page units (the stroke camera shows the page at this size).
    static constexpr int kPageWidth = 768;
    static constexpr int kPageHeight = 1024;
    static constexpr float kCameraEnableDelay = 0.75f;
    static constexpr float kCancelButtonDelay = 2.f;
    static constexpr float kSongStartDelay = 0.2f;
    static constexpr float kSongFadeIn = 2.f;
    static constexpr float kSongFadeOut = 1.f;
    static constexpr float kHouseLoadDelay = 1.f;
    static constexpr float kUncoverDelay = 0.25f;
    static constexpr const char* kCapturePrefix = "NuppiCapture_";
    static constexpr const char* kAreYouSure = "Are you sure?";

    void Fields(FieldVisitor& v) override;

    // Scene references.
    Ref<Camera> mainCamera;
    Ref<Camera> meshCamera;
    Ref<ui::RawImage> imageCanvas;
    Ref<MeshRenderer> overlayImageMaterial;
    Ref<MeshRenderer> pageRenderer;
    Ref<SceneObject> meshRoot;
    std::vector<Ref<ui::RawImage>> templateImages;
    std::vector<Ref<SceneObject>> brushTransforms;
    std::vector<float> brushSizes;
    std::vector<Ref<ui::Graphic>> brushTips;
    std::vector<Color> colors;
    Ref<AudioSource> musicLoop;
    Ref<AudioSource> sfxSource;
    std::vector<std::shared_ptr<AudioClip>> selectBrushAudio;
    std::vector<std::shared_ptr<AudioClip>> selectPaintAudio;
    std::vector<std::shared_ptr<AudioClip>> selectPaperAudio;
    std::shared_ptr<AudioClip> eraseAudio;
    std::shared_ptr<AudioClip> savePaintingAudio;
    Ref<SceneObject> buttonCancel;
    Ref<InformationDialogManager> infoBox;
    Ref<MainMenu> mainMenu;
    Ref<ExitDialog> exitDialog;
    Ref<SceneObject> bookshelf;
    std::shared_ptr<Texture> licenseTextBlock;
    // The paper colour the page's picture starts from.
    Color paperColor = Color::White();

    // Run-time state.
    std::vector<std::shared_ptr<Texture>> textures;
    int currentTextureIndex = 0;
    Color currentTextureColor{1, 0, 0, 1};
    int currentBrushIndex = -1;
    double brushTransitionTimeOut = -1e300;
    bool isImageDirty = false;
    float ZDepth = kFirstDepth;
    float lineStep = kLineStep;
    Ref<PaintingBrushStroke> currentBrushStroke;
    Vec3 lastBrushPoint{0};
    // Numbers the stroke objects for the whole run of the game.
    static inline int LineSegmentCounter = 0;

    // The controls.
    void SetBrush(int index);
    void SetColor(int index);
    void SetImageIndirect(int index);
    void NextImage();
    void ClearImage();
    void SaveImage() {}
    void ExitActivity();

    void SetTextures(std::vector<std::shared_ptr<Texture>> list);
    void SetImageDirect(int index);
    void SetImage(std::shared_ptr<Texture> texture);
    void PlaySFX(const std::shared_ptr<AudioClip>& clip);
    void PlaySong();
    void StopSong();
    void MusicVolumeChanged(float volume);
    void EnableCancelButton();
    void OnPressedEscape();
    void DialogOpened();
    void DialogClosed();
    void ShowInfoBox(const std::string& message, bool pauseAudio);
    void ShowInfoBox(const std::string& message, float delay);

    // Strokes.
    void OnPointerDown(const ui::PointerEvent& e) override;
    void OnDrag(const ui::PointerEvent& e) override;
    void OnPointerUp(const ui::PointerEvent& e) override;
    void OnPointerClick(const ui::PointerEvent& e) override;
    static bool IsValidInput(const ui::PointerEvent& e) { return e.pointerId == 0; }

    // The gallery save: the page captured, the preview refreshed, the picture saved numbered.
    Routine TakeScreenshot();
    // Starts TakeScreenshot (the save button).
    void StartSave();
    void SaveFinished(const ScreenshotManager::SaveImageResult& result, int number);

    // The page's picture: every finished stroke, in order, on the paper.
    const std::shared_ptr<Texture>& pageTexture() const { return m_page; }
    // The strokes on the page now (live and finished).
    int strokeCount() const;
    // The page point (page units, origin at the page's centre) under a screen point.
    Vec2 PagePoint(Vec2 screen) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine EnableMeshCamera();
    Routine ExitRoutine();
    Routine ShowInfoBoxLater(std::string message, float delay);
    // The canvas's screen pixels as they are drawn now, or nothing.
    std::optional<Image> CaptureCanvas();
    void TweenBrush(int index, float dy);
    void DestroyStrokes();
    void ClearPage();
    // Paints the stroke's first `count` quads into the page's picture.
    void PaintIntoPage(const PaintingBrushStroke& stroke, size_t count);
    // Lays quads along the curve from the finger sample `from` to the next one, `from`'s
    // tangent taken from its neighbours and the end's from the following sample when there is
    // one; the page takes in the settled quads whenever the live mesh is full.
    void LayCurve(PaintingBrushStroke& stroke, size_t from, bool settled);
    void FinishStroke();
    bool DialogShowing() const;

    std::shared_ptr<Texture> m_page;
    // The live stroke's finger samples (its own space, the last few) and how many of its quads
    // are settled: the piece up to the latest sample is laid again at every move, once the next
    // sample shows how the curve goes on.
    std::vector<Vec3> m_samples;
    size_t m_settledQuads = 0;
    bool m_exiting = false;
    int m_paperTurn = -1;
    int m_paintTurn = -1;
};

} // namespace nuppi
