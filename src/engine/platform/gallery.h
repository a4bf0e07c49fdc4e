// The device's picture gallery, where a child's finished painting is kept. This desktop build has
// no device gallery, so the gallery is a folder ("Gallery" in the data folder unless set).
//
// Saving runs on a worker thread; the outcome is reported once, on the main thread (through
// RunMainThreadCalls), with the full path of the file.
#pragma once

#include "engine/platform/image.h"

#include <filesystem>
#include <functional>
#include <string>

namespace nuppi {

enum class GalleryStatus { Pending, Saved, Denied, Timeout, Exception };
enum class PictureFormat { Jpeg, Png };

struct GalleryResult {
    GalleryStatus status = GalleryStatus::Pending;
    std::filesystem::path path;
    std::string error; // set for Denied and Exception
};

namespace gallery {

std::filesystem::path Folder();
void SetFolder(std::filesystem::path folder);

// Saves a picture as `name` plus ".jpg" or ".png" in the gallery, replacing a picture of that name.
// Denied when the gallery folder cannot be made or written; Exception for any other failure (a
// name that is not a plain file name, a picture that cannot be encoded). `done` may be empty.
void Save(Image image, std::string name, PictureFormat format,
          std::function<void(const GalleryResult&)> done);

} // namespace gallery
} // namespace nuppi
