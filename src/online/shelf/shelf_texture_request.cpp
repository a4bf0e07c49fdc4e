/*
 * Loads shelf pictures in the background, from a file or from the built-in resources, behind one
 * polled interface. A constructor starts a worker job, and the caller then asks IsDone until it
 * returns true and takes the texture, which is null on failure. IsDone is more than a question: it
 * collects the job's result, decodes file bytes and starts the next fallback, so a request that is
 * not polled does not advance.
 */
#include "online/shelf/shelf_texture_request.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/image.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"

namespace nuppi::QBBookshelf {

// Calls IsDone, so it can itself move the request on. Null means either not finished, which is
// logged, or finished without a picture.
std::shared_ptr<Texture> QBBookshelfTextureRequest::GetTexture() {
    if (!IsDone()) {
        log::Error("Operation not complete!");
        return nullptr;
    }
    return _texture;
}

// Passing the same path twice means there is no second choice.
QBBookshelfDiskTextureRequest::QBBookshelfDiskTextureRequest(const std::filesystem::path& file)
    : QBBookshelfDiskTextureRequest(file, file) {}

QBBookshelfDiskTextureRequest::QBBookshelfDiskTextureRequest(
    const std::filesystem::path& file, const std::filesystem::path& defaultFile) {
    _read = RunOnWorker([file, defaultFile] {
        Read r;
        // The first path that exists is read, and its path is kept with the bytes because IsDone
        // may have to delete exactly that file.
        for (const auto& candidate : {file, defaultFile}) {
            if (files::Exists(candidate)) {
                r.path = candidate;
                r.bytes = files::ReadBytes(candidate);
                break;
            }
        }
        return r;
    });
}

// Both sides must match: 8 by 8 counts as a placeholder, 8 by 2 does not.
bool QBBookshelfDiskTextureRequest::IsPlaceholderSize(int width, int height) {
    return (width == 8 && height == 8) || (width == 2 && height == 2) ||
           (width == 0 && height == 0);
}

// Works in two stages: collect the bytes once from the worker, then decode them on the calling
// thread. The first check makes later calls return at once, so decoding and cleanup happen a
// single time.
bool QBBookshelfDiskTextureRequest::IsDone() {
    if (_texture || _failed) {
        return true;
    }
    if (!_isLoadFileComplete) {
        if (!_read.done()) {
            return false;
        }
        _isLoadFileComplete = true;
        if (_read.failed()) {
            log::Error("QBBookshelfDiskTextureRequest - cannot read the picture: {}",
                       _read.error());
        } else {
            _textureBytes = _read.result().bytes;
            _filePath = _read.result().path;
        }
    }
    // Reached when neither file existed or the read failed. Nothing is deleted here, since a
    // failed read does not show that the picture itself is bad.
    if (!_textureBytes) {
        _failed = true;
        return true;
    }
    Image image;
    bool usable = false;
    try {
        image = DecodeImage(*_textureBytes, _filePath.string());
        usable = !IsPlaceholderSize(image.width, image.height);
    } catch (const std::exception& e) {
        log::Warning("QBBookshelfDiskTextureRequest - '{}' is no picture: {}", _filePath.string(),
                     e.what());
    }
    _textureBytes.reset();
    if (!usable) {
        // A picture that cannot be shown is removed, so the next start falls back on the built-in
        // one and the next refresh downloads it again instead of keeping the product hidden.
        try {
            files::Delete(_filePath);
        } catch (const std::exception& e) {
            log::Exception("QBBookshelfDiskTextureRequest::IsDone", e);
        }
        // With the file gone, its ETag has to go too, or the refresh would take the picture as up
        // to date. Saving at once keeps the two in step if the app is closed soon after.
        if (!_eTagKey.empty()) {
            SettingsStore& store = SettingsStore::Current();
            store.SetString(_eTagKey, "");
            store.Save();
        }
        _failed = true;
        return true;
    }
    _texture = TextureFromImage(image);
    _texture->filter = TextureFilter::Linear;
    return true;
}

QBBookshelfTextureResourceRequest::QBBookshelfTextureResourceRequest(const std::string& path) {
    Start(path);
}

QBBookshelfTextureResourceRequest::QBBookshelfTextureResourceRequest(const std::string& path,
                                                                     std::string defaultPath)
    : _defaultResourcePath(std::move(defaultPath)), _shouldRequestDefaultOnFail(true) {
    Start(path);
}

// Also used for the second try. It replaces _requestedPath, so the loaded path reported later is
// the one that really gave the texture.
void QBBookshelfTextureResourceRequest::Start(const std::string& path) {
    _requestedPath = path;
    _resourceRequest = RunOnWorker([path] { return Resources::TryLoad<Texture>(path); });
}

bool QBBookshelfTextureResourceRequest::IsDone() {
    if (_taken) {
        return true;
    }
    if (!_resourceRequest.done()) {
        return false;
    }
    std::shared_ptr<Texture> loaded;
    if (!_resourceRequest.failed()) {
        loaded = _resourceRequest.result();
    } else {
        log::Error("QBBookshelfTextureResourceRequest - '{}': {}", _requestedPath,
                   _resourceRequest.error());
    }
    if (loaded || !_shouldRequestDefaultOnFail) {
        _texture = loaded;
        _loadedPath = loaded ? _requestedPath : "";
        _taken = true;
        return true;
    }
    // Cleared before the restart, so the default is tried once and a second miss ends the request
    // instead of looping. Returning false makes the caller poll for the new job.
    _shouldRequestDefaultOnFail = false;
    Start(_defaultResourcePath);
    return false;
}

QBBookshelfTextureResourceRequestWithFallback::QBBookshelfTextureResourceRequestWithFallback(
    std::string path, AssetSize size)
    : _filePath(std::move(path)), _currentAssetSize(size) {
    _currentRequest = std::make_unique<QBBookshelfTextureResourceRequest>(
        _filePath + QBBookshelfHelper::GetAssetSizeFileSuffix(size));
}

QBBookshelfTextureResourceRequestWithFallback::QBBookshelfTextureResourceRequestWithFallback(
    std::string path, std::string defaultPath, AssetSize size)
    : _filePath(std::move(path)), _defaultFilePath(std::move(defaultPath)),
      _currentAssetSize(size) {
    std::string suffix = QBBookshelfHelper::GetAssetSizeFileSuffix(size);
    _currentRequest = std::make_unique<QBBookshelfTextureResourceRequest>(
        _filePath + suffix, _defaultFilePath + suffix);
}

// Answers for the request now in use, so after a step down in size it is the smaller picture's
// path.
const std::string& QBBookshelfTextureResourceRequestWithFallback::loadedPath() const {
    return _currentRequest->loadedPath();
}

// Wraps one resource request at a time and swaps in a new one when the current one ends without a
// texture.
bool QBBookshelfTextureResourceRequestWithFallback::IsDone() {
    if (_texture || _finished) {
        return true;
    }
    if (!_currentRequest->IsDone()) {
        return false;
    }
    if (auto t = _currentRequest->GetTexture()) {
        _texture = t;
        return true;
    }
    // Steps down one size per miss: a request begun at x4 goes on to x2 and then x1. At x1 no
    // smaller size is left, and the request finishes with a null texture.
    if (_currentAssetSize == AssetSize::x4 || _currentAssetSize == AssetSize::x2) {
        _currentAssetSize = _currentAssetSize == AssetSize::x4 ? AssetSize::x2 : AssetSize::x1;
        _currentRequest = std::make_unique<QBBookshelfTextureResourceRequest>(
            _filePath + QBBookshelfHelper::GetAssetSizeFileSuffix(_currentAssetSize));
        return false;
    }
    _finished = true;
    return true;
}

// Finds the path by the request's actual type; a request that matches neither resource type gives
// an empty string.
std::string LoadedResourcePath(QBBookshelfTextureRequest& request) {
    if (auto* r = dynamic_cast<QBBookshelfTextureResourceRequest*>(&request)) {
        return r->loadedPath();
    }
    if (auto* r = dynamic_cast<QBBookshelfTextureResourceRequestWithFallback*>(&request)) {
        return r->loadedPath();
    }
    return "";
}

} // namespace nuppi::QBBookshelf
