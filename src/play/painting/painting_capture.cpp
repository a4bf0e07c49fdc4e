// The page's pictures: the easel's preview written on the way home, and a picture saved to the
// gallery with the stamp in its corner.
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/render/graphics.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/saved_keys.h"
#include "foundation/startup/scene_transition.h"
#include "foundation/ui/screen_transition_manager.h"
#include "foundation/util/list_extensions.h"
#include "play/painting/easel.h"
#include "play/painting/painting_behaviour.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace nuppi {

// Turns two opposite corners of the canvas, in pixels with y running up, into a rectangle clipped
// to the screen. On a 1280 by 720 screen, corners (100, 50) and (740, 530) give left 101, bottom
// 51, width 640, height 480. With the left corner at -20 and the same width, left becomes 0 and
// right 621, so 621 columns remain.
PixelRect CaptureRect(Vec2 bottomLeft, Vec2 topRight, int screenWidth, int screenHeight) {
    const int x0 = static_cast<int>(std::lround(bottomLeft.x));
    const int y0 = static_cast<int>(std::lround(bottomLeft.y));
    // The difference is rounded, not each corner: 10.4 to 20.6 gives 10, where two rounded corners
    // would give 11.
    const int w = static_cast<int>(std::lround(topRight.x - bottomLeft.x));
    const int h = static_cast<int>(std::lround(topRight.y - bottomLeft.y));
    // One pixel inside the canvas's corner, as wide as the canvas, but never past the screen.
    const int left = std::max(0, x0 + 1), bottom = std::max(0, y0 + 1);
    const int right = std::min(screenWidth, x0 + 1 + w), top = std::min(screenHeight, y0 + 1 + h);
    // A canvas wholly off the screen, or of no size, gives an empty rectangle, which CaptureCanvas
    // checks for.
    if (right <= left || top <= bottom) {
        return {};
    }
    return {left, bottom, right - left, top - bottom};
}

// The rectangle must lie inside the screen, as CaptureRect ensures; it is not checked here. Screen
// rows run bottom up, picture rows top down, four bytes a pixel.
Image CopyScreenRect(const Texture& screen, const PixelRect& rect) {
    Image out(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
        // With rect.y 51 and height 480, picture row 0 reads screen row 530 and row 479 reads row
        // 51.
        const int sy = rect.y + rect.height - 1 - y; // the picture's top row is the screen's top
        for (int x = 0; x < rect.width; ++x) {
            const uint8_t* src = &screen.pixels()[(static_cast<size_t>(sy) * screen.width() +
                                                   static_cast<size_t>(rect.x + x)) *
                                                  4];
            uint8_t* dst = out.At(x, y);
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
    return out;
}

// An empty picture, a failed encoding and a failed write end the same way, with a warning and
// false, so callers may go on without checking.
bool WritePreview(const Image& picture, const std::filesystem::path& path) {
    try {
        if (picture.empty()) {
            throw ImageError("nothing was captured");
        }
        // Encoded before the disk is touched, so a picture that fails to encode leaves the earlier
        // preview as it was.
        const Bytes jpeg = EncodeJpeg(picture);
        files::CreateFolder(path.parent_path());
        files::WriteBytes(path, jpeg); // a whole new file, moved over the old one
        return true;
    } catch (const std::exception& e) {
        log::Warning("PaintingBehaviour - The easel's picture was not written to {}: {}",
                     path.string(), e.what());
        return false;
    }
}

// A 100 by 40 stamp on a 640 by 480 picture starts at column 540, row 440. Its pixels replace the
// picture's, alpha included, with no blending.
void StampBottomRight(Image& picture, const Image& stamp) {
    const int ox = picture.width - stamp.width;
    const int oy = picture.height - stamp.height; // rows run top down
    for (int y = 0; y < stamp.height; ++y) {
        for (int x = 0; x < stamp.width; ++x) {
            const int px = ox + x, py = oy + y;
            // A stamp larger than the picture gets a negative start: 700 wide on 640 starts at
            // -60, and its first 60 columns are skipped.
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
                continue;
            }
            std::copy_n(stamp.At(x, y), 4, picture.At(px, py));
        }
    }
}

// Pairs each status with its message, whether the audio pauses and whether the save counts; only
// Saved counts.
SaveOutcome DescribeSave(const ScreenshotManager::SaveImageResult& result) {
    using Status = ScreenshotManager::Status;
    switch (result.status) {
    case Status::Saved:
        return {"Picture saved to gallery LOC String.", false, true};
    case Status::Denied:
        return {"Nuppi Requires Permissions LOC String!", true, false};
    case Status::Timeout:
        return {"Timeout occured LOC String!", true, false};
    case Status::Exception:
        return {result.Exception ? *result.Exception : "An unhandled failure occured.", true,
                false};
    default:
        return {"An unhandled failure occured.", true, false};
    }
}

std::optional<Image> PaintingBehaviour::CaptureCanvas() {
    ui::RawImage* canvas = imageCanvas.get();
    auto* rect = canvas ? canvas->object().GetComponent<ui::RectTransform>() : nullptr;
    if (!rect) {
        return std::nullopt;
    }
    // The picture as this frame left it (the play driver draws only when asked).
    Graphics::DrawNow(world());
    Texture screen;
    if (!Graphics::ReadScreen(screen)) {
        log::Warning("PaintingBehaviour - Nothing was drawn to capture");
        return std::nullopt;
    }
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    const PixelRect area = CaptureRect(corners[0], corners[2], screen.width(), screen.height());
    if (area.empty()) {
        log::Warning("PaintingBehaviour - The canvas lies off the screen");
        return std::nullopt;
    }
    return CopyScreenRect(screen, area);
}

// --- Home ---

void PaintingBehaviour::ExitActivity() {
    if (m_exiting) {
        return;
    }
    // Set before anything else: while it is set, OnPointerDown refuses new strokes and a second
    // call returns at once.
    m_exiting = true;
    // A stroke still under the finger is painted into the page first.
    FinishStroke();
    StartRoutine(ExitRoutine());
}

Routine PaintingBehaviour::ExitRoutine() {
    co_await EndOfFrame();
    StopSong();
    std::optional<Image> picture = CaptureCanvas();
    // A preview that cannot be written is logged; the child goes home all the same.
    WritePreview(picture ? *picture : Image(), CanvasPreviewController::PreviewImageFileName());
    ListExtensions::Clear();
    // The load holds the World pointer, not this component, so it can run without touching the
    // screen it replaces.
    World* w = &world();
    auto load = [w] { w->LoadScene(SceneTransitionManager::mainScene, LoadMode::Single); };
    if (ScreenTransitionManager* fade = ScreenTransitionManager::Instance()) {
        fade->Transition(0.f, kUncoverDelay, load, ScreenTransitionManager::TransitionColors::Blue,
                         "TransitionHouse");
    } else {
        load();
    }
}

// --- The gallery ---

void PaintingBehaviour::StartSave() {
    StartRoutine(TakeScreenshot());
}

Routine PaintingBehaviour::TakeScreenshot() {
    co_await EndOfFrame();
    std::optional<Image> captured = CaptureCanvas();
    if (!captured) {
        // Reported like any failed save; the 0 is not stored, since SaveFinished writes the
        // counter only on success.
        SaveFinished({ScreenshotManager::Status::Exception, {}, std::nullopt}, 0);
        co_return;
    }
    Image picture = std::move(*captured);
    // Written before the stamp goes on, so the easel's preview stays without it.
    WritePreview(picture, CanvasPreviewController::PreviewImageFileName());
    if (licenseTextBlock && licenseTextBlock->width() > 0) {
        Image stamp(licenseTextBlock->width(), licenseTextBlock->height());
        for (int y = 0; y < stamp.height; ++y) {
            // Texture rows run bottom up, the Image's top down: with height 40, row 0 comes from
            // texture row 39.
            const int ty = stamp.height - 1 - y;
            std::copy_n(&licenseTextBlock->pixels()[static_cast<size_t>(ty) *
                                                    static_cast<size_t>(stamp.width) * 4],
                        static_cast<size_t>(stamp.width) * 4, stamp.At(0, y));
        }
        StampBottomRight(picture, stamp);
    }
    std::shared_ptr<Texture> texture = TextureFromImage(picture);
    const int number = SettingsStore::Current().GetInt(SavedKeys::CaptureCount, 1);
    const std::string name = fmt::format("{}{}", kCapturePrefix, number);
    Ref<PaintingBehaviour> self(*this);
    ScreenshotManager::Instance().SaveImageAsync(
        *texture, name, ScreenshotManager::ImageType::Jpg,
        [self, number](const ScreenshotManager::SaveImageResult& result) {
            // If the screen is gone when the save finishes, the result is dropped and the counter
            // stays as it was.
            if (PaintingBehaviour* screen = self.get()) {
                screen->SaveFinished(result, number);
            }
        });
}

void PaintingBehaviour::SaveFinished(const ScreenshotManager::SaveImageResult& result, int number) {
    const SaveOutcome outcome = DescribeSave(result);
    if (outcome.saved) {
        // Advanced only after a success, so a failed save's number is used again: with number 7, a
        // success stores 8 and a failure leaves 7.
        SettingsStore::Current().SetInt(SavedKeys::CaptureCount, number + 1);
        SettingsStore::Current().Save();
        PlaySFX(savePaintingAudio);
    }
    ShowInfoBox(outcome.message, outcome.pauseAudio);
}

} // namespace nuppi
