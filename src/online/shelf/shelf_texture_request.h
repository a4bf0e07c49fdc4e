// Shelf pictures loaded without holding up a frame: from the live folder on disk (read on a worker
// thread, decoded when the caller polls) or from the built-in resources (loaded on a worker,
// with a locale default and, for item pictures, a step down through the smaller sizes). The
// caller polls IsDone once a frame and then takes the texture; an empty one is a failure.
#pragma once

#include "engine/platform/files.h"
#include "engine/platform/worker.h"
#include "online/shelf/shelf_records.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nuppi {
class Texture;
}

namespace nuppi::QBBookshelf {

class QBBookshelfTextureRequest {
public:
    virtual ~QBBookshelfTextureRequest() = default;
    virtual bool IsDone() = 0;
    // The texture once done (none on failure); asked earlier it logs an error and gives none.
    std::shared_ptr<Texture> GetTexture();
    // Whether the picture came from the live folder (so it is the caller's to drop) rather than
    // the built-in resources (unloaded when no longer shown).
    virtual bool FromDisk() const { return false; }

protected:
    std::shared_ptr<Texture> _texture;
};

class QBBookshelfDiskTextureRequest : public QBBookshelfTextureRequest {
public:
    explicit QBBookshelfDiskTextureRequest(const std::filesystem::path& file);
    QBBookshelfDiskTextureRequest(const std::filesystem::path& file,
                                  const std::filesystem::path& defaultFile);
    bool IsDone() override;
    bool FromDisk() const override { return true; }
    // The file that was read (empty when neither existed).
    const std::filesystem::path& filePath() const { return _filePath; }
    // The stored key of the picture's ETag, emptied together with a picture that cannot show, so
    // that nothing takes the picture for up to date until a refresh has fetched it again.
    void SetETagKey(std::string key) { _eTagKey = std::move(key); }

    // Pictures of these sizes are what a failed download leaves, never a real picture.
    static bool IsPlaceholderSize(int width, int height);

private:
    struct Read {
        std::optional<Bytes> bytes;
        std::filesystem::path path;
    };
    WorkerJob<Read> _read;
    std::optional<Bytes> _textureBytes;
    std::filesystem::path _filePath;
    std::string _eTagKey;
    bool _isLoadFileComplete = false;
    bool _failed = false;
};

class QBBookshelfTextureResourceRequest : public QBBookshelfTextureRequest {
public:
    explicit QBBookshelfTextureResourceRequest(const std::string& path);
    QBBookshelfTextureResourceRequest(const std::string& path, std::string defaultPath);
    bool IsDone() override;
    // The resource path the texture came from, for unloading it later.
    const std::string& loadedPath() const { return _loadedPath; }

private:
    void Start(const std::string& path);

    WorkerJob<std::shared_ptr<Texture>> _resourceRequest;
    std::string _requestedPath;
    std::string _loadedPath;
    std::string _defaultResourcePath;
    bool _shouldRequestDefaultOnFail = false;
    bool _taken = false;
};

class QBBookshelfTextureResourceRequestWithFallback : public QBBookshelfTextureRequest {
public:
    QBBookshelfTextureResourceRequestWithFallback(std::string path, AssetSize size);
    QBBookshelfTextureResourceRequestWithFallback(std::string path, std::string defaultPath,
                                                  AssetSize size);
    bool IsDone() override;
    const std::string& loadedPath() const;

private:
    std::unique_ptr<QBBookshelfTextureResourceRequest> _currentRequest;
    std::string _filePath;
    std::string _defaultFilePath;
    AssetSize _currentAssetSize;
    // Kept false by both constructors: the size fallback itself ends at the default picture.
    [[maybe_unused]] bool _shouldRequestDefaultOnFail = false;
    bool _finished = false;
};

// The resource path a shelf picture was loaded from, when it was built in (empty for disk).
std::string LoadedResourcePath(QBBookshelfTextureRequest& request);

} // namespace nuppi::QBBookshelf
