// The device's picture gallery, where a child's finished painting is kept. On the desktop the
// gallery is the user's Pictures folder (the XDG user folder for pictures, else ~/Pictures; the
// data folder's "Gallery" when there is no home folder), unless set.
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
// An empty folder restores the default.
void SetFolder(std::filesystem::path folder);
// The user's Pictures folder: XDG_PICTURES_DIR of the user's folder list
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else ~/Pictures; empty when
// there is no home folder.
std::filesystem::path UserPicturesFolder();

// Saves a picture as `name` plus ".jpg" or ".png" in the gallery, replacing a picture of that name.
// Denied when the gallery folder cannot be made or written; Exception for any other failure (a
// name that is not a plain file name, a picture that cannot be encoded). `done` may be empty.
void Save(Image image, std::string name, PictureFormat format,
          std::function<void(const GalleryResult&)> done);

// Adds a picture file that is already written to the gallery: a copy under the same file name,
// replacing one of that name. Denied when the gallery folder cannot be made or written; Exception
// when the file cannot be read.
void AddFile(std::filesystem::path file, std::function<void(const GalleryResult&)> done);

} // namespace gallery
} // namespace nuppi
