#include "engine/platform/gallery.h"

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/worker.h"

#include <mutex>

namespace nuppi::gallery {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFolderName = "Gallery";

struct FolderState {
    std::mutex mutex;
    fs::path folder;
};

FolderState& State() {
    static FolderState s;
    return s;
}

GalleryResult SaveNow(const Image& image, const std::string& name, PictureFormat format,
                      const fs::path& folder) {
    GalleryResult result;
    const char* extension = format == PictureFormat::Png ? ".png" : ".jpg";
    try {
        // One plain name: a painting's name never picks another folder.
        if (name.empty() || name.find('/') != std::string::npos) {
            throw FileError(fmt::format("gallery::Save - '{}' is no plain file name", name));
        }
        result.path = files::JoinInside(folder, name + extension);
    } catch (const std::exception& e) {
        result.status = GalleryStatus::Exception;
        result.error = e.what();
        return result;
    }
    try {
        files::CreateFolder(folder);
    } catch (const FileError& e) {
        result.status = GalleryStatus::Denied;
        result.error = e.what();
        return result;
    }
    Bytes bytes;
    try {
        bytes = format == PictureFormat::Png ? EncodePng(image) : EncodeJpeg(image);
    } catch (const std::exception& e) {
        result.status = GalleryStatus::Exception;
        result.error = e.what();
        return result;
    }
    try {
        files::WriteBytes(result.path, bytes);
    } catch (const FileError& e) {
        // The folder took no file (refused, read-only or full): the gallery cannot be written.
        result.status = GalleryStatus::Denied;
        result.error = e.what();
        return result;
    }
    result.status = GalleryStatus::Saved;
    return result;
}

} // namespace

fs::path Folder() {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    return s.folder.empty() ? files::DataDir() / kFolderName : s.folder;
}

void SetFolder(fs::path folder) {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.folder = std::move(folder);
}

void Save(Image image, std::string name, PictureFormat format,
          std::function<void(const GalleryResult&)> done) {
    fs::path folder = Folder();
    log::Info("gallery::Save - saving '{}' to '{}'", name, folder.string());
    // The job is not kept: the outcome travels through the main-thread call, and the work owns
    // its picture, so nothing it uses can go away under it.
    (void)RunOnWorker([image = std::move(image), name = std::move(name), format,
                       folder = std::move(folder), done = std::move(done)]() mutable {
        GalleryResult result = SaveNow(image, name, format, folder);
        if (result.status != GalleryStatus::Saved) {
            log::Warning("gallery::Save - '{}' not saved: {}", name, result.error);
        }
        if (done) {
            PostToMainThread(
                [done = std::move(done), result = std::move(result)] { done(result); });
        }
    });
}

} // namespace nuppi::gallery
