// Saves a picture the game has drawn into a texture (the finished painting) under a name such as
// "NuppiCapture_3": encoded as JPEG or PNG at once, then, one frame later, written into the data
// folder and added to the user's picture gallery. The outcome reaches the caller's callback once.
#pragma once

#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "foundation/core/singleton.h"

#include <functional>
#include <optional>
#include <string>

namespace nuppi {

class ScreenshotManager : public Singleton<ScreenshotManager> {
    NUPPI_COMPONENT(ScreenshotManager, Singleton<ScreenshotManager>)
public:
    enum class ImageType { Jpg = 0, Png = 1 };
    enum class Status { Pending = 0, Saved = 1, Denied = 2, Timeout = 3, Exception = 4 };

    struct SaveImageResult {
        Status status = Status::Pending;
        // The full path of the file in the data folder.
        std::filesystem::path Path;
        // What went wrong; present exactly when the status is Exception.
        std::optional<std::string> Exception;
    };
    using Callback = std::function<void(const SaveImageResult&)>;

    // Encodes the texture and starts the save; the outcome arrives through `callback` (which may
    // be empty) a frame or more later. An image type other than Jpg and Png throws
    // std::invalid_argument and saves and reports nothing.
    void SaveImageAsync(const Texture& texture, const std::string& fileName, ImageType imageType,
                        Callback callback);

    // The save routine: one frame, then the file written (replacing one of that name) and added to
    // the gallery.
    Routine SaveAsync(Bytes bytes, std::string fileName, std::filesystem::path path,
                      ImageType imageType, Callback callback);
    // Waits until `delay` seconds of real time have passed.
    Routine Wait(float delay);

protected:
    // The manager is ready as soon as it exists.
    void OnCreate() override { Initialize(); }
};

} // namespace nuppi
