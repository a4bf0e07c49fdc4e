/*
 * Takes a texture's pixels, encodes them and passes the file to the device gallery. SaveImageAsync
 * does the flipping and encoding before it returns, then starts SaveAsync with its own copies of
 * the data. SaveAsync writes the file, registers it with the gallery, waits for the report and
 * calls back. Errors up to the start of the routine are thrown to the caller; errors in writing or
 * adding the file arrive as a result with status Exception.
 */
#include "foundation/pictures/screenshot_manager.h"

#include "engine/core/log.h"
#include "engine/platform/gallery.h"
#include "engine/platform/image.h"

#include <memory>
#include <stdexcept>

namespace nuppi {
namespace {

// Textures keep the bottom row first; picture files the top row.
Image ToImage(const Texture& texture) {
    Image image(texture.width(), texture.height());
    const auto& pixels = texture.pixels();
    // Four bytes per pixel, so a texture 2 pixels wide has rows of 8 bytes.
    size_t row = size_t(texture.width()) * 4;
    // Checked before copying, since the loop would otherwise read past the buffer. The error
    // leaves SaveImageAsync before a routine is started, so the callback is not run.
    if (pixels.size() < row * size_t(texture.height())) {
        throw ImageError("ScreenshotManager::SaveImage - the texture holds no pixels");
    }
    for (int y = 0; y < texture.height(); ++y) {
        // Rows are taken from the far end: with a height of 3, picture row 0 comes from texture
        // row 2 and picture row 2 from texture row 0.
        const uint8_t* from = pixels.data() + size_t(texture.height() - 1 - y) * row;
        std::copy(from, from + row, image.pixels.data() + size_t(y) * row);
    }
    return image;
}

// A value without a case of its own falls through to Exception, so it reaches the caller as an
// error.
ScreenshotManager::Status ToStatus(GalleryStatus status) {
    switch (status) {
    case GalleryStatus::Saved:
        return ScreenshotManager::Status::Saved;
    case GalleryStatus::Denied:
        return ScreenshotManager::Status::Denied;
    case GalleryStatus::Timeout:
        return ScreenshotManager::Status::Timeout;
    case GalleryStatus::Pending:
        return ScreenshotManager::Status::Pending;
    case GalleryStatus::Exception:
        break;
    }
    return ScreenshotManager::Status::Exception;
}

} // namespace

void ScreenshotManager::SaveImageAsync(const Texture& texture, const std::string& fileName,
                                       ImageType imageType, Callback callback) {
    log::Info("Save image to gallery {}", fileName);
    if (imageType != ImageType::Png && imageType != ImageType::Jpg) {
        throw std::invalid_argument(
            "ScreenshotManager::SaveImage - Unsupported ImageType encountered");
    }
    // The pixels are copied and encoded here, so the texture may change or go away once this call
    // has returned.
    Image image = ToImage(texture);
    Bytes bytes = imageType == ImageType::Png ? EncodePng(image) : EncodeJpeg(image);
    const char* extension = imageType == ImageType::Png ? ".png" : ".jpg";
    std::filesystem::path path = files::DataDir() / (fileName + extension);
    log::Info("ScreenshotManager::SaveImage - Saving image to {}", path.string());
    StartRoutine(
        SaveAsync(std::move(bytes), fileName, std::move(path), imageType, std::move(callback)));
}

// The parameters are taken by value because the routine runs on after SaveImageAsync has returned
// and its arguments are gone.
Routine ScreenshotManager::SaveAsync(Bytes bytes, std::string fileName, std::filesystem::path path,
                                     ImageType /*imageType*/, Callback callback) {
    co_await NextFrame();
    SaveImageResult result;
    result.Path = path;
    // The gallery reports on the main thread; the report may outlive this routine.
    auto report = std::make_shared<std::optional<GalleryResult>>();
    // Set once the gallery has taken the request. After an earlier failure no report would come,
    // and the wait below would not end.
    bool adding = false;
    try {
        // One plain name: a picture's name never picks another folder.
        if (fileName.empty() || path.parent_path() != files::DataDir() ||
            fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
            // Thrown inside the try block, so a bad name reaches the callback as a result and not
            // the caller as an exception.
            throw FileError(fmt::format("'{}' is no plain file name", fileName));
        }
        files::CreateFolder(files::DataDir());
        files::WriteBytes(path, bytes);
        gallery::AddFile(path, [report](const GalleryResult& r) { *report = r; });
        adding = true;
    } catch (const std::exception& e) {
        log::Exception("ScreenshotManager::SaveAsync", e);
        result.status = Status::Exception;
        result.Exception = e.what();
    }
    if (adding) {
        WaitUntil added([report] { return report->has_value(); });
        co_await added;
        const GalleryResult& r = **report;
        result.status = ToStatus(r.status);
        if (result.status == Status::Exception) {
            result.Exception = r.error;
        }
    }
    // The failed and the successful path meet here, which gives one call per save whatever the
    // outcome.
    if (callback) {
        callback(result);
    }
}

Routine ScreenshotManager::Wait(float delay) {
    co_await RealSeconds(delay);
}

} // namespace nuppi
